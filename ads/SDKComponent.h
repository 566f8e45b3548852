#pragma once
// The game's one way to report to analytics: every report fans out to the sinks among its
// children, in order (the first analytics service, the social app events, the second
// analytics service), and the attribution holder sits beside them.
//
// Promises:
// - Start (first frame) configures the children from the analytics settings (set by the
//   app, else read from the game's SDK configuration file) and starts them; Initialize
//   (launch, after the ads component) collects the active sinks and the attribution holder.
//   Reports made before Initialize go nowhere.
// - Every sink writes its reports as JSON lines under the analytics folder the app sets
//   (SetAnalyticsFolder); without one they go under the settings folder, with a Warning.
// - The remote configuration is the JSON file the settings name (relative to the settings
//   folder), by default "remote_config.json" there; without it it never becomes ready.
// - MissionCustom hands the same parameter map to every sink; FireAdsEvent goes straight to
//   the first analytics service with the mediation's network name.
#include "ads/AttributionSdk.h"
#include "ads/ChannelAnalyticsEvent.h"
#include "ads/DesignAnalyticsEvent.h"
#include "ads/ISdkEvent.h"
#include "ads/SocialAppEvent.h"
#include "core/MissionAnalytics.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SdkSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gobble {

class SDKComponent : public platform::ServiceComponent, public MissionAnalytics {
 public:
  static constexpr const char* kRemoteConfigFile = "remote_config.json";

  SDKComponent();

  // Set before the first frame; otherwise Start reads the configuration file.
  void SetAnalyticsSettings(platform::AnalyticsSettings settings) {
    analyticsSettings = std::move(settings);
  }
  void SetAnalyticsFolder(std::string folder) { analyticsFolder = std::move(folder); }
  void SetAdNetworkName(std::string name) { adNetworkName = std::move(name); }

  void Start() override;
  void Shutdown() override;

  void Initialize();
  bool IsInitialized() const { return initialized; }

  void MissionBegin(const std::string& str);
  void MissionCompleted(const std::string& str);
  void MissionFailed(const std::string& str0, const std::string& str1);
  void MissionCustom(const std::string& str0, const platform::AnalyticsParams& parameters) override;
  void FireAdsEvent(platform::AdAction action, platform::AdType type, const std::string& id);

  // The children, for the app, the QA dump and tests.
  DesignAnalyticsEvent& Design() { return *design; }
  SocialAppEvent& Social() { return *social; }
  ChannelAnalyticsEvent& Channel() { return *channel; }
  AttributionSdk& Attribution() { return *attribution; }
  const DesignAnalyticsEvent& Design() const { return *design; }
  const SocialAppEvent& Social() const { return *social; }
  const ChannelAnalyticsEvent& Channel() const { return *channel; }
  const AttributionSdk& Attribution() const { return *attribution; }
  AttributionSdk* GetAttributionSdk() const { return attributionSdk; }
  size_t SinkCount() const { return sdkEvents.size(); }
  const std::string& AnalyticsFolder() const { return analyticsFolder; }
  platform::RemoteConfig& Remote() { return remoteConfig; }

 private:
  void Configure();

  std::unique_ptr<DesignAnalyticsEvent> design;
  std::unique_ptr<SocialAppEvent> social;
  std::unique_ptr<ChannelAnalyticsEvent> channel;
  std::unique_ptr<AttributionSdk> attribution;
  std::vector<SdkChild*> children;  // hierarchy order

  std::vector<ISdkEvent*> sdkEvents;
  AttributionSdk* attributionSdk = nullptr;
  std::optional<platform::AnalyticsSettings> analyticsSettings;
  std::string analyticsFolder;
  std::string adNetworkName;
  platform::RemoteConfig remoteConfig;
  bool initialized = false;
};

}  // namespace gobble
