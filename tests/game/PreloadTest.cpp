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
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using platform::LogLevel;

// A Role table whose Value column is the given list (ids 1, 2, ...).
std::string RoleTable(const std::vector<int64_t>& values) {
  // One '#' line names the columns. A row begins with a tab, so its cell under '#' is empty, and
  // Description is left empty as well. Only Id and Value differ between rows: values[2] = -3 gives
  // id 3 with the Value -3.
  std::string text =
      "#\tId\tDescription\tEntityId\tPkEntityId\tValue\tUnlockFoodCount\tIcon\tIconBg1\tIconBg2\n";
  for (size_t i = 0; i < values.size(); ++i)
    text += "\t" + std::to_string(i + 1) + "\t\t10001\t20001\t" + std::to_string(values[i]) +
            "\t0\tIcon\tBg1\tBg2\n";
  return text;
}

struct RoleCase {
  const char* name;
  // nullopt seeds nothing, so the launch finds no stored list; an empty string would be seeded
  // like any other text.
  std::optional<std::string> stored;
  std::vector<int32_t> expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const RoleCase& c, std::ostream* os) {
  *os << c.name;
}

class RoleLockListTest : public GameFixture, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(RoleLockListTest, IsCompletedFromTheTableAndSaved) {
  UseAssetCopy();
  // Six rows, so that a stored list can be shorter (four entries) or longer (seven). An entry
  // missing from the stored list is filled from Value, zero and negative as they stand and the
  // positive 5000 as 0: "[1,0,-1,-5]" keeps its four entries and gains 0 and -2.
  WriteText(AssetFile("GameMain/DataTables/Role.txt"), RoleTable({0, 0, -3, -5, 5000, -2}));
  if (GetParam().stored)
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetString("Setting.Role.LockInfo", *GetParam().stored);
    });
  Launch();
  EXPECT_FALSE(GameEntry::Role()->IsCompletingLockInfo());
  EXPECT_EQ(GameEntry::Role()->GetRoleLockInfo(), GetParam().expected);
  EXPECT_EQ(Settings()["Setting.Role.LockInfo"], gobble::JsonHelper::ToJson(GetParam().expected));
}

// GoogleTest accepts only letters, digits and underscores in a test name and wants each name once,
// so the case names carry no spaces.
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

TEST_P(FoodLockListTest, IsPaddedWithLockedFoodsUpToTheTable) {
  if (GetParam().stored)
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetString("Setting.Food.LockInfo", *GetParam().stored);
    });
  Launch();
  std::vector<int32_t> expected = GetParam().kept;
  // Read after Launch, when the table is loaded. The expected length follows the table, so a food
  // added to it needs no change here.
  const size_t foods = GameEntry::DataTable()->GetDataTable<gobble::DRFood>().Count();
  // Grows only: a resize without this condition would cut a stored list that is longer than the
  // table. With ten foods, {1} becomes a 1 and nine zeros, while the list of twelve stays as it
  // is.
  if (expected.size() < foods) expected.resize(foods, 0);
  EXPECT_EQ(GameEntry::Food()->GetFoodLockInfo(), expected);
  EXPECT_EQ(Settings()["Setting.Food.LockInfo"], gobble::JsonHelper::ToJson(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoodLockListTest,
    ::testing::Values(FoodCase{"FreshInstallUnlocksTheFirst", std::nullopt, {1}},
                      FoodCase{"StoredUnlocksStay", "[1,1]", {1, 1}},
                      FoodCase{"LongerListStays",
                               "[1,0,1,1,1,1,1,1,1,1,1,1]",
                               {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}),
    [](const ::testing::TestParamInfo<FoodCase>& p) { return p.param.name; });

class PreloadFailureTest : public GameFixture {};

TEST_F(PreloadFailureTest, ABrokenTableIsReportedAndTheGameStopsThere) {
  UseAssetCopy();
  WriteText(AssetFile("GameMain/DataTables/Food.txt"), "\t1\t\tApple\tnot a number\t1\tI\t1\t1\n");
  // More frames than the longest wait of FoodComponent for its table, so a run that went on
  // waiting would have time to show it; the frame count checked below proves that the run ended
  // long before.
  Launch(gobble::FoodComponent::kMaxTableWaitFrames + 20);
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Error,
      "Can not load data table 'Assets/GameMain/DataTables/Food.txt' from "
      "'Assets/GameMain/DataTables/Food.txt' with error message '"));
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Error, "Gobble cannot start: Assets/GameMain/DataTables/Food.txt: Can not parse"));
  // rfind with position 0 tries only the start of the text, so this is a prefix test; the rest of
  // the message is left open.
  EXPECT_EQ(game_->StartFailure().rfind("Assets/GameMain/DataTables/Food.txt: ", 0), 0u);
  EXPECT_EQ(game_->DumpState()["procedure"], "ProcedurePreload");
  EXPECT_FALSE(Preload()->IsPreloadComplete());
  // at() throws for an asset that has no flag, so a table that was never listed cannot pass as one
  // that failed.
  EXPECT_FALSE(Preload()->LoadedFlags().at("Assets/GameMain/DataTables/Food.txt"));
  EXPECT_FALSE(platform::Log::CapturedContains(LogLevel::Info, "Preload complete"));
  // No frame runs after the failure, so nothing waits on the splash for a table that never
  // comes, and the stored food list is left as it was.
  EXPECT_LT(game_->FrameCount(), 10u);
  // A fresh start that completes its preload saves this list, as FoodLockListTest shows, so its
  // absence means that the completion never got that far.
  EXPECT_FALSE(Settings().contains("Setting.Food.LockInfo"));
}

TEST_F(PreloadFailureTest, AMissingConfigurationIsReportedAndNothingMovesOn) {
  UseAssetCopy();
  std::filesystem::remove(AssetFile("GameMain/Configs/DefaultConfig.txt"));
  Launch();
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Error,
      "Can not load config 'Assets/GameMain/Configs/DefaultConfig.txt' from "
      "'Assets/GameMain/Configs/DefaultConfig.txt' with error message '"));
  EXPECT_FALSE(Preload()->IsPreloadComplete());
  EXPECT_FALSE(game_->Registry().Get<platform::ProcedureMachine>()->HasData("NextSceneId"));
  // Everything else loaded.
  size_t loaded = 0;
  for (const auto& [asset, ok] : Preload()->LoadedFlags()) loaded += ok ? 1 : 0;
  EXPECT_EQ(loaded, Preload()->LoadedFlags().size() - 1);
  // Pins the number of flags, so that the count above cannot pass because an asset dropped out of
  // the list.
  EXPECT_EQ(Preload()->LoadedFlags().size(), gobble::ProcedurePreload::DataTableNames.size() + 2);
}

// Bad assets, played from the command line: what the game cannot run without ends the
// preload with one clear line and exit status 2; harmless blank lines simply load.
struct BadAssetCase {
  const char* name;
  std::function<void(const std::string& root)> spoil;
  const char* file;  // the asset the line must name; nullptr: the game starts
};

// The text goes straight after the last byte, so it must bring its own line end, and it starts a
// new row only if the file ends with one.
void Append(const std::string& path, const std::string& text) {
  WriteText(path, ReadText(path) + text);
}
void Replace(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = ReadText(path);
  const size_t at = text.find(from);
  // ASSERT leaves only this function: the caller goes on with the file unchanged and the test is
  // marked failed. Without the check, replace would throw on npos. Only the first match is
  // changed.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  WriteText(path, text);
}
// The comment lines a table begins with, and no row.
std::string Header(const std::string& path) {
  const std::string text = ReadText(path);
  size_t end = 0;
  while (end < text.size() && text[end] == '#') end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

const std::vector<BadAssetCase>& BadAssetCases() {
  static const std::vector<BadAssetCase> cases = {
      {"a missing column",
       [](const std::string& r) { Append(r + "/DataTables/Food.txt", "\t40\t\tPear\t5\n"); },
       "Food.txt"},
      {"a cell that is no number",
       [](const std::string& r) {
         Replace(r + "/DataTables/Upgrade.txt", "\t2\t\t14\t", "\t2\t\tfourteen\t");
       },
       "Upgrade.txt"},
      {"a duplicate id",
       [](const std::string& r) {
         Append(r + "/DataTables/Level.txt", "\t1\tagain\tLevel_00001\t1\n");
       },
       "Level.txt"},
      {"a missing file",
       [](const std::string& r) { std::filesystem::remove(r + "/DataTables/Role.txt"); },
       "Role.txt"},
      {"a broken dictionary",
       [](const std::string& r) {
         WriteText(r + "/Localization/English/Dictionaries/Default.xml", "<Dictionaries><Dict");
       },
       "Default.xml"},
      {"no assets at all", [](const std::string& r) { std::filesystem::remove_all(r); },
       "GameMain/"},
      {"an empty Food table",
       [](const std::string& r) {
         // Header reads the file before WriteText replaces it, since arguments are evaluated
         // before the call. What is left is a table with its comment lines and no row.
         WriteText(r + "/DataTables/Food.txt", Header(r + "/DataTables/Food.txt"));
       },
       "Food.txt"},
      {"an empty Level table",
       [](const std::string& r) {
         WriteText(r + "/DataTables/Level.txt", Header(r + "/DataTables/Level.txt"));
       },
       "Level.txt"},
      {"an empty Scene table",
       [](const std::string& r) {
         WriteText(r + "/DataTables/Scene.txt", Header(r + "/DataTables/Scene.txt"));
       },
       "Scene.txt"},
      {"one trailing blank line",
       [](const std::string& r) { Append(r + "/DataTables/Food.txt", "\n"); }, nullptr},
      {"blank lines between rows",
       [](const std::string& r) {
         // The match starts at the row's leading tab, so the insert makes two lines before row 2:
         // an empty one, and one of two spaces and a carriage return.
         Replace(r + "/DataTables/Scene.txt", "\t2\tmain", "\n  \r\n\t2\tmain");
       },
       nullptr},
  };
  return cases;
}

TEST(BadAssetTest, WhatTheGameCannotRunWithoutEndsThePreloadWithExitTwo) {
  for (const BadAssetCase& c : BadAssetCases()) {
    SCOPED_TRACE(c.name);
    // New folders for each case, so no damage or saved data carries over to the next.
    ScratchFolder assets;
    ScratchFolder data;
    std::filesystem::copy(SourceAssets(), assets.Path(), std::filesystem::copy_options::recursive);
    c.spoil(assets.Path() + "/GameMain");
    const ProcessResult run =
        RunGobble("--headless --frames 600 --assets " + Quoted(assets.Path()) + " --data-dir " +
                  Quoted(data.Path()) + " --dump-state " + Quoted(data.Path() + "/dump.json"));
    if (c.file == nullptr) {
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
      EXPECT_NE(ReadJson(data.Path() + "/dump.json")["procedure"], "ProcedurePreload");
      continue;
    }
    EXPECT_EQ(run.status, 2) << run.output;
    const size_t at = run.output.find("Gobble cannot start: ");
    ASSERT_NE(at, std::string::npos) << run.output;
    // Cuts out the one line, so the file name must stand in it and not just somewhere in the
    // output. If no line end follows, the length is huge and substr stops at the end of the text.
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_NE(line.find(c.file), std::string::npos) << line;
    // Without assets the game never boots (the lookup refuses first), so there is no dump;
    // otherwise the run stopped there rather than waiting out its frames on the splash.
    if (std::string_view(c.file) == "GameMain/") continue;
    EXPECT_LT(ReadJson(data.Path() + "/dump.json")["frame"].get<int>(), 600);
  }
}

}  // namespace
}  // namespace gobble_test
