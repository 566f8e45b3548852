/*
 * Turns design, progression and ad reports into JSON records and passes them through Write to one
 * append-only file, which needs SetFolder first. Initialize sets a flag and writes a line, but the
 * other reports do not wait for it. Remote values are read through a borrowed RemoteConfig, which
 * has to stay alive for as long as it is set here.
 */
#include "platform/sdk/DesignAnalyticsService.h"

#include "platform/sdk/RemoteConfig.h"

namespace platform {

// There is no default label, so a compiler that checks enum switches can point out an enumerator
// without a text; the last return serves values outside the enumeration.
const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "Unknown";
}

const char* ToString(AdAction action) {
  switch (action) {
    case AdAction::Show:
      return "Show";
    case AdAction::FailedShow:
      return "FailedShow";
    case AdAction::RewardReceived:
      return "RewardReceived";
  }
  return "Unknown";
}

const char* ToString(AdType type) {
  switch (type) {
    case AdType::RewardedVideo:
      return "RewardedVideo";
    case AdType::Interstitial:
      return "Interstitial";
  }
  return "Unknown";
}

void DesignAnalyticsService::SetFolder(const std::string& folder) {
  file_.SetPath(folder + "/" + kFileName);
}

void DesignAnalyticsService::Initialize() {
  initialized_ = true;
  Write({{"type", "initialize"}});
}

void DesignAnalyticsService::SubscribeAdRevenue() {
  Write({{"type", "subscribeAdRevenue"}});
}

void DesignAnalyticsService::NewDesignEvent(std::string_view eventId,
                                            const AnalyticsParams& customFields) {
  Write({{"type", "design"}, {"eventId", eventId}, {"customFields", ToJson(customFields)}});
}

void DesignAnalyticsService::NewProgressionEvent(ProgressionStatus status,
                                                 std::string_view progression,
                                                 std::string_view reason) {
  nlohmann::json record = {
      {"type", "progression"}, {"status", ToString(status)}, {"progression01", progression}};
  // An empty reason leaves the member out altogether, so readers of the file must not rely on
  // finding it.
  if (!reason.empty()) record["reason"] = reason;
  Write(std::move(record));
}

void DesignAnalyticsService::NewAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                                        std::string_view placement) {
  Write({{"type", "ad"},
         {"action", ToString(action)},
         {"adType", ToString(type)},
         {"adSdkName", adSdkName},
         {"adPlacement", placement}});
}

bool DesignAnalyticsService::IsRemoteConfigsReady() const {
  // The null test comes first, so an unset configuration counts as not ready and is not
  // dereferenced.
  return remote_ != nullptr && remote_->IsReady();
}

// The default comes back in two cases: the configuration is not ready, or it is ready but lacks
// the key.
std::string DesignAnalyticsService::GetRemoteConfigsValue(std::string_view key,
                                                          std::string_view defaultValue) const {
  return IsRemoteConfigsReady() ? remote_->GetValue(key, defaultValue) : std::string(defaultValue);
}

void DesignAnalyticsService::Write(nlohmann::json record) {
  file_.Append(record);
}

}  // namespace platform
