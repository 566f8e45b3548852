/*
 * Drives a contest body's animation, shape, size, position and held food from the eater's
 * PkHeroData. Init comes first: it keeps the data through a weak pointer, and the growth and food
 * steps return early once that data has gone. Work that spans frames runs in static coroutines
 * that hold a handle and look the object up again after each wait, because the body can disappear
 * between frames. Growth reads the kcal when a refresh starts, so the total has to be raised
 * before RefreshBlendShape or RefreshScale is called.
 */
#include "contest/PkHeroModel.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/FoodData.h"
#include "gameplay/FoodInfo.h"
#include "gameplay/HeroModel.h"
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

// Moves one shape value evenly to the target and lets HeroModel split it into two weights for the
// role. From 10 to 40 in 3 frames the step is 10, so it writes 20, 30 and 40. frames is a divisor
// and must be at least 1, which the caller ensures.
platform::Task<> BlendShapeSteps(platform::ComponentHandle<platform::MeshRenderer> body,
                                 int32_t skinId, float start, float target, int frames) {
  const float step = (target - start) / static_cast<float>(frames);
  for (int i = 1; i <= frames; ++i) {
    platform::MeshRenderer* renderer = body.Get();
    if (renderer == nullptr) co_return;
    // The last frame writes the target itself, so rounding in the sum of steps cannot leave the
    // shape slightly off.
    const float v = i == frames ? target : start + step * static_cast<float>(i);
    const glm::vec2 weights = HeroModel::BlendShapeWeights(skinId, v);
    renderer->SetBlendShapeWeight(0, weights.x);
    renderer->SetBlendShapeWeight(1, weights.y);
    co_await platform::NextFrame();
  }
}

}  // namespace

// Members left out of this list take their default initialisers, so a copy starts with food id 0.
// A new asset field has to be added here as well as in RegisterPkHeroComponents, or copies lose
// it.
PkHeroModel::PkHeroModel(const PkHeroModel& other)
    : Component(other),
      animator(other.animator),
      clips(other.clips),
      leftArmMask(other.leftArmMask),
      rightArmMask(other.rightArmMask),
      skinnedMeshRenderer(other.skinnedMeshRenderer),
      leftHandPoint(other.leftHandPoint),
      rightHandPoint(other.rightHandPoint),
      mouthPoint(other.mouthPoint),
      topPoint(other.topPoint),
      leftBorderPoint(other.leftBorderPoint),
      rightBorderPoint(other.rightBorderPoint) {}

// Gives an empty string both for a missing collection and for an unknown id; callers test for that
// and leave the layer alone. Clip ids match the layers: 0 is the idle, 1 the left arm, 2 the
// right.
std::string PkHeroModel::ClipState(int id) const {
  const ClipCollection* list = clips.Get();
  if (list == nullptr) return {};
  const platform::ClipTransition* clip = list->GetWithId(id);
  return clip != nullptr ? clip->state : std::string();
}

void PkHeroModel::Init(const std::shared_ptr<PkHeroData>& value) {
  data = value;
  foodEntityId = 0;
  food = {};
  if (platform::Animator* player = animator.Get()) {
    // Each mask limits its layer to one arm, so a bite on layer 2 leaves the idle on layer 0
    // visible on the rest of the body.
    player->SetLayerMask(1, platform::AvatarMask(leftArmMask));
    player->SetLayerMask(2, platform::AvatarMask(rightArmMask));
    if (const std::string idle = ClipState(0); !idle.empty()) player->Play(idle, 0);
    // Both arms rest where their bite clips end, as the hero's do.
    for (int layer = 1; layer <= kRightLayer; ++layer) {
      const std::string bite = ClipState(layer);
      if (bite.empty()) continue;
      player->Play(bite, layer, 0.0f);
      player->SetSpeed(bite, layer, HeroModel::kArmIdleSpeed);
    }
  } else {
    platform::Log::Warning("PkHeroModel on '{}' has no animator; the body does not move.",
                           Owner() != nullptr ? Owner()->Name() : std::string());
  }
  // Needs data to be set above, since the food id and the preview flag are read from it.
  ShowFood();
  RefreshBlendShape(1);
  // A contestant stands where its growth puts it from the start, so its first bite does not
  // make it jump aside; a preview stays where the form put it.
  if (value != nullptr && !value->isUI) PlaceSideways();
}

void PkHeroModel::ShowFood() {
  const std::shared_ptr<PkHeroData> hero = data.lock();
  platform::EntityManager* manager = GameEntry::Entity();
  const FoodComponent* foods = GameEntry::Food();
  if (hero == nullptr || manager == nullptr || foods == nullptr) return;
  const int entityId = EntityExtension::GenerateSerialId();
  // Stored before the load is awaited, because WaitForFood compares against it to tell whether its
  // food is still wanted.
  foodEntityId = entityId;
  platform::EntityLogicRegistry::Instance().Register<Food>(Food::kLogicName);
  EntityExtension::ShowFood(
      *manager, std::make_shared<FoodData>(entityId, foods->GetEntityId(hero->foodId), hero->foodId,
                                           hero->Id(), rightHandPoint, hero->isUI));
  WaitForFood(platform::ComponentHandle<PkHeroModel>(this), entityId).Forget();
}

platform::Task<> PkHeroModel::WaitForFood(platform::ComponentHandle<PkHeroModel> self,
                                          int entityId) {
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager == nullptr) co_return;
  const bool loaded = co_await EntityExtension::IsLoadEntitySuccess(*manager, entityId);
  PkHeroModel* model = self.Get();
  // Drops a result that came too late. If food 7 was requested and HideFood has since set the id
  // to 0, 7 no longer matches and the handle stays empty.
  if (model == nullptr || model->foodEntityId != entityId) co_return;
  // A failed load leaves the handle empty; bites then run without shrinking any food, and
  // GetGradient falls back to a default FoodInfo.
  model->food =
      loaded ? manager->GetEntityHandle<Food>(entityId) : platform::ComponentHandle<Food>();
}

void PkHeroModel::HideFood() {
  platform::EntityManager* manager = GameEntry::Entity();
  if (foodEntityId != 0 && manager != nullptr && manager->HasEntity(foodEntityId))
    manager->HideEntity(foodEntityId);
  // Clearing the id makes a second call do nothing and makes a pending WaitForFood discard its
  // result.
  foodEntityId = 0;
  food = {};
}

void PkHeroModel::RefreshBlendShape(int changeFrame) {
  ctsBlendShape.Restart();
  platform::MeshRenderer* body = skinnedMeshRenderer.Get();
  const std::shared_ptr<PkHeroData> hero = data.lock();
  if (body == nullptr || hero == nullptr) return;
  const int32_t skin = hero->gender;
  // Starts from the weights the renderer has now rather than from the last target, so a bite
  // during a transition continues from the visible shape.
  const float start =
      HeroModel::BlendShapeStart(skin, body->GetBlendShapeWeight(0), body->GetBlendShapeWeight(1));
  const float target = HeroModel::BlendShapeTarget(skin, KcalComponent::GetBlendShape(hero->kcal));
  BlendShapeSteps(platform::ComponentHandle<platform::MeshRenderer>(body), skin, start, target,
                  std::max(1, changeFrame))
      .Forget();
}

void PkHeroModel::RefreshScale() {
  // ScaleSteps stops once its token is cancelled, so two growths do not write the scale in turn;
  // the new one begins at the scale reached so far.
  const platform::CancellationToken token = ctsScale.Restart();
  const std::shared_ptr<PkHeroData> hero = data.lock();
  if (Owner() == nullptr || hero == nullptr) return;
  const glm::vec3 start = Owner()->GetTransform().LocalScale();
  ScaleSteps(token, platform::ComponentHandle<PkHeroModel>(this), start,
             KcalComponent::GetScale(hero->kcal), std::max(1, Constant::Time::ChangeFrame))
      .Forget();
}

platform::Task<> PkHeroModel::ScaleSteps(platform::CancellationToken token,
                                         platform::ComponentHandle<PkHeroModel> self,
                                         glm::vec3 start, glm::vec3 target, int frames) {
  const glm::vec3 step = (target - start) / static_cast<float>(frames);
  for (int i = 1; i <= frames; ++i) {
    PkHeroModel* model = self.Get();
    if (model == nullptr || model->Owner() == nullptr || token.IsCancellationRequested()) co_return;
    model->Owner()->GetTransform().SetLocalScale(
        i == frames ? target : start + step * static_cast<float>(i));
    // Has to follow SetLocalScale, as the sideways offset is computed from the scale just written.
    model->PlaceSideways();
    co_await platform::NextFrame();
  }
}

void PkHeroModel::PlaceSideways() {
  const std::shared_ptr<PkHeroData> hero = data.lock();
  if (Owner() == nullptr || hero == nullptr) return;
  const float x = SideX();
  const float side = hero->playerId == PkHeroData::kOpponent ? 1.0f : -1.0f;
  Owner()->GetTransform().SetPosition(glm::vec3(side * x, 0.0f, 0.0f));
}

// A border point at local x -0.5 with scale 1.5 reaches 0.75, which beats the rule's 0.55. The
// absolute value lets either point be the wider one, and a missing point adds nothing.
float PkHeroModel::SideX() const {
  const float s = Owner() != nullptr ? Owner()->GetTransform().LocalScale().x : 1.0f;
  float reach = 0.0f;
  for (const platform::ObjectHandle& handle : {leftBorderPoint, rightBorderPoint})
    if (const platform::GameObject* point = handle.Get())
      reach = std::max(reach, std::fabs(point->GetTransform().LocalPosition().x) * s);
  return std::max(SideOffset(s), reach);
}

void PkHeroModel::SetBiteTexture(const glm::vec2& offset) {
  platform::MeshRenderer* body = skinnedMeshRenderer.Get();
  if (body == nullptr) return;
  if (platform::Material* material = body->MaterialInstance(2))
    material->SetMainTextureOffset(offset);
}

platform::Task<> PkHeroModel::PlayEat(float second, std::function<void()> ua, bool isPlayer) {
  return BiteSteps(platform::ComponentHandle<PkHeroModel>(this), second, std::move(ua), isPlayer);
}

// Static, with a handle instead of this, so the bite can run to its end and call ua after the
// component has gone.
platform::Task<> PkHeroModel::BiteSteps(platform::ComponentHandle<PkHeroModel> self, float second,
                                        std::function<void()> ua, bool isPlayer) {
  const HeroModel::BiteFrames plan = HeroModel::BiteFramesOf(second);
  std::string state;
  if (PkHeroModel* model = self.Get()) {
    state = model->ClipState(kRightLayer);
    platform::Animator* player = model->animator.Get();
    if (player != nullptr && !state.empty()) {
      player->Play(state, kRightLayer, 0.0f);
      // Speed 0 stops the clip from advancing by itself; the loop below sets its time by hand to
      // match the bite's length.
      player->SetSpeed(state, kRightLayer, 0.0f);
    }
  }
  co_await platform::NextFrame();
  if (PkHeroModel* model = self.Get()) model->SetBiteTexture({0.5f, 0.0f});
  platform::EventPool* events = GameEntry::Event();
  // Keeps counting frames even without a model, so the end callback comes after the planned number
  // of frames.
  for (int i = 0; i < plan.frames; ++i) {
    if (PkHeroModel* model = self.Get()) {
      if (i == plan.shrinkAt) {
        if (Food* held = model->food.Get()) held->ChangeToZeroAsync(plan.shrinkFrames).Forget();
      }
      if (i == plan.textureBackAt) model->SetBiteTexture({0.01f, 0.0f});
      // Share of the bite done, counted from 1 so that the first frame already moves. With 0.016 s
      // frames and a 0.8 s bite, i = 24 gives 25 x 0.016 / 0.8 = 0.5. second must be above 0.
      const float t = static_cast<float>(i + 1) * HeroModel::kFrameSecond / second;
      if (platform::Animator* player = model->animator.Get(); player != nullptr && !state.empty())
        player->SetNormalizedTime(state, kRightLayer, t);
      if (isPlayer && events != nullptr)
        FireCustom(*events, model, CustomEventId::EatAnimationPercentPk, t);
    }
    co_await platform::NextFrame();
  }
  PkHeroModel* model = self.Get();
  // Sent even if the model has gone, with a null sender, so a listener showing the progress does
  // not stay part-filled.
  if (isPlayer && events != nullptr)
    FireCustom(*events, model, CustomEventId::EatAnimationPercentPk, 0.0f);
  if (model != nullptr) {
    // Undoes the shrink begun at shrinkAt, so the next bite starts with a full-size food.
    if (Food* held = model->food.Get()) held->ChangeToOne();
  }
  // The eater is told the bite is over whatever became of the model, or it would never bite
  // again.
  if (ua) ua();
}

// Falls back to the body's own position, then to the origin, so crumbs still have a place to
// burst.
glm::vec3 PkHeroModel::GetMouthPoint() const {
  if (const platform::GameObject* point = mouthPoint.Get()) return point->GetTransform().Position();
  return Owner() != nullptr ? Owner()->GetTransform().Position() : glm::vec3(0.0f);
}

platform::Gradient PkHeroModel::GetGradient() const {
  if (const Food* held = food.Get()) return held->GetGradient();
  return FoodInfo().GetGradient();
}

void RegisterPkHeroComponents(platform::ComponentFactory& factory) {
  if (factory.Find(PkHeroModel::kTypeName) != nullptr) return;
  factory.Register<PkHeroModel>([](PkHeroModel& model, platform::ComponentFields& in) {
    in.Ref("animator", &PkHeroModel::animator);
    in.Ref("clips", &PkHeroModel::clips);
    // The key in the asset is "body", unlike the member's name; these strings have to match the
    // keys in the model assets.
    in.Ref("body", &PkHeroModel::skinnedMeshRenderer);
    model.leftArmMask = in.Strings("leftArmMask");
    model.rightArmMask = in.Strings("rightArmMask");
    in.Ref("leftHandPoint", &PkHeroModel::leftHandPoint);
    in.Ref("rightHandPoint", &PkHeroModel::rightHandPoint);
    in.Ref("mouthPoint", &PkHeroModel::mouthPoint);
    in.Ref("topPoint", &PkHeroModel::topPoint);
    in.Ref("leftBorderPoint", &PkHeroModel::leftBorderPoint);
    in.Ref("rightBorderPoint", &PkHeroModel::rightBorderPoint);
  });
}

}  // namespace gobble
