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

// Small record for the SetObject and GetObject tests. The defaulted operator== compares whole
// records, and the zero defaults differ from the 2 and 5 stored below, so a read that fell back on
// CountInfo{} would not pass for a good one.
struct CountInfo {
  int unlockFoodWithAds = 0;
  int buffAutoClick = 0;
  bool operator==(const CountInfo&) const = default;
};
// The JSON conversions must stand in the same namespace as CountInfo, because nlohmann finds them
// by argument-dependent lookup. The reading half throws when a field is missing or the value is no
// object, so text that is no record cannot quietly become a zeroed one.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CountInfo, unlockFoodWithAds, buffAutoClick)

TEST(SettingsStoreTest, EveryKindSurvivesARestart) {
  TempDir dir;
  {
    // The inner block destroys this store before the second one loads, so what is read afterwards
    // can only have come from the folder.
    SettingsStore store;
    ASSERT_TRUE(store.Load(dir.Path()));
    EXPECT_EQ(store.Count(), 0u);
    store.SetBool("Setting.Vibration", false);
    store.SetInt("Setting.GameLevel", 12);
    store.SetInt("Min", std::numeric_limits<int32_t>::min());
    // The int32 limits catch a detour through float: 2147483647 would come back as 2147483648.
    store.SetInt("Max", std::numeric_limits<int32_t>::max());
    store.SetFloat("Setting.MusicVolume", 0.3f);
    // The smallest normal and the largest finite magnitudes of a float. The checks below compare
    // exactly, so the digits written must be enough to restore the same float.
    store.SetFloat("Tiny", -1.17549435e-38f);
    store.SetFloat("Huge", 3.40282347e+38f);
    store.SetString("Setting.Player.Name", "Ëater 吃货 \"quoted\"\n");
    store.SetString("Setting.GameCoin", "9000000000");  // beyond 32 bits, as decimal text
    store.SetObject("Setting.Food.LockInfo", std::vector<int>{1, 3, 4});
    store.SetObject("Setting.CountInfo", CountInfo{2, 5});
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  // One for each of the eleven setter calls above; the version and checksum that the file also
  // carries are not counted.
  EXPECT_EQ(store.Count(), 11u);
  // The default is the opposite of the stored false, so a lost key would show.
  EXPECT_FALSE(store.GetBool("Setting.Vibration", true));
  EXPECT_EQ(store.GetInt("Setting.GameLevel"), 12);
  EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store.GetInt("Max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store.GetFloat("Setting.MusicVolume"), 0.3f);
  EXPECT_EQ(store.GetFloat("Tiny"), -1.17549435e-38f);
  EXPECT_EQ(store.GetFloat("Huge"), 3.40282347e+38f);
  EXPECT_EQ(store.GetString("Setting.Player.Name"), "Ëater 吃货 \"quoted\"\n");
  EXPECT_EQ(store.GetString("Setting.GameCoin"), "9000000000");
  // SetObject keeps its value as compact JSON text, which is why the string getter can read the
  // same key that GetObject parses.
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
  // 0.3f widened to double prints as 0.30000001192092896. The text search below includes the comma
  // after 0.3, so those longer digits would not match.
  store.SetFloat("Setting.MusicVolume", 0.3f);
  store.SetString("Setting.Kcal", "-42");
  store.SetObject("Setting.StarGroup", std::vector<int>{0});
  ASSERT_TRUE(store.Save());

  // Parsed with the JSON library alone, so a mistake shared by the store's writer and reader
  // cannot hide here.
  const auto file = nlohmann::json::parse(dir.Read("settings.json"));
  ASSERT_TRUE(file.is_object());
  EXPECT_EQ(file["Setting.MusicMuted"], true);
  EXPECT_EQ(file["Setting.GameLevel"], 3);
  EXPECT_TRUE(file["Setting.MusicVolume"].is_number_float());
  // Text that looks like a number stays a JSON string; it is not turned into the number -42.
  EXPECT_EQ(file["Setting.Kcal"], "-42");
  EXPECT_EQ(file["Setting.StarGroup"], "[0]");
  EXPECT_EQ(file["_version"], 1);
  EXPECT_TRUE(file["_checksum"].is_string());
  // The float is written in its short form, not as the nearest double's digits.
  EXPECT_NE(dir.Read("settings.json").find("\"Setting.MusicVolume\":0.3,"), std::string::npos)
      << dir.Read("settings.json");

  // The dump shows every key as stored and none of the bookkeeping.
  const nlohmann::json all = store.GetAllSettings();
  EXPECT_EQ(all.size(), 5u);
  EXPECT_EQ(all["Setting.StarGroup"], "[0]");
  EXPECT_FALSE(all.contains("_version"));
}

TEST(SettingsStoreTest, AValueOfAnotherKindIsReadWhenItsMeaningIsPlain) {
  TempDir dir;
  // Written by hand, or by an older build: each value in a kind other than the game's.
  dir.Write("settings.json", R"({"Coin": 5000, "Big": -9000000000, "Level": "3",
      "Whole": 4.0, "Volume": "0.25", "List": [1, 3, 4], "Record": {"unlockFoodWithAds": 2, "buffAutoClick": 5}})");
  SettingsStore store;
  CapturedLog log;
  // The handwritten file has neither _version nor _checksum, and loading must still succeed. The
  // log capture starts before this call, so the check for errors at the end covers loading as well
  // as the getters.
  ASSERT_TRUE(store.Load(dir.Path()));
  EXPECT_EQ(store.GetString("Coin", "0"), "5000");
  // -9000000000 lies below the int32 minimum of -2147483648, so the number must not be narrowed to
  // int on its way to text.
  EXPECT_EQ(store.GetString("Big", "0"), "-9000000000");
  EXPECT_EQ(store.GetInt("Level", 1), 3);
  // 4.0 converts because nothing is lost; the 1.5 in the next test is refused as an int.
  EXPECT_EQ(store.GetInt("Whole", 1), 4);
  EXPECT_EQ(store.GetFloat("Volume", 1.0f), 0.25f);
  // An array or object written directly in the file is accepted as well as the JSON text that
  // SetObject stores.
  EXPECT_EQ(store.GetObject<std::vector<int>>("List", {}), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(store.GetObject("Record", CountInfo{}), (CountInfo{2, 5}));
  EXPECT_TRUE(log.At(LogLevel::Error).empty());
}

TEST(SettingsStoreTest, AnUnreadableValueGivesTheDefaultWithOneErrorAndStaysInTheFile) {
  SettingsStore store;
  TempDir dir;
  ASSERT_TRUE(store.Load(dir.Path()));
  store.SetBool("Bool", true);
  store.SetInt("Int", 5);
  store.SetFloat("Float", 1.5f);
  store.SetString("Text", "abc");
  // No kind was declared for this key, so SetString takes broken JSON as ordinary text, and the
  // failure comes only when it is read as an object.
  store.SetString("BadObject", "[1,");
  store.SetString("HugeList", "[1,1e108]");
  store.SetString("WideList", "[1,3000000000.5]");
  store.SetObject("Record", CountInfo{1, 1});
  ASSERT_TRUE(store.Save());
  // Taken after the save and compared byte for byte after each case, so even a harmless-looking
  // rewrite of a value would be noticed.
  const std::string saved = dir.Read("settings.json");

  // One wrong-kind read. gotDefault is true when the getter returned the default, and write tries
  // to store that same default. Both capture the store by reference, so they act on it as reloaded
  // for the case.
  struct Case {
    const char* what;
    const char* key;
    std::function<bool()> gotDefault;
    std::function<bool()> write;  // what the game would write back
  };
  // The defaults differ from what a lenient conversion would give: true as an int would be 1, not
  // -1; 1.5 cut to an int would be 1, not -1; and 5 as a bool would be true, not false.
  const std::vector<Case> cases = {
      {"bool as int", "Bool", [&] { return store.GetInt("Bool", -1) == -1; },
       [&] { return store.SetInt("Bool", -1); }},
      {"float as int", "Float", [&] { return store.GetInt("Float", -1) == -1; },
       [&] { return store.SetInt("Float", -1); }},
      {"int as bool", "Int", [&] { return store.GetBool("Int", false) == false; },
       [&] { return store.SetBool("Int", false); }},
      {"text as float", "Text", [&] { return store.GetFloat("Text", -1.0f) == -1.0f; },
       [&] { return store.SetFloat("Text", -1.0f); }},
      {"bool as text", "Bool", [&] { return store.GetString("Bool", "d") == "d"; },
       [&] { return store.SetString("Bool", "d"); }},
      {"int as object", "Int",
       [&] { return store.GetObject<std::vector<int>>("Int", {9}).at(0) == 9; },
       [&] { return store.SetObject("Int", std::vector<int>{9}); }},
      {"broken JSON text as object", "BadObject",
       [&] { return store.GetObject<std::vector<int>>("BadObject", {9}).at(0) == 9; },
       [&] { return store.SetObject("BadObject", std::vector<int>{9}); }},
      // Converting these to int would be undefined: the list is unreadable instead.
      {"a number far past int's range in a list", "HugeList",
       [&] { return store.GetObject<std::vector<int>>("HugeList", {9}).at(0) == 9; },
       [&] { return store.SetObject("HugeList", std::vector<int>{9}); }},
      {"a number just past int's range in a list", "WideList",
       [&] { return store.GetObject<std::vector<int>>("WideList", {9}).at(0) == 9; },
       [&] { return store.SetObject("WideList", std::vector<int>{9}); }},
      {"record as list", "Record",
       [&] { return store.GetObject<std::vector<int>>("Record", {9}).at(0) == 9; },
       [&] { return store.SetObject("Record", std::vector<int>{9}); }},
      {"text as record", "Text",
       [&] {
         return store.GetObject("Text", CountInfo{7, 7}) == CountInfo{7, 7};
       },
       [&] {
         return store.SetObject("Text", CountInfo{7, 7});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bool, Int and Text each serve two cases, yet each case must log its own single error, so
    // every case starts from a fresh load. The capture begins after it to leave out anything
    // logged by loading.
    ASSERT_TRUE(store.Load(dir.Path()));
    CapturedLog log;
    EXPECT_TRUE(c.gotDefault());
    EXPECT_TRUE(c.gotDefault());  // asked again: still one line
    // The capture ends before the write below, so a message about the refused setter is not
    // counted with the getter's one line.
    const auto& lines = log.Stop();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(c.key), std::string::npos) << lines[0].text;
    // The default the game fell back on never replaces the stored value.
    EXPECT_FALSE(c.write());
    // A change wrongly accepted by the setter would reach the disk here, which makes the
    // comparison that follows meaningful.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(dir.Read("settings.json"), saved);
  }
  // An integer is a fine float.
  EXPECT_EQ(store.GetFloat("Int"), 5.0f);
}

TEST(SettingsStoreTest, SettersRefuseWhatCouldNotBeReadBack) {
  TempDir dir;
  SettingsStore store;
  // A declared kind narrows what a key accepts: GameCoin takes text holding a 64-bit decimal
  // integer, StarGroup text that parses as JSON, and GameLevel an int.
  store.ExpectKind("Setting.GameCoin", SettingKind::Int64Text);
  store.ExpectKind("Setting.StarGroup", SettingKind::JsonText);
  store.ExpectKind("Setting.GameLevel", SettingKind::Int);
  ASSERT_TRUE(store.Load(dir.Path()));
  // The lowest int64 is accepted, while 9223372036854775808 below, one above the highest, is
  // refused.
  ASSERT_TRUE(store.SetString("Setting.GameCoin", "-9223372036854775808"));
  ASSERT_TRUE(store.SetString("Setting.StarGroup", "[0]"));

  // Started after the two valid sets, so the eleven lines counted below are one warning for each
  // refused call.
  CapturedLog log;
  EXPECT_FALSE(store.SetString("", "x"));
  // The file keeps the store's own checksum under this name, so a setting must not take it.
  EXPECT_FALSE(store.SetInt("_checksum", 1));
  // JSON has no notation for NaN or infinity.
  EXPECT_FALSE(store.SetFloat("Nan", std::nanf("")));
  EXPECT_FALSE(store.SetFloat("Inf", std::numeric_limits<float>::infinity()));
  // The bytes ff and fe never occur in valid UTF-8, and JSON text must be valid Unicode.
  EXPECT_FALSE(store.SetString("Name", std::string("bad \xff\xfe utf8")));
  EXPECT_FALSE(store.SetString("Setting.GameCoin", "12a"));
  EXPECT_FALSE(store.SetString("Setting.GameCoin", "9223372036854775808"));  // overflows
  EXPECT_FALSE(store.SetString("Setting.GameCoin", ""));
  // 5 would be a valid amount, but the key's kind is text, so the int setter is refused too.
  EXPECT_FALSE(store.SetInt("Setting.GameCoin", 5));
  EXPECT_FALSE(store.SetString("Setting.StarGroup", "[0,"));
  EXPECT_FALSE(store.SetString("Setting.GameLevel", "1"));
  EXPECT_EQ(log.Size(), 11u);
  for (const auto& line : log.Stop()) EXPECT_EQ(line.level, LogLevel::Warning) << line.text;

  // Refused calls add no keys and leave the two earlier values as they were.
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
    // The result tells whether the key was there, so a second removal answers false.
    EXPECT_FALSE(store.RemoveSetting("A"));
    EXPECT_FALSE(store.HasSetting("A"));
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  EXPECT_FALSE(store.HasSetting("A"));
  EXPECT_EQ(store.GetInt("B"), 2);
  store.RemoveAllSettings();
  // Emptying the store counts as a change to save; if it did not, B would come back in the next
  // load.
  ASSERT_TRUE(store.Save());
  SettingsStore again;
  ASSERT_TRUE(again.Load(dir.Path()));
  EXPECT_EQ(again.Count(), 0u);
}

TEST(SettingsStoreTest, SaveWithoutAFolderFailsWithAWarning) {
  SettingsStore store;
  // Load is what gives a store its folder, so this one has nowhere to write.
  store.SetInt("A", 1);
  CapturedLog log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no data folder"));
}

TEST(SettingsStoreTest, AFailedSaveKeepsTheOldFileAndTheChangesForTheNextSave) {
  TempDir dir;
  CountingFileSystem files;
  // The store works on this very object, since its atomics make it uncopyable. Declare it before
  // the store, so that it is destroyed after it.
  SettingsStore store(files);
  ASSERT_TRUE(store.Load(dir.Path()));
  store.SetInt("Coins", 1);
  ASSERT_TRUE(store.Save());
  // Settles background work from the first save before writes start to fail, so the errors
  // captured below belong to the second save.
  ASSERT_TRUE(store.Flush());
  const std::string before = dir.Read("settings.json");

  // The simulated failure returns before the real file layer is called, so an unchanged file shows
  // that the store did not remove or move the old one first.
  files.failWrites = true;
  store.SetInt("Coins", 2);
  CapturedLog log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, dir.File("settings.json")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left"));
  EXPECT_EQ(dir.Read("settings.json"), before);
  EXPECT_EQ(store.GetInt("Coins"), 2);

  files.failWrites = false;
  // There is no new SetInt before this save: the failed one must have left the change marked as
  // unsaved.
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
  // Each pass stores a different value, so none of the 200 saves can be skipped as unchanged.
  for (int i = 1; i <= 200; ++i) {
    store.SetInt("Coins", i);
    ASSERT_TRUE(store.Save());
  }
  // Every save renamed a new file into place...
  EXPECT_EQ(files.plainWrites, 200);
  ASSERT_TRUE(store.Flush());
  // ...but the disk was flushed once when the burst began and once by Flush, not per save.
  EXPECT_LE(files.durableWrites, 3);
  // The count is a range because the burst's length depends on the machine: two flushes are
  // expected, and the upper bound of 3 leaves room for one more interval to pass.
  EXPECT_GE(files.durableWrites, 1);
  // The backup is the newest save, whole.
  EXPECT_EQ(dir.Read("settings.json.bak"), dir.Read("settings.json"));

  // Saving with nothing changed writes nothing.
  store.SetInt("Coins", 200);
  // The loop's last value was already 200, so setting it again is no change; Save still answers
  // true.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(files.plainWrites, 200);
}

TEST(SettingsStoreTest, ShutdownSavesAndFlushes) {
  TempDir dir;
  {
    SettingsStore store;
    ASSERT_TRUE(store.Load(dir.Path()));
    store.SetInt("Setting.GameLevel", 4);  // changed but not saved
    store.Shutdown();
  }
  EXPECT_EQ(dir.Read("settings.json.bak"), dir.Read("settings.json"));
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  EXPECT_EQ(store.GetInt("Setting.GameLevel"), 4);
}

TEST(SettingsStoreTest, FrameBatchingWritesOnceAFrameAndLetsRecordsWait) {
  TempDir dir;
  CountingFileSystem files;
  SettingsStore store(files);
  ASSERT_TRUE(store.Load(dir.Path()));
  store.SetFrameBatching(true);
  store.SetRecordKey("Setting.MaxHeight");
  // Reads the file anew on each call, and is first used after the first write. value() returns its
  // fallback for an absent key, so a key that was not written fails the comparison instead of
  // throwing.
  const auto onDisk = [&] { return nlohmann::json::parse(dir.Read("settings.json")); };

  // Three saves in one frame: one write, at its end, holding all three.
  store.SetString("Setting.Kcal", "0");
  ASSERT_TRUE(store.Save());
  store.SetString("Setting.GameCoin", "30");
  ASSERT_TRUE(store.Save());
  store.SetInt("Setting.GameLevel", 2);
  ASSERT_TRUE(store.Save());
  // With batching on, Save answers true without writing; the write is left to EndFrame.
  EXPECT_EQ(files.plainWrites, 0);
  store.EndFrame(1.0 / 60);
  EXPECT_EQ(files.plainWrites, 1);
  EXPECT_EQ(onDisk().value("Setting.GameCoin", ""), "30");
  EXPECT_EQ(onDisk().value("Setting.GameLevel", 0), 2);

  // A record alone waits about a second, however often it is saved.
  for (int frame = 0; frame < 59; ++frame) {
    // The last pass has frame at 58, giving 2.0 + 0.58 = 2.58, the value expected on disk
    // afterwards. The 59 frames add up to 59/60 of a second, just short of the wait.
    store.SetFloat("Setting.MaxHeight", 2.0f + static_cast<float>(frame) * 0.01f);
    ASSERT_TRUE(store.Save());
    store.EndFrame(1.0 / 60);
  }
  EXPECT_EQ(files.plainWrites, 1);
  // The sixtieth frame completes the second. If each save restarted the wait, nothing would be
  // written here.
  store.EndFrame(1.0 / 60);
  EXPECT_EQ(files.plainWrites, 2);
  // Compared with a float tolerance, because the value was computed with rounding rather than
  // written as 2.58f.
  EXPECT_FLOAT_EQ(onDisk().value("Setting.MaxHeight", 0.0f), 2.58f);

  // It goes with the next real save, and with a flush (pause, shutdown).
  store.SetFloat("Setting.MaxHeight", 3.0f);
  store.SetString("Setting.GameCoin", "31");
  ASSERT_TRUE(store.Save());
  store.EndFrame(1.0 / 60);
  EXPECT_EQ(files.plainWrites, 3);
  EXPECT_FLOAT_EQ(onDisk().value("Setting.MaxHeight", 0.0f), 3.0f);
  store.SetFloat("Setting.MaxHeight", 4.0f);
  // No Save or EndFrame comes between the change and this call, so Flush itself must write it out,
  // which raises the plain count from 3 to 4.
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(files.plainWrites, 4);
  EXPECT_FLOAT_EQ(onDisk().value("Setting.MaxHeight", 0.0f), 4.0f);

  // A change set but never saved is not written by the frame's end.
  store.SetInt("Setting.StockHint", 9);
  // StockHint is not a record key, so it is the absence of a Save that holds it back, not the
  // one-second wait.
  store.EndFrame(1.0 / 60);
  EXPECT_EQ(files.plainWrites, 4);
}

}  // namespace
