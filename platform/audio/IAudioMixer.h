#pragma once
// Audio output as callers see it. Sounds play in named groups; each group owns a fixed range
// of mixer channels, a mute flag and a volume. A master volume sits above every group.
//
// Promises:
// - Play hands out serial ids that are > 0 and strictly increasing; 0 means nothing plays.
// - When every channel of a group is busy, a new sound takes the channel of the least
//   important sound playing there (a higher priority number; among equals the oldest; a sound
//   already fading out goes first), or is dropped (0) when everything there is more important.
// - Volumes, mute and master volume reach the channels at once; fades, bound-entity
//   positions and finished sounds are handled in Update(dt), which the caller drives per frame
//   with the time base it wants fades to follow.
// - Nothing here throws. Bad input (unknown group, null or stale clip, undecodable bytes) is
//   logged and answered with a neutral value.
#include "platform/audio/AudioTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IAudioMixer {
 public:
  virtual ~IAudioMixer() = default;

  // Creates a group with `channelCount` channels of its own. Fails (Warning, false) for an
  // empty or duplicate name or a count outside 1..64.
  virtual bool AddGroup(std::string_view name, int channelCount) = 0;
  virtual bool HasGroup(std::string_view name) const = 0;
  virtual std::vector<std::string> GroupNames() const = 0;
  // Unknown groups log a Warning and read as muted / volume 0.
  virtual bool IsGroupMuted(std::string_view group) const = 0;
  virtual void SetGroupMuted(std::string_view group, bool muted) = 0;
  virtual float GetGroupVolume(std::string_view group) const = 0;
  // Clamped to 0..1.
  virtual void SetGroupVolume(std::string_view group, float volume) = 0;

  virtual float GetMasterVolume() const = 0;
  // Clamped to 0..1; 0 silences everything (sounds keep playing), 1 restores.
  virtual void SetMasterVolume(float volume) = 0;

  // Where the ears are, and which way is right, for sounds with a spatial blend.
  virtual void SetListener(glm::vec3 position, glm::vec3 right) = 0;

  // Decodes a clip (WAV, MP3 or OGG) from memory. Bytes that do not decode log an Error
  // naming the clip and give the null handle.
  virtual AudioClipHandle LoadClip(std::string_view name, std::span<const uint8_t> bytes) = 0;
  // Stops every sound of the clip and frees it; the handle becomes stale.
  virtual void UnloadClip(AudioClipHandle clip) = 0;
  virtual bool IsClipLoaded(AudioClipHandle clip) const = 0;

  // Starts `clip` in `group`. Returns the new serial id, or 0 when the group or clip is
  // unknown (Warning) or the group is full of more important sounds (Debug).
  virtual SoundSerial Play(std::string_view group, AudioClipHandle clip,
                           const SoundParams& params) = 0;
  // Stops a sound, at once or by fading it out; false when it is not playing.
  virtual bool Stop(SoundSerial serial, float fadeOutSeconds) = 0;
  // Stops every sound of a group; returns how many were playing.
  virtual int StopAll(std::string_view group, float fadeOutSeconds) = 0;
  // True from Play until the sound ends, is stopped (a fading-out sound still plays) or is
  // replaced.
  virtual bool IsPlaying(SoundSerial serial) const = 0;
  virtual bool Pause(SoundSerial serial) = 0;
  virtual bool Resume(SoundSerial serial) = 0;
  virtual std::optional<SoundInfo> GetSound(SoundSerial serial) const = 0;
  // Serial ids of the sounds playing in a group, oldest first.
  virtual std::vector<SoundSerial> SoundsIn(std::string_view group) const = 0;

  // Advances fades, follows bound entities and retires finished sounds. Negative time is
  // treated as none.
  virtual void Update(float elapsedSeconds) = 0;

  // False when no device is open: the mixer keeps all its state but nothing is heard.
  virtual bool IsAudible() const = 0;
};

}  // namespace platform
