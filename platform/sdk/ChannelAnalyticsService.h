#pragma once
// Stand-in for the second analytics service: custom events with a value and parameters, sent
// under a channel label, with a device profile and account. Reports go to "channel.jsonl".
// Events reported before Init are written all the same (marked "beforeInit"). The app id is
// configuration and is neither logged nor written: the line only says one was given.
#include "platform/sdk/AnalyticsParams.h"
#include "platform/sdk/JsonLinesFile.h"

#include <string>
#include <string_view>

namespace platform {

class ChannelAnalyticsService {
 public:
  static constexpr const char* kFileName = "channel.jsonl";

  void SetFolder(const std::string& folder);
  const JsonLinesFile& File() const { return file_; }

  // The identifier this device reports under.
  const std::string& DeviceId() const { return deviceId_; }
  void SetDeviceId(std::string id) { deviceId_ = std::move(id); }

  void Init(std::string_view appId, std::string_view channel, std::string_view deviceId);
  bool IsInitialized() const { return initialized_; }
  const std::string& Channel() const { return channel_; }

  void CreateProfile(std::string_view name);
  void RegisterAccount(std::string_view accountId, std::string_view invitationCode);
  void OnEvent(std::string_view name, double value, const AnalyticsParams& params);

 private:
  JsonLinesFile file_;
  std::string deviceId_ = "local-device";
  std::string channel_;
  bool initialized_ = false;
};

}  // namespace platform
