/*
 * Turns the kcal balance into the body's shape and size, and steps every bite by hand, one frame
 * at a time. Init stores the hero data, prepares the animator layers and starts the shape and
 * scale transitions; after that the Show methods fill the hands, and PlayHandEat drives the arm
 * clip, the held food and the body texture before handing the hand back to the eat logic. The hand
 * id doubles as clip id and animator layer (1 left, 2 right), so these three numberings must stay
 * in step. Shape, scale and pulse each have their own cancellation source, so restarting one
 * leaves the others running.
 */
#include "gameplay/HeroModel.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/FoodInfo.h"
#include "gameplay/KcalComponent.h"
#include "platform/anim/AvatarMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"
#include "presentation/entity/EntityExtension.h"

#include <algorithm>
#include <cmath>

namespace gobble {
namespace {

// Without a kcal component the balance counts as 0, so the body takes the size and shape of a hero
// who has eaten nothing.
int64_t AllKcal() {
  const KcalComponent* kcal = GameEntry::Kcal();
  return kcal != nullptr ? kcal->GetAllKcal() : 0;
}

// Each step is computed from the start value rather than added to the last one, and the final step
// writes the target itself, so no rounding error is left behind. `frames` is a divisor and must be
// at least 1; RefreshBlendShape sees to that. The renderer is looked up again after every wait
// because it may be gone by the next frame.
platform::Task<> BlendShapeSteps(platform::CancellationToken /*token*/,
                                 platform::ComponentHandle<platform::MeshRenderer> body,
                                 int32_t skinId, float start, float target, int frames) {
  const float step = (target - start) / static_cast<float>(frames);
  for (int i = 1; i <= frames; ++i) {
    platform::MeshRenderer* renderer = body.Get();
    if (renderer == nullptr) co_return;
    const float v = i == frames ? target : start + step * static_cast<float>(i);
    const glm::vec2 weights = HeroModel::BlendShapeWeights(skinId, v);
    renderer->SetBlendShapeWeight(0, weights.x);
    renderer->SetBlendShapeWeight(1, weights.y);
    co_await platform::NextFrame();
  }
}

// Works like BlendShapeSteps, on the local scale of the model's object. It also needs `frames` of
// at least 1, which RefreshScale ensures.
platform::Task<> ScaleSteps(platform::CancellationToken /*token*/, platform::ObjectHandle model,
                            glm::vec3 start, glm::vec3 target, int frames) {
  const glm::vec3 step = (target - start) / static_cast<float>(frames);
  for (int i = 1; i <= frames; ++i) {
    platform::GameObject* object = model.Get();
    if (object == nullptr) co_return;
    object->GetTransform().SetLocalScale(i == frames ? target
                                                     : start + step * static_cast<float>(i));
    co_await platform::NextFrame();
  }
}

// Id 0 means that no food was shown. The Hide methods do not clear the stored id, so the HasEntity
// test is what lets a hand be hidden twice, or hidden after its entity has already gone.
void HideFoodEntity(int entityId) {
  platform::EntityManager* manager = GameEntry::Entity();
  if (entityId == 0 || manager == nullptr || !manager->HasEntity(entityId)) return;
  manager->HideEntity(entityId);
}

}  // namespace

// The members missing from this list start from their default initialisers. A new field that is
// set in the asset has to be added here too, or copies of the model will silently lack it.
HeroModel::HeroModel(const HeroModel& other)
    : Component(other),
      animator(other.animator),
      clips(other.clips),
      leftArmMask(other.leftArmMask),
      rightArmMask(other.rightArmMask),
      skinnedMeshRenderer(other.skinnedMeshRenderer),
      leftHandPoint(other.leftHandPoint),
      rightHandPoint(other.rightHandPoint),
      mouthPoint(other.mouthPoint),
      topPoint(other.topPoint) {}

// Splits a bite into whole frames: the food waits for a quarter of them and shrinks until the
// middle, where the texture also switches back. A bite of 0.13 s gives 8 frames (8.125 cut down),
// with the shrink starting at step 2, lasting 2 frames, and the texture back at step 4. A length
// of zero or less gives no frames.
HeroModel::BiteFrames HeroModel::BiteFramesOf(float second) {
  const int frames = second > 0.0f ? static_cast<int>(second / kFrameSecond) : 0;
  return {frames, frames / 4, frames / 2 - frames / 4, frames / 2};
}

// The inverse of BlendShapeWeights: it reads the transition value back from the weights now on the
// body, so that a transition restarted half-way goes on from the visible shape. For a skin other
// than 1 and 2, weights (40, 0) give 60 and weights (0, 30) give 130.
float HeroModel::BlendShapeStart(int32_t skinId, float weight0, float weight1) {
  if (skinId == 1) return weight1;
  if (skinId == 2) return weight0;
  return 100.0f - weight0 + weight1;
}

// Maps the growth weight to the range each skin uses: 35 to 100 for skin 1, 0 to 100 for skin 2
// and 0 to 200 for the others. A weight of 60 becomes 74, 60 and 120.
float HeroModel::BlendShapeTarget(int32_t skinId, float g) {
  if (skinId == 1) return g * 0.65f + 35.0f;
  if (skinId == 2) return g;
  return 2.0f * g;
}

// Skins 1 and 2 use a single shape each and hold the other at 0. Any change here must be mirrored
// in BlendShapeStart, or a restarted transition will jump.
glm::vec2 HeroModel::BlendShapeWeights(int32_t skinId, float v) {
  if (skinId == 1) return {0.0f, v};
  if (skinId == 2) return {v, 0.0f};
  // One scale from 0 to 200: the thin shape 0 is undone first, then the fat shape 1 follows.
  if (v <= 100.0f) return {100.0f - v, 0.0f};
  return {0.0f, v - 100.0f};
}

// An empty result stands for a missing clip list or a missing clip. Callers test for it and leave
// the animator alone in that case.
std::string HeroModel::ClipState(int id) const {
  const ClipCollection* list = clips.Get();
  if (list == nullptr) return {};
  const platform::ClipTransition* clip = list->GetWithId(id);
  return clip != nullptr ? clip->state : std::string();
}

void HeroModel::Init(const std::shared_ptr<HeroData>& value) {
  // Must be set before RefreshBlendShape below, which gives up when it cannot lock the hero.
  data = value;
  leftFoodEntityId = 0;
  rightFoodEntityId = 0;
  food = {};
  if (platform::Animator* player = animator.Get()) {
    player->SetLayerMask(1, platform::AvatarMask(leftArmMask));
    player->SetLayerMask(2, platform::AvatarMask(rightArmMask));
    if (const std::string idle = ClipState(0); !idle.empty()) player->Play(idle, 0);
    // Layer n plays clip n. A missing bite clip skips only its own arm.
    for (int layer = 1; layer <= 2; ++layer) {
      const std::string bite = ClipState(layer);
      if (bite.empty()) continue;
      player->Play(bite, layer, 0.0f);
      player->SetSpeed(bite, layer, kArmIdleSpeed);
    }
  } else {
    platform::Log::Warning("HeroModel on '{}' has no animator; the body does not move.",
                           Owner() != nullptr ? Owner()->Name() : std::string());
  }
  RefreshBlendShape();
  RefreshScale();
}

void HeroModel::RefreshBlendShape() {
  // Restarting comes before the checks, so a running transition is stopped even when there is no
  // renderer or hero to start a new one for.
  const platform::CancellationToken token = ctsBlendShape.Restart();
  platform::MeshRenderer* body = skinnedMeshRenderer.Get();
  const std::shared_ptr<HeroData> hero = data.lock();
  if (body == nullptr || hero == nullptr) return;
  const int32_t skin = hero->skinId;
  const float start =
      BlendShapeStart(skin, body->GetBlendShapeWeight(0), body->GetBlendShapeWeight(1));
  const float target = BlendShapeTarget(skin, KcalComponent::GetBlendShape(AllKcal()));
  const int frames = std::max(1, Constant::Time::ChangeFrame);
  BlendShapeSteps(token, platform::ComponentHandle<platform::MeshRenderer>(body), skin, start,
                  target, frames)
      .Forget();
}

// The sine makes one and a half turns while the exponential fades it. At frame 3 the height is
// about 0.95 and the width 1.026; at frame 8 they are about 1.02 and 0.99. The range check returns
// exactly 1 from frame 16 on.
glm::vec3 HeroModel::SquashScale(int frame) {
  if (frame < 0 || frame >= kSquashFrames) return glm::vec3(1.0f);
  // A damped spring: down first (squash), then up (stretch), a smaller squash, then still.
  constexpr float kAmplitude = 0.09f;
  const float t = static_cast<float>(frame) / static_cast<float>(kSquashFrames);
  const float y = 1.0f - kAmplitude * std::exp(-3.0f * t) * std::sin(t * 2.0f * 3.14159265f * 1.5f);
  // Two sides of 1 / sqrt(y) times the height y give 1, which keeps the volume. With an amplitude
  // of 0.09, y stays above 0.9, so the root and the division are well defined.
  const float side = 1.0f / std::sqrt(y);
  return {side, y, side};
}

namespace {

platform::Task<> SquashSteps(platform::CancellationToken /*token*/, platform::ObjectHandle body) {
  // The loop includes kSquashFrames itself, because that last step writes the exact rest scale.
  // Stopping one earlier would leave the body slightly deformed.
  for (int i = 1; i <= HeroModel::kSquashFrames; ++i) {
    platform::GameObject* object = body.Get();
    if (object == nullptr) co_return;
    object->GetTransform().SetLocalScale(HeroModel::SquashScale(i));
    co_await platform::NextFrame();
  }
}

}  // namespace

void HeroModel::PlayBitePulse() {
  const platform::CancellationToken token = ctsSquash.Restart();
  platform::MeshRenderer* body = Body();
  platform::GameObject* object = body != nullptr ? body->Owner() : nullptr;
  // Never the model's root: its scale is the hero's size.
  if (object == nullptr || object == Owner()) return;
  // A pulse cut off by the restart leaves the body squashed or stretched, so it is put back to
  // rest here; SquashSteps then starts at frame 1.
  object->GetTransform().SetLocalScale(SquashScale(0));
  SquashSteps(token, object->Handle()).Forget();
}

void HeroModel::RefreshScale() {
  const platform::CancellationToken token = ctsScale.Restart();
  if (Owner() == nullptr) return;
  // Starts from the scale the model has right now, so a refresh during a running transition
  // continues without a jump.
  const glm::vec3 start = Owner()->GetTransform().LocalScale();
  const int frames = std::max(1, Constant::Time::ChangeFrame);
  ScaleSteps(token, OwnerHandle(), start, KcalComponent::GetScale(AllKcal()), frames).Forget();
}

// Every id other than LeftHand is treated as the right hand. The result is null when the hand has
// no food, when there is no entity manager or when the entity is not a Food, so callers must check
// it.
Food* HeroModel::HandFood(int32_t handId) const {
  const int id = handId == HeroEatLogic::LeftHand ? leftFoodEntityId : rightFoodEntityId;
  platform::EntityManager* manager = GameEntry::Entity();
  if (id == 0 || manager == nullptr) return nullptr;
  return dynamic_cast<Food*>(manager->GetEntity(id));
}

void HeroModel::SetBiteTexture(const glm::vec2& offset) {
  platform::MeshRenderer* body = skinnedMeshRenderer.Get();
  if (body == nullptr) return;
  if (platform::Material* material = body->MaterialInstance(2))
    material->SetMainTextureOffset(offset);
}

// Not a coroutine itself: it makes the handle and copies the weak hero pointer while the model
// certainly exists, and BiteSteps, being static, never keeps `this` across a wait.
platform::Task<> HeroModel::PlayHandEat(float second, bool isAuto, int32_t handId) {
  return BiteSteps(platform::ComponentHandle<HeroModel>(this), data, second, isAuto, handId);
}

platform::Task<> HeroModel::BiteSteps(platform::ComponentHandle<HeroModel> self,
                                      std::weak_ptr<HeroData> data, float second, bool isAuto,
                                      int32_t handId) {
  const BiteFrames plan = BiteFramesOf(second);
  std::string state;
  if (HeroModel* model = self.Get()) {
    state = model->ClipState(handId);
    platform::Animator* player = model->animator.Get();
    if (player != nullptr && !state.empty()) {
      player->Play(state, handId, 0.0f);
      // Speed 0 stops the clip from running by itself; the loop below sets its position from the
      // bite's own progress.
      player->SetSpeed(state, handId, 0.0f);
    }
  }
  co_await platform::NextFrame();
  if (HeroModel* model = self.Get()) model->SetBiteTexture({0.5f, 0.0f});
  platform::EventPool* events = GameEntry::Event();
  for (int i = 0; i < plan.frames; ++i) {
    HeroModel* model = self.Get();
    if (model != nullptr) {
      if (i == plan.shrinkAt) {
        // The food is looked up at this step, not at the start of the bite, so the one in the hand
        // now is the one that shrinks.
        if (Food* held = model->HandFood(handId))
          held->ChangeToZeroAsync(plan.shrinkFrames).Forget();
      }
      if (i == plan.frames / 2) model->SetBiteTexture({0.01f, 0.0f});
      // Progress after this step. For 0.13 s it runs from about 0.12 to 0.98, since the part of a
      // frame cut off in the plan is not played. With no frames the loop is skipped, so `second`
      // is never 0 here.
      const float t = static_cast<float>(i + 1) * kFrameSecond / second;
      if (platform::Animator* player = model->animator.Get(); player != nullptr && !state.empty())
        player->SetNormalizedTime(state, handId, t);
      if (events != nullptr) FireCustom(*events, model, CustomEventId::EatAnimationPercent, t);
    }
    co_await platform::NextFrame();
  }
  HeroModel* model = self.Get();
  if (events != nullptr) FireCustom(*events, model, CustomEventId::EatAnimationPercent, 0.0f);
  // The hand is freed whatever became of the model, or the hero would never bite with it again.
  if (const std::shared_ptr<HeroData> hero = data.lock(); hero != nullptr && hero->eatLogic)
    hero->eatLogic->PlayEatEnd(handId, isAuto);
  if (model != nullptr) {
    // Looked up once more, as the hand may have been given another food during the bite.
    if (Food* held = model->HandFood(handId)) held->ChangeToOne();
  }
}

// Unlike the right hand, nothing waits for the load here: `food`, which RightFood and GetGradient
// read, follows the right hand only.
void HeroModel::ShowLeftHandFood(int32_t id) {
  HideLeftHandFood();
  const std::shared_ptr<HeroData> hero = data.lock();
  platform::EntityManager* manager = GameEntry::Entity();
  const FoodComponent* foods = GameEntry::Food();
  if (hero == nullptr || manager == nullptr || foods == nullptr) return;
  leftFoodEntityId = EntityExtension::GenerateSerialId();
  const int typeId = foods->GetEntityId(id);
  platform::EntityLogicRegistry::Instance().Register<Food>(Food::kLogicName);
  EntityExtension::ShowFood(*manager, std::make_shared<FoodData>(leftFoodEntityId, typeId, id,
                                                                 hero->Id(), leftHandPoint, false));
}

platform::Task<> HeroModel::ShowRightHandFood(int32_t id) {
  HideRightHandFood();
  const std::shared_ptr<HeroData> hero = data.lock();
  platform::EntityManager* manager = GameEntry::Entity();
  const FoodComponent* foods = GameEntry::Food();
  if (hero == nullptr || manager == nullptr || foods == nullptr) co_return;
  // Kept in a local as well as in the member, so that the code after the wait can tell whether its
  // request is still the current one.
  const int entityId = EntityExtension::GenerateSerialId();
  rightFoodEntityId = entityId;
  const int typeId = foods->GetEntityId(id);
  platform::EntityLogicRegistry::Instance().Register<Food>(Food::kLogicName);
  EntityExtension::ShowFood(*manager, std::make_shared<FoodData>(entityId, typeId, id, hero->Id(),
                                                                 rightHandPoint, false));
  // From here on this model is reached through its handle only.
  const platform::ComponentHandle<HeroModel> self(this);
  const bool loaded = co_await EntityExtension::IsLoadEntitySuccess(*manager, entityId);
  HeroModel* model = self.Get();
  // A later call has stored another id by now, and its food must not be replaced by this older
  // result. A failed load of the current food clears the handle instead.
  if (model == nullptr || model->rightFoodEntityId != entityId) co_return;
  model->food =
      loaded ? manager->GetEntityHandle<Food>(entityId) : platform::ComponentHandle<Food>();
}

void HeroModel::HideLeftHandFood() {
  HideFoodEntity(leftFoodEntityId);
}

void HeroModel::HideRightHandFood() {
  HideFoodEntity(rightFoodEntityId);
}

glm::vec3 HeroModel::GetMouthPoint() const {
  if (const platform::GameObject* point = mouthPoint.Get()) return point->GetTransform().Position();
  return Owner() != nullptr ? Owner()->GetTransform().Position() : glm::vec3(0.0f);
}

// Until the right hand's food has loaded, or once it is gone, the gradient of a default FoodInfo
// stands in.
platform::Gradient HeroModel::GetGradient() const {
  if (const Food* held = food.Get()) return held->GetGradient();
  return FoodInfo().GetGradient();
}

void HeroModel::FireTopPoint() {
  const platform::GameObject* point = topPoint.Get();
  platform::EventPool* events = GameEntry::Event();
  if (point == nullptr || events == nullptr) return;
  FireCustom(*events, this, CustomEventId::HeroTopPoint,
             Vector3Variable(point->GetTransform().Position()));
}

void RegisterHeroComponents(platform::ComponentFactory& factory) {
  RegisterFoodInfo(factory);
  // Makes a second call harmless for HeroModel. RegisterFoodInfo runs before this test, so it is
  // called every time.
  if (factory.Find(HeroModel::kTypeName) != nullptr) return;
  factory.Register<HeroModel>([](HeroModel& model, platform::ComponentFields& in) {
    in.Ref("animator", &HeroModel::animator);
    in.Ref("clips", &HeroModel::clips);
    in.Ref("body", &HeroModel::skinnedMeshRenderer);
    model.leftArmMask = in.Strings("leftArmMask");
    model.rightArmMask = in.Strings("rightArmMask");
    in.Ref("leftHandPoint", &HeroModel::leftHandPoint);
    in.Ref("rightHandPoint", &HeroModel::rightHandPoint);
    in.Ref("mouthPoint", &HeroModel::mouthPoint);
    in.Ref("topPoint", &HeroModel::topPoint);
  });
}

}  // namespace gobble
