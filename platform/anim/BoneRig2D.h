#pragma once
// A small 2D skeleton with its animations, for flat animated art (the splash, a pointing
// hand): bones in a parent tree with a setup pose, and named animations of keyed bone
// positions, rotations and scales.
//
// File format (`.rig2d.json`):
//
//   {
//     "frameRate": 30,                                   // for keys given by frame; default 30
//     "bones": [
//       {"name": "root"},
//       {"name": "arm", "parent": "root", "position": [0, 10], "rotation": 15, "scale": [1, 1]},
//       {"name": "finger", "parent": "arm", "position": [4, 0]}
//     ],
//     "animations": [
//       {"name": "tap", "duration": 1.0,                 // default: the time of the last key
//        "tracks": [
//          {"bone": "arm",
//           "rotation": [{"time": 0, "value": 15}, {"time": 0.5, "value": 40}],
//           "position": [{"frame": 0, "value": [0, 10]}],
//           "scale": [{"time": 0, "value": [1, 1]}]}
//        ]}
//     ]
//   }
//
// Bones come parents first (a parent must be listed before its children); names are unique.
// Positions are in the parent bone's space, rotations in degrees counter-clockwise about the
// screen normal (+Z), scales per axis. Keyed values are the bone's local values themselves (not
// offsets from the setup pose); a channel without keys keeps the setup value. Rotations are
// interpolated linearly in degrees, so 0 -> 720 spins twice. Animations keep the file's order
// (games pick them by index); names are unique.
#include "platform/anim/Keyframes.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Bone2D {
  std::string name;
  int parent = -1;   // index of an earlier bone, or -1 for a root bone
  std::string path;  // names from the root bone down: "root/arm"
  glm::vec2 position{0.0f};
  float rotation = 0.0f;  // degrees
  glm::vec2 scale{1.0f};
};

struct BoneTrack2D {
  int bone = 0;
  std::vector<Keyframe<glm::vec2>> position;
  std::vector<Keyframe<float>> rotation;
  std::vector<Keyframe<glm::vec2>> scale;
};

struct BoneAnimationClip2D {
  std::string name;
  float duration = 0.0f;
  std::vector<BoneTrack2D> tracks;
};

// One bone's local pose.
struct BonePose2D {
  glm::vec2 position{0.0f};
  float rotation = 0.0f;
  glm::vec2 scale{1.0f};
};

class BoneRig2D {
 public:
  static constexpr float kDefaultFrameRate = 30.0f;

  // Reads a `.rig2d.json` document; on any fault one Error naming the asset and nullptr.
  static std::shared_ptr<BoneRig2D> Parse(std::string_view assetName, std::string_view text);

  const std::string& Name() const { return name_; }
  const std::vector<Bone2D>& Bones() const { return bones_; }
  const std::vector<BoneAnimationClip2D>& Animations() const { return animations_; }
  int FindBone(std::string_view name) const;
  int FindAnimation(std::string_view name) const;

  // The local pose of every bone (in bone order) for animation `index` at `time` seconds of
  // it (already wrapped or clamped by the caller); an index out of range gives the setup pose.
  void Pose(int animation, float time, std::vector<BonePose2D>& out) const;

 private:
  std::string name_;
  std::vector<Bone2D> bones_;
  std::vector<BoneAnimationClip2D> animations_;
};

}  // namespace platform
