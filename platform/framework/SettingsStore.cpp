/*
 * Keeps settings as one JSON object in memory, reads it from a data folder at Load and writes it
 * back whole. A setter goes through Store, which checks the value and marks it dirty; Save or
 * EndFrame then reaches WriteNow, which replaces the main file and hands the same text to
 * Schedule. From there a background thread, or the caller when that is off, runs FlushSnapshot to
 * write the backup and sync the main file. Each text carries a rising sequence number, so an older
 * one arriving late is skipped. The pending text and its number are shared under stateMutex_, the
 * last durable number under ioMutex_, and the two locks are not held together. Load reads the main
 * file first and turns to the backup when that file is missing or damaged.
 */
#include "platform/framework/SettingsStore.h"

#include <boost/crc.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

namespace platform {
namespace {

using nlohmann::json;

constexpr const char* kChecksumKey = "_checksum";
constexpr const char* kVersionKey = "_version";

// One test serves both directions: Store refuses such keys and CheckSettingsText strips them, so
// values_ holds only the game's own members and the checksum can be taken over it directly.
bool IsReserved(std::string_view key) {
  return !key.empty() && key.front() == '_';
}

// With the replace handler invalid UTF-8 becomes a substitute character instead of an exception,
// so logging or checksumming a value does not throw for its text.
std::string Dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A value short enough for a log line.
std::string Preview(const json& value) {
  std::string text = Dump(value);
  // The result stays within 48 bytes: a text of 60 is cut to 45 and gets three dots.
  if (text.size() > 48) {
    text.resize(45);
    text += "...";
  }
  return text;
}

uint32_t Crc32(std::string_view text) {
  boost::crc_32_type crc;
  crc.process_bytes(text.data(), text.size());
  return crc.checksum();
}

// from_chars takes no leading blank and no plus sign and reports overflow, so "-12" passes while
// "+5", " 5", "12x" and "9223372036854775808" fail. Comparing `at` with the end is what rejects
// "12x".
bool IsDecimalInt64(std::string_view text) {
  if (text.empty()) return false;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end;
}

// A number written as text ("3", "0.5") where a number is stored: the whole text must be it.
bool ParseWholeDouble(const std::string& text, double& out) {
  // strtod skips leading blanks by itself, so they are refused here. Text of more than 64
  // characters is not tried.
  if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text[0])))
    return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan" and turns "1e999" into infinity; isfinite refuses all
  // three. `out` is already overwritten by then, so callers may use it only after a true result.
  return end == text.c_str() + text.size() && std::isfinite(out);
}

bool FitsInt32(const json& value) {
  // The unsigned test comes first because is_number_integer is true for unsigned values too, and
  // one above the int64 range would turn negative when read as int64_t. 2147483647 passes,
  // 2147483648 does not.
  if (value.is_number_unsigned())
    return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  }
  return false;
}

// The one definition of a key's kind, used by the setters through CheckExpected and by Load
// through Validate. If the two sides differed, a value accepted today could make the whole file
// count as damaged at the next start.
bool Matches(const json& value, SettingKind kind) {
  switch (kind) {
    case SettingKind::Bool:
      return value.is_boolean();
    case SettingKind::Int:
      return FitsInt32(value);
    case SettingKind::Float:
      // Integers count as well, so a volume written as 1 does not make the file damaged.
      return value.is_number();
    case SettingKind::String:
      return value.is_string();
    case SettingKind::Int64Text:
      // is_string must stay in front: get_ref throws when the value is of another type.
      return value.is_string() && IsDecimalInt64(value.get_ref<const std::string&>());
    case SettingKind::JsonText:
      return value.is_string() && json::accept(value.get_ref<const std::string&>());
  }
  return false;
}

// Strings the JSON writer would have to alter (invalid UTF-8) cannot be stored faithfully.
bool IsValidUtf8(const std::string& text) {
  // Unlike Dump, a plain dump() uses the strict handler, which throws on invalid UTF-8; that
  // exception is the answer here.
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// The JSON number for a float: its shortest decimal form, so 0.3f is written "0.3" rather
// than "0.30000001192092896", as long as that form reads back as the same float.
double FloatToJsonNumber(float value) {
  const std::string text = fmt::format("{}", value);
  const double shortest = std::strtod(text.c_str(), nullptr);
  // The comparison catches a text that did not survive the trip. Under a C locale with a decimal
  // comma, strtod reads "0.3" as 0, and the plain widening below is used instead.
  if (static_cast<float>(shortest) == value) return shortest;
  return static_cast<double>(value);
}

// Local time as 15 characters, such as 20300102-030405. It has no characters that need escaping in
// a file name.
std::string FormatStamp(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  // When strftime returns 0 the buffer's content is unspecified and must not be used.
  if (std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local) == 0) return "unknown";
  return buffer;
}

}  // namespace

// The names carry their article because they are set into sentences such as "must hold a number"
// and "not a string".
const char* SettingKindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::Bool:
      return "a boolean";
    case SettingKind::Int:
      return "a 32-bit integer";
    case SettingKind::Float:
      return "a number";
    case SettingKind::String:
      return "a string";
    case SettingKind::Int64Text:
      return "a 64-bit decimal text";
    case SettingKind::JsonText:
      return "JSON text";
  }
  return "?";
}

// Only a reference to the file system is kept, so it must outlive the store, whose destructor may
// still write through it. Nothing is read until Load.
SettingsStore::SettingsStore(FileSystem& files)
    : files_(files), wallClock_([] { return std::chrono::system_clock::now(); }) {}

// The flusher thread uses members of this object, so it has to be joined before they go;
// destroying a thread that is still joinable would also end the process. After an earlier Shutdown
// this finds nothing left to do unless something changed or a write failed.
SettingsStore::~SettingsStore() {
  Shutdown();
}

void SettingsStore::ExpectKind(std::string key, SettingKind kind) {
  // The key is copied here and moved on the next line, so the two lines cannot change places.
  // Declaring a key twice keeps the later kind.
  declared_.insert(key);
  expected_.insert_or_assign(std::move(key), kind);
}

void SettingsStore::DeclareKey(std::string key) {
  declared_.insert(std::move(key));
}

void SettingsStore::SetWallClock(std::function<std::chrono::system_clock::time_point()> clock) {
  // An empty function is ignored, so MoveAside can call wallClock_ without testing it.
  if (clock) wallClock_ = std::move(clock);
}

void SettingsStore::SetFlushInterval(std::chrono::milliseconds interval) {
  // The flusher reads the interval under the same lock. A pause already running keeps its old end;
  // the new length counts from the next one.
  std::lock_guard lock(stateMutex_);
  flushInterval_ = interval;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing values

const json* SettingsStore::Find(std::string_view key) const {
  // The pointer leads into values_ and is good only until that member is removed or the contents
  // are replaced.
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

bool SettingsStore::HasSetting(std::string_view key) const {
  return Find(key) != nullptr;
}

bool SettingsStore::RemoveSetting(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  // Removing the value also ends the hold on it, so the key can be written again.
  if (const auto held = held_.find(key); held != held_.end()) held_.erase(held);
  // Set for record keys too: a removal goes out with the next save rather than waiting like a
  // changed record.
  dirty_ = true;
  return true;
}

void SettingsStore::RemoveAllSettings() {
  // Holds are dropped even when there is nothing to remove, but an already empty store is not
  // marked for writing.
  held_.clear();
  if (values_.empty()) return;
  values_ = json::object();
  dirty_ = true;
}

void SettingsStore::SetRecordKey(std::string key) {
  recordKeys_.insert(std::move(key));
}

void SettingsStore::Unreadable(std::string_view key, const char* wanted, const json& found) const {
  // The insertion doubles as the once-only test: a key already held returns here, so a getter
  // called every frame logs one line. held_ is mutable because the const getters end up here.
  if (!held_.emplace(key).second) return;
  Log::Error(
      "Setting '{}' holds {} {}, not {}; the game uses the default and keeps the stored value "
      "in the file.",
      key, found.type_name(), Preview(found), wanted);
}

bool SettingsStore::GetBool(std::string_view key, bool defaultValue) const {
  const json* v = Find(key);
  if (v == nullptr) return defaultValue;
  if (!v->is_boolean()) {
    Unreadable(key, "a boolean", *v);
    return defaultValue;
  }
  return v->get<bool>();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const json* v = Find(key);
  if (v == nullptr) return defaultValue;
  if (FitsInt32(*v)) return static_cast<int32_t>(v->get<int64_t>());
  // 3.0, or the text "3": the same integer.
  double number = 0.0;
  const bool isNumber = v->is_number_float()
                            ? (number = v->get<double>(), true)
                            : v->is_string() && ParseWholeDouble(v->get<std::string>(), number);
  // The range is tested before the cast, since converting a double outside the target range is
  // undefined. 3.0 gives 3; 3.5 fails the trunc test and 2147483648.0 the upper bound, and both
  // end in the default.
  if (isNumber && std::trunc(number) == number &&
      number >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
      number <= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return static_cast<int32_t>(number);
  Unreadable(key, "a 32-bit integer", *v);
  return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const json* v = Find(key);
  if (v == nullptr) return defaultValue;
  // An integer is a fine float ("MusicVolume": 1 written by hand), and so is a number's text.
  double number = 0.0;
  if (v->is_number()) return static_cast<float>(v->get<double>());
  // A text can be a finite double and still be too large for a float: "1e39" lies above the float
  // limit of about 3.4e38 and is refused.
  if (v->is_string() && ParseWholeDouble(v->get<std::string>(), number) &&
      std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))
    return static_cast<float>(number);
  Unreadable(key, "a number", *v);
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
  const json* v = Find(key);
  if (v == nullptr) return defaultValue;
  if (v->is_string()) return v->get<std::string>();
  // A whole number where its decimal text is stored (64-bit amounts): the same amount.
  if (v->is_number_integer()) return Dump(*v);
  Unreadable(key, "a string", *v);
  return defaultValue;
}

bool SettingsStore::CheckKey(std::string_view key) const {
  if (key.empty()) {
    Log::Warning("A setting with an empty key was refused.");
    return false;
  }
  if (IsReserved(key)) {
    Log::Warning("Setting '{}' was refused: keys beginning with '_' belong to the file.", key);
    return false;
  }
  return true;
}

bool SettingsStore::CheckExpected(std::string_view key, const json& value) const {
  const auto it = expected_.find(key);
  // A key without a declared kind accepts a value of any type.
  if (it == expected_.end() || Matches(value, it->second)) return true;
  Log::Warning("Setting '{}' must hold {}; refused {} {}.", key, SettingKindName(it->second),
               value.type_name(), Preview(value));
  return false;
}

bool SettingsStore::Store(std::string_view key, json value) {
  // These checks come before anything is touched, so a refused value leaves both the old value and
  // the dirty flags as they were.
  if (!CheckKey(key) || !CheckExpected(key, value)) return false;
  if (held_.find(key) != held_.end()) {
    // Logged once, when the value could not be read.
    return false;
  }
  // nlohmann compares 1 and 1.0 as equal, so the types are compared as well; replacing 1 by 1.0 is
  // a change and is written.
  const auto it = values_.find(key);
  if (it != values_.end()) {
    // Writing the value already there changes nothing on disk either.
    if (*it == value && it->type() == value.type()) return true;
    *it = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  // Only the flag differs, as the file is always written whole. dirty_ makes EndFrame honour a
  // Save in the same frame, while recordDirty_ alone lets the change wait.
  if (recordKeys_.find(key) != recordKeys_.end())
    recordDirty_ = true;
  else
    dirty_ = true;
  return true;
}

bool SettingsStore::SetBool(std::string_view key, bool value) {
  return Store(key, json(value));
}

bool SettingsStore::SetInt(std::string_view key, int32_t value) {
  return Store(key, json(value));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity: the writer would put null, which reads back as no number.
  if (!std::isfinite(value)) {
    Log::Warning("Setting '{}' was refused: {} cannot be stored.", key, value);
    return false;
  }
  return Store(key, json(FloatToJsonNumber(value)));
}

bool SettingsStore::SetString(std::string_view key, std::string value) {
  if (!IsValidUtf8(value)) {
    Log::Warning("Setting '{}' was refused: the text is not valid UTF-8.", key);
    return false;
  }
  return Store(key, json(std::move(value)));
}

// Needs no UTF-8 test of its own: SetObject builds the text with the replace handler, so it is
// valid already.
bool SettingsStore::SetJsonText(std::string_view key, std::string text) {
  return Store(key, json(std::move(text)));
}

// ---------------------------------------------------------------------------------------------
// The file

std::string SettingsStore::Serialize() const {
  // The checksum covers the content exactly as written; Load rebuilds the same text from what
  // it parsed (members sorted, compact), so any changed byte of content shows.
  const std::string content = Dump(values_);
  // The bookkeeping members go in front by hand, outside the text the checksum covers. Content
  // {"a":1} becomes {"_checksum":"xxxxxxxx","_version":1,"a":1} with eight hex digits for the x's.
  std::string text = fmt::format("{{\"{}\":\"{:08x}\",\"{}\":{}", kChecksumKey, Crc32(content),
                                 kVersionKey, kFormatVersion);
  // Empty content is "{}", two characters, and needs only a closing brace. Otherwise a comma is
  // added and the content follows without its opening brace, bringing its own closing one.
  if (content.size() > 2) {
    text += ',';
    text.append(content, 1, std::string::npos);
  } else {
    text += '}';
  }
  text += '\n';
  return text;
}

// `values` is filled only when the result is Good. `problem` is worded to follow "exists but" or
// "is damaged:" in the messages Load builds.
SettingsStore::FileState SettingsStore::ReadSettingsFile(const std::string& path, json& values,
                                                         std::string& problem) {
  if (!files_.Exists(path)) return FileState::Missing;
  std::string text;
  std::string error;
  // A failed read is kept apart from damage, because Load moves damaged files aside but leaves an
  // unreadable one where it is.
  if (!files_.ReadFile(path, text, error)) {
    problem = "it cannot be read (" + error + ")";
    return FileState::Unreadable;
  }
  try {
    return CheckSettingsText(path, text, values, problem);
  } catch (const std::exception& e) {
    // Whatever else goes wrong with what the file holds is damage too.
    problem = fmt::format("it cannot be read as settings ({})", e.what());
    return FileState::Damaged;
  }
}

SettingsStore::FileState SettingsStore::CheckSettingsText(const std::string& path,
                                                          const std::string& text, json& values,
                                                          std::string& problem) {
  // Tested before parsing, so an oversized file costs no parse.
  if (text.size() > kMaxFileBytes) {
    problem = fmt::format("it holds {} bytes, more than the {} a settings file may", text.size(),
                          kMaxFileBytes);
    return FileState::Damaged;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    problem = "the file is empty";
    return FileState::Damaged;
  }
  json parsed;
  std::string error;
  if (!ParseJsonBounded(text, parsed, error, kMaxDepth)) {
    problem = fmt::format("it is not valid JSON, truncated or garbled ({})", error);
    return FileState::Damaged;
  }
  if (!parsed.is_object()) {
    problem = fmt::format("it holds a JSON {}, not an object", parsed.type_name());
    return FileState::Damaged;
  }
  const auto version = parsed.find(kVersionKey);
  // A missing version is accepted, but one that is negative, fractional or text counts as damage.
  if (version != parsed.end() && !version->is_number_unsigned()) {
    problem = fmt::format("its format version is {}, not a number", Preview(*version));
    return FileState::Damaged;
  }
  if (version != parsed.end() && version->get<uint64_t>() > kFormatVersion)
    Log::Warning("Settings file '{}' has format version {}, newer than {}; reading it anyway.",
                 path, version->get<uint64_t>(), kFormatVersion);
  std::string storedSum;
  bool hasSum = false;
  if (const auto sum = parsed.find(kChecksumKey); sum != parsed.end()) {
    if (!sum->is_string()) {
      problem = fmt::format("its checksum is {}, not a text", Preview(*sum));
      return FileState::Damaged;
    }
    storedSum = sum->get<std::string>();
    hasSum = true;
  }
  // The bookkeeping must be gone before the checksum is recomputed, because Serialize took it over
  // values_ without them. erase returns the next position, so the loop steps forward only when it
  // keeps a member.
  for (auto it = parsed.begin(); it != parsed.end();) {
    if (IsReserved(it.key()))
      it = parsed.erase(it);
    else
      ++it;
  }
  if (hasSum) {
    const std::string actual = fmt::format("{:08x}", Crc32(Dump(parsed)));
    if (actual != storedSum) {
      problem = fmt::format("checksum mismatch (the file says '{}', its content gives '{}')",
                            storedSum, actual);
      return FileState::Damaged;
    }
  } else {
    // Written by hand (a test fixture, a developer): nothing to check it against.
    Log::Warning("Settings file '{}' has no checksum; reading it as written.", path);
  }
  // Both steps follow the checksum test: dropping a large key changes the content, and a file that
  // is intact would no longer match its sum.
  if (!Validate(parsed, problem)) return FileState::Damaged;
  DropLargeUnknownKeys(path, parsed);
  values = std::move(parsed);
  return FileState::Good;
}

// Nothing is marked dirty here, so the main file keeps the dropped keys until something else
// causes a write.
void SettingsStore::DropLargeUnknownKeys(const std::string& path, json& values) const {
  std::vector<std::string> dropped;
  size_t bytes = 0;
  for (auto it = values.begin(); it != values.end();) {
    if (declared_.count(it.key()) != 0) {
      ++it;
      continue;
    }
    const size_t size = Dump(*it).size();
    // The limit is inclusive and counts the value's compact text without its key: 65536 bytes
    // stay, 65537 go.
    if (size <= kMaxUnknownValueBytes) {
      ++it;
      continue;
    }
    dropped.push_back(it.key());
    bytes += size;
    it = values.erase(it);
  }
  if (dropped.empty()) return;
  // The names as a short list: a few, each cut to a readable length.
  constexpr size_t kNamesShown = 5;
  constexpr size_t kNameChars = 60;
  std::string names;
  for (size_t i = 0; i < dropped.size() && i < kNamesShown; ++i) {
    if (!names.empty()) names += ", ";
    names +=
        "'" +
        (dropped[i].size() > kNameChars ? dropped[i].substr(0, kNameChars) + "..." : dropped[i]) +
        "'";
  }
  // Seven dropped keys give five names followed by "and 2 more".
  if (dropped.size() > kNamesShown)
    names += fmt::format(" and {} more", dropped.size() - kNamesShown);
  Log::Warning(
      "Settings file '{}': dropped {} unknown key(s) larger than {} bytes each ({} bytes in all): "
      "{}.",
      path, dropped.size(), kMaxUnknownValueBytes, bytes, names);
}

bool SettingsStore::Validate(const json& values, std::string& problem) const {
  const auto& members = values.get_ref<const json::object_t&>();
  // Walks the declared keys rather than the file's, so unknown members are not judged and an
  // absent key is no fault. The first mismatch ends the search and is the one reported.
  for (const auto& [key, kind] : expected_) {
    const auto it = members.find(key);
    if (it == members.end() || Matches(it->second, kind)) continue;
    problem = fmt::format("'{}' holds {} {}, not {}", key, it->second.type_name(),
                          Preview(it->second), SettingKindName(kind));
    return false;
  }
  return true;
}

// Returns the new name, or an empty string with `error` filled in.
std::string SettingsStore::MoveAside(const std::string& path, std::string& error) {
  const std::string base = path + ".corrupt-" + FormatStamp(wallClock_());
  std::string aside = base;
  // A name already taken is passed over, so an earlier moved-aside file is not replaced. Two in
  // the same second become base and base-1; the search gives up once base-9999 is taken too.
  for (int n = 1; files_.Exists(aside); ++n) {
    if (n > 9999) {
      error = "too many moved-aside files";
      return {};
    }
    aside = base + "-" + std::to_string(n);
  }
  if (files_.Rename(path, aside, error)) return aside;
  // Renaming can fail where writing does not (some browser and network storages): keep a
  // copy instead, so the next Save cannot destroy the only trace of the player's progress.
  std::string bytes;
  std::string copyError;
  if (files_.ReadFile(path, bytes, copyError) &&
      files_.WriteFileAtomic(aside, bytes, true, copyError))
    return aside;
  error += "; copying it failed too: " + copyError;
  return {};
}

bool SettingsStore::Load(const std::string& folder) {
  // Both calls must run before folder_ and path_ change, since the last write and the pending
  // snapshot belong to the old folder. They also leave no flusher thread running that could read
  // those strings while they are replaced.
  if (loaded_) WriteNow();
  StopFlusher();
  values_ = json::object();
  dirty_ = false;
  recordDirty_ = false;
  saveAsked_ = false;
  recordWait_ = 0.0;
  held_.clear();
  loadFailure_.clear();
  // "saves//" becomes "saves", an empty name means the current folder, and a lone "/" is kept.
  folder_ = folder.empty() ? std::string(".") : folder;
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  path_ = folder_ + "/" + kFileName;
  uint64_t flushed = 0;
  {
    // What was saved before this load was made durable by StopFlusher (or failed to be, and
    // belongs to the folder left behind): a Flush now waits only for what this load saves.
    std::lock_guard lock(stateMutex_);
    // nextSeq_ is the number to be given out next: when it is 8, snapshots up to 7 exist.
    flushed = nextSeq_ - 1;
  }
  {
    std::lock_guard io(ioMutex_);
    durableSeq_ = flushed;
    lastFlushFailed_ = false;
  }
  // Set before the folder is tried, so after a folder failure the game can still call Save and
  // each call tries the write again. An unreadable file sets it back to false below.
  loaded_ = true;

  std::string error;
  if (!files_.MakeDirectories(folder_, error)) {
    Log::Error("Can not use the settings folder '{}': {}. Starting from defaults.", folder_, error);
    loadFailure_ = fmt::format("the settings folder '{}' cannot be used: {}", folder_, error);
    return false;
  }

  json primary;
  std::string problem;
  FileState primaryState = ReadSettingsFile(path_, primary, problem);
  json backup;
  std::string backupProblem;
  const std::string backupPath = BackupPath();
  FileState backupState = FileState::Missing;
  if (primaryState != FileState::Good && primaryState != FileState::Unreadable)
    backupState = ReadSettingsFile(backupPath, backup, backupProblem);
  // A copy that is there but cannot be read may hold the player's progress: it is not damage,
  // and nothing may be written over it or beside it until the player can read it again.
  if (primaryState == FileState::Unreadable || backupState == FileState::Unreadable) {
    const bool mainFile = primaryState == FileState::Unreadable;
    loadFailure_ = fmt::format("the settings file '{}' exists but {}",
                               mainFile ? path_ : backupPath, mainFile ? problem : backupProblem);
    Log::Error("{}; nothing was changed. Make it readable and start the game again.", loadFailure_);
    // With this false, Save, Flush and WriteNow all refuse, and that is what keeps the files
    // untouched for the rest of the run.
    loaded_ = false;
    return false;
  }
  if (primaryState == FileState::Good) {
    values_ = std::move(primary);
    Log::Info("Loaded {} settings from '{}'.", values_.size(), path_);
    // No backup yet (first run of this format, or it was removed): make one soon.
    if (!files_.Exists(BackupPath())) Schedule(Serialize());
    return true;
  }

  std::string primaryAside;
  std::string primaryMoveError;
  // Has to come before the WriteNow further down, which puts new content at this same path.
  if (primaryState == FileState::Damaged) primaryAside = MoveAside(path_, primaryMoveError);

  const bool useBackup = backupState == FileState::Good;

  if (primaryState == FileState::Damaged) {
    const std::string kept = primaryAside.empty()
                                 ? "could not move it aside (" + primaryMoveError + ")"
                                 : "moved it to '" + primaryAside + "'";
    const std::string instead = useBackup ? "loaded the backup '" + backupPath + "'"
                                          : std::string("starting from defaults");
    Log::Error("Settings file '{}' is damaged: {}; {}, {}.", path_, problem, kept, instead);
  }
  if (backupState == FileState::Damaged) {
    std::string moveError;
    // The next flush writes a fresh backup under this name, so the damaged one is moved first.
    const std::string aside = MoveAside(backupPath, moveError);
    Log::Error("Settings backup '{}' is damaged: {}; {}.", backupPath, backupProblem,
               aside.empty() ? "could not move it aside (" + moveError + ")"
                             : "moved it to '" + aside + "'");
  }
  if (primaryState == FileState::Missing) {
    if (useBackup)
      Log::Warning("Settings file '{}' is missing; loaded the backup '{}'.", path_, backupPath);
    else if (backupState == FileState::Missing)
      Log::Info("No settings file in '{}'; starting from defaults.", folder_);
  }

  if (useBackup) {
    values_ = std::move(backup);
    // Put a sound main file back at once rather than at the game's next change.
    dirty_ = true;
    // WriteNow does nothing without a dirty flag, hence the line above. If it fails, the flag
    // stays set and a later save tries again.
    WriteNow();
  }
  return true;
}

bool SettingsStore::Save() {
  if (!loaded_) {
    Log::Warning("Settings were not saved: no data folder has been loaded.");
    return false;
  }
  if (batching_) {
    // In batching mode true means only that the request was noted; a failure shows up later, in
    // the log line from EndFrame's write.
    saveAsked_ = true;
    return true;
  }
  return WriteNow();
}

void SettingsStore::EndFrame(double realSeconds) {
  if (!loaded_) return;
  const bool asked = saveAsked_;
  saveAsked_ = false;
  if (recordDirty_) recordWait_ += realSeconds;
  // A Save that found only record changes does not write at once. With frames of 0.4 s the wait
  // grows to 0.4, 0.8 and 1.2, and the third frame passes the one-second limit.
  if ((asked && dirty_) || (recordDirty_ && recordWait_ >= kRecordDelaySeconds)) WriteNow();
}

bool SettingsStore::WriteNow() {
  if (!loaded_) return false;
  if (!dirty_ && !recordDirty_) return true;
  std::string text = Serialize();
  std::string error;
  // Not durable here: the rename alone keeps the file whole if the process dies; the flusher
  // makes it survive a power cut within the flush interval, off the frame thread.
  if (!files_.WriteFileAtomic(path_, text, false, error)) {
    Log::Error("Can not save settings to '{}': {}", path_, error);
    return false;
  }
  // Cleared only after the file was replaced. The text held the entire store, so record changes
  // are covered by it as well.
  dirty_ = false;
  recordDirty_ = false;
  recordWait_ = 0.0;
  ++writeCount_;
  Schedule(std::move(text));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Durability

void SettingsStore::Schedule(std::string text) {
  // The number is taken under the lock, which is released before the disk work starts.
  if (!backgroundFlush_) {
    uint64_t seq = 0;
    {
      std::lock_guard lock(stateMutex_);
      seq = nextSeq_++;
    }
    FlushSnapshot(text, seq);
    return;
  }
  // The thread starts with the first snapshot, and again with the first one after StopFlusher has
  // joined it.
  if (!flusher_.joinable()) StartFlusher();
  bool wake = false;
  {
    std::lock_guard lock(stateMutex_);
    // There is one slot, not a queue: a text still waiting is replaced, which loses nothing
    // because each snapshot is complete. The old text is freed with the local variable, after the
    // lock is released.
    pendingText_.swap(text);
    pendingSeq_ = nextSeq_++;
    wake = flusherWaiting_;
  }
  // A flusher inside its interval pause needs no wake-up: it takes the newest text when the
  // pause ends, so a burst of saves costs one flush.
  if (wake) wake_.notify_one();
}

void SettingsStore::StartFlusher() {
  {
    std::lock_guard lock(stateMutex_);
    stop_ = false;
  }
  flusher_ = std::thread([this] { FlusherLoop(); });
}

// Each round waits for a snapshot, sits out the rest of the interval, takes the newest text and
// writes it with the lock released.
void SettingsStore::FlusherLoop() {
  std::unique_lock lock(stateMutex_);
  auto lastFlush = std::chrono::steady_clock::time_point::min();
  for (;;) {
    flusherWaiting_ = true;
    wake_.wait(lock, [this] { return stop_ || pendingSeq_ != 0; });
    flusherWaiting_ = false;
    // Returns even when a text is pending; StopFlusher picks that up after the join.
    if (stop_) return;
    // The first snapshot of a new thread has no earlier flush to keep a distance from and goes out
    // at once.
    if (lastFlush != std::chrono::steady_clock::time_point::min()) {
      const auto due = lastFlush + flushInterval_;
      // Only stop_ ends this pause early. After a flush that finished at 10.0 s, saves at 10.2 and
      // 10.6 both wait until 11.0, and only the later text is written.
      if (wake_.wait_until(lock, due, [this] { return stop_; })) return;
    }
    std::string text;
    text.swap(pendingText_);
    // Flush may have emptied the slot during the pause. The number is then 0, which is not above
    // durableSeq_, so FlushSnapshot returns before it could write the empty text.
    const uint64_t seq = pendingSeq_;
    pendingSeq_ = 0;
    // Released during the disk work so that a save on the frame thread can leave its text without
    // waiting for it.
    lock.unlock();
    FlushSnapshot(text, seq);
    lock.lock();
    lastFlush = std::chrono::steady_clock::now();
  }
}

bool SettingsStore::FlushSnapshot(const std::string& text, uint64_t seq) {
  std::lock_guard io(ioMutex_);
  // Snapshots can arrive out of order: the flusher may have taken 5 when Flush takes 6 and gets
  // here first. Writing 5 afterwards would put older content into the backup.
  if (seq <= durableSeq_) return true;  // a newer snapshot is already durable
  std::string error;
  // The backup is written whole and durable before anything else: whatever a power cut does
  // to the main file's rename, a good copy at most one interval old is on the disk.
  const bool ok = files_.WriteFileAtomic(BackupPath(), text, true, error) &&
                  files_.SyncFile(path_, error) && files_.SyncDirectory(folder_, error);
  if (!ok) {
    // Logged once for a run of failures, and the first success after it is announced below.
    if (!lastFlushFailed_) Log::Error("Can not flush the settings in '{}': {}", folder_, error);
    lastFlushFailed_ = true;
    return false;
  }
  if (lastFlushFailed_) Log::Info("Settings in '{}' are flushed again.", folder_);
  lastFlushFailed_ = false;
  durableSeq_ = seq;
  return true;
}

void SettingsStore::StopFlusher() {
  if (flusher_.joinable()) {
    {
      std::lock_guard lock(stateMutex_);
      // Changed under the lock so the flusher cannot miss it between testing its condition and
      // going to sleep.
      stop_ = true;
    }
    wake_.notify_all();
    flusher_.join();
  }
  std::string text;
  uint64_t seq = 0;
  {
    std::lock_guard lock(stateMutex_);
    // Reset so that the store can be used again after a Load or Shutdown.
    stop_ = false;
    if (pendingSeq_ != 0) {
      text.swap(pendingText_);
      seq = pendingSeq_;
      pendingSeq_ = 0;
    }
  }
  if (seq != 0) FlushSnapshot(text, seq);
}

bool SettingsStore::Flush() {
  if (!loaded_) {
    Log::Warning("Settings were not saved: no data folder has been loaded.");
    return false;
  }
  // The write on the next line covers whatever Save asked for in this frame.
  saveAsked_ = false;
  if (!WriteNow()) return false;
  std::string text;
  uint64_t seq = 0;
  uint64_t newest = 0;
  {
    std::lock_guard lock(stateMutex_);
    // With nothing saved since Load, this equals the number Load put into durableSeq_, for example
    // 7 and 7, and the call succeeds without disk work.
    newest = nextSeq_ - 1;
    if (pendingSeq_ != 0) {
      // Taking the text here spares the caller the flusher's pause; the write happens on this
      // thread.
      text.swap(pendingText_);
      seq = pendingSeq_;
      pendingSeq_ = 0;
    }
  }
  if (seq != 0) return FlushSnapshot(text, seq);
  // The flusher may be writing the newest snapshot right now: wait for it to finish.
  std::lock_guard io(ioMutex_);
  return durableSeq_ >= newest;
}

void SettingsStore::Shutdown() {
  // The order matters: this write schedules the last snapshot, and StopFlusher then makes it
  // durable.
  if (loaded_) WriteNow();
  StopFlusher();
}

}  // namespace platform
