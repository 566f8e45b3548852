/*
 * Turns the app's events into JSON records and appends each to one file, whose place SetFolder
 * picks.
 */
#include "platform/sdk/SocialEventsService.h"

namespace platform {

void SocialEventsService::SetFolder(const std::string& folder) {
  file_.SetPath(folder + "/" + kFileName);
}

void SocialEventsService::Initialize() {
  initialized_ = true;
  file_.Append({{"type", "initialize"}});
}

void SocialEventsService::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                                      const AnalyticsParams& params) {
  nlohmann::json record = {{"type", "appEvent"}, {"logEvent", name}, {"params", ToJson(params)}};
  // The key is written even without a value: 0.0 stays a number, an absent value becomes null.
  record["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
  file_.Append(record);
}

}  // namespace platform
