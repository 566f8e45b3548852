#pragma once
// The small value types every mixer speaks: sound serial ids, clip handles, the parameters of
// one play request and the read-back state of a playing sound.
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Names one played sound. Ids are handed out in increasing order starting at 1 and are never
// reused while the mixer lives; 0 means "no sound" (nothing played, or it was dropped).
using SoundSerial = int32_t;
inline constexpr SoundSerial kNoSound = 0;

// Sound priority follows the common 0..256 convention: a LOWER number is MORE important.
// 0 is the most important sound, 256 the least; values outside are clamped.
inline constexpr int kHighestSoundPriority = 0;
inline constexpr int kDefaultSoundPriority = 128;
inline constexpr int kLowestSoundPriority = 256;

// A loaded clip. Generation-checked: a handle to an unloaded clip stays invalid even after
// its slot is reused. The default handle is the null handle.
struct AudioClipHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return index == 0; }
  explicit operator bool() const { return index != 0; }
  bool operator==(const AudioClipHandle&) const = default;
};

// Reports where a bound entity is now. Returning nullopt says the entity is gone; the mixer
// then stops the sound, so a sound never outlives the object it follows.
using SoundPositionProvider = std::function<std::optional<glm::vec3>()>;

struct SoundParams {
  int priority = kDefaultSoundPriority;
  bool loop = false;
  // 0..1, multiplied with the group's volume and the master volume.
  float volumeInGroup = 1.0f;
  // The sound rises from silence to full over this time (0 = starts at full volume).
  float fadeInSeconds = 0.0f;
  // 0 = plain 2D sound, 1 = fully attenuated and panned by its distance from the listener.
  float spatialBlend = 0.0f;
  // A fixed world position for the sound; ignored when `follow` is set.
  std::optional<glm::vec3> position;
  // The position of a bound entity, asked once per Update so the sound follows it.
  SoundPositionProvider follow;
};

// The state of one sound as the mixer sees it now (what the output was last told).
struct SoundInfo {
  SoundSerial serial = kNoSound;
  std::string group;
  std::string clip;
  int channel = -1;  // absolute channel inside the mixer
  int priority = kDefaultSoundPriority;
  bool loop = false;
  float volumeInGroup = 1.0f;
  float spatialBlend = 0.0f;
  // Current fade factor 0..1 (rises during a fade-in, falls during a fade-out).
  float fade = 1.0f;
  // Final volume 0..1 sent to the channel: master x group (0 when muted) x volume in group x
  // fade x distance attenuation.
  float gain = 1.0f;
  // -1 full left .. 0 centre .. 1 full right.
  float pan = 0.0f;
  bool paused = false;
  bool stopping = false;  // fading out towards its end
  bool bound = false;     // follows an entity
};

}  // namespace platform
