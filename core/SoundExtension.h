#pragma once
// The game's sound settings on top of the SoundManager's groups ("Music", "Sound",
// "UISound"). Each operation first checks the group: an empty name logs the Warning "Sound
// group is invalid.", an unknown one "Sound group '<name>' is invalid."; then IsMuted answers
// true, GetVolume 0, and Mute / SetVolume change nothing. Mute and SetVolume set the group and
// persist the choice at once ("Setting.<group>Muted" / "Setting.<group>Volume", then save).
// Music and sound playback by table id come with the audio work.
#include <string_view>

namespace platform {
class SoundManager;
}

namespace gobble::SoundExtension {

bool IsMuted(const platform::SoundManager& sound, std::string_view soundGroupName);
void Mute(platform::SoundManager& sound, std::string_view soundGroupName, bool mute);
float GetVolume(const platform::SoundManager& sound, std::string_view soundGroupName);
void SetVolume(platform::SoundManager& sound, std::string_view soundGroupName, float volume);

}  // namespace gobble::SoundExtension
