// Where the game looks for its assets, in order: the option, the environment, beside the
// executable, and the source tree only for an executable inside its build folder.
#include "app/lib/AssetLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using gobble::AssetLocator;

// Checks which asset folder AssetLocator settles on when several are offered, and what it reports
// when it settles on none. Each test gets its own folder tree under the system's temporary
// directory, built in SetUp, addressed through At and removed in TearDown. The tests fill a Places
// value by hand, build a locator from it, call Find, and read NotFoundMessage afterwards.
class AssetLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so two tests running side by side do not delete
    // each other's tree.
    root = fs::temp_directory_path() /
           ("gobble-locator-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that stopped before TearDown left behind; a missing folder is no error
    // here.
    fs::remove_all(root);
    // These four hold a GameMain folder, while "empty" below exists without one: a place that is
    // there but has no assets.
    for (const char* withAssets : {"option", "env", "prefix/share/gobble", "source"})
      fs::create_directories(root / withAssets / "GameMain");
    fs::create_directories(root / "empty");
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "build/bin");
    std::ofstream(root / "prefix/bin/gobble") << "";
    std::ofstream(root / "build/bin/gobble") << "";
  }
  void TearDown() override { fs::remove_all(root); }
  std::string At(const char* rel) const { return (root / rel).string(); }

  fs::path root;
};

TEST_F(AssetLocatorTest, TheFirstPlaceHoldingGameMainWins) {
  struct Case {
    const char* what;
    const char* option;
    const char* env;
    const char* exe;
    const char* expected;  // nullptr: nothing found
  };
  const Case cases[] = {
      {"the option first", "option", "env", "prefix/bin/gobble", "option"},
      {"then the environment", "", "env", "prefix/bin/gobble", "env"},
      {"a wrong option is final", "empty", "env", "prefix/bin/gobble", nullptr},
      {"so is a wrong environment", "", "empty", "prefix/bin/gobble", nullptr},
      {"then beside the executable", "", "", "prefix/bin/gobble", "prefix/share/gobble"},
      {"the source tree from the build folder", "", "", "build/bin/gobble", "source"},
      {"never the source tree from elsewhere", "", "", "empty/gobble", nullptr},
      {"nothing anywhere", "empty", "", "", nullptr},
  };
  for (const Case& c : cases) {
    AssetLocator::Places places;
    // A blank column must stay an empty string, because At("") would name the root folder instead
    // of leaving the place unset.
    places.option = *c.option != '\0' ? At(c.option) : "";
    places.environment = *c.env != '\0' ? At(c.env) : "";
    places.executable = *c.exe != '\0' ? At(c.exe) : "";
    // Both are set in every row, so the executable's own position decides: build/bin/gobble gets
    // "source", empty/gobble gets nothing.
    places.buildFolder = At("build");
    places.sourceAssets = At("source");
    AssetLocator locator(places);
    const std::optional<std::string> found = locator.Find();
    if (c.expected == nullptr) {
      EXPECT_FALSE(found) << c.what << ": found " << found.value_or("");
      EXPECT_NE(locator.NotFoundMessage().find("looked in:"), std::string::npos) << c.what;
    } else {
      ASSERT_TRUE(found) << c.what << ": " << locator.NotFoundMessage();
      // Compared in normal form, since prefix/bin/../share/gobble and prefix/share/gobble are the
      // same place.
      EXPECT_EQ(fs::path(*found).lexically_normal(), fs::path(At(c.expected)).lexically_normal())
          << c.what;
    }
  }
}

TEST_F(AssetLocatorTest, TheErrorNamesThePlacesLookedAt) {
  AssetLocator::Places given;
  given.option = At("empty");
  // Assets do lie beside this executable, yet the message must still blame the option.
  given.executable = At("prefix/bin/gobble");
  AssetLocator wrongOption(given);
  EXPECT_FALSE(wrongOption.Find());
  EXPECT_NE(wrongOption.NotFoundMessage().find(At("empty") + " (--assets)"), std::string::npos)
      << wrongOption.NotFoundMessage();

  AssetLocator::Places none;
  none.executable = At("empty/gobble");
  none.buildFolder = At("build");
  none.sourceAssets = At("source");
  AssetLocator nowhere(none);
  EXPECT_FALSE(nowhere.Find());
  const std::string message = nowhere.NotFoundMessage();
  EXPECT_NE(message.find("share/gobble (beside the executable)"), std::string::npos) << message;
  EXPECT_EQ(message.find("source tree"), std::string::npos)
      << "the source tree is not a place for an executable outside the build folder";
}

}  // namespace
