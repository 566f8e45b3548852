#pragma once
// The component on a contest body (PkModel_<Role>): the hero body's set-up (three animation
// layers, the bite clips, the arm masks, the body renderer, the hand, mouth and top points)
// plus two border points at the body's sides. It grows the body with the contest kcal, plays
// the right-hand bites and keeps the food in the right hand.
//
// Set in the model asset:
//   {"type": "PkHeroModel", "animator": ".", "clips": ".", "body": "Body",
//    "leftArmMask": [...], "rightArmMask": [...], "leftHandPoint": "...", "rightHandPoint":
//    "...", "mouthPoint": "...", "topPoint": "...", "leftBorderPoint": "...",
//    "rightBorderPoint": "..."}
//
// Promises:
// - Init plays the idle, sets the arm masks, shows the data's food in the right hand (on the
//   3D-in-UI layer for a preview) and starts a one-frame shape transition;
// - PlayEat steps one bite of second / 0.016 frames on the right arm, firing
//   EatAnimationPercentPk each frame (and 0 at the end) only for the player's side, and then
//   always calls the end callback, even when the model went away meanwhile;
// - RefreshScale moves to GetScale(contest kcal) in ChangeFrame steps and after every step puts
//   the body sideways at x = (s - 1) x 0.6 + 0.25 (s its x scale), or further out when the
//   body's border point lies beyond that (our bodies are wider than the rule allows for): the
//   player's side to -x, the opponent's to +x, so the two bodies move apart as they grow and
//   never overlap.
#include "contest/PkHeroData.h"
#include "gameplay/Food.h"
#include "platform/anim/Animator.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/render/Gradient.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/entity/ClipCollection.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ComponentFactory;
}

namespace gobble {

class PkHeroModel : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "PkHeroModel";
  static constexpr int32_t kRightLayer = 2;
  std::string_view TypeName() const override { return kTypeName; }

  PkHeroModel() = default;
  // Copies the asset's set-up only; a copy starts without data, food or transitions.
  PkHeroModel(const PkHeroModel& other);

  void Init(const std::shared_ptr<PkHeroData>& value);
  // One right-hand bite of `second` seconds; `ua` is called when it is over.
  platform::Task<> PlayEat(float second, std::function<void()> ua, bool isPlayer);
  void RefreshBlendShape(int changeFrame);
  void RefreshScale();

  // The sideways offset of a body whose x scale is `s`.
  static float SideOffset(float s) { return (s - 1.0f) * 0.6f + 0.25f; }
  // Where the body goes: the rule's offset, or the border point's reach when that is more.
  float SideX() const;

  glm::vec3 GetMouthPoint() const;
  platform::Gradient GetGradient() const;
  platform::GameObject* GetLeftBorderPoint() const { return leftBorderPoint.Get(); }
  platform::GameObject* GetRightBorderPoint() const { return rightBorderPoint.Get(); }
  platform::MeshRenderer* Body() const { return skinnedMeshRenderer.Get(); }
  int FoodEntityId() const { return foodEntityId; }
  Food* RightFood() const { return food.Get(); }
  void HideFood();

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
  platform::ObjectHandle leftBorderPoint;
  platform::ObjectHandle rightBorderPoint;

 private:
  std::string ClipState(int id) const;
  void ShowFood();
  void PlaceSideways();
  void SetBiteTexture(const glm::vec2& offset);
  static platform::Task<> BiteSteps(platform::ComponentHandle<PkHeroModel> self, float second,
                                    std::function<void()> ua, bool isPlayer);
  static platform::Task<> ScaleSteps(platform::CancellationToken token,
                                     platform::ComponentHandle<PkHeroModel> self, glm::vec3 start,
                                     glm::vec3 target, int frames);
  static platform::Task<> WaitForFood(platform::ComponentHandle<PkHeroModel> self, int entityId);

  std::weak_ptr<PkHeroData> data;
  int foodEntityId = 0;
  platform::ComponentHandle<Food> food;
  platform::CancellationSource ctsBlendShape;
  platform::CancellationSource ctsScale;
};

// Registers "PkHeroModel" for entity templates (idempotent).
void RegisterPkHeroComponents(platform::ComponentFactory& factory);

}  // namespace gobble
