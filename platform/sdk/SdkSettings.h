#pragma once
// The configuration of the outside-service stand-ins: keys, unit ids and the behaviour of the
// local ad mediation. Read from a JSON file shipped with the game (any member may be left
// out: it keeps its default), then overridable member by member from the command line, which
// fills the same structs. Keys and ids are configuration: nothing here logs them.
#include <cstdint>
#include <string>

namespace platform {

struct AdMediationSettings {
  std::string sdkKey;              // 86 characters of letters, digits, '-' and '_'
  std::string interstitialUnitId;  // 16 lower-case hexadecimal digits
  std::string rewardedUnitId;
  std::string bannerUnitId;
  // The lower-case name of the mediation's maker, as the analytics report the ad network.
  std::string networkName = "gobblehouse";

  double initDelaySeconds = 0.6;    // from InitializeSdk to the initialised notification
  double loadLatencySeconds = 0.6;  // from a load to its outcome
  double fillRate = 1.0;            // chance that a load fills, 0..1
  double displayFailRate = 0.0;     // chance that a show fails to display, 0..1
  double rewardedSeconds = 5.0;     // countdown of a rewarded ad; it pays at the end
  double interstitialSeconds = 5.0;
  double interstitialClosableAfter = 2.0;  // the close control appears after this long
  // A scripted close-early happens this long into a rewarded ad.
  double closeEarlyAfter = 1.0;
};

struct AnalyticsSettings {
  std::string analyticsAppId;  // second analytics service: 32 upper-case hexadecimal digits
  std::string attributionKey;  // 32 upper-case letters and digits
  // The remote configuration file; empty or absent: it never becomes ready.
  std::string remoteConfigPath;
  // Where the JSON-lines files go; empty: the default state folder.
  std::string folder;
  std::string appVersion = "1.0";
};

// Reads {"adMediation": {...}, "analytics": {...}} from `path` into the structs. A missing
// file or member keeps the defaults; a broken file or a member of the wrong kind is logged
// and skipped. False when the file was absent or broken.
bool LoadSdkSettings(const std::string& path, AdMediationSettings& ads,
                     AnalyticsSettings& analytics);

// One command-line override "name=value" of the ad mediation's behaviour (initDelaySeconds,
// loadLatencySeconds, fillRate, displayFailRate, rewardedSeconds, interstitialSeconds,
// interstitialClosableAfter, closeEarlyAfter). False, with a Warning and nothing changed, for
// an unknown name or a value out of range. Keys and ids are not overridable this way.
bool ApplyAdMediationOverride(AdMediationSettings& ads, const std::string& nameEqualsValue);

// Form checks of the configuration values (they are never printed, only judged).
bool IsValidMediationSdkKey(const std::string& key);
bool IsValidAdUnitId(const std::string& id);
bool IsValidAnalyticsAppId(const std::string& id);
bool IsValidAttributionKey(const std::string& key);

}  // namespace platform
