// Launch through the whole game: what a first and a later launch read, write and log, the
// language and variant choice, 64-bit balances and what happens to bad stored values.
#include "GameTestSupport.h"
#include "ads/AdsComponent.h"
#include "contest/LevelComponent.h"
#include "contest/ScoreComponent.h"
#include "contest/StarComponent.h"
#include "contest/StockComponent.h"
#include "core/GameEntry.h"
#include "core/datatable/DRFood.h"
#include "core/datatable/DRLevel.h"
#include "core/datatable/DRRole.h"
#include "core/events/Variable.h"
#include "core/utility/JsonHelper.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/audio/IAudioMixer.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"
#include "presentation/VibrationComponent.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using platform::Language;
using platform::LogLevel;

// Copies the text of the captured lines at one level, in capture order. GameFixture::SetUp starts
// the capture before a game boots, so boot lines are included. A Relaunch does not restart the
// capture, so after one the result covers both runs.
std::vector<std::string> LinesAt(LogLevel level) {
  std::vector<std::string> lines;
  for (const platform::LogLine& line : platform::Log::Captured())
    if (line.level == level) lines.push_back(line.text);
  return lines;
}

// The JSON text of a list: the first entry, then `fill` up to `count` entries.
std::string ListText(int first, int fill, size_t count) {
  // The first entry is written whatever `count` is, so callers need a count of at least 1.
  // ListText(1, 0, 4) gives "[1,0,0,0]", without spaces, because the result is compared with the
  // stored text character by character.
  std::string text = "[" + std::to_string(first);
  for (size_t i = 1; i < count; ++i) text += "," + std::to_string(fill);
  return text + "]";
}

// Adds nothing to the fixture and only names the suite. gtest builds a new fixture object for each
// test, so settings saved by one test cannot reach another.
class LaunchTest : public GameFixture {};

// Compares the Info lines of a default launch with a fixed list. Moving, renaming or repeating an
// init step in the game means changing this list as well.
TEST_F(LaunchTest, FirstLaunchLogsEveryStepInOrderAndLoadsEveryAsset) {
  Launch();
  std::vector<std::string> expected = {
      "Init language settings complete, current language is 'English'.",
      "Init current variant complete.",
      "Init sound settings complete.",
      "Init vibration settings complete.",
      "Init level settings complete",
      "Init coin settings complete",
      "Init score settings complete",
      "Init stock settings complete",
      "Init star settings complete",
      "Init skin settings complete",
      "Init player settings complete",
      "Init upgrade settings complete",
      "Init time settings complete",
      "Init kcal settings complete",
      "Init food settings complete",
      "Init popUp settings complete",
      "Init Count settings complete",
      "Init dataNode settings complete",
      "Init sdk complete",
      "Package resource mode detected.",
      "Init resources complete.",
      "Load config 'Assets/GameMain/Configs/DefaultConfig.txt' OK.",
  };
  // The table names come from the preload procedure's own list, so a newly added table is expected
  // here without editing the test, in the order preload names it.
  for (const std::string_view table : gobble::ProcedurePreload::DataTableNames)
    expected.push_back("Load data table 'Assets/GameMain/DataTables/" + std::string(table) +
                       ".txt' OK.");
  expected.push_back(
      "Load dictionary 'Assets/GameMain/Localization/English/Dictionaries/Default.xml' OK.");
  // In this order, each exactly once.
  const std::vector<std::string> info = LinesAt(LogLevel::Info);
  // `at` stays on the last match and the next search starts there, so a line logged before its
  // predecessor in the list is not found. Other Info lines may stand in between.
  auto at = info.begin();
  for (const std::string& line : expected) {
    at = std::find(at, info.end(), line);
    // This must be fatal: with `at` at the end, the following searches would start there and
    // report further lines as missing too.
    ASSERT_NE(at, info.end()) << "missing or out of order: " << line;
    EXPECT_EQ(std::count(info.begin(), info.end(), line), 1) << line;
  }
  EXPECT_THAT(LinesAt(LogLevel::Warning), ::testing::IsEmpty());
  EXPECT_THAT(LinesAt(LogLevel::Error), ::testing::IsEmpty());

  const nlohmann::json state = game_->DumpState();
  // Preload has handed over to the scene changes.
  EXPECT_THAT(state["procedure"].get<std::string>(),
              ::testing::AnyOf("ProcedureChangeScene", "ProcedureMenu", "ProcedureMain"));
  // The frame counter equals the frames asked for, so booting itself counts as no frame.
  EXPECT_EQ(state["frame"], kLaunchFrames);
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(Preload(), nullptr);
  EXPECT_TRUE(Preload()->IsPreloadComplete());
  // The fallback 0 differs from the expected 1, so a value that was not set fails instead of
  // passing by accident.
  EXPECT_EQ(game_->Registry().Get<platform::ProcedureMachine>()->GetData("NextSceneId", 0), 1);
}

// Compares the whole settings object after a launch on an empty data folder, then checks that the
// components hold their defaults, including those that are not written to the file.
TEST_F(LaunchTest, FirstLaunchWritesBackOnlyTheFirstLaunchValues) {
  Launch();
  const platform::DataTableManager& tables = *GameEntry::DataTable();
  // List lengths are taken from the loaded tables rather than written as numbers, so adding rows
  // to the shipped assets does not break the test.
  const size_t levels = tables.GetDataTable<gobble::DRLevel>().Count();
  const size_t foods = tables.GetDataTable<gobble::DRFood>().Count();
  // With at least two rows the expected lists hold a fill entry besides the first. A table that
  // failed to load would otherwise leave one-entry lists to compare with.
  ASSERT_GT(levels, 1u);
  ASSERT_GT(foods, 1u);
  std::string roleList = "[";
  // A role with a negative Value is expected to start with that number in the lock list and the
  // others with 0, so rows valued 0, -1 and 500 would give "[0,-1,0]". The size check leaves out
  // the comma before the first row.
  for (const gobble::DRRole* row : tables.GetDataTable<gobble::DRRole>().GetAllDataRows())
    roleList +=
        (roleList.size() > 1 ? "," : "") + std::to_string(row->Value() < 0 ? row->Value() : 0);
  roleList += "]";

  const nlohmann::json settings = Settings();
  // Pairs that start with a string make nlohmann build an object here, not an array. The lists and
  // the coin balance are stored as strings, so 0 instead of "0" for the coins would not be equal.
  const nlohmann::json expected = {
      {"Setting.StockHint", 1},
      {"Setting.Game.OpenCount", 1},
      {"Setting.Time.FirstOpen", kClockText},
      {"Setting.Time.Last", kClockText},
      {"Setting.StarGroup", ListText(0, -1, levels)},
      {"Setting.GameLevel", 1},
      {"Setting.Vibration", true},
      {"Setting.GameCoin", "0"},
      {"Setting.LevelStartCountDic", ListText(0, 0, levels)},
      {"Setting.LevelFailedCountDic", ListText(0, 0, levels)},
      {"Setting.Food.LockInfo", ListText(1, 0, foods)},
      {"Setting.Role.LockInfo", roleList},
  };
  // Nothing else: the rest keeps its default without being written.
  EXPECT_EQ(settings, expected);

  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 0);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 0);
  EXPECT_EQ(GameEntry::Food()->GetCurrentFoodId(), 1);
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 1);
  EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 1);
  // The count of playable levels follows the level table, the same number that sizes the star and
  // start-count lists above.
  EXPECT_EQ(GameEntry::Level()->WholeResLevel(), static_cast<int>(levels));
  EXPECT_EQ(GameEntry::Score()->GetBestScore(), 0);
  EXPECT_EQ(GameEntry::Stock()->GetHintCount(), 1);
  EXPECT_EQ(GameEntry::PopUp()->GetPopUpCount(), 0);
  EXPECT_EQ(GameEntry::Count()->GetInfo(), gobble::CountInfo{});
  EXPECT_TRUE(GameEntry::Vibration()->SwitchOn());
  EXPECT_TRUE(GameEntry::Time()->IsFirstEnter());
  EXPECT_FALSE(GameEntry::Ads()->IsInitialize());

  const gobble::HeroComponent& hero = *GameEntry::Hero();
  EXPECT_FALSE(hero.GetIsCreatedPlayer());
  EXPECT_EQ(hero.GetPlayerName(), "Player");
  EXPECT_EQ(hero.GetPlayerGender(), 1);
  EXPECT_FLOAT_EQ(hero.GetMaxHeight(), 2.0f);
  EXPECT_EQ(hero.GetLvEatSecond(), 1);
  EXPECT_EQ(hero.GetLvEarning(), 1);
  EXPECT_EQ(hero.GetLvOfflineIncome(), 1);
  EXPECT_EQ(hero.GetLvMaxKcal(), 1);
  EXPECT_TRUE(hero.UpgradeHelper().IsTableReady());
  EXPECT_FALSE(hero.GetBuffAutoClick() || hero.GetBuffBothHand() || hero.GetBuffDoubleKcal());

  // The groups (and the mixer behind them) carry the defaults.
  const platform::SoundManager& sound = *GameEntry::Sound();
  // The mixer is checked beside the sound groups because a group could hold the right volume
  // without having passed it on.
  const platform::IAudioMixer& mixer = *sound.AudioMixer();
  for (const auto& [group, volume] :
       {std::pair{"Music", 0.3f}, std::pair{"Sound", 1.0f}, std::pair{"UISound", 1.0f}}) {
    SCOPED_TRACE(group);
    // Fatal, since the group pointer is used right after. It ends the test at the first missing
    // group, and the trace above names which one.
    ASSERT_NE(sound.GetSoundGroup(group), nullptr);
    EXPECT_FALSE(sound.GetSoundGroup(group)->mute);
    EXPECT_FLOAT_EQ(sound.GetSoundGroup(group)->volume, volume);
    EXPECT_FALSE(mixer.IsGroupMuted(group));
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume(group), volume);
  }

  const platform::DataNodeTree& node = *GameEntry::DataNode();
  // The fallbacks in these node checks are the opposite of the expected values, false where true
  // is expected and true where false is. A missing node therefore fails.
  EXPECT_TRUE(node.GetData("Game.SkipMenu", false));
  // The launch reached the menu (skipped into play), which starts the music loop.
  EXPECT_TRUE(node.GetData("Music.IsPlaying", false));
  EXPECT_FALSE(node.GetData("Game.IsOpenPopUp", true));
  EXPECT_NE(node.GetObject<gobble::ObjectVariable>("Player.CameraPoint.EntityLogic"), nullptr);
  EXPECT_FALSE(node.HasData("Game.Mode"));
}

// Boots twice on the same data folder with the clock moved on by three days. The open count goes
// up, while both stored times remain those of the first launch.
TEST_F(LaunchTest, SecondLaunchCountsTheOpenAndKeepsTheStoredTimes) {
  Launch();
  // Options() copies clock_ when Launch builds the game, so the new time must be set before
  // Relaunch. The first game is destroyed before the second one boots.
  clock_ = FixedClock("21.12.2026 10.00.00");
  Relaunch();
  const nlohmann::json settings = Settings();
  EXPECT_EQ(settings["Setting.Game.OpenCount"], 2);
  EXPECT_FALSE(GameEntry::Time()->IsFirstEnter());
  EXPECT_EQ(settings["Setting.Time.FirstOpen"], kClockText);
  EXPECT_EQ(settings["Setting.Time.Last"], kClockText);
  // FixedClock() without an argument is the time of the first launch, so this compares the parsed
  // value as well as the stored text.
  EXPECT_EQ(GameEntry::Time()->GetFirstOpenTime(), FixedClock());
  EXPECT_EQ(GameEntry::Time()->GetLastTime(), FixedClock());
}

TEST_F(LaunchTest, MissingTimesAreNowToWholeSeconds) {
  clock_ = FixedClock() + std::chrono::milliseconds(750);
  // One frame is enough here, because the times are already set by then.
  Launch(1);
  EXPECT_EQ(GameEntry::Time()->GetFirstOpenTime(), FixedClock());
  EXPECT_EQ(Settings()["Setting.Time.Last"], kClockText);
}

// One row of the language table: what the device reports, what was saved earlier, and the
// language, stored text and variant that must come out.
struct LanguageCase {
  const char* name;
  Language device;
  // nullopt means that no settings file is seeded at all, which is the state of a first launch.
  std::optional<std::string> stored;
  Language expected;
  std::optional<std::string> storedAfter;  // nullopt: the key stays absent
  const char* variant;
};

// Test names and failure messages show the case by its name.
void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << c.name;
}

class LaunchLanguageTest : public GameFixture,
                           public ::testing::WithParamInterface<LanguageCase> {};

// Runs one launch per row and checks the choice in four places: the state dump, the saved key, the
// init log line and the dictionary that was loaded.
TEST_P(LaunchLanguageTest, ChoosesTheLanguageAndVariant) {
  const LanguageCase& c = GetParam();
  deviceLanguage_ = c.device;
  // Seeding has to come before Launch, since the game reads its settings while it starts.
  if (c.stored)
    SeedSettings(
        [&](platform::SettingsStore& store) { store.SetString("Setting.Language", *c.stored); });
  Launch();
  const nlohmann::json state = game_->DumpState();
  EXPECT_EQ(state["language"], platform::LanguageName(c.expected));
  EXPECT_EQ(state["variant"], c.variant);
  // The "<absent>" fallback turns a missing key into an ordinary mismatch that prints clearly. The
  // other branch needs its own check, because an empty stored text is not the same as no key.
  if (c.storedAfter)
    EXPECT_EQ(state["settings"].value("Setting.Language", "<absent>"), *c.storedAfter);
  else
    EXPECT_FALSE(state["settings"].contains("Setting.Language"));
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Info, std::string("Init language settings complete, current language is '") +
                          platform::LanguageName(c.expected) + "'."));
  // The dictionary of the chosen language is the one preloaded.
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Info, std::string("Load dictionary 'Assets/GameMain/Localization/") +
                          platform::LanguageName(c.expected) + "/Dictionaries/Default.xml' OK."));
}

// The rows show the rule: a readable stored language comes before the device's, and an unreadable
// one counts as none. If the result is neither English nor ChineseSimplified, English is used and
// saved. A French device with nothing stored thus ends with "English" in the file, while a Chinese
// device writes nothing. The row names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchLanguageTest,
    ::testing::Values(
        LanguageCase{"FrenchDevice", Language::French, std::nullopt, Language::English, "English",
                     "en-us"},
        LanguageCase{"ChineseDevice", Language::ChineseSimplified, std::nullopt,
                     Language::ChineseSimplified, std::nullopt, "zh-cn"},
        LanguageCase{"EnglishDevice", Language::English, std::nullopt, Language::English,
                     std::nullopt, "en-us"},
        LanguageCase{"StoredChineseWins", Language::English, "ChineseSimplified",
                     Language::ChineseSimplified, "ChineseSimplified", "zh-cn"},
        LanguageCase{"StoredUnsupportedBecomesEnglish", Language::ChineseSimplified, "French",
                     Language::English, "English", "en-us"},
        LanguageCase{"StoredNonsenseFallsBackToFrenchDevice", Language::French, "Elvish",
                     Language::English, "English", "en-us"},
        // A supported result is never written, so the unreadable text stays where it was.
        LanguageCase{"StoredNonsenseFallsBackToChineseDevice", Language::ChineseSimplified,
                     "Elvish", Language::ChineseSimplified, "Elvish", "zh-cn"}),
    [](const ::testing::TestParamInfo<LanguageCase>& p) { return p.param.name; });

// With the device language unspecified the choice falls to the LANGUAGE variable. French from
// there is treated like a French device: English is used and saved.
TEST_F(LaunchTest, FrenchLocaleFromTheEnvironmentEndsAsEnglishStored) {
  deviceLanguage_ = Language::Unspecified;
  const char* saved = std::getenv("LANGUAGE");
  // The text is copied because setenv may change or free the memory that getenv pointed to.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("LANGUAGE", "fr_FR", 1);
  Launch();
  // The environment belongs to the whole process, so it is put back before the checks. A failed
  // assertion inside Launch returns only from Launch, so this still runs. A variable that was
  // unset must be removed again, not set to an empty text.
  if (saved != nullptr)
    setenv("LANGUAGE", previous.c_str(), 1);
  else
    unsetenv("LANGUAGE");
  EXPECT_EQ(Settings()["Setting.Language"], "English");
  EXPECT_EQ(game_->DumpState()["language"], "English");
}

// The amounts are too large for 32 bits, whose unsigned limit is 4294967295. The maximum kcal is
// the largest int64_t, which a double cannot hold exactly, so a detour through either type would
// show.
TEST_F(LaunchTest, SixtyFourBitBalancesSurviveARestart) {
  constexpr int64_t kCoins = 6'000'000'123;
  SeedSettings([](platform::SettingsStore& store) {
    store.SetString("Setting.Kcal", "7000000000");
    store.SetString("Setting.MaxKcal", "9223372036854775807");
  });
  // A single frame keeps play from adding kcal before the exact balance is compared.
  Launch(1);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 7'000'000'000);
  GameEntry::Coin()->SetAllCoin(kCoins);
  // Coins set in the first game must reach the second through the settings file, as the first game
  // object is gone by then.
  Relaunch(1);
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), kCoins);
  EXPECT_EQ(Settings()["Setting.GameCoin"], "6000000123");
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 7'000'000'000);
  // Launch sets kcal without writing it back.
  EXPECT_EQ(Settings()["Setting.MaxKcal"], "9223372036854775807");
}

// Seeds one bad value per key and checks three things: what is logged, what the game uses instead,
// and whether the stored text is replaced. Amounts and times differ in the last point.
TEST_F(LaunchTest, UnreadableStoredTextIsReportedAndReplacedByTheDefault) {
  SeedSettings([](platform::SettingsStore& store) {
    // The amounts fail in different ways: letters after the digits, a leading space, and a number
    // above the int64_t limit of 9223372036854775807. A lenient parser would accept the first two
    // as 12 and 5.
    store.SetString("Setting.GameCoin", "12abc");
    store.SetString("Setting.Kcal", " 5");
    store.SetString("Setting.MaxKcal", "99999999999999999999");
    // This has the right shape but names a day that does not exist, as April has 30 days. The next
    // value does not have the shape at all.
    store.SetString("Setting.Time.Last", "31.04.2026 10.00.00");
    store.SetString("Setting.Time.FirstOpen", "yesterday");
    // Numbers an integer cannot hold, which a plain cast would turn into garbage.
    store.SetString("Setting.Food.LockInfo", "[1,2,1e108]");
    // The two fields are judged separately: 1e300 fits no integer and becomes 0, while 2.0 is a
    // whole number and is read as 2. That gives the {0, 0, 2, 0} expected below.
    store.SetString("Setting.CountInfo", R"({"buffAutoClick":1e300,"buffDoubleHand":2.0})");
  });
  Launch();
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "'Setting.Food.LockInfo'"));
  EXPECT_EQ(GameEntry::Count()->GetInfo(), (gobble::CountInfo{0, 0, 2, 0}));
  for (const char* text :
       {"'Setting.GameCoin' holds string \"12abc\"", "'Setting.Kcal' holds string \" 5\"",
        "'Setting.MaxKcal' holds string \"99999999999999999999\""})
    EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, text)) << text;
  for (const char* text : {"'Setting.Time.Last' holds '31.04.2026 10.00.00'",
                           "'Setting.Time.FirstOpen' holds 'yesterday'"})
    EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning, text)) << text;
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 0);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 0);
  const nlohmann::json settings = Settings();
  // The amounts the game could not read stay in the file as they were, for someone to mend.
  EXPECT_EQ(settings["Setting.GameCoin"], "12abc");
  EXPECT_EQ(settings["Setting.MaxKcal"], "99999999999999999999");
  // Unlike the amounts, unreadable times are overwritten with the current clock.
  EXPECT_EQ(settings["Setting.Time.Last"], kClockText);
  EXPECT_EQ(settings["Setting.Time.FirstOpen"], kClockText);
  EXPECT_TRUE(Preload()->IsPreloadComplete());
}

// One stored value out of the tables' range never locks the game up: each is read as the
// nearest valid value with one Warning, and the game reaches the HUD.
struct OutOfRangeCase {
  // Shown through SCOPED_TRACE, so a failure in the shared loop tells which case it belongs to.
  const char* name;
  // Runs on the seeding store before the game boots, after the loop has marked the player as
  // created.
  std::function<void(platform::SettingsStore&)> store;
  // A part of the warning's text, searched for in the captured lines, so it must be distinctive
  // enough to match just one of them.
  const char* warning;
  // Runs while the launched game is still alive, because it reads the components through
  // GameEntry.
  std::function<void()> check;
};

// Puts the cases through one loop, with a clean data folder, a separate log capture and a new game
// for each, so that a warning can be counted for its own case.
TEST_F(LaunchTest, StoredValuesOutOfRangeAreMendedWithOneWarning) {
  const std::vector<OutOfRangeCase> cases = {
      {"a level below 1", [](platform::SettingsStore& s) { s.SetInt("Setting.GameLevel", -3); },
       "'Setting.GameLevel' holds -3, below 1",
       [] { EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 1); }},
      {"an upgrade level below 1",
       [](platform::SettingsStore& s) { s.SetInt("Setting.Lv.Earning", 0); },
       "'Setting.Lv.Earning' holds 0, below 1",
       [] { EXPECT_EQ(GameEntry::Hero()->GetLvEarning(), 1); }},
      {"a food past the table",
       [](platform::SettingsStore& s) { s.SetInt("Setting.Food.CurrentId", 31); },
       "The current food 31 is past the Food table's 30 rows",
       [] { EXPECT_EQ(GameEntry::Food()->GetCurrentFoodId(), 30); }},
      {"a role past the table",
       [](platform::SettingsStore& s) { s.SetInt("Setting.Role.CurrentId", 99); },
       "The current role 99 is past the Role table's 6 rows",
       [] { EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 6); }},
      {"a short food list under the current food",
       [](platform::SettingsStore& s) {
         // The current food is 14 but the list covers only two foods. The list is extended and
         // foods 1 to 14 count as unlocked, so the player keeps the current food instead of being
         // moved back.
         s.SetInt("Setting.Food.CurrentId", 14);
         s.SetString("Setting.Food.LockInfo", "[1,1]");
       },
       "locks foods up to the current food 14",
       [] {
         const std::vector<int32_t>& lock = GameEntry::Food()->GetFoodLockInfo();
         // Fatal because the iterators below step 14 entries in. Of the 30 entries, the first 14
         // must be 1 and the remaining 16 must be 0. The assertion returns from this lambda only,
         // and the loop goes on.
         ASSERT_EQ(lock.size(), 30u);
         EXPECT_EQ(std::count(lock.begin(), lock.begin() + 14, 1), 14);
         EXPECT_EQ(std::count(lock.begin() + 14, lock.end(), 0), 16);
         EXPECT_EQ(GameEntry::Food()->GetCurrentFoodId(), 14);
       }},
      {"negative coins", [](platform::SettingsStore& s) { s.SetString("Setting.GameCoin", "-5"); },
       "'Setting.GameCoin' holds -5, a negative balance",
       [] { EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 0); }},
      {"hugely negative kcal",
       [](platform::SettingsStore& s) { s.SetString("Setting.Kcal", "-3070000000000000000"); },
       "'Setting.Kcal' holds -3070000000000000000, a negative balance",
       // Read as 0, then a few bites.
       [] {
         // A range is needed because play goes on during the launched frames and may add a little
         // kcal to the 0 it starts from.
         EXPECT_THAT(GameEntry::Kcal()->GetAllKcal(),
                     ::testing::AllOf(::testing::Ge(0), ::testing::Le(30)));
       }},
  };
  for (const OutOfRangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the contents are removed, so that settings left by the previous case are not read by
    // this one. The folder itself stays, since the fixture's ScratchFolder owns it.
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path()))
      std::filesystem::remove_all(entry.path());
    SeedSettings([&](platform::SettingsStore& store) {
      store.SetBool("Setting.Player.IsCreated", true);
      c.store(store);
    });
    // Restarting the capture drops the lines of the seeding and of the previous case, so the count
    // below covers this launch alone.
    platform::Log::StopCapture();
    platform::Log::StartCapture();
    // Runs longer than the default 30 frames, because this test also expects play itself to have
    // started and not just preload to have finished.
    Launch(240);
    const std::vector<platform::LogLine> warnings = platform::Log::StopCapture();
    // StopCapture handed over the lines and ended the capture. It is started again so that the
    // rest of this case is captured and the next stop has a running capture to end.
    platform::Log::StartCapture();
    // Exactly one: none would mean a silent repair, and two would mean that the value was reported
    // again after it had been mended.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const platform::LogLine& line) {
                              return line.text.find(c.warning) != std::string::npos;
                            }),
              1);
    c.check();
    EXPECT_EQ(game_->DumpState()["game"]["started"], true);
    // Mending a value counts as a warning, so the error count must stay at 0.
    EXPECT_EQ(game_->DumpState()["log"]["errors"], 0);
    // Launch assigns a new game without resetting game_, so the new object is built while the old
    // one still exists. Shutting the old one down here ends its work before its files are deleted
    // and the next game is made.
    game_->Shutdown();
  }
}

// A value stored in another JSON kind than the game writes is read when its meaning is plain.
TEST_F(LaunchTest, AValueOfAnotherPlainKindIsRead) {
  // The file is written as raw JSON because the store's setters would give the values their usual
  // kinds. Here the coins are a number instead of a string, and the level is a string instead of a
  // number.
  WriteText(
      data_.Path() + "/settings.json",
      R"({"Setting.GameCoin": 5000, "Setting.GameLevel": "4", "Setting.Player.IsCreated": true})");
  Launch(60);
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 5000);
  EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 4);
  EXPECT_EQ(game_->DumpState()["log"]["errors"], 0);
  // Destroying the game first makes sure that the file is read after its last save. The coins then
  // appear as the string "5000", the kind the game writes.
  game_.reset();
  // Nothing wrote 0 over the coins, in the file or its backup.
  EXPECT_EQ(ReadJson(data_.Path() + "/settings.json")["Setting.GameCoin"], "5000");
}

// A key the game does not know, swollen past the limit, is dropped at launch; the game's own
// keys are never dropped for their size, and small unknown keys stay for a newer version.
TEST_F(LaunchTest, LargeUnknownKeysAreDroppedAndTheGamesOwnKept) {
  // The text has exactly as many characters as the limit, 65536. As JSON it gains two quotes and
  // comes to 65538 bytes, which puts it just over and gives the total named in the warning.
  const std::string big(platform::SettingsStore::kMaxUnknownValueBytes, 'x');
  // The same large text goes under a known and an unknown key, so size alone cannot explain why
  // one is dropped and the other kept. The small unknown key shows that being unknown is not
  // enough either.
  nlohmann::json file = {{"Setting.Player.Name", big},
                         {"Future.Notes", big},
                         {"Future.Flag", true},
                         {"Setting.GameCoin", "77"}};
  WriteText(data_.Path() + "/settings.json", file.dump());
  Launch(60);
  const std::vector<std::string> warnings = LinesAt(LogLevel::Warning);
  // Counting by the common words catches a second warning about another key, which the exact text
  // checked below would miss.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& line) {
                            return line.find("unknown key") != std::string::npos;
                          }),
            1);
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning,
                                              "dropped 1 unknown key(s) larger than 65536 bytes "
                                              "each (65538 bytes in all): 'Future.Notes'"));
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 77);
  // The game is ended before the file is read, so the checks see what was really saved and not
  // just what was held in memory.
  game_.reset();
  const nlohmann::json saved = ReadJson(data_.Path() + "/settings.json");
  EXPECT_FALSE(saved.contains("Future.Notes"));
  EXPECT_EQ(saved["Future.Flag"], true);
  EXPECT_EQ(saved["Setting.Player.Name"], big);
}

// Seeds values that differ from the defaults checked in the first-launch test, so a component that
// ignored its key would show its default and fail.
TEST_F(LaunchTest, StoredChoicesReachTheirComponents) {
  SeedSettings([](platform::SettingsStore& store) {
    store.SetBool("Setting.Vibration", false);
    store.SetBool("Setting.UISoundMuted", true);
    store.SetFloat("Setting.MusicVolume", 0.75f);
    store.SetInt("Setting.GameLevel", 12);
    store.SetInt("Setting.BestScore", 40);
    store.SetInt("Setting.StockHint", 4);
    // Only two levels are rated here, fewer than the level table holds, so that the padding
    // checked at the end has something to do.
    store.SetString("Setting.StarGroup", "[3,2]");
    store.SetInt("Setting.Role.CurrentId", 2);
    store.SetBool("Setting.Player.IsCreated", true);
    store.SetString("Setting.Player.Name", "Mia");
    store.SetInt("Setting.Player.Gender", 2);
    store.SetFloat("Setting.MaxHeight", 5.5f);
    store.SetInt("Setting.Lv.EatAnimationSecond", 3);
    store.SetInt("Setting.Lv.Earning", 4);
    store.SetInt("Setting.Lv.OfflineIncome", 5);
    store.SetInt("Setting.Lv.MaxKcal", 2);
    store.SetInt("Setting.Food.CurrentId", 3);
    store.SetInt("Setting.PopUp.Count", 6);
    // The four numbers differ, so two swapped fields would be noticed when they are compared with
    // CountInfo{1, 2, 3, 4} below.
    store.SetString(
        "Setting.CountInfo",
        R"({"unlockFoodWithAds":1,"buffAutoClick":2,"buffDoubleHand":3,"buff2XKcal":4})");
  });
  Launch();
  EXPECT_FALSE(GameEntry::Vibration()->SwitchOn());
  EXPECT_EQ(Settings()["Setting.Vibration"], false);
  EXPECT_TRUE(GameEntry::Sound()->GetSoundGroup("UISound")->mute);
  EXPECT_FLOAT_EQ(GameEntry::Sound()->GetSoundGroup("Music")->volume, 0.75f);
  EXPECT_EQ(GameEntry::Level()->ShowPlayerLevel(), 12);
  EXPECT_EQ(GameEntry::Score()->GetBestScore(), 40);
  EXPECT_EQ(GameEntry::Stock()->GetHintCount(), 4);
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 2);
  const gobble::HeroComponent& hero = *GameEntry::Hero();
  EXPECT_TRUE(hero.GetIsCreatedPlayer());
  EXPECT_EQ(hero.GetPlayerName(), "Mia");
  EXPECT_EQ(hero.GetPlayerGender(), 2);
  EXPECT_FLOAT_EQ(hero.GetMaxHeight(), 5.5f);
  EXPECT_EQ(hero.GetLvEatSecond(), 3);
  EXPECT_EQ(hero.GetLvEarning(), 4);
  EXPECT_EQ(hero.GetLvOfflineIncome(), 5);
  EXPECT_EQ(hero.GetLvMaxKcal(), 2);
  EXPECT_EQ(GameEntry::Food()->GetCurrentFoodId(), 3);
  EXPECT_EQ(GameEntry::PopUp()->GetPopUpCount(), 6);
  EXPECT_EQ(GameEntry::Count()->GetInfo(), (gobble::CountInfo{1, 2, 3, 4}));
  // Stars of rated levels stay; the rest of the table is padded with -1.
  std::vector<int32_t> stars(GameEntry::Level()->WholeResLevel(), -1);
  // Level numbers start at 1 but the list starts at 0, so the stars of levels 1 and 2 are in the
  // first two entries.
  stars[0] = 3;
  stars[1] = 2;
  EXPECT_EQ(GameEntry::Star()->GetStarGroup(), stars);
  // The padded list is also written back, so the file holds one entry per level after the launch
  // and no longer "[3,2]".
  EXPECT_EQ(Settings()["Setting.StarGroup"], gobble::JsonHelper::ToJson(stars));
  // The sound choices are read, not written back.
  EXPECT_FALSE(Settings().contains("Setting.UISoundVolume"));
}

// A settings file that cannot be parsed must not stop the launch. The game reports it, keeps the
// damaged file under another name and carries on as if it were a first launch.
TEST_F(LaunchTest, CorruptSettingsFileStillLaunchesAndIsReported) {
  // The text breaks off only after a complete coin entry. The balance of 0 expected below shows
  // that nothing is salvaged from the readable part.
  WriteText(data_.Path() + "/settings.json", "{\"Setting.GameCoin\": \"5\", oops");
  Launch();
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "settings.json"));
  bool keptAside = false;
  // The name continues after the dash with a part the test does not know, so the folder is
  // searched by prefix. rfind with position 0 matches only at the start of the name.
  for (const auto& entry : std::filesystem::directory_iterator(data_.Path()))
    keptAside |= entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0;
  EXPECT_TRUE(keptAside);
  EXPECT_TRUE(Preload()->IsPreloadComplete());
  // The count starts again at 1, since nothing from the damaged file was taken over.
  EXPECT_EQ(Settings()["Setting.Game.OpenCount"], 1);
  EXPECT_EQ(GameEntry::Coin()->GetAllCoin(), 0);
}

}  // namespace
}  // namespace gobble_test
