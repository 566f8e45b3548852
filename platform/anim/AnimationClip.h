#pragma once
// A clip of keyframed joint transforms: for each joint (a path of object names below the
// animated object) optional position, rotation and scale keys, sampled with linear
// interpolation (rotations spherically, the shorter way round).
//
// File format (`.anim.json`):
//
//   {
//     "length": 1.5,          // seconds; default: the time of the last key
//     "frameRate": 30,        // keys may be given by frame number; default 30
//     "loop": false,          // default false
//     "tracks": [
//       {"path": "Body/LeftArm",                      // "" is the animated object itself
//        "position": [{"time": 0, "value": [0, 1, 0]}, {"frame": 15, "value": [0, 1.2, 0]}],
//        "rotation": [{"time": 0, "value": [0, 0, 90]}], // Euler degrees or [x, y, z, w]
//        "scale":    [{"time": 0, "value": [1, 1, 1]}]}
//     ]
//   }
//
// A track needs at least one of the three key lists, each with at least one key; no two tracks
// share a path. Keys are sorted by time when read. A clip promises: track paths are unique,
// every key list it has is sorted and non-empty, and length >= 0.
//
// Sampling time: a looping clip wraps the time into [0, length); a clip that does not loop
// holds its first pose before 0 and its last pose after its length.
#include "platform/anim/Keyframes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct JointTrack {
  std::string path;
  std::vector<Keyframe<glm::vec3>> position;
  std::vector<Keyframe<glm::quat>> rotation;
  std::vector<Keyframe<glm::vec3>> scale;
};

// One joint's sampled channels; a channel the track has no keys for stays empty.
struct JointSample {
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> scale;
};

class AnimationClip {
 public:
  static constexpr float kDefaultFrameRate = 30.0f;

  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop, float frameRate = kDefaultFrameRate);

  // Reads a clip from the text of a `.anim.json` file; on any fault one Error naming the asset
  // and nullptr.
  static std::shared_ptr<AnimationClip> Parse(std::string_view assetName, std::string_view text);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }
  float FrameRate() const { return frameRate_; }
  const std::vector<JointTrack>& Tracks() const { return tracks_; }

  // Adds a track (keys are sorted here); a second track for the same path replaces the first.
  void AddTrack(JointTrack track);

  // The clip's own time for a playing time (wrapped or clamped, see above).
  float LocalTime(float time) const { return LocalTime(time, loop_); }
  float LocalTime(float time, bool loop) const;
  // One track at a local time (already wrapped or clamped).
  static JointSample SampleTrack(const JointTrack& track, float localTime);
  // The sample of the joint at `path`, or nothing when the clip has no track for it.
  std::optional<JointSample> Sample(std::string_view path, float time) const;

 private:
  std::string name_;
  float length_ = 0.0f;
  bool loop_ = false;
  float frameRate_ = kDefaultFrameRate;
  std::vector<JointTrack> tracks_;
};

}  // namespace platform
