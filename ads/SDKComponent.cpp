/*
 * Owns the analytics children, prepares them from settings and passes each mission report to the
 * active ones. Start resolves folders, keys and the remote configuration before any child starts.
 * Initialize then builds the list of sinks that the mission methods loop over, so an empty list
 * makes them do nothing. Ad events bypass that list and go directly to the design service.
 */
#include "ads/SDKComponent.h"

#include "ads/SdkConfigFile.h"
#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingsStore.h"
#include "platform/sdk/JsonLinesFile.h"

#include <filesystem>

namespace gobble {

SDKComponent::SDKComponent()
    : design(std::make_unique<DesignAnalyticsEvent>()),
      social(std::make_unique<SocialAppEvent>()),
      channel(std::make_unique<ChannelAnalyticsEvent>()),
      attribution(std::make_unique<AttributionSdk>()) {
  // These are plain pointers into the owned objects, and their order fixes both the start order
  // and the order in which sinks receive reports.
  children = {design.get(), social.get(), channel.get(), attribution.get()};
}

void SDKComponent::Configure() {
  platform::AdMediationSettings ads;
  // Settings supplied by the app keep the file from being read at all, so ads then holds only its
  // defaults.
  if (!analyticsSettings) {
    platform::AnalyticsSettings fromFile;
    SdkConfigFile::Load(ads, fromFile);
    analyticsSettings = fromFile;
    if (adNetworkName.empty()) adNetworkName = ads.networkName;
  }
  // A name set by the app wins; otherwise it comes from ads, as loaded or as default-built.
  if (adNetworkName.empty()) adNetworkName = ads.networkName;
  const platform::SettingsStore* store = GameEntry::Setting();
  const std::string dataFolder =
      store != nullptr && !store->Folder().empty() ? store->Folder() : std::string();
  if (analyticsFolder.empty()) analyticsFolder = analyticsSettings->folder;
  // The folder is chosen in order: the one set by the app, the settings' own, one under the
  // settings store, then the platform default. Only the last two log a warning.
  if (analyticsFolder.empty()) {
    analyticsFolder = dataFolder.empty() ? platform::DefaultAnalyticsFolder()
                                         : platform::AnalyticsFolderUnder(dataFolder);
    platform::Log::Warning("No analytics folder was set; reports go to '{}'.", analyticsFolder);
  }
  design->Service().SetFolder(analyticsFolder);
  social->Service().SetFolder(analyticsFolder);
  channel->Service().SetFolder(analyticsFolder);
  attribution->Service().SetFolder(analyticsFolder);
  channel->SetAnalyticsAppId(analyticsSettings->analyticsAppId);
  channel->SetAppVersion(analyticsSettings->appVersion);
  attribution->SetAttributionKey(analyticsSettings->attributionKey);

  std::filesystem::path remote = analyticsSettings->remoteConfigPath.empty()
                                     ? std::filesystem::path(kRemoteConfigFile)
                                     : std::filesystem::path(analyticsSettings->remoteConfigPath);
  // With the data folder "/data", "remote_config.json" becomes "/data/remote_config.json". An
  // absolute path is kept, and so is a relative one when there is no data folder.
  if (remote.is_relative() && !dataFolder.empty())
    remote = std::filesystem::path(dataFolder) / remote;
  remoteConfig.LoadFile(remote.string());
  // The service receives the address of a member, so remoteConfig has to stay alive while the
  // service uses it.
  design->Service().SetRemoteConfig(&remoteConfig);
}

void SDKComponent::Start() {
  // This must come first, because starting the design child initialises its service, which needs
  // its folder and remote configuration by then.
  Configure();
  for (SdkChild* child : children) child->StartOnce();
}

void SDKComponent::Shutdown() {
  for (SdkChild* child : children) child->Shutdown();
  // With the sinks gone, later mission reports loop over nothing.
  sdkEvents.clear();
  attributionSdk = nullptr;
}

void SDKComponent::Initialize() {
  // Clearing first lets a repeated call rebuild the list instead of adding each sink twice.
  sdkEvents.clear();
  attributionSdk = nullptr;
  for (SdkChild* child : children) {
    if (!child->IsActive()) continue;
    // A child's type decides its role: any active one that implements ISdkEvent becomes a sink,
    // and the first active AttributionSdk is kept as the attribution holder.
    if (auto* sink = dynamic_cast<ISdkEvent*>(child)) sdkEvents.push_back(sink);
    if (attributionSdk == nullptr) attributionSdk = dynamic_cast<AttributionSdk*>(child);
  }
  initialized = true;
}

void SDKComponent::MissionBegin(const std::string& str) {
  for (ISdkEvent* sink : sdkEvents) sink->MissionBegin(str);
}

void SDKComponent::MissionCompleted(const std::string& str) {
  for (ISdkEvent* sink : sdkEvents) sink->MissionCompleted(str);
}

void SDKComponent::MissionFailed(const std::string& str0, const std::string& str1) {
  for (ISdkEvent* sink : sdkEvents) sink->MissionFailed(str0, str1);
}

void SDKComponent::MissionCustom(const std::string& str0,
                                 const platform::AnalyticsParams& parameters) {
  for (ISdkEvent* sink : sdkEvents) sink->MissionCustom(str0, parameters);
}

// No sink list is consulted, so this works before Initialize and regardless of whether the design
// child is active.
void SDKComponent::FireAdsEvent(platform::AdAction action, platform::AdType type,
                                const std::string& id) {
  design->Service().NewAdEvent(action, type, adNetworkName, id);
}

}  // namespace gobble
