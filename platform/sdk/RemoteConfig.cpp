/*
 * Holds a flat map of text values and a ready flag. LoadFile parses a file and hands its members
 * to SetValues, the one place that sets the flag; Reset clears both, so while not ready the map is
 * empty and GetValue yields the default.
 */
#include "platform/sdk/RemoteConfig.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

bool RemoteConfig::LoadFile(const std::string& path) {
  // Done before the file is opened, so that either failure below leaves nothing of an earlier
  // load.
  Reset();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Info("No remote configuration at '{}'; it will not become ready.", path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("The remote configuration '{}' is not a JSON object; it is ignored.", path);
    return false;
  }
  std::map<std::string, std::string> values;
  // Strings are taken without their quotes and other values as compact JSON, so "6" and 6 both
  // give the text 6.
  for (const auto& [key, value] : doc.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  SetValues(std::move(values));
  return true;
}

void RemoteConfig::SetValues(std::map<std::string, std::string> values) {
  values_.clear();
  // Entries are moved one by one because values_ has a different comparator type, std::less<>,
  // which lets GetValue search by view without building a string.
  for (auto& [key, value] : values) values_.emplace(key, std::move(value));
  ready_ = true;
}

void RemoteConfig::Reset() {
  values_.clear();
  ready_ = false;
}

std::string RemoteConfig::GetValue(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  return it != values_.end() ? it->second : std::string(defaultValue);
}

}  // namespace platform
