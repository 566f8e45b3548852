/*
 * Writes profile, account and custom event reports as JSON lines under the folder given to
 * SetFolder, which has to come first or the records are dropped. Init does not gate the others: it
 * stores the channel and sets the flag that OnEvent reads to mark its records.
 */
#include "platform/sdk/ChannelAnalyticsService.h"

namespace platform {

void ChannelAnalyticsService::SetFolder(const std::string& folder) {
  file_.SetPath(folder + "/" + kFileName);
}

void ChannelAnalyticsService::Init(std::string_view appId, std::string_view channel,
                                   std::string_view deviceId) {
  channel_ = std::string(channel);
  initialized_ = true;
  file_.Append({{"type", "init"},
                {"appIdGiven", !appId.empty()},
                {"channel", channel},
                {"deviceId", deviceId}});
}

void ChannelAnalyticsService::CreateProfile(std::string_view name) {
  file_.Append({{"type", "profile"}, {"name", name}});
}

void ChannelAnalyticsService::RegisterAccount(std::string_view accountId,
                                              std::string_view invitationCode) {
  file_.Append({{"type", "account"}, {"accountId", accountId}, {"invitationCode", invitationCode}});
}

void ChannelAnalyticsService::OnEvent(std::string_view name, double value,
                                      const AnalyticsParams& params) {
  // The parameters sit in an object of their own, so one named "value" cannot overwrite the
  // event's value.
  nlohmann::json record = {
      {"type", "custom"}, {"eventName", name}, {"value", value}, {"params", ToJson(params)}};
  if (!initialized_) record["beforeInit"] = true;
  file_.Append(record);
}

}  // namespace platform
