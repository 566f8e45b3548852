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
// - Getters never throw: a missing key gives the default; a value of another kind gives the
//   default and a Warning. Setters refuse (with a Warning) what a later Load would reject.
// - Frame-thread only, apart from the internal flusher, which also calls the FileSystem: the
//   one given must accept calls from that thread (the local one does).
#include "platform/engine/Log.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/ServiceComponent.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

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

  explicit SettingsStore(FileSystem& files = FileSystem::Local());
  ~SettingsStore() override;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Declares the kind `key` must hold. Call before Load: Load rejects a file that breaks it,
  // and the setters refuse values that break it.
  void ExpectKind(std::string key, SettingKind kind);

  // Reads `folder`/settings.json (creating the folder when needed), replacing the store's
  // contents. Returns false only when the folder cannot be used; a damaged file is handled as
  // described above and still returns true.
  bool Load(const std::string& folder);
  bool IsLoaded() const { return loaded_; }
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
  bool Save();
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
  void WarnKind(std::string_view key, const char* wanted, const nlohmann::json& found) const;
  bool SetJsonText(std::string_view key, std::string text);

  // Load helpers.
  enum class FileState { Missing, Good, Damaged };
  FileState ReadSettingsFile(const std::string& path, nlohmann::json& values, std::string& problem);
  bool Validate(const nlohmann::json& values, std::string& problem) const;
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
  nlohmann::json values_ = nlohmann::json::object();
  std::string folder_;
  std::string path_;
  bool loaded_ = false;
  bool dirty_ = false;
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

template <class T>
T SettingsStore::GetObject(std::string_view key, T defaultValue) const {
  const nlohmann::json* stored = Find(key);
  if (stored == nullptr) return defaultValue;
  if (!stored->is_string()) {
    WarnKind(key, "object text", *stored);
    return defaultValue;
  }
  const auto parsed = nlohmann::json::parse(stored->get_ref<const std::string&>(), nullptr, false);
  if (parsed.is_discarded()) {
    Log::Warning("Setting '{}' does not hold valid JSON text; using the default.", key);
    return defaultValue;
  }
  try {
    return parsed.get<T>();
  } catch (const nlohmann::json::exception& e) {
    Log::Warning("Setting '{}' does not hold the stored object ({}); using the default.", key,
                 e.what());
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
