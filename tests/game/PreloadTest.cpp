// Preload and what waits for its tables: the lock lists of foods and roles, a table that
// fails to load, a missing configuration.
#include "GameTestSupport.h"
#include "core/GameEntry.h"
#include "core/datatable/DRFood.h"
#include "core/utility/JsonHelper.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/RoleComponent.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using platform::LogLevel;

// A Role table whose Value column is the given list (ids 1, 2, ...).
std::string RoleTable(const std::vector<int64_t>& values) {
  // The first line names the columns and each row must keep to them. A row starts with a tab
  // because the cell under "#" is empty, and the double tab after the id is the empty description.
  // For {0, -3} the second row has id 2 and -3 in the Value column; the other cells are the same
  // in every row.
  std::string text =
      "#\tId\tDescription\tEntityId\tPkEntityId\tValue\tUnlockFoodCount\tIcon\tIconBg1\tIconBg2\n";
  for (size_t i = 0; i < values.size(); ++i)
    text += "\t" + std::to_string(i + 1) + "\t\t10001\t20001\t" + std::to_string(values[i]) +
            "\t0\tIcon\tBg1\tBg2\n";
  return text;
}

// One stored lock list and the list that must come out of it for the six-row table the test
// writes.
struct RoleCase {
  const char* name;
  // With nullopt the key is not seeded, as on a new install.
  std::optional<std::string> stored;
  std::vector<int32_t> expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const RoleCase& c, std::ostream* os) {
  *os << c.name;
}

class RoleLockListTest : public GameFixture, public ::testing::WithParamInterface<RoleCase> {};

// Replaces the Role table with known values, so the expected lists do not depend on the shipped
// data.
TEST_P(RoleLockListTest, IsCompletedFromTheTableAndSaved) {
  // Must come before AssetFile, whose root is empty until the copy is made.
  UseAssetCopy();
  WriteText(AssetFile("GameMain/DataTables/Role.txt"), RoleTable({0, 0, -3, -5, 5000, -2}));
  if (GetParam().stored)
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetString("Setting.Role.LockInfo", *GetParam().stored);
    });
  Launch();
  EXPECT_FALSE(GameEntry::Role()->IsCompletingLockInfo());
  EXPECT_EQ(GameEntry::Role()->GetRoleLockInfo(), GetParam().expected);
  // The completed list must be saved too, and not only held by the component.
  EXPECT_EQ(Settings()["Setting.Role.LockInfo"], gobble::JsonHelper::ToJson(GetParam().expected));
}

// In GrownTable the four stored entries stay, even the -1 where the table now says -3, and only
// rows five and six are filled in: 5000 gives 0 and -2 stays -2. In the last case seven entries
// meet six rows and none is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoleLockListTest,
    ::testing::Values(RoleCase{"FreshInstall", std::nullopt, {0, 0, -3, -5, 0, -2}},
                      RoleCase{"GrownTable", "[1,0,-1,-5]", {1, 0, -1, -5, 0, -2}},
                      RoleCase{"LongerListStays", "[1,1,1,1,1,1,1]", {1, 1, 1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<RoleCase>& p) { return p.param.name; });

struct FoodCase {
  const char* name;
  std::optional<std::string> stored;
  std::vector<int32_t> kept;  // what of the stored (or default) list survives
};

// Test names and failure messages show the case by its name.
void PrintTo(const FoodCase& c, std::ostream* os) {
  *os << c.name;
}

class FoodLockListTest : public GameFixture, public ::testing::WithParamInterface<FoodCase> {};

// Uses the shipped Food table, so the expected length is worked out from its row count at run
// time.
TEST_P(FoodLockListTest, IsPaddedWithLockedFoodsUpToTheTable) {
  if (GetParam().stored)
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetString("Setting.Food.LockInfo", *GetParam().stored);
    });
  Launch();
  std::vector<int32_t> expected = GetParam().kept;
  const size_t foods = GameEntry::DataTable()->GetDataTable<gobble::DRFood>().Count();
  // Only ever lengthens the list; without the condition, resize would cut a stored list that is
  // longer than the table.
  if (expected.size() < foods) expected.resize(foods, 0);
  EXPECT_EQ(GameEntry::Food()->GetFoodLockInfo(), expected);
  EXPECT_EQ(Settings()["Setting.Food.LockInfo"], gobble::JsonHelper::ToJson(expected));
}

// A new install starts from [1], the first food unlocked, and is then padded with zeros. The last
// case shows an uncut list only while the table has fewer than twelve rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoodLockListTest,
    ::testing::Values(FoodCase{"FreshInstallUnlocksTheFirst", std::nullopt, {1}},
                      FoodCase{"StoredUnlocksStay", "[1,1]", {1, 1}},
                      FoodCase{"LongerListStays",
                               "[1,0,1,1,1,1,1,1,1,1,1,1]",
                               {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<FoodCase>& p) { return p.param.name; });

class PreloadFailureTest : public GameFixture {};

TEST_F(PreloadFailureTest, ABrokenTableIsReportedAndPreloadWaitsWhileTheLockListGivesUp) {
  UseAssetCopy();
  // Replaces the whole table with one row that has text where a number belongs, so the file is
  // found but cannot be parsed.
  WriteText(AssetFile("GameMain/DataTables/Food.txt"), "\t1\t\tApple\tnot a number\t1\tI\t1\t1\n");
  // Runs past the food component's waiting limit, with 20 frames to spare, so that its giving up
  // falls within the test.
  Launch(gobble::FoodComponent::kMaxTableWaitFrames + 20);
  // Ends at the opening quote, which leaves the wording of the parser's own message free.
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Error,
      "Can not load data table 'Assets/GameMain/DataTables/Food.txt' from "
      "'Assets/GameMain/DataTables/Food.txt' with error message '"));
  EXPECT_EQ(game_->DumpState()["procedure"], "ProcedurePreload");
  EXPECT_FALSE(Preload()->IsPreloadComplete());
  // at() throws for an unknown key, so this also shows that the failed table is still listed, as
  // not loaded.
  EXPECT_FALSE(Preload()->LoadedFlags().at("Assets/GameMain/DataTables/Food.txt"));
  // One broken table does not stop the others from loading.
  EXPECT_TRUE(Preload()->LoadedFlags().at("Assets/GameMain/DataTables/Role.txt"));
  EXPECT_FALSE(platform::Log::CapturedContains(LogLevel::Info, "Preload complete"));
  // The food list gave up after its frames and kept what was stored; the role list, whose
  // table came, is complete.
  EXPECT_FALSE(GameEntry::Food()->IsCompletingLockInfo());
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning,
                                              "The Food table did not load within 1000 frames"));
  // Nothing was seeded, so this is the default list without padding.
  EXPECT_EQ(GameEntry::Food()->GetFoodLockInfo(), std::vector<int32_t>{1});
  // The unfinished list is not saved, so the settings hold no list of the wrong length.
  EXPECT_FALSE(Settings().contains("Setting.Food.LockInfo"));
  EXPECT_TRUE(Settings().contains("Setting.Role.LockInfo"));
}

TEST_F(PreloadFailureTest, AMissingConfigurationIsReportedAndNothingMovesOn) {
  UseAssetCopy();
  // Removed from the test's own copy; the shipped assets stay as they are.
  std::filesystem::remove(AssetFile("GameMain/Configs/DefaultConfig.txt"));
  Launch();
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Error,
      "Can not load config 'Assets/GameMain/Configs/DefaultConfig.txt' from "
      "'Assets/GameMain/Configs/DefaultConfig.txt' with error message '"));
  EXPECT_FALSE(Preload()->IsPreloadComplete());
  // A completed preload sets this to 1, so its absence shows that no scene change was prepared.
  EXPECT_FALSE(game_->Registry().Get<platform::ProcedureMachine>()->HasData("NextSceneId"));
  // Everything else loaded.
  size_t loaded = 0;
  for (const auto& [asset, ok] : Preload()->LoadedFlags()) loaded += ok ? 1 : 0;
  // Exactly one flag may be false, the one for the configuration.
  EXPECT_EQ(loaded, Preload()->LoadedFlags().size() - 1);
  // One flag for each table, plus one for the configuration and one for the dictionary.
  EXPECT_EQ(Preload()->LoadedFlags().size(), gobble::ProcedurePreload::DataTableNames.size() + 2);
}

}  // namespace
}  // namespace gobble_test
