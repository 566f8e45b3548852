#pragma once
// The player's sound and vibration switches, as both settings forms flip them.
//
// ToggleSoundGroups flips the mute of each named sound group to the opposite of its own state
// (so groups that disagree keep disagreeing) and, when "Sound" ends up unmuted, plays UI sound
// 1 as a sample. A group the sound extension does not know is reported by it and left alone.
// ToggleVibration flips the vibration switch and, when it ends up on, plays a light-impact
// haptic. Both persist through their owners at once; without the sound manager or the
// vibration component they log a Warning and change nothing.
#include <initializer_list>
#include <string_view>

namespace gobble::SettingsToggles {

inline constexpr std::string_view kSoundGroup = "Sound";
inline constexpr std::string_view kUISoundGroup = "UISound";
inline constexpr std::string_view kMusicGroup = "Music";
inline constexpr int kSampleUISoundId = 1;

void ToggleSoundGroups(std::initializer_list<std::string_view> soundGroupNames);
void ToggleVibration();

// Whether "Sound" is muted (true without a sound manager: nothing can be heard).
bool IsSoundMuted();
// The vibration switch (false without the vibration component).
bool IsVibrationOn();

}  // namespace gobble::SettingsToggles
