#pragma once
// What an Animator plays: its named states, each bound to a clip with a speed and a loop
// flag, and its layers with their masks and weights.
//
// File format (`.controller.json`):
//
//   {
//     "layers": [                                  // default: one layer covering everything
//       {"name": "Body"},                          // layer 0
//       {"name": "LeftArm", "mask": ["Body/LeftArm"], "weight": 1},   // layer 1
//       {"name": "RightArm", "mask": ["Body/RightArm"]}               // layer 2
//     ],
//     "states": [
//       {"name": "Idle", "clip": "Animations/Hero/Idle.anim.json", "speed": 1, "loop": true},
//       {"name": "LeftBite", "clip": "Animations/Hero/LeftBite.anim.json"}
//     ]
//   }
//
// A state's "speed" defaults to 1 and its "loop" to the clip's own flag; "clip" is an asset
// name that the AnimationAssets reader resolves. Any state can be played on any layer; each
// layer keeps its own copy of a state's time, speed and weight. State and layer names are
// unique. Parse reads the document only; AnimationAssets::Controller also loads the clips.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AvatarMask.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnimatorStateDef {
  std::string name;
  std::string clipAsset;                      // empty for a clip given in code
  std::shared_ptr<const AnimationClip> clip;  // null until resolved, or when it failed
  float speed = 1.0f;
  std::optional<bool> loop;  // unset: the clip's own flag

  bool Loops() const { return loop.value_or(clip != nullptr && clip->Loop()); }
};

struct AnimatorLayerDef {
  std::string name;
  AvatarMask mask;
  float weight = 1.0f;
};

class AnimatorController {
 public:
  AnimatorController() = default;

  // Reads the text of a `.controller.json` file (clips stay unresolved); on any fault one
  // Error naming the asset and nullptr.
  static std::shared_ptr<AnimatorController> Parse(std::string_view assetName,
                                                   std::string_view text);

  const std::string& Name() const { return name_; }
  const std::vector<AnimatorStateDef>& States() const { return states_; }
  // Never empty: a controller without layers has one default layer.
  const std::vector<AnimatorLayerDef>& Layers() const { return layers_; }
  // Index of the state, or -1.
  int FindState(std::string_view name) const;

  // Building in code (and for the asset cache, which fills in the clips).
  void SetName(std::string name) { name_ = std::move(name); }
  // Replaces a state of the same name.
  void AddState(AnimatorStateDef state);
  void SetClip(size_t stateIndex, std::shared_ptr<const AnimationClip> clip);
  void SetLayers(std::vector<AnimatorLayerDef> layers);
  // Every joint path that some resolved clip of the controller animates, without repeats.
  std::vector<std::string> JointPaths() const;

 private:
  std::string name_;
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorLayerDef> layers_{AnimatorLayerDef{"Base", {}, 1.0f}};
};

}  // namespace platform
