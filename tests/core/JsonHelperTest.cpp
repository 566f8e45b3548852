/*
 * Checks both directions of the JSON helper on vectors and a small record: the text it writes, the
 * text it reads back and the text it must refuse. Reading has two forms, one returning an optional
 * and one filling an out parameter, and both must report bad text without throwing.
 */
#include "core/utility/JsonHelper.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gobble {
namespace {

struct Counters {
  int unlockFoodWithAds = 0;
  int buffAutoClick = 0;
  bool operator==(const Counters&) const = default;
};
// The generated reader looks members up with at(), so a missing member throws inside the library;
// the missing-member check below depends on that.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Counters, unlockFoodWithAds, buffAutoClick)

TEST(JsonHelper, ListsAndRecordsAreCompact) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 3, 4}), "[1,3,4]");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{}), "[]");
  EXPECT_EQ(JsonHelper::ToJson(Counters{2, 5}), R"({"buffAutoClick":5,"unlockFoodWithAds":2})");
}

TEST(JsonHelper, ToObjectRoundTrips) {
  EXPECT_EQ(JsonHelper::ToObject<std::vector<int>>("[1,3,4]"), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(JsonHelper::ToObject<std::vector<int>>(" [ 1 , 2 ] "), (std::vector<int>{1, 2}));
  const Counters counters{7, 9};
  EXPECT_EQ(JsonHelper::ToObject<Counters>(JsonHelper::ToJson(counters)), counters);

  std::vector<int> out{42};
  EXPECT_TRUE(JsonHelper::ToObject("[0]", out));
  EXPECT_EQ(out, std::vector<int>{0});
}

TEST(JsonHelper, BadTextGivesNoValueAndNeverThrows) {
  // Covers text that does not parse, valid JSON of the wrong shape, and a number too large for a
  // double.
  const char* bad[] = {"", "[1,2", "not json", "{\"a\":1}", "[1,\"two\"]", "null", "[1.5e999]"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    platform::Log::StartCapture();
    EXPECT_FALSE(JsonHelper::ToObject<std::vector<int>>(text).has_value());
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning, "JSON text"));
    platform::Log::StopCapture();
  }
  // A record missing a member does not fit either.
  EXPECT_FALSE(JsonHelper::ToObject<Counters>(R"({"buffAutoClick":1})").has_value());

  std::vector<int> out{42};
  EXPECT_FALSE(JsonHelper::ToObject("[1,", out));
  EXPECT_EQ(out, std::vector<int>{42});  // untouched on failure
}

TEST(JsonHelper, InvalidUtf8IsReplacedRatherThanFailingTheSave) {
  const std::string name = "Pla\xFFyer";
  const std::string json = JsonHelper::ToJson(std::vector<std::string>{name});
  // The byte FF cannot occur in UTF-8, so it becomes U+FFFD, which is EF BF BD.
  EXPECT_EQ(json, "[\"Pla\xEF\xBF\xBDyer\"]");
  EXPECT_TRUE(JsonHelper::ToObject<std::vector<std::string>>(json).has_value());
}

}  // namespace
}  // namespace gobble
