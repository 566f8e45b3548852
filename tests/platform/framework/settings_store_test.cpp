// SettingsStore values: kinds survive a restart, the file reads as the game's keys, getters of
// the wrong kind fall back to the default, setters refuse what could not be read back, and
// saving fails loudly but harmlessly when the disk refuses.
#include "filesystem_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"
#include "settings_test_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using gobble_test::CapturedLog;
using gobble_test::CountingFileSystem;
using gobble_test::TempDir;
using platform::Log;
using platform::LogLevel;
using platform::SettingKind;
using platform::SettingsStore;

// The defaulted comparison lets EXPECT_EQ check a whole record after its trip through JSON text.
struct CountInfo {
  int unlockFoodWithAds = 0;
  int buffAutoClick = 0;
  bool operator==(const CountInfo&) const = default;
};
// Generates to_json and from_json with the member names as JSON keys. It has to stand in the same
// namespace as the struct, where the library finds the functions by argument lookup. This variant
// throws when a member is missing from the JSON.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CountInfo, unlockFoodWithAds, buffAutoClick)

TEST(SettingsStoreTest, EveryKindSurvivesARestart) {
  TempDir dir;
  {
    // The inner scope ends this store before the next one loads, so the values below can only have
    // come from the disk.
    SettingsStore store;
    ASSERT_TRUE(store.Load(dir.Path()));
    EXPECT_EQ(store.Count(), 0u);
    store.SetBool("Setting.Vibration", false);
    store.SetInt("Setting.GameLevel", 12);
    store.SetInt("Min", std::numeric_limits<int32_t>::min());
    store.SetInt("Max", std::numeric_limits<int32_t>::max());
    store.SetFloat("Setting.MusicVolume", 0.3f);
    // The smallest normal float and, below, the largest finite one: the limits at which a careless
    // conversion to decimal text would lose bits or overflow.
    store.SetFloat("Tiny", -1.17549435e-38f);
    store.SetFloat("Huge", 3.40282347e+38f);
    // Mixes multi-byte UTF-8 with quotes and a line break, which JSON has to escape.
    store.SetString("Setting.Player.Name", "Ëater 吃货 \"quoted\"\n");
    store.SetString("Setting.GameCoin", "9000000000");  // beyond 32 bits, as decimal text
    store.SetObject("Setting.Food.LockInfo", std::vector<int>{1, 3, 4});
    store.SetObject("Setting.CountInfo", CountInfo{2, 5});
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  // The eleven keys set above. The file's own "_version" and "_checksum" do not count.
  EXPECT_EQ(store.Count(), 11u);
  // The default is the opposite of the stored value, so a lost key would show.
  EXPECT_FALSE(store.GetBool("Setting.Vibration", true));
  EXPECT_EQ(store.GetInt("Setting.GameLevel"), 12);
  EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetInt("Max"), std::numeric_limits<int32_t>::max());
  // Exact comparison is intended: the decimal text in the file must lead back to the very same
  // float.
  EXPECT_EQ(store.GetFloat("Setting.MusicVolume"), 0.3f);
  EXPECT_EQ(store.GetFloat("Tiny"), -1.17549435e-38f);
  EXPECT_EQ(store.GetFloat("Huge"), 3.40282347e+38f);
  EXPECT_EQ(store.GetString("Setting.Player.Name"), "Ëater 吃货 \"quoted\"\n");
  EXPECT_EQ(store.GetString("Setting.GameCoin"), "9000000000");
  // Objects are kept as compact JSON text, so the same key can be read as a string or as an
  // object.
  EXPECT_EQ(store.GetString("Setting.Food.LockInfo"), "[1,3,4]");
  EXPECT_EQ(store.GetObject<std::vector<int>>("Setting.Food.LockInfo", {}),
            (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(store.GetObject("Setting.CountInfo", CountInfo{}), (CountInfo{2, 5}));
  // Absent keys give the defaults.
  EXPECT_TRUE(store.GetBool("Absent", true));
  EXPECT_EQ(store.GetInt("Absent", 7), 7);
  EXPECT_EQ(store.GetFloat("Absent", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("Absent", "Player"), "Player");
  EXPECT_EQ(store.GetObject<std::vector<int>>("Absent", {0}), std::vector<int>{0});
}

TEST(SettingsStoreTest, TheFileIsAnObjectOfTheKeysWithItsBookkeeping) {
  TempDir dir;
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  store.SetBool("Setting.MusicMuted", true);
  store.SetInt("Setting.GameLevel", 3);
  store.SetFloat("Setting.MusicVolume", 0.3f);
  // Text made of digits must remain a string in the file and not turn into a number.
  store.SetString("Setting.Kcal", "-42");
  store.SetObject("Setting.StarGroup", std::vector<int>{0});
  ASSERT_TRUE(store.Save());

  const auto file = nlohmann::json::parse(dir.Read("settings.json"));
  ASSERT_TRUE(file.is_object());
  EXPECT_EQ(file["Setting.MusicMuted"], true);
  EXPECT_EQ(file["Setting.GameLevel"], 3);
  // The file has no separate record of kinds, so a float must be recognisable by the form of its
  // number.
  EXPECT_TRUE(file["Setting.MusicVolume"].is_number_float());
  EXPECT_EQ(file["Setting.Kcal"], "-42");
  EXPECT_EQ(file["Setting.StarGroup"], "[0]");
  EXPECT_EQ(file["_version"], 1);
  EXPECT_TRUE(file["_checksum"].is_string());
  // The float is written in its short form, not as the nearest double's digits.
  EXPECT_NE(dir.Read("settings.json").find("\"Setting.MusicVolume\":0.3,"), std::string::npos)
      << dir.Read("settings.json");

  // The dump shows every key as stored and none of the bookkeeping.
  const nlohmann::json all = store.GetAllSettings();
  // The five keys set above; the file holds the bookkeeping keys besides.
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(all["Setting.StarGroup"], "[0]");
  EXPECT_FALSE(all.contains("_version"));
}

TEST(SettingsStoreTest, GettingTheWrongKindGivesTheDefaultAndAWarning) {
  SettingsStore store;
  TempDir dir;
  ASSERT_TRUE(store.Load(dir.Path()));
  store.SetBool("Bool", true);
  store.SetInt("Int", 5);
  store.SetFloat("Float", 1.5f);
  store.SetString("Text", "abc");
  // No kind was declared for this key, so the setter takes the broken text and the fault surfaces
  // only in GetObject.
  store.SetString("BadObject", "[1,");
  store.SetObject("Record", CountInfo{1, 1});

  struct Case {
    const char* what;
    // Returns true when the getter fell back. Each default differs from what a conversion would
    // give: reading true as an int would yield 1, not -1, and reading 5 as a bool would yield
    // true, not false.
    std::function<bool()> gotDefault;
  };
  const std::vector<Case> cases = {
      {"bool as int", [&] { return store.GetInt("Bool", -1) == -1; }},
      {"float as int", [&] { return store.GetInt("Float", -1) == -1; }},
      {"text as int", [&] { return store.GetInt("Text", -1) == -1; }},
      {"int as bool", [&] { return store.GetBool("Int", false) == false; }},
      {"text as float", [&] { return store.GetFloat("Text", -1.0f) == -1.0f; }},
      {"int as text", [&] { return store.GetString("Int", "d") == "d"; }},
      {"int as object", [&] { return store.GetObject<std::vector<int>>("Int", {9}).at(0) == 9; }},
      {"broken JSON text as object",
       [&] { return store.GetObject<std::vector<int>>("BadObject", {9}).at(0) == 9; }},
      {"record as list",
       [&] { return store.GetObject<std::vector<int>>("Record", {9}).at(0) == 9; }},
      {"text as record",
       [&] {
         return store.GetObject("Text", CountInfo{7, 7}) == CountInfo{7, 7};
       }},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so that a line from one read cannot be counted for the next.
    CapturedLog log;
    EXPECT_TRUE(c.gotDefault()) << c.what;
    const auto& lines = log.Stop();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].level, LogLevel::Warning) << c.what;
  }
  // An integer is a fine float.
  EXPECT_EQ(store.GetFloat("Int"), 5.0f);
}

TEST(SettingsStoreTest, SettersRefuseWhatCouldNotBeReadBack) {
  TempDir dir;
  SettingsStore store;
  // The setters check values against these kinds, so the declarations come before the first set.
  store.ExpectKind("Setting.GameCoin", SettingKind::Int64Text);
  store.ExpectKind("Setting.StarGroup", SettingKind::JsonText);
  store.ExpectKind("Setting.GameLevel", SettingKind::Int);
  ASSERT_TRUE(store.Load(dir.Path()));
  // The lowest 64-bit value is valid, while the same digits without the sign are one more than the
  // highest (9223372036854775807) and are refused below.
  ASSERT_TRUE(store.SetString("Setting.GameCoin", "-9223372036854775808"));
  ASSERT_TRUE(store.SetString("Setting.StarGroup", "[0]"));

  // Capturing starts after the two accepted values, so the log holds the refusals alone.
  CapturedLog log;
  // An empty key is refused, and so is a name the file uses for its own bookkeeping.
  EXPECT_FALSE(store.SetString("", "x"));
  EXPECT_FALSE(store.SetInt("_checksum", 1));
  // JSON has no notation for NaN or infinity.
  EXPECT_FALSE(store.SetFloat("Nan", std::nanf("")));
  EXPECT_FALSE(store.SetFloat("Inf", std::numeric_limits<float>::infinity()));
  // The bytes FF and FE occur nowhere in valid UTF-8, which JSON text requires.
  EXPECT_FALSE(store.SetString("Name", std::string("bad \xff\xfe utf8")));
  EXPECT_FALSE(store.SetString("Setting.GameCoin", "12a"));
  EXPECT_FALSE(store.SetString("Setting.GameCoin", "9223372036854775808"));  // overflows
  EXPECT_FALSE(store.SetString("Setting.GameCoin", ""));
  // The number itself would fit, but a key declared as 64-bit text takes only text.
  EXPECT_FALSE(store.SetInt("Setting.GameCoin", 5));
  EXPECT_FALSE(store.SetString("Setting.StarGroup", "[0,"));
  EXPECT_FALSE(store.SetString("Setting.GameLevel", "1"));
  // One line for each of the eleven refused calls.
  EXPECT_EQ(log.Size(), 11u);
  for (const auto& line : log.Stop()) EXPECT_EQ(line.level, LogLevel::Warning) << line.text;

  // The refused keys were not created, and the two accepted ones keep their earlier values.
  EXPECT_EQ(store.Count(), 2u);
  EXPECT_EQ(store.GetString("Setting.GameCoin"), "-9223372036854775808");
  EXPECT_EQ(store.GetString("Setting.StarGroup"), "[0]");
}

TEST(SettingsStoreTest, RemoveAndHas) {
  TempDir dir;
  {
    SettingsStore store;
    ASSERT_TRUE(store.Load(dir.Path()));
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    EXPECT_TRUE(store.HasSetting("A"));
    EXPECT_TRUE(store.RemoveSetting("A"));
    // The result tells whether there was anything to remove, so a second call gives false.
    EXPECT_FALSE(store.RemoveSetting("A"));
    EXPECT_FALSE(store.HasSetting("A"));
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  EXPECT_FALSE(store.HasSetting("A"));
  EXPECT_EQ(store.GetInt("B"), 2);
  store.RemoveAllSettings();
  ASSERT_TRUE(store.Save());
  SettingsStore again;
  ASSERT_TRUE(again.Load(dir.Path()));
  // A file without keys is a valid save. It must load as empty and not bring "B" back from an
  // older copy.
  EXPECT_EQ(again.Count(), 0u);
}

TEST(SettingsStoreTest, SaveWithoutAFolderFailsWithAWarning) {
  SettingsStore store;
  // Load was never called, so the store knows no folder. The value can be set in memory, but Save
  // has nowhere to put it.
  store.SetInt("A", 1);
  CapturedLog log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no data folder"));
}

TEST(SettingsStoreTest, AFailedSaveKeepsTheOldFileAndTheChangesForTheNextSave) {
  TempDir dir;
  CountingFileSystem files;
  SettingsStore store(files);
  ASSERT_TRUE(store.Load(dir.Path()));
  store.SetInt("Coins", 1);
  ASSERT_TRUE(store.Save());
  // Brings the first save fully to disk before the failures begin, so that the text read next is a
  // settled state to compare with.
  ASSERT_TRUE(store.Flush());
  const std::string before = dir.Read("settings.json");

  files.failWrites = true;
  store.SetInt("Coins", 2);
  CapturedLog log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, dir.File("settings.json")));
  // The file system's own reason has to reach the log beside the path.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left"));
  EXPECT_EQ(dir.Read("settings.json"), before);
  EXPECT_EQ(store.GetInt("Coins"), 2);

  files.failWrites = false;
  // Nothing is set between the failed save and this one. The store must therefore still regard the
  // change as unsaved; otherwise this call would write nothing and the reload would give 1.
  ASSERT_TRUE(store.Save());
  SettingsStore reread;
  ASSERT_TRUE(reread.Load(dir.Path()));
  EXPECT_EQ(reread.GetInt("Coins"), 2);
}

TEST(SettingsStoreTest, SavesAreFlushedInTheBackgroundAtMostOncePerInterval) {
  TempDir dir;
  CountingFileSystem files;
  SettingsStore store(files);
  ASSERT_TRUE(store.Load(dir.Path()));
  // Each pass sets a new value, because a save without a change is skipped and would not count.
  for (int i = 1; i <= 200; ++i) {
    store.SetInt("Coins", i);
    ASSERT_TRUE(store.Save());
  }
  // Every save renamed a new file into place...
  EXPECT_EQ(files.plainWrites, 200);
  ASSERT_TRUE(store.Flush());
  // ...but the disk was flushed once when the burst began and once by Flush, not per save.
  EXPECT_LE(files.durableWrites, 3);
  // The upper limit of 3 leaves room for one background flush more than the two expected, should
  // the loop outlast an interval on a slow machine.
  EXPECT_GE(files.durableWrites, 1);
  // The backup is the newest save, whole.
  EXPECT_EQ(dir.Read("settings.json.bak"), dir.Read("settings.json"));

  // Saving with nothing changed writes nothing.
  store.SetInt("Coins", 200);
  // Setting the value a key already has does not count as a change, so Save succeeds without
  // writing.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(files.plainWrites, 200);
}

TEST(SettingsStoreTest, ShutdownSavesAndFlushes) {
  TempDir dir;
  {
    SettingsStore store;
    ASSERT_TRUE(store.Load(dir.Path()));
    store.SetInt("Setting.GameLevel", 4);  // changed but not saved
    // Called without a Save before it, so it must write the pending level itself and bring the
    // backup up to date.
    store.Shutdown();
  }
  EXPECT_EQ(dir.Read("settings.json.bak"), dir.Read("settings.json"));
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  // Equal files do not tell which level they hold, so the value is checked through a fresh load.
  EXPECT_EQ(store.GetInt("Setting.GameLevel"), 4);
}

}  // namespace
