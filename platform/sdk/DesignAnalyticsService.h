#pragma once
// Stand-in for the first analytics service: design events with custom fields, progression
// events with a status, ad events, and the remote configuration it serves. Each report is
// written in this service's own terms as one JSON line to its file ("design.jsonl").
#include "platform/sdk/AnalyticsParams.h"
#include "platform/sdk/JsonLinesFile.h"

#include <string>
#include <string_view>

namespace platform {

class RemoteConfig;

enum class ProgressionStatus : uint8_t { Start, Complete, Fail };
enum class AdAction : uint8_t { Show, FailedShow, RewardReceived };
enum class AdType : uint8_t { RewardedVideo, Interstitial };

const char* ToString(ProgressionStatus status);
const char* ToString(AdAction action);
const char* ToString(AdType type);

class DesignAnalyticsService {
 public:
  static constexpr const char* kFileName = "design.jsonl";

  void SetFolder(const std::string& folder);
  const JsonLinesFile& File() const { return file_; }

  void Initialize();
  bool IsInitialized() const { return initialized_; }
  // Ad revenue notifications of the mediation SDK are forwarded from here on.
  void SubscribeAdRevenue();

  void NewDesignEvent(std::string_view eventId, const AnalyticsParams& customFields);
  void NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                           std::string_view reason = {});
  void NewAdEvent(AdAction action, AdType type, std::string_view adSdkName,
                  std::string_view placement);

  // Not owned; null means no remote configuration (never ready).
  void SetRemoteConfig(const RemoteConfig* config) { remote_ = config; }
  bool IsRemoteConfigsReady() const;
  std::string GetRemoteConfigsValue(std::string_view key, std::string_view defaultValue) const;

 private:
  void Write(nlohmann::json record);

  JsonLinesFile file_;
  const RemoteConfig* remote_ = nullptr;
  bool initialized_ = false;
};

}  // namespace platform
