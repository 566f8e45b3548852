/*
 * Builds the settings path from GameEntry's resource loader on each call, so Load does nothing
 * until a loader with an asset root is there.
 */
#include "ads/SdkConfigFile.h"

#include "core/GameEntry.h"
#include "platform/framework/ResourceLoader.h"

namespace gobble::SdkConfigFile {

std::string Path() {
  const platform::ResourceLoader* loader = GameEntry::Resource();
  if (loader == nullptr || loader->AssetRoot().empty()) return {};
  return loader->AssetRoot() + "/" + kRelativePath;
}

void Load(platform::AdMediationSettings& ads, platform::AnalyticsSettings& analytics) {
  const std::string path = Path();
  // Both structs keep the caller's values, and no path relative to the working directory is tried.
  if (path.empty()) return;
  platform::LoadSdkSettings(path, ads, analytics);
}

}  // namespace gobble::SdkConfigFile
