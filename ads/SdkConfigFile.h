#pragma once
// Where the game's configuration of the outside services lives, and reading it once: the
// stand-ins' keys, unit ids and behaviour ("Configs/Sdk.json" under the asset root).
#include "platform/sdk/SdkSettings.h"

#include <string>

namespace gobble::SdkConfigFile {

inline constexpr const char* kRelativePath = "GameMain/Configs/Sdk.json";

// The file under the ResourceLoader's asset root; empty when there is no loader.
std::string Path();
// Reads the file into the structs (defaults kept for whatever is missing).
void Load(platform::AdMediationSettings& ads, platform::AnalyticsSettings& analytics);

}  // namespace gobble::SdkConfigFile
