#pragma once
// Read-only configuration values by name (the "DefaultConfig" asset).
//
// Format: text lines ("\n" or "\r\n"). Lines whose first character is '#' are comments;
// blank lines are skipped. Every other line is one value, its fields separated by tabs and
// trimmed of surrounding double quotes like data-table fields, in one of two shapes:
//   <marker>\tName\t<description>\tValue     (the data-table style; marker and description
//                                            are ignored)
//   Name\tValue
// Any other number of fields, an empty name or a name given twice in one file makes the
// whole file fail: an Error line naming the asset and line, the failure notification, and
// none of the file's values kept. A name that an earlier file already set takes the later
// value.
//
// Typed getters return the default when the name is absent, and also (with a Warning) when
// the value does not parse as that type: booleans true/false in any case, integers in
// decimal, floats with '.' as decimal separator.
#include "platform/framework/LoadCallbacks.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class EventPool;
class ResourceLoader;

class ConfigStore : public ServiceComponent {
 public:
  ConfigStore() = default;
  ConfigStore(ResourceLoader* loader, EventPool* events) : loader_(loader), events_(events) {}
  void SetResourceLoader(ResourceLoader* loader) { loader_ = loader; }
  void SetEventPool(EventPool* events) { events_ = events; }

  // Loads a configuration asset through the ResourceLoader and announces the outcome with
  // LoadConfigSuccess/FailureEventArgs (sender: this store). False, with an Error line, when
  // no loader or event pool is set.
  bool ReadData(const std::string& configAssetName, int priority, UserData userData = {});
  // Parses configuration text now (same rules); on failure logs an Error line naming
  // `assetName` and returns the reason in `errorMessage`.
  bool ParseData(std::string_view text, std::string_view assetName, std::string& errorMessage);

  bool HasConfig(std::string_view name) const;
  bool GetBool(std::string_view name, bool defaultValue = false) const;
  int32_t GetInt(std::string_view name, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view name, std::string_view defaultValue = "") const;

  // False when the name is empty or already there.
  bool AddConfig(std::string name, std::string value);
  bool RemoveConfig(std::string_view name);
  void RemoveAllConfigs() { values_.clear(); }
  size_t Count() const { return values_.size(); }

 private:
  const std::string* Find(std::string_view name) const;
  void OnLoaded(const std::string& assetName, const std::string& data, float duration,
                const UserData& userData);
  void Fail(const std::string& assetName, const std::string& message, const UserData& userData);

  ResourceLoader* loader_ = nullptr;
  EventPool* events_ = nullptr;
  std::map<std::string, std::string, std::less<>> values_;
  LoadGuard loadGuard_;
};

}  // namespace platform
