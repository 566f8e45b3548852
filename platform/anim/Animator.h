#pragma once
// The clip player of an animated model: a scene component that plays the states of its
// controller on the joints below its object, in layers.
//
// Joints are the descendants named by the clips' track paths ("Body/LeftArm" is the object
// at that path below the Animator's object; "" is the object itself). On its first pose the
// Animator records the rest pose of every joint channel its clips animate (position, rotation,
// scale); from then on each pose starts from that rest pose, and channels no clip animates
// are never touched. A joint that is missing is skipped after one Warning naming it.
//
// Layers: the controller's layers, in order (layer 0 first), each with a mask and a weight
// (see AnimationLayer). Playing on a layer the controller does not list adds layers up to it
// (full mask, weight 1), up to kMaxLayers.
//
// Time: Update(delta) advances every playing state (time × its speed, fades) and poses the
// joints; the AnimationSystem calls it once a frame with game time (or real time when
// UnscaledTime is set). A state's time set by hand shows at the next Update or Evaluate.
//
// Idle: without a controller (none named, or it failed to load, which was logged with the
// asset's name) the Animator does nothing; Play and the other calls return null or false.
// Asking for a state the controller lacks logs one Warning per name and returns null.
//
// Object-tree JSON: {"type": "Animator", "controller": "Animations/Hero.controller.json",
// "unscaledTime": false}; the controller is read through the AnimationAssets given to
// RegisterAnimComponents when the tree loads.
#include "platform/anim/AnimationLayer.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipTransition.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";
  static constexpr int kMaxLayers = 8;

  Animator() = default;
  // Copies the set-up (controller, time mode), never the play state.
  Animator(const Animator& other);
  std::string_view TypeName() const override { return kTypeName; }

  // Replaces the controller: every layer and state starts afresh and joints bind again.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }
  // The asset name read from the object tree (for log lines); may be empty.
  const std::string& ControllerAsset() const { return controllerAsset_; }
  void SetControllerAsset(std::string name) { controllerAsset_ = std::move(name); }

  bool UnscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Layers (see above). Null / false when idle or the index is out of range.
  int LayerCount();
  AnimationLayer* Layer(int layer);
  bool SetLayerMask(int layer, AvatarMask mask);
  bool SetLayerWeight(int layer, float weight);

  // Plays the state at weight 1 at once on the layer; `normalizedTime` as in
  // AnimationLayer::Play.
  AnimationState* Play(std::string_view state, int layer = 0,
                       std::optional<float> normalizedTime = std::nullopt);
  AnimationState* CrossFade(std::string_view state, float seconds, int layer = 0,
                            FadeMode mode = FadeMode::FixedSpeed);
  // Cross-fades by the transition's fade (0: plays at once), then applies its speed and start.
  AnimationState* Play(const ClipTransition& transition, int layer = 0);
  // The state's copy on the layer, playing or not.
  AnimationState* GetState(std::string_view state, int layer = 0);
  // The state last played on the layer (see AnimationLayer::Current).
  AnimationState* CurrentState(int layer = 0);
  bool SetSpeed(std::string_view state, int layer, float speed);
  bool SetNormalizedTime(std::string_view state, int layer, float normalizedTime);
  void Stop(int layer);
  void StopAll();

  // Advances by `deltaSeconds` and poses the joints.
  void Update(float deltaSeconds);
  // Poses the joints from the states as they are, without advancing.
  void Evaluate();

 protected:
  void OnEnable() override;

 private:
  struct Joint {
    std::string path;
    ObjectHandle object;
    bool sought = false;  // looked for at least once
    bool found = false;
    bool restKnown = false;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale{1.0f};
  };
  struct Accumulator {
    glm::vec3 position{0.0f};
    float positionWeight = 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationWeight = 0.0f;
    glm::vec3 scale{0.0f};
    float scaleWeight = 0.0f;
  };
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  // Builds layers and joint tables for the current controller, once.
  bool EnsureSetup();
  // Finds the joint objects (again after the owner was re-enabled or reissued).
  void Bind();
  int FindStateIndex(std::string_view state);
  AnimationLayer* LayerOrWarn(int layer);
  std::string Describe() const;

  // Set-up, copied with the component.
  std::string controllerAsset_;
  std::shared_ptr<const AnimatorController> controller_;
  bool unscaledTime_ = false;

  // Play state.
  const AnimatorController* setupFor_ = nullptr;
  std::vector<AnimationLayer> layers_;
  std::vector<Joint> joints_;
  std::vector<std::vector<int>> trackJoints_;  // per controller state: joint of each track
  bool bound_ = false;
  std::vector<std::string> warnedStates_;
  std::vector<Accumulator> scratch_;
  std::vector<Pose> pose_;
};

}  // namespace platform
