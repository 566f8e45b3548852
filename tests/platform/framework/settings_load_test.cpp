// SettingsStore loading: every kind of damaged file is moved aside with one Error line and the
// backup (or, without one, the defaults) is used; nothing of the player's is ever overwritten.
#include "filesystem_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"
#include "settings_test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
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

// 2026-03-04 05:06:07 local time.
std::chrono::system_clock::time_point FixedNow() {
  // `tm_year` counts from 1900 and `tm_mon` from 0, so 126 and 2 stand for 2026 and March; the
  // day, hour, minute and second are plain values.
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_hour = 5;
  t.tm_min = 6;
  t.tm_sec = 7;
  // -1 lets `mktime` work out whether daylight saving applies. A fixed 0 or 1 could shift the hour
  // in some time zones, and the local time would no longer match the 050607 in `kAside`.
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}
// The suffix is `FixedNow` written as date and time, so a test that looks for this name must call
// `SetWallClock(FixedNow)` before `Load`.
constexpr const char* kAside = "settings.json.corrupt-20260304-050607";

// Called before `Load`, because the kinds are what turn a well-formed value of the wrong type into
// damage. Without this call, the wrong-kind entries of `DamageCases` would have nothing to be
// judged against.
void ExpectGameKinds(SettingsStore& store) {
  store.ExpectKind("Setting.GameLevel", SettingKind::Int);
  store.ExpectKind("Setting.GameCoin", SettingKind::Int64Text);
  store.ExpectKind("Setting.StarGroup", SettingKind::JsonText);
  store.ExpectKind("Setting.Vibration", SettingKind::Bool);
}

// Writes settings.json (and its backup) holding `level` the way the game does.
void WriteGood(const TempDir& dir, int level) {
  // Ends with `Flush` because callers count on both files afterwards: the tests either fall back
  // to settings.json.bak or delete it explicitly.
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  store.SetInt("Setting.GameLevel", level);
  store.SetString("Setting.GameCoin", "9000000000");
  store.SetObject("Setting.StarGroup", std::vector<int>{0, 3});
  store.SetBool("Setting.Vibration", true);
  ASSERT_TRUE(store.Flush());
}

// Good JSON with a good checksum, written by a store that was not told the kinds.
std::string WithWrongKind(const std::function<void(SettingsStore&)>& set) {
  // The scratch folder keeps this write away from the folder under test. Since the store itself
  // computes the checksum, the wrong kind is the only thing left for the loader to object to.
  TempDir scratch;
  SettingsStore store;
  EXPECT_TRUE(store.Load(scratch.Path()));
  // Set before the callback runs, so a case may replace it; the "integer key holding text" case
  // overwrites this 3 with the string "3".
  store.SetInt("Setting.GameLevel", 3);
  set(store);
  EXPECT_TRUE(store.Save());
  return scratch.Read("settings.json");
}

// One row of the damage table. `damage` gets the text of a good file and returns what to put in
// its place; rows that need no good file ignore the argument.
struct DamageCase {
  const char* name;
  std::function<std::string(const std::string& good)> damage;
  // Matched as a substring of the logged line, and only by the test that has a backup; the test
  // without one looks for "defaults" instead.
  const char* problem;  // a word the Error line must hold
};

// Both damage tests run the whole table, so a new row must hold with and without a backup: one
// Error line, and the bytes kept unchanged under `kAside`.
std::vector<DamageCase> DamageCases() {
  return {
      {"empty", [](const std::string&) { return std::string(); }, "empty"},
      {"only whitespace", [](const std::string&) { return std::string(" \n\t\n"); }, "empty"},
      {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); },
       "not valid JSON"},
      {"zero-filled", [](const std::string& good) { return std::string(good.size(), '\0'); },
       "not valid JSON"},
      {"not JSON", [](const std::string&) { return std::string("level=3\n"); }, "not valid JSON"},
      {"a JSON array", [](const std::string&) { return std::string("[1,2,3]"); }, "array"},
      {"a JSON string", [](const std::string&) { return std::string("\"hi\""); }, "string"},
      {"a changed value",
       [](const std::string& good) {
         // The quoted key takes 19 characters and the colon one, so offset 20 is the digit: 3
         // becomes 7. The text stays valid JSON of the same length with the right kind, which
         // leaves the checksum as the only way to notice.
         std::string bad = good;
         const size_t at = bad.find("\"Setting.GameLevel\":3");
         if (at != std::string::npos) bad[at + 20] = '7';
         return bad;
       },
       "checksum"},
      {"a changed checksum",
       [](const std::string& good) {
         // The search text is 13 characters long, so `at` lands on the first character of the
         // checksum. Swapping '0' for '1' and anything else for '0' guarantees a real change.
         std::string bad = good;
         const size_t at = bad.find("\"_checksum\":\"") + 13;
         bad[at] = bad[at] == '0' ? '1' : '0';
         return bad;
       },
       "checksum"},
      {"a format version that is no number",
       [](const std::string& good) {
         // The 12 characters replaced are the quoted key, the colon and the 1. The expected word
         // is "format version", so the error must name the version and not merely report a
         // checksum mismatch.
         std::string bad = good;
         const size_t at = bad.find("\"_version\":1");
         bad.replace(at, 12, "\"_version\":\"one\"");
         return bad;
       },
       "format version"},
      {"a 64-bit key whose text is no number",
       [](const std::string&) {
         // A 64-bit value is stored as a JSON string, so its JSON type is right here; only reading
         // the text as a number shows that "12x" is bad.
         return WithWrongKind([](SettingsStore& s) { s.SetString("Setting.GameCoin", "12x"); });
       },
       "Setting.GameCoin"},
      {"an integer key holding text",
       [](const std::string&) {
         // The text would convert to 3, but an `Int` key must hold a JSON number, so the quoted
         // form counts as damage.
         return WithWrongKind([](SettingsStore& s) { s.SetString("Setting.GameLevel", "3"); });
       },
       "Setting.GameLevel"},
      {"an object key holding broken JSON text",
       [](const std::string&) {
         // The file as a whole parses, since the broken array sits inside a string; the loader has
         // to parse that inner text to find the fault.
         return WithWrongKind([](SettingsStore& s) { s.SetString("Setting.StarGroup", "[0,"); });
       },
       "Setting.StarGroup"},
      {"a number beyond a double",
       [](const std::string&) { return std::string(R"({"Setting.GameLevel": 1e309})"); },
       "overflow"},
      {"nested 100,000 levels deep",
       [](const std::string&) {
         // The brackets balance, so the syntax is valid and only a limit on depth can reject it.
         return "{\"Setting.StarGroup\":" + std::string(100000, '[') + std::string(100000, ']') +
                "}";
       },
       "deeper"},
      {"larger than a settings file may be",
       [](const std::string& good) {
         // Cuts off the closing brace and newline, adds one more member and closes the object
         // again. The junk value alone is `kMaxFileBytes` long, so the total must exceed the
         // limit.
         return good.substr(0, good.size() - 2) + ",\"Junk\":\"" +
                std::string(SettingsStore::kMaxFileBytes, 'x') + "\"}\n";
       },
       "bytes"},
      {"a boolean key holding a number",
       [](const std::string&) {
         // A 1 is not accepted as true: a `Bool` key needs a JSON boolean.
         return WithWrongKind([](SettingsStore& s) { s.SetInt("Setting.Vibration", 1); });
       },
       "Setting.Vibration"},
  };
}

TEST(SettingsLoadTest, ADamagedFileIsMovedAsideAndTheBackupIsUsed) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteGood(dir, 3);  // the backup holds level 3
    // Only the main file is damaged; the backup left by `WriteGood` stays intact for the fallback.
    const std::string damaged = c.damage(dir.Read("settings.json"));
    dir.Write("settings.json", damaged);

    // Kinds and clock are set before `Load`, which uses them to judge the values and to name the
    // file it moves aside. The log capture also starts after `WriteGood`, so the count below
    // covers this load alone.
    SettingsStore store;
    ExpectGameKinds(store);
    store.SetWallClock(FixedNow);
    CapturedLog log;
    ASSERT_TRUE(store.Load(dir.Path()));

    const auto errors = log.At(LogLevel::Error);
    // Fatal on purpose: `errors[0]` is read next and would be out of range for an empty list. A
    // failure here ends the whole test, not just the current case.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(dir.File("settings.json")), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kAside), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("backup"), std::string::npos) << errors[0];
    // The damaged bytes are kept as they were, and the backup's values are in use.
    EXPECT_EQ(dir.Read(kAside), damaged);
    EXPECT_EQ(store.GetInt("Setting.GameLevel"), 3);
    EXPECT_EQ(store.GetString("Setting.GameCoin"), "9000000000");
    // A sound main file is back at once.
    SettingsStore reread;
    // No `Save` or `Flush` was called on `store`, so this second load proves that `Load` itself
    // wrote the main file back. The kinds are declared again so that the restored values are
    // checked just as strictly.
    ExpectGameKinds(reread);
    CapturedLog rereadLog;
    ASSERT_TRUE(reread.Load(dir.Path()));
    EXPECT_TRUE(rereadLog.At(LogLevel::Error).empty());
    EXPECT_EQ(reread.GetInt("Setting.GameLevel"), 3);
  }
}

TEST(SettingsLoadTest, ADamagedFileWithoutABackupGivesDefaults) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteGood(dir, 3);
    const std::string damaged = c.damage(dir.Read("settings.json"));
    dir.Write("settings.json", damaged);
    // Removed after `WriteGood`, whose `Flush` creates it; otherwise the load would recover level
    // 3.
    std::filesystem::remove(dir.File("settings.json.bak"));

    SettingsStore store;
    ExpectGameKinds(store);
    store.SetWallClock(FixedNow);
    CapturedLog log;
    ASSERT_TRUE(store.Load(dir.Path()));
    const auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("defaults"), std::string::npos) << errors[0];
    // Nothing is salvaged from a damaged file, not even the sound keys: the "12x" case also holds
    // a valid level 3, yet the default 1 comes back below.
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(store.GetInt("Setting.GameLevel", 1), 1);
    EXPECT_EQ(dir.Read(kAside), damaged);
    // Saving now writes a fresh file beside the kept one.
    store.SetInt("Setting.GameLevel", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(dir.Read(kAside), damaged);
  }
}

// With the clock fixed, all three loads want the same name. The first gets it bare and the later
// ones add -1 and -2, so no earlier copy is overwritten.
TEST(SettingsLoadTest, MovedAsideNamesNeverCollide) {
  TempDir dir;
  for (int i = 0; i < 3; ++i) {
    dir.Write("settings.json", "garbage " + std::to_string(i));
    SettingsStore store;
    store.SetWallClock(FixedNow);
    ASSERT_TRUE(store.Load(dir.Path()));
  }
  EXPECT_EQ(dir.Read(kAside), "garbage 0");
  EXPECT_EQ(dir.Read(std::string(kAside) + "-1"), "garbage 1");
  EXPECT_EQ(dir.Read(std::string(kAside) + "-2"), "garbage 2");
}

TEST(SettingsLoadTest, BothCopiesDamagedAreBothKeptAndReported) {
  TempDir dir;
  dir.Write("settings.json", "{\"Setting.GameLevel\":");
  dir.Write("settings.json.bak", "");
  SettingsStore store;
  store.SetWallClock(FixedNow);
  CapturedLog log;
  ASSERT_TRUE(store.Load(dir.Path()));
  const auto errors = log.At(LogLevel::Error);
  // The main file's line comes first and already says "defaults", so the backup must have been
  // examined before that line is written.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("defaults"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find(dir.File("settings.json.bak")), std::string::npos) << errors[1];
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(dir.Read(kAside), "{\"Setting.GameLevel\":");
  EXPECT_TRUE(dir.Exists("settings.json.bak.corrupt-20260304-050607"));
}

TEST(SettingsLoadTest, AMissingFileIsRestoredFromTheBackup) {
  TempDir dir;
  WriteGood(dir, 5);
  // An absent main file is not damage: the load logs a Warning rather than an Error, and the file
  // must exist again without any call to `Save`.
  std::filesystem::remove(dir.File("settings.json"));
  SettingsStore store;
  CapturedLog log;
  ASSERT_TRUE(store.Load(dir.Path()));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing"));
  EXPECT_TRUE(log.At(LogLevel::Error).empty());
  EXPECT_EQ(store.GetInt("Setting.GameLevel"), 5);
  EXPECT_TRUE(dir.Exists("settings.json"));
}

TEST(SettingsLoadTest, FirstLaunchCreatesTheFolderAndStartsEmpty) {
  TempDir dir;
  // Three levels are missing, so the load has to create the parents as well as the last folder.
  const std::string folder = dir.File("deep/data/gobble");
  SettingsStore store;
  CapturedLog log;
  ASSERT_TRUE(store.Load(folder));
  EXPECT_TRUE(log.At(LogLevel::Error).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "starting from defaults"));
  EXPECT_EQ(store.Count(), 0u);
  store.SetInt("Setting.Game.OpenCount", 1);
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(std::filesystem::exists(folder + "/settings.json"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/settings.json.bak"));
}

TEST(SettingsLoadTest, AFolderThatCannotBeMadeIsReportedAndSavesFail) {
  TempDir dir;
  dir.Write("file", "x");
  SettingsStore store;
  CapturedLog log;
  // The path names an existing regular file, so no folder can be made there. `Load` returns false,
  // unlike for damaged files, where it recovers and returns true.
  EXPECT_FALSE(store.Load(dir.File("file")));
  store.SetInt("A", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(log.At(LogLevel::Error).empty());
  EXPECT_EQ(store.GetInt("A"), 1);  // the store still works in memory
  EXPECT_EQ(dir.Read("file"), "x");
}

TEST(SettingsLoadTest, AHandWrittenFileWithoutChecksumIsReadWithAWarning) {
  TempDir dir;
  // The volume is written as the integer 1 and read back with `GetFloat`, so a whole number must
  // be accepted where a float is asked for.
  dir.Write("settings.json", R"({"Setting.GameLevel": 9, "Setting.MusicVolume": 1})");
  SettingsStore store;
  ExpectGameKinds(store);
  CapturedLog log;
  ASSERT_TRUE(store.Load(dir.Path()));
  EXPECT_TRUE(log.At(LogLevel::Error).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no checksum"));
  EXPECT_EQ(store.GetInt("Setting.GameLevel"), 9);
  EXPECT_EQ(store.GetFloat("Setting.MusicVolume"), 1.0f);
}

// Unknown keys are kept for a newer version, unless a value is larger than the limit: those go,
// with one Warning for all of them, and the next save no longer writes them.
TEST(SettingsLoadTest, LargeUnknownKeysAreDroppedWithOneWarning) {
  constexpr size_t kLimit = SettingsStore::kMaxUnknownValueBytes;
  TempDir dir;
  {
    // This store writes the oversized keys without complaint; the limit is applied by the later
    // load, where they are unknown.
    SettingsStore writer;
    ASSERT_TRUE(writer.Load(dir.Path()));
    writer.SetString("Future.AtTheLimit", std::string(kLimit - 2, 'a'));  // "..." is kLimit
    // With a limit of 65536, this is 65535 letters plus two quotes, 65537 bytes: one too many.
    writer.SetString("Future.OneByteMore", std::string(kLimit - 1, 'b'));
    // 32768 sevens, 32767 commas and two brackets make at least 65537 bytes, so the list is also
    // just over the limit.
    writer.SetObject("Future.BigList", std::vector<int>(kLimit / 2, 7));
    writer.SetString("Future.Small", "kept");
    writer.SetString("Setting.PlayerName", std::string(2 * kLimit, 'n'));
    writer.SetObject("Setting.StarGroup", std::vector<int>(kLimit / 2, 3));
    ASSERT_TRUE(writer.Flush());
  }
  SettingsStore store;
  ExpectGameKinds(store);
  // Declares the name without a kind, before `Load`, which is when undeclared large values are
  // dropped.
  store.DeclareKey("Setting.PlayerName");
  CapturedLog log;
  ASSERT_TRUE(store.Load(dir.Path()));
  EXPECT_TRUE(log.At(LogLevel::Error).empty());
  ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped 2 unknown key(s) larger than 65536 bytes"))
      << log.At(LogLevel::Warning)[0].substr(0, 300);
  // The names are expected in alphabetical order, although the writer set `Future.OneByteMore`
  // first.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Future.BigList', 'Future.OneByteMore'"));
  EXPECT_FALSE(store.HasSetting("Future.OneByteMore"));
  EXPECT_FALSE(store.HasSetting("Future.BigList"));
  EXPECT_EQ(store.GetString("Future.AtTheLimit").size(), kLimit - 2);
  EXPECT_EQ(store.GetString("Future.Small"), "kept");
  // Declared keys stay whatever their size; ExpectKind declares too.
  EXPECT_EQ(store.GetString("Setting.PlayerName").size(), 2 * kLimit);
  EXPECT_GT(store.GetString("Setting.StarGroup").size(), kLimit);

  store.SetInt("Setting.GameLevel", 2);
  ASSERT_TRUE(store.Flush());
  // Searches the raw text because reloading would prove nothing: a load drops the large keys even
  // if the save had written them.
  const std::string saved = dir.Read("settings.json");
  EXPECT_EQ(saved.find("Future.OneByteMore"), std::string::npos);
  EXPECT_EQ(saved.find("Future.BigList"), std::string::npos);
  EXPECT_NE(saved.find("Future.Small"), std::string::npos);
}

TEST(SettingsLoadTest, AGoodFileWithoutABackupGetsOne) {
  TempDir dir;
  WriteGood(dir, 2);
  std::filesystem::remove(dir.File("settings.json.bak"));
  SettingsStore store;
  ASSERT_TRUE(store.Load(dir.Path()));
  // No value was changed after the load, so `Flush` has to create the missing backup even with
  // nothing new to save.
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(dir.Read("settings.json.bak"), dir.Read("settings.json"));
}

TEST(SettingsLoadTest, AFileThatCannotBeRenamedIsCopiedAside) {
  TempDir dir;
  dir.Write("settings.json", "garbage");
  CountingFileSystem files;
  // Moving the file aside by rename fails, so the bytes must reach `kAside` by copying. The switch
  // stays on for the later `Save`, which must succeed and leave that copy alone.
  files.failRenames = true;
  SettingsStore store(files);
  store.SetWallClock(FixedNow);
  CapturedLog log;
  ASSERT_TRUE(store.Load(dir.Path()));
  const auto errors = log.At(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(kAside), std::string::npos) << errors[0];
  EXPECT_EQ(dir.Read(kAside), "garbage");
  store.SetInt("Setting.GameLevel", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(dir.Read(kAside), "garbage");
}

TEST(SettingsLoadTest, AFileThatCannotBeReadIsNotDamageAndNothingIsTouched) {
  for (const char* which : {"settings.json", "settings.json.bak"}) {
    SCOPED_TRACE(which);
    TempDir dir;
    WriteGood(dir, 4);
    // With the main file gone, the load turns to the backup, so the read failure then hits that
    // file instead.
    if (std::string(which) == "settings.json.bak")
      std::filesystem::remove(dir.File("settings.json"));
    // Taken before the load, so that the comparison at the end also reveals a file moved aside or
    // newly created.
    const auto before = dir.Names("settings.json");
    CountingFileSystem files;
    // The contents are good and only reading fails. Treating that as damage would replace the
    // player's sound settings with defaults, so `Load` must return false and block later writes.
    files.failReads = true;
    SettingsStore store(files);
    CapturedLog log;
    EXPECT_FALSE(store.Load(dir.Path()));
    EXPECT_NE(store.LoadFailure().find(which), std::string::npos) << store.LoadFailure();
    EXPECT_NE(store.LoadFailure().find("cannot be read"), std::string::npos);
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    // No save, shutdown or flush writes anything over or beside it.
    store.SetInt("Setting.GameLevel", 1);
    EXPECT_FALSE(store.Save());
    store.Shutdown();
    // `WriteGood` used its own store, so these counters cover only the store under test; a zero
    // sum rules out both kinds of write.
    EXPECT_EQ(files.plainWrites + files.durableWrites, 0);
    EXPECT_EQ(dir.Names("settings.json"), before);
  }
}

}  // namespace
