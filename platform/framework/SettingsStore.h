#pragma once
// The persisted key/value store that holds all of the player's progress.
//
// One file, `settings.json` in the data folder given to Load: a JSON object whose members are
// the keys. Booleans, integers and floats are JSON booleans and numbers; strings are strings
// (64-bit decimal texts, times and the JSON text of stored objects included). Members whose
// names begin with '_' are the file's bookkeeping: "_version" and "_checksum" (CRC-32 of the
// content), so a silently damaged file is told apart from a good one.
//
// Promises:
// - Save never leaves a torn or empty file, even if the process is killed at any moment: the
//   new content goes to a temporary file in the same folder that then takes the old one's
//   place in one atomic step. Save returns once that is done; it never waits for the disk.
// - Durability against power cuts: a background flusher fsyncs the file and the folder, and
//   writes a durable backup copy (`settings.json.bak`), at most once per flush interval
//   (one second by default), so at most the last second of saves can be lost.
// - Load never crashes and never overwrites the only copy of the player's progress: a file
//   that is empty, not JSON, not an object, fails its checksum or holds a value of the wrong
//   kind for a key declared with ExpectKind is renamed to
//   `settings.json.corrupt-YYYYMMDD-HHMMSS[-n]`, reported with one Error line naming the file
//   and the problem, and the backup is used instead (an empty store when there is none).
//   So is a file larger than kMaxFileBytes, JSON nested deeper than kMaxDepth, and any other
//   failure to read what the file holds (a number beyond a double, ...).
// - Keys the game has not declared (DeclareKey, ExpectKind) are kept as they are, for a newer
//   version of the game may rely on them; but one whose value takes more than
//   kMaxUnknownValueBytes written out is dropped on Load, all such keys with one Warning, so a
//   file swollen by them is not rewritten whole at every save.
// - A file that is there but cannot be read at all (permissions) is not damage: Load touches
//   nothing, logs one Error, reports it through LoadFailure() and returns false.
// - Getters never throw: a missing key gives the default. A value of another kind is read when
//   its meaning is plain (the number 5000 as the text "5000", the text "3" as the integer 3,
//   the array [1,2] as the object text "[1,2]"); otherwise the getter gives the default with one
//   Error, and the stored value is held: later writes to that key are refused, so a default the
//   game fell back on never replaces the player's value in the file.
// - Setters refuse (with a Warning) what a later Load would reject.
// - Saving in frames: with SetFrameBatching(true) Save only asks for a write, and EndFrame
//   writes once for everything asked in the frame, so all the changes one action makes land in
//   the file together. Record keys (SetRecordKey) change often and matter little: a change to
//   them alone is written within kRecordDelaySeconds, or with the next save, pause or shutdown.
// - Frame-thread only, apart from the internal flusher, which also calls the FileSystem: the
//   one given must accept calls from that thread (the local one does).
#include "platform/engine/JsonParse.h"
#include "platform/engine/Log.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/ServiceComponent.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

// What a key must hold for the file to count as sound.
enum class SettingKind : uint8_t {
  Bool,
  Int,    // a JSON integer in the 32-bit range
  Float,  // any JSON number
  String,
  Int64Text,  // a string holding a decimal 64-bit integer ("-12", "9000000000")
  JsonText,   // a string holding valid JSON text (stored objects)
};

const char* SettingKindName(SettingKind kind);

class SettingsStore : public ServiceComponent {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr int kFormatVersion = 1;
  // Larger files are damage: the game's own settings take a few kilobytes.
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;
  // The file is one flat object of plain values: anything nested much deeper is damage.
  static constexpr int kMaxDepth = 16;
  static constexpr double kRecordDelaySeconds = 1.0;
  // The largest value, written out as JSON, of a key the game has not declared.
  static constexpr size_t kMaxUnknownValueBytes = size_t{64} << 10;

  explicit SettingsStore(FileSystem& files = FileSystem::Local());
  ~SettingsStore() override;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Declares the kind `key` must hold. Call before Load: Load rejects a file that breaks it,
  // and the setters refuse values that break it.
  void ExpectKind(std::string key, SettingKind kind);
  // Declares a key the game reads and writes, whatever its kind (ExpectKind declares too). Call
  // before Load: a declared key is never dropped for its size.
  void DeclareKey(std::string key);

  // Reads `folder`/settings.json (creating the folder when needed), replacing the store's
  // contents. Returns false only when the folder cannot be used; a damaged file is handled as
  // described above and still returns true.
  bool Load(const std::string& folder);
  bool IsLoaded() const { return loaded_; }
  // Why the last Load returned false (empty after a good Load).
  const std::string& LoadFailure() const { return loadFailure_; }
  const std::string& Folder() const { return folder_; }
  const std::string& FilePath() const { return path_; }
  std::string BackupPath() const { return path_ + ".bak"; }

  bool HasSetting(std::string_view key) const;
  // False when the key was not there.
  bool RemoveSetting(std::string_view key);
  void RemoveAllSettings();
  size_t Count() const { return values_.size(); }

  bool GetBool(std::string_view key, bool defaultValue = false) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string defaultValue = {}) const;

  // Each returns false (and changes nothing) for a reserved or empty key, a value that breaks
  // the key's declared kind, or a float that JSON cannot hold (NaN, infinities).
  bool SetBool(std::string_view key, bool value);
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string value);

  // For a caller that found the stored text unusable (a 64-bit text that is no number): one
  // Error, and the key is held as when a getter cannot read it.
  void HoldUnreadable(std::string_view key, const char* wanted) {
    if (const nlohmann::json* stored = Find(key)) Unreadable(key, wanted, *stored);
  }

  // Objects are stored as their compact JSON text: a list of ints is "[1,2,3]". T needs the
  // usual nlohmann to_json/from_json. Text that does not parse as a T gives the default.
  template <class T>
  T GetObject(std::string_view key, T defaultValue) const;
  template <class T>
  bool SetObject(std::string_view key, const T& value);

  // Every key with its value as stored (a JSON object, keys sorted), for the state dump.
  nlohmann::json GetAllSettings() const { return values_; }

  // Writes the file when anything changed since the last Save. False (with an Error line) when
  // the file cannot be written; the changes stay in memory and the next Save tries again.
  // With frame batching on, only asks EndFrame to write (and returns true).
  bool Save();
  // Frame batching (the running game turns it on after loading).
  void SetFrameBatching(bool on) { batching_ = on; }
  // The end of a frame that lasted `realSeconds`: writes what Save asked for in it, and record
  // changes that have waited kRecordDelaySeconds.
  void EndFrame(double realSeconds);
  // A key whose changes alone may wait (a best height reached, that rises with every bite).
  void SetRecordKey(std::string key);
  // How many times Save has written the file since the store was made (tests, the QA dump).
  uint64_t WriteCount() const { return writeCount_; }
  // Saves, then makes everything saved durable now (blocks on the disk; not for frames).
  bool Flush();
  // Flushes and stops the background flusher.
  void Shutdown() override;

  // Tests and tools: the wall clock used to name moved-aside files, and the flush interval.
  void SetWallClock(std::function<std::chrono::system_clock::time_point()> clock);
  void SetFlushInterval(std::chrono::milliseconds interval);
  // Off: each save is made durable at once on the saving thread, and no flusher thread is
  // started (a host without threads, such as a browser, where durability is cheap).
  void SetBackgroundFlush(bool on) { backgroundFlush_ = on; }

 private:
  const nlohmann::json* Find(std::string_view key) const;
  bool CheckKey(std::string_view key) const;
  bool CheckExpected(std::string_view key, const nlohmann::json& value) const;
  bool Store(std::string_view key, nlohmann::json value);
  // The default for a value the getter cannot read: one Error, and the key is held.
  void Unreadable(std::string_view key, const char* wanted, const nlohmann::json& found) const;
  bool WriteNow();
  bool SetJsonText(std::string_view key, std::string text);

  // Load helpers.
  enum class FileState { Missing, Good, Damaged, Unreadable };
  FileState ReadSettingsFile(const std::string& path, nlohmann::json& values, std::string& problem);
  FileState CheckSettingsText(const std::string& path, const std::string& text,
                              nlohmann::json& values, std::string& problem);
  bool Validate(const nlohmann::json& values, std::string& problem) const;
  void DropLargeUnknownKeys(const std::string& path, nlohmann::json& values) const;
  std::string MoveAside(const std::string& path, std::string& error);
  std::string Serialize() const;

  // Background flushing.
  // Hands saved content to the flusher.
  void Schedule(std::string text);
  void StartFlusher();
  // Stops the flusher thread and makes what it had pending durable on this thread.
  void StopFlusher();
  void FlusherLoop();
  // Makes the snapshot `text` (sequence `seq`) durable; safe from either thread.
  bool FlushSnapshot(const std::string& text, uint64_t seq);

  FileSystem& files_;
  std::map<std::string, SettingKind, std::less<>> expected_;
  std::set<std::string, std::less<>> declared_;
  nlohmann::json values_ = nlohmann::json::object();
  std::string folder_;
  std::string path_;
  bool loaded_ = false;
  bool dirty_ = false;        // a change that must be written at the next save
  bool recordDirty_ = false;  // a change of record keys only, that may wait
  bool saveAsked_ = false;    // batching: Save was called in this frame
  bool batching_ = false;
  double recordWait_ = 0.0;  // seconds a record change has waited
  std::string loadFailure_;
  std::set<std::string, std::less<>> recordKeys_;
  // Keys whose stored value a getter could not read: kept as they are in the file.
  mutable std::set<std::string, std::less<>> held_;
  uint64_t writeCount_ = 0;  // frame thread only
  std::function<std::chrono::system_clock::time_point()> wallClock_;

  // Shared with the flusher thread, under stateMutex_.
  std::mutex stateMutex_;
  std::chrono::milliseconds flushInterval_{1000};
  std::condition_variable wake_;
  std::string pendingText_;  // the newest saved content not yet made durable
  uint64_t pendingSeq_ = 0;  // 0: nothing pending
  uint64_t nextSeq_ = 1;
  bool stop_ = false;
  bool flusherWaiting_ = false;  // idle, waiting for work: Save must wake it
  bool backgroundFlush_ = true;  // set before the first save
  std::thread flusher_;

  // Held while making a snapshot durable, by whichever thread does it.
  std::mutex ioMutex_;
  uint64_t durableSeq_ = 0;       // under ioMutex_
  bool lastFlushFailed_ = false;  // under ioMutex_
};

namespace settings_detail {

template <class T>
struct IntegerList : std::false_type {};
template <class E, class A>
struct IntegerList<std::vector<E, A>>
    : std::bool_constant<std::is_integral_v<E> && !std::is_same_v<E, bool>> {};

// Whether every number of `list` becomes an E without overflow (FractionFits).
template <class E>
bool NumbersFit(const nlohmann::json& list);

}  // namespace settings_detail

// Whether a fractional number `d` becomes an integer E without overflow. The JSON reader
// converts one with a plain cast, undefined (and in practice garbage) out of the integer's
// range, such as for the 1e108 of a damaged file.
template <class E>
bool FractionFits(double d) {
  const double bound = std::ldexp(1.0, std::numeric_limits<E>::digits);
  const double low = std::is_signed_v<E> ? -bound - 1.0 : -1.0;
  return d > low && d < bound;
}

template <class E>
bool settings_detail::NumbersFit(const nlohmann::json& list) {
  if (!list.is_array()) return true;  // the conversion itself refuses it
  for (const nlohmann::json& v : list)
    if (v.is_number_float() && !FractionFits<E>(v.get<double>())) return false;
  return true;
}

template <class T>
T SettingsStore::GetObject(std::string_view key, T defaultValue) const {
  const nlohmann::json* stored = Find(key);
  if (stored == nullptr) return defaultValue;
  // An object written as JSON itself rather than as its text means the same.
  nlohmann::json parsed = *stored;
  if (stored->is_string()) {
    std::string error;
    if (!ParseJsonBounded(stored->get_ref<const std::string&>(), parsed, error, kMaxDepth)) {
      Unreadable(key, "valid JSON text", *stored);
      return defaultValue;
    }
  }
  if constexpr (settings_detail::IntegerList<T>::value) {
    if (!settings_detail::NumbersFit<typename T::value_type>(parsed)) {
      Unreadable(key, "the stored object", *stored);
      return defaultValue;
    }
  }
  try {
    return parsed.get<T>();
  } catch (const std::exception&) {
    Unreadable(key, "the stored object", *stored);
    return defaultValue;
  }
}

template <class T>
bool SettingsStore::SetObject(std::string_view key, const T& value) {
  std::string text;
  try {
    text = nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const nlohmann::json::exception& e) {
    Log::Warning("Setting '{}': the object cannot be written as JSON ({}).", key, e.what());
    return false;
  }
  return SetJsonText(key, std::move(text));
}

}  // namespace platform
