/*
 * Loads name/value settings from a text asset and answers typed lookups from them. ReadData starts
 * a load whose outcome arrives through callbacks: loaded text goes through ParseData into the
 * shared value map, and success or failure is announced as an event. Values stay stored as text,
 * so the typed getters convert on each call and a wrongly typed value only shows up when it is
 * read.
 */
#include "platform/framework/ConfigStore.h"

#include "platform/engine/Log.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/TextRowReader.h"

#include <chrono>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool ConfigStore::ReadData(const std::string& configAssetName, int priority, UserData userData) {
  if (loader_ == nullptr || events_ == nullptr) {
    Log::Error("Can not read config '{}': no resource loader or event pool.", configAssetName);
    return false;
  }
  auto onLoaded = [this](const std::string& name, const std::string& data, float duration,
                         const UserData& ud) { OnLoaded(name, data, duration, ud); };
  auto onFailed = [this](const std::string& name, const std::string& message, const UserData& ud) {
    Fail(name, message, ud);
  };
  loader_->LoadAsset(configAssetName, priority,
                     loadGuard_.Callbacks(std::move(onLoaded), std::move(onFailed)),
                     std::move(userData));
  // True means only that the load was requested; the result comes later as a success or failure
  // event.
  return true;
}

void ConfigStore::OnLoaded(const std::string& assetName, const std::string& data, float duration,
                           const UserData& userData) {
  const auto started = std::chrono::steady_clock::now();
  std::string message;
  if (!ParseData(data, assetName, message)) {
    Fail(assetName, message, userData);
    return;
  }
  // The reported duration covers both loading and parsing: a 0.20 s load with a 0.05 s parse is
  // announced as 0.25 s.
  const float parseSeconds =
      std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  if (events_ != nullptr)
    events_->Fire(this,
                  LoadConfigSuccessEventArgs::Create(assetName, duration + parseSeconds, userData));
}

// Load errors and parse errors both end here, so listeners handle a single failure event. Nothing
// is logged here; ParseData logs its own errors.
void ConfigStore::Fail(const std::string& assetName, const std::string& message,
                       const UserData& userData) {
  if (events_ != nullptr)
    events_->Fire(this, LoadConfigFailureEventArgs::Create(assetName, message, userData));
}

bool ConfigStore::ParseData(std::string_view text, std::string_view assetName,
                            std::string& errorMessage) {
  // A byte order mark left in place would join the first line, hiding a leading '#' or becoming
  // part of the first field.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    text.remove_prefix(kByteOrderMark.size());
  // Rows collect here first, so a bad line rejects the whole text and leaves the stored values
  // untouched.
  std::map<std::string, std::string, std::less<>> fresh;
  size_t lineNumber = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t newline = text.find('\n', at);
    // On a last line without a newline the length is huge, and substr cuts it to what remains. For
    // "x\ny" the lines are "x" (next start 2) and "y" (next start 3, which ends the loop).
    std::string_view line = text.substr(at, newline - at);
    at = newline == std::string_view::npos ? text.size() : newline + 1;
    // Skipped lines are counted too, so the number in an error matches the text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    std::vector<std::string_view> fields;
    TextRowReader reader(line);
    for (std::string_view field; reader.ReadField(field);) fields.push_back(field);
    std::string_view name;
    std::string_view value;
    // In a four-field row the first and third fields are ignored.
    if (fields.size() == 4) {
      name = fields[1];
      value = fields[3];
    } else if (fields.size() == 2) {
      name = fields[0];
      value = fields[1];
    }
    // Stays empty for a good row. The checks run in order, and the last one also inserts the row,
    // so a row with a wrong field count or no name is never added.
    std::string why;
    if (fields.size() != 4 && fields.size() != 2)
      why = fmt::format("{} fields where 2 or 4 are expected", fields.size());
    else if (name.empty())
      why = "the name is empty";
    else if (!fresh.emplace(std::string(name), std::string(value)).second)
      why = fmt::format("the name '{}' is given twice", name);
    if (!why.empty()) {
      errorMessage = fmt::format("Can not parse config '{}' line {} '{}': {}.", assetName,
                                 lineNumber, line, why);
      Log::Error("{}", errorMessage);
      return false;
    }
  }
  // Merges rather than replaces: with a=1, b=2 stored, a text holding b=3 leaves a=1, b=3.
  for (auto& [name, value] : fresh) values_.insert_or_assign(name, std::move(value));
  return true;
}

const std::string* ConfigStore::Find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

bool ConfigStore::HasConfig(std::string_view name) const {
  return Find(name) != nullptr;
}

bool ConfigStore::GetBool(std::string_view name, bool defaultValue) const {
  const std::string* text = Find(name);
  // A missing name gives the default silently; only a value that does not parse is warned about.
  if (text == nullptr) return defaultValue;
  bool value = false;
  if (TextRowReader::ParseBool(*text, value)) return value;
  Log::Warning("Config '{}' value '{}' is not a boolean.", name, *text);
  return defaultValue;
}

int32_t ConfigStore::GetInt(std::string_view name, int32_t defaultValue) const {
  const std::string* text = Find(name);
  if (text == nullptr) return defaultValue;
  int32_t value = 0;
  if (TextRowReader::ParseInt32(*text, value)) return value;
  Log::Warning("Config '{}' value '{}' is not an integer.", name, *text);
  return defaultValue;
}

float ConfigStore::GetFloat(std::string_view name, float defaultValue) const {
  const std::string* text = Find(name);
  if (text == nullptr) return defaultValue;
  float value = 0;
  if (TextRowReader::ParseFloat(*text, value)) return value;
  Log::Warning("Config '{}' value '{}' is not a number.", name, *text);
  return defaultValue;
}

std::string ConfigStore::GetString(std::string_view name, std::string_view defaultValue) const {
  const std::string* text = Find(name);
  // A stored empty string is returned as it is; the default is only for a missing name.
  return text != nullptr ? *text : std::string(defaultValue);
}

// Unlike a parsed text, this never overwrites: an existing name keeps its value and the call
// returns false.
bool ConfigStore::AddConfig(std::string name, std::string value) {
  if (name.empty()) return false;
  return values_.emplace(std::move(name), std::move(value)).second;
}

bool ConfigStore::RemoveConfig(std::string_view name) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

}  // namespace platform
