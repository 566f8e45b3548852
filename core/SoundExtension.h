#pragma once
// The game's sound operations on top of the SoundManager's groups ("Music", "Sound",
// "UISound"): music, sounds and UI sounds played by their table id, and the player's sound
// settings.
//
// Playback looks the id up in the Music / Sound / UISound table; an id without a row logs the
// Warning "Can not load music '<id>' from data table." (sound: "Can not load sound ...", UI
// sound: "Can not load UI sound ...") and plays nothing. Each returns the serial id of the
// sound, or kNoSound when nothing will play.
// - PlayMusic first stops the music that plays (a 1-second fade-out), then plays the row's
//   track looping, fading in over 1 second, at sound priority 64; it remembers the track's
//   serial id for StopMusic. Only one track is remembered, for the manager it was played on.
// - PlaySound uses the row's priority, loop flag, volume and spatial blend, and follows
//   `bindingEntity` (the entity's object) when one is given.
// - PlayUISound uses the row's priority and volume, never loops, plain 2D.
//
// Settings: each first checks the group: an empty name logs the Warning "Sound group is
// invalid.", an unknown one "Sound group '<name>' is invalid."; then IsMuted answers true,
// GetVolume 0, and Mute / SetVolume change nothing. Mute and SetVolume set the group and
// persist the choice at once ("Setting.<group>Muted" / "Setting.<group>Volume", then save).
#include "platform/audio/AudioTypes.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/UserData.h"

#include <string_view>

namespace platform {
class SoundManager;
}

namespace gobble::SoundExtension {

// Rows of the Sound table the game plays by name: coins from a sale, a purchase (an upgrade
// level), and something new unlocked (a food or a role).
inline constexpr int SellSoundId = 8;
inline constexpr int BuySoundId = 9;
inline constexpr int UnlockSoundId = 10;

// Seconds of the music's fade-in and fade-out.
inline constexpr float FadeVolumeDuration = 1.0f;
inline constexpr int MusicSoundPriority = 64;

// The game's three groups and their channels: two for music, so one track can fade out while
// the next fades in; enough for overlapping bites and clicks in the others.
inline constexpr int MusicChannelCount = 2;
inline constexpr int SoundChannelCount = 8;
inline constexpr int UISoundChannelCount = 4;
void AddSoundGroups(platform::SoundManager& sound);

platform::SoundSerial PlayMusic(platform::SoundManager& sound, int musicId,
                                platform::UserData userData = {});
void StopMusic(platform::SoundManager& sound);
// The music serial id remembered for this manager, kNoSound for none.
platform::SoundSerial PlayingMusicSerialId(const platform::SoundManager& sound);

platform::SoundSerial PlaySound(platform::SoundManager& sound, int soundId,
                                platform::ObjectHandle bindingEntity = {},
                                platform::UserData userData = {});
platform::SoundSerial PlayUISound(platform::SoundManager& sound, int uiSoundId,
                                  platform::UserData userData = {});

bool IsMuted(const platform::SoundManager& sound, std::string_view soundGroupName);
void Mute(platform::SoundManager& sound, std::string_view soundGroupName, bool mute);
float GetVolume(const platform::SoundManager& sound, std::string_view soundGroupName);
void SetVolume(platform::SoundManager& sound, std::string_view soundGroupName, float volume);

}  // namespace gobble::SoundExtension
