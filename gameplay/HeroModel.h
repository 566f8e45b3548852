#pragma once
// The component on the hero's body model (the ObjectModel of the current role): it grows the
// body with the kcal balance, plays the bites on the arm layers, shrinks the food during a
// bite, reports the bite's progress and the top of the head, and keeps the foods in the hands.
//
// Set in the model asset (object-tree JSON):
//   {"type": "HeroModel", "animator": ".", "clips": ".", "body": "Body",
//    "leftArmMask": ["Body/LeftArm"], "rightArmMask": ["Body/RightArm"],
//    "leftHandPoint": "Body/LeftArm/leftHandPoint", "rightHandPoint": "...",
//    "mouthPoint": "...", "topPoint": "..."}
// The animator plays three layers (0 whole body, 1 left arm, 2 right arm); the clip list holds
// 0 idle, 1 left bite, 2 right bite; the body renderer carries blend shapes 0 and 1 and at
// least three materials, the third with a two-cell texture switched during a bite.
//
// Promises:
// - Init sets the arm masks, plays the idle and parks both arm layers on their bite clips at a
//   hundred times their speed, starts the shape and scale transitions and forgets the foods;
// - RefreshBlendShape / RefreshScale cancel the running transition of their kind and move,
//   in Constant::Time::ChangeFrame steps of one frame, to the values of the kcal balance;
// - PlayHandEat steps a bite of frames + 1 frames (frames = second / 0.016), firing
//   EatAnimationPercent each frame and 0 at the end, and then always ends the hand's bite in
//   the eat logic, even when the model went away meanwhile (a hand is never left busy);
// - FireTopPoint (called every frame by the hero) fires HeroTopPoint with topPoint's position.
// Tasks hold the model by handle only: a model hidden meanwhile is simply no longer touched.
#include "gameplay/Food.h"
#include "gameplay/HeroData.h"
#include "platform/anim/Animator.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/render/Gradient.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/entity/ClipCollection.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ComponentFactory;
}

namespace gobble {

class HeroModel : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "HeroModel";
  static constexpr float kFrameSecond = 0.016f;
  static constexpr float kArmIdleSpeed = 100.0f;
  std::string_view TypeName() const override { return kTypeName; }

  HeroModel() = default;
  // Copies the asset's set-up only; a copy starts without data, foods or transitions.
  HeroModel(const HeroModel& other);

  void Init(const std::shared_ptr<HeroData>& value);
  void RefreshBlendShape();
  void RefreshScale();
  platform::Task<> PlayHandEat(float second, bool isAuto, int32_t handId);
  // A bite's squash and stretch: the body (with the arms, the head and the food in hand)
  // flattens and widens, springs up taller and settles back to its shape over kSquashFrames,
  // keeping its volume. A new bite starts the pulse again from the rest shape.
  void PlayBitePulse();
  static constexpr int kSquashFrames = 16;
  // The body's local scale `frame` frames into the pulse (1, 1, 1 from kSquashFrames on).
  static glm::vec3 SquashScale(int frame);

  void ShowLeftHandFood(int32_t id);
  platform::Task<> ShowRightHandFood(int32_t id);
  void HideLeftHandFood();
  void HideRightHandFood();

  glm::vec3 GetMouthPoint() const;
  platform::Gradient GetGradient() const;
  const platform::ObjectHandle& LeftHandPoint() const { return leftHandPoint; }
  const platform::ObjectHandle& RightHandPoint() const { return rightHandPoint; }
  void SetSkin(int32_t /*value*/) {}
  void FireTopPoint();

  int LeftFoodEntityId() const { return leftFoodEntityId; }
  int RightFoodEntityId() const { return rightFoodEntityId; }
  Food* RightFood() const { return food.Get(); }
  platform::MeshRenderer* Body() const { return skinnedMeshRenderer.Get(); }

  // The frame plan of one bite of `second` seconds.
  struct BiteFrames {
    int frames;         // frames stepped after the first wait
    int shrinkAt;       // step at which the food starts shrinking
    int shrinkFrames;   // over how many frames
    int textureBackAt;  // step at which the texture goes back to its first cell
  };
  static BiteFrames BiteFramesOf(float second);
  // The body shape by skin (role id), on the scale the transition runs on: the value read
  // from the current weights, the target for a growth weight g (0..100), and the weights
  // (shape 0, shape 1) of a transition value v.
  static float BlendShapeStart(int32_t skinId, float weight0, float weight1);
  static float BlendShapeTarget(int32_t skinId, float g);
  static glm::vec2 BlendShapeWeights(int32_t skinId, float v);

  // Set in the asset.
  platform::ComponentHandle<platform::Animator> animator;
  platform::ComponentHandle<ClipCollection> clips;
  std::vector<std::string> leftArmMask;
  std::vector<std::string> rightArmMask;
  platform::ComponentHandle<platform::MeshRenderer> skinnedMeshRenderer;
  platform::ObjectHandle leftHandPoint;
  platform::ObjectHandle rightHandPoint;
  platform::ObjectHandle mouthPoint;
  platform::ObjectHandle topPoint;

 private:
  std::string ClipState(int id) const;
  Food* HandFood(int32_t handId) const;
  void SetBiteTexture(const glm::vec2& offset);

  static platform::Task<> BiteSteps(platform::ComponentHandle<HeroModel> self,
                                    std::weak_ptr<HeroData> data, float second, bool isAuto,
                                    int32_t handId);

  std::weak_ptr<HeroData> data;
  int leftFoodEntityId = 0;
  int rightFoodEntityId = 0;
  platform::ComponentHandle<Food> food;
  platform::CancellationSource ctsBlendShape;
  platform::CancellationSource ctsScale;
  platform::CancellationSource ctsSquash;
};

// Registers "HeroModel" and "FoodInfo" for entity templates (idempotent).
void RegisterHeroComponents(platform::ComponentFactory& factory);

}  // namespace gobble
