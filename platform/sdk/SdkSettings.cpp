/*
 * Fills the ad and analytics settings from a JSON file, lets one numeric ad setting be replaced
 * from a "name=value" text, and checks the form of keys and ids. LoadSdkSettings writes over the
 * values already in its arguments, so whatever the file leaves out or gives wrongly keeps its
 * former value. An override has to be applied after the load, or the file may replace it. The
 * loader does not call the validators; it stores texts as they are.
 */
#include "platform/sdk/SdkSettings.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// A missing member is normal and keeps the value silently; only one of the wrong type is logged.
void Read(const nlohmann::json& section, const char* name, std::string& into) {
  const auto it = section.find(name);
  if (it == section.end()) return;
  if (it->is_string())
    into = it->get<std::string>();
  else
    Log::Warning("SDK setting '{}' is not a text; the default is kept.", name);
}

// Both limits are included, and a value outside them is refused, not clamped: with limits 0 and 1,
// 1.5 leaves the setting as it was.
void Read(const nlohmann::json& section, const char* name, double& into, double low, double high) {
  const auto it = section.find(name);
  if (it == section.end()) return;
  if (it->is_number() && it->get<double>() >= low && it->get<double>() <= high)
    into = it->get<double>();
  else
    Log::Warning("SDK setting '{}' is not a number from {} to {}; the default is kept.", name, low,
                 high);
}

// The length must match exactly, so an empty text fails for the lengths used here.
bool AllOf(const std::string& text, size_t length, bool (*ok)(char)) {
  return text.size() == length && std::all_of(text.begin(), text.end(), ok);
}

}  // namespace

// True means the file held a JSON object, not that each setting was good: a section that is absent
// or not an object is skipped without a warning.
bool LoadSdkSettings(const std::string& path, AdMediationSettings& ads,
                     AnalyticsSettings& analytics) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("No SDK settings at '{}'; the stand-ins run with their defaults.", path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("The SDK settings '{}' are not a JSON object; the defaults are kept.", path);
    return false;
  }
  constexpr double kLong = 3600.0;
  if (const auto it = doc.find("adMediation"); it != doc.end() && it->is_object()) {
    const nlohmann::json& s = *it;
    Read(s, "sdkKey", ads.sdkKey);
    Read(s, "interstitialAdUnitId", ads.interstitialUnitId);
    Read(s, "rewardedAdUnitId", ads.rewardedUnitId);
    Read(s, "bannerAdUnitId", ads.bannerUnitId);
    Read(s, "networkName", ads.networkName);
    Read(s, "initDelaySeconds", ads.initDelaySeconds, 0.0, kLong);
    Read(s, "loadLatencySeconds", ads.loadLatencySeconds, 0.0, kLong);
    Read(s, "fillRate", ads.fillRate, 0.0, 1.0);
    Read(s, "displayFailRate", ads.displayFailRate, 0.0, 1.0);
    Read(s, "rewardedSeconds", ads.rewardedSeconds, 0.0, kLong);
    Read(s, "interstitialSeconds", ads.interstitialSeconds, 0.0, kLong);
    Read(s, "interstitialClosableAfter", ads.interstitialClosableAfter, 0.0, kLong);
    Read(s, "closeEarlyAfter", ads.closeEarlyAfter, 0.0, kLong);
  }
  if (const auto it = doc.find("analytics"); it != doc.end() && it->is_object()) {
    const nlohmann::json& s = *it;
    Read(s, "analyticsAppId", analytics.analyticsAppId);
    Read(s, "attributionKey", analytics.attributionKey);
    Read(s, "remoteConfigPath", analytics.remoteConfigPath);
    Read(s, "appVersion", analytics.appVersion);
  }
  return true;
}

// Changes ads only if the name is listed and the whole value is a number in range. For
// "fillRate=0.5" the '=' is at index 8, so the name is the first 8 characters, and stod uses all 3
// characters of "0.5".
bool ApplyAdMediationOverride(AdMediationSettings& ads, const std::string& nameEqualsValue) {
  const size_t equals = nameEqualsValue.find('=');
  const std::string name = nameEqualsValue.substr(0, equals);
  struct Field {
    const char* name;
    double AdMediationSettings::*member;
    double high;
  };
  // The upper limits repeat those in LoadSdkSettings, so a change to one has to be made in both;
  // the lower limit is 0 throughout.
  static const Field kFields[] = {
      {"initDelaySeconds", &AdMediationSettings::initDelaySeconds, 3600.0},
      {"loadLatencySeconds", &AdMediationSettings::loadLatencySeconds, 3600.0},
      {"fillRate", &AdMediationSettings::fillRate, 1.0},
      {"displayFailRate", &AdMediationSettings::displayFailRate, 1.0},
      {"rewardedSeconds", &AdMediationSettings::rewardedSeconds, 3600.0},
      {"interstitialSeconds", &AdMediationSettings::interstitialSeconds, 3600.0},
      {"interstitialClosableAfter", &AdMediationSettings::interstitialClosableAfter, 3600.0},
      {"closeEarlyAfter", &AdMediationSettings::closeEarlyAfter, 3600.0},
  };
  for (const Field& field : kFields) {
    if (name != field.name) continue;
    double value = 0.0;
    // Without '=' the text is empty, stod throws and the override is refused.
    const std::string text = equals == std::string::npos ? "" : nameEqualsValue.substr(equals + 1);
    size_t used = 0;
    try {
      value = std::stod(text, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // Comparing used with the length refuses trailing text such as "0.5x", where 3 of 4 characters
    // are used. The negated test also refuses NaN, for which value < 0.0 would be false.
    if (used == 0 || used != text.size() || !(value >= 0.0) || value > field.high) {
      Log::Warning("Ad setting '{}' needs a number from 0 to {}; '{}' is ignored.", name,
                   field.high, text);
      return false;
    }
    ads.*field.member = value;
    return true;
  }
  Log::Warning("'{}' is not an ad setting that can be overridden.", name);
  return false;
}

bool IsValidMediationSdkKey(const std::string& key) {
  return AllOf(key, 86, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

// Letter case matters: hexadecimal letters must be lower case here but upper case in the app id
// check below.
bool IsValidAdUnitId(const std::string& id) {
  return AllOf(id, 16, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsValidAnalyticsAppId(const std::string& id) {
  return AllOf(id, 32, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// Takes the same length as the app id check but a wider alphabet, so a valid app id passes here
// too and the two cannot be told apart by form.
bool IsValidAttributionKey(const std::string& key) {
  return AllOf(key, 32, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace platform
