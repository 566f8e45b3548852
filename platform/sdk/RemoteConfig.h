#pragma once
// The remote configuration of the first analytics service, read from a local JSON file: an
// object whose members are the keys ("Int_Time": "6"). No file means the configuration never
// becomes ready, as when the device never reaches the service; a file that is not a JSON
// object is logged and counts as no file.
#include <map>
#include <string>
#include <string_view>

namespace platform {

class RemoteConfig {
 public:
  // Replaces what was loaded. False (and not ready) when the file is absent or broken.
  bool LoadFile(const std::string& path);
  // Makes the configuration ready with these values (tests, scripts).
  void SetValues(std::map<std::string, std::string> values);
  void Reset();

  bool IsReady() const { return ready_; }
  // The value as text (numbers and booleans in their JSON spelling), or the default.
  std::string GetValue(std::string_view key, std::string_view defaultValue) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
  bool ready_ = false;
};

}  // namespace platform
