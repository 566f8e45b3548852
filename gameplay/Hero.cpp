/*
 * Ties the eating scene together around one shared HeroData: the callbacks handed to the eat
 * logic, the body model once it has loaded, and the camera and sky transitions. A bite changes the
 * kcal balance, and the Kcal event leads back here to resize the body and to start transitions
 * that read the balance again. The transitions, the nudge and the model load are coroutines that
 * hold component handles instead of pointers and resolve them again after waiting, since their
 * target may be gone by then. RefreshCameraDistance restarts the shared cancellation source, so it
 * has to run before RefreshSkybox, which only joins it.
 */
#include "gameplay/Hero.h"

#include "contest/GameComponent.h"
#include "contest/LevelSceneComponent.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/FoodEffect.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/HeroModel.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraPointData.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/InputComponent.h"
#include "presentation/entity/EntityExtension.h"
#include "presentation/entity/ObjectModel.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace gobble {
namespace {

using LongArgs = CustomEventArgsOf<int64_t>;

int64_t AllKcal() {
  const KcalComponent* kcal = GameEntry::Kcal();
  return kcal != nullptr ? kcal->GetAllKcal() : 0;
}

// The step count divides the distance to cover in each transition below, so it is kept at 1 or
// more even if ChangeFrame is set to 0.
int ChangeFrames() {
  return std::max(1, Constant::Time::ChangeFrame);
}

platform::VirtualCamera* MainCamera() {
  const CameraRigComponent* rig = GameEntry::CameraRig();
  return rig != nullptr ? rig->GetCamera(CameraType::MainDefault) : nullptr;
}

// The camera point's data in the form its logic takes; until CameraPointData is an EntityData,
// a plain EntityData of the type goes out, and the show's failure is logged by the manager.
template <class D>
std::shared_ptr<EntityData> CameraPointDataFor(int entityId, platform::ObjectHandle follow) {
  if constexpr (std::is_base_of_v<EntityData, D>) {
    return std::make_shared<D>(entityId, D::kTypeId, follow);
  } else {
    (void)follow;
    return std::make_shared<EntityData>(entityId, D::kTypeId);
  }
}

// An angle in degrees as the nearest value in (-180, 180], so a transition takes the short way.
float Signed(float degrees) {
  // fmod keeps the sign of its input, so both ends need folding: 350 becomes -10, -190 becomes
  // 170, and 180 stays as it is.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// The clip planes follow the distance: the far plane always lies well past the hero, however big
// it has grown, and the near plane moves out with it so depth keeps its precision.
void SetDistance(platform::VirtualCamera& camera, float distance) {
  // At distance 12 the size works out as 12 less 2, over 5, less 0.5, which is 1.5, so both
  // offsets are 1.5 while the clip planes stay at 0.3 and 1000. At distance 102 the size is 19.5,
  // the near plane 1.02 and the far plane 4080.
  camera.cameraDistance = distance;
  // The camera aims at the same point of the body at every size: the offsets grow with the
  // hero (the distance curve is 5 x size + 2), so the head and its name stay where they are
  // at the start, below the HUD, instead of rising under it as the hero grows.
  // Below size 1.5 (the first bites, the table still in view) the aim stays the scene's.
  const float size = std::max((distance - 2.0f) / 5.0f - 0.5f, 1.0f);
  camera.followOffset.y = Hero::kCameraAimHeight * size;
  camera.lookAtOffset.y = Hero::kCameraAimHeight * size;
  camera.nearClip = std::max(0.3f, distance * 0.01f);
  camera.farClip = std::max(1000.0f, distance * 40.0f);
}

// Moves in equal steps from the distance the camera has when the task begins, so a transition that
// replaces a cancelled one carries on from where that one stopped. From 7 to 12 in 10 frames the
// step is 0.5. The handle is resolved again after each wait, because the camera can be destroyed
// in between.
platform::Task<> DistanceSteps(platform::CancellationToken /*token*/,
                               platform::ComponentHandle<platform::VirtualCamera> camera,
                               float target, int frames) {
  platform::VirtualCamera* cam = camera.Get();
  if (cam == nullptr) co_return;
  const float start = cam->cameraDistance;
  const float step = (target - start) / static_cast<float>(frames);
  for (int i = 1; i <= frames; ++i) {
    cam = camera.Get();
    if (cam == nullptr) co_return;
    SetDistance(*cam, start + step * static_cast<float>(i));
    co_await platform::NextFrame();
  }
  // Sets the exact target once more, since start plus step times frames can miss it by a rounding
  // error.
  if (platform::VirtualCamera* last = camera.Get()) SetDistance(*last, target);
}

// Turns the camera's x angle to the target in equal steps. The start is folded by Signed, so a
// camera at 350 degrees heading for 20 climbs 30 degrees from -10 instead of swinging back through
// 330. The target is used as given and is not folded.
platform::Task<> PitchSteps(platform::CancellationToken /*token*/,
                            platform::ComponentHandle<platform::VirtualCamera> camera, float target,
                            int frames) {
  platform::VirtualCamera* cam = camera.Get();
  if (cam == nullptr || cam->Owner() == nullptr) co_return;
  const float start = Signed(cam->Owner()->GetTransform().LocalEulerAngles().x);
  const float step = (target - start) / static_cast<float>(frames);
  for (int i = 1; i <= frames; ++i) {
    cam = camera.Get();
    if (cam == nullptr || cam->Owner() == nullptr) co_return;
    platform::Transform& transform = cam->Owner()->GetTransform();
    // The angles are read afresh each frame and only x is replaced, so a drag that RotateCamera
    // applies to y during the transition is kept.
    glm::vec3 euler = transform.LocalEulerAngles();
    euler.x = i == frames ? target : start + step * static_cast<float>(i);
    transform.SetLocalEulerAngles(euler);
    co_await platform::NextFrame();
  }
}

// Blends both sky colours from the values found at the start, by the fraction of frames done, so
// rounding does not build up from frame to frame. Mind the order of the targets: the first goes to
// _Color2, the second to _Color1. The skybox is looked up again after each wait, as the settings
// or their material may have gone.
platform::Task<> SkySteps(platform::CancellationToken /*token*/,
                          platform::ComponentHandle<platform::RenderSettings> settings,
                          glm::vec4 target2, glm::vec4 target1, int frames) {
  const platform::RenderSettings* scene = settings.Get();
  if (scene == nullptr || scene->Skybox() == nullptr) co_return;
  const glm::vec4 start2 = scene->Skybox()->GetColor("_Color2");
  const glm::vec4 start1 = scene->Skybox()->GetColor("_Color1");
  for (int i = 1; i <= frames; ++i) {
    scene = settings.Get();
    if (scene == nullptr || scene->Skybox() == nullptr) co_return;
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    scene->Skybox()->SetColor("_Color2", start2 + (target2 - start2) * t);
    scene->Skybox()->SetColor("_Color1", start1 + (target1 - start1) * t);
    co_await platform::NextFrame();
  }
  if (const platform::RenderSettings* last = settings.Get(); last && last->Skybox()) {
    last->Skybox()->SetColor("_Color2", target2);
    last->Skybox()->SetColor("_Color1", target1);
  }
}

}  // namespace

// Null before the hero has data, while the body is still loading and during a swap by
// RecreateModel, so callers check the result each time.
HeroModel* Hero::GetHeroModel() const {
  return data != nullptr ? data->heroModel.Get() : nullptr;
}

void Hero::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  // The ids are cleared before the data is checked, so after a show with invalid data OnHide has
  // no camera point of an earlier show to hide.
  cameraPointEntityId = 0;
  pendingModelEntity = 0;
  data = EntityDataAs<HeroData>(userData);
  if (data == nullptr) {
    platform::Log::Error("Hero data is invalid.");
    return;
  }
  // The callbacks below are stored in the eat logic, which this same data owns. A shared pointer
  // captured in them would make a cycle and keep the data alive for good, so they hold a weak one
  // and lock it on each call.
  const std::weak_ptr<HeroData> weak = data;
  HeroEatLogic::Body body;
  body.playEatAnimation = [weak](int32_t handId, float seconds, bool isAuto) {
    const std::shared_ptr<HeroData> hero = weak.lock();
    if (hero == nullptr) return;
    if (HeroModel* model = hero->heroModel.Get()) {
      model->PlayHandEat(seconds, isAuto, handId).Forget();
    } else if (hero->eatLogic) {
      // No body to animate: the bite still pays, and the hand is not left busy.
      hero->eatLogic->PlayEatEnd(handId, isAuto);
    }
  };
  // The pulse needs only the data, but the nudge belongs to the hero itself, hence the second
  // handle. With 5000 kcal before the bite a gain of 500 is enough for a nudge; below 10 kcal the
  // threshold divides down to 0 and any gain is.
  body.bounce = [weak, self = platform::ComponentHandle<Hero>(this)](int64_t gained,
                                                                     int64_t before) {
    const std::shared_ptr<HeroData> hero = weak.lock();
    if (HeroModel* model = hero != nullptr ? hero->heroModel.Get() : nullptr)
      model->PlayBitePulse();
    if (Hero* owner = self.Get(); owner != nullptr && IsBigGain(gained, before))
      owner->NudgeCamera();
  };
  body.showBiteEffect = [weak](int64_t allKcal) {
    const std::shared_ptr<HeroData> hero = weak.lock();
    platform::EntityManager* manager = GameEntry::Entity();
    HeroModel* model = hero != nullptr ? hero->heroModel.Get() : nullptr;
    if (model == nullptr || manager == nullptr) return;
    // The crumbs take the gradient and the mouth point the model has at this moment, and 0.4 of
    // the scale that belongs to the balance after the bite.
    auto effect = std::make_shared<FoodEffectData>(EntityExtension::GenerateSerialId(), 50002,
                                                   model->GetGradient());
    effect->Position = model->GetMouthPoint();
    effect->Scale = KcalComponent::GetScale(allKcal) * 0.4f;
    platform::EntityLogicRegistry::Instance().Register<FoodEffect>(FoodEffect::kLogicName);
    EntityExtension::ShowFoodEffect(*manager, std::move(effect));
  };
  data->eatLogic = std::make_unique<HeroEatLogic>(std::move(body));
  ShowCameraPoint();
  RefreshCameraDistance();
  const RoleComponent* roles = GameEntry::Role();
  // The load outlives this call, so it is a static coroutine given a handle: it can tell later
  // whether the hero still exists.
  ShowModelEntity(platform::ComponentHandle<Hero>(this),
                  roles != nullptr ? roles->GetCurrentRoleId() : data->skinId)
      .Forget();
}

void Hero::ShowCameraPoint() {
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager == nullptr) return;
  // The id is stored before the show is asked for, so OnHide can find the camera point; it asks
  // HasEntity first, as the point may not be there.
  cameraPointEntityId = EntityExtension::GenerateSerialId();
  EntityExtension::ShowCameraPoint(
      *manager, CameraPointDataFor<CameraPointData>(cameraPointEntityId, CachedObject().Handle()));
}

void Hero::OnHide(bool isShutdown, const platform::UserData& userData) {
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager != nullptr && cameraPointEntityId != 0 && manager->HasEntity(cameraPointEntityId))
    manager->HideEntity(cameraPointEntityId);
  // The running steps are cancelled before the field of view is put back below, otherwise a late
  // nudge step could write over the restored value.
  ctsCameraDistance.Cancel();
  // A nudge cut short leaves the view as it was before it.
  ctsNudge.Cancel();
  if (platform::VirtualCamera* camera = MainCamera(); camera != nullptr && nudgeBaseFov > 0.0f)
    camera->fieldOfView = nudgeBaseFov;
  nudgeBaseFov = 0.0f;
  // Bites in flight end with the logic.
  if (data != nullptr) data->eatLogic.reset();
  Entity::OnHide(isShutdown, userData);
}

void Hero::OnUpdate(float elapsed, float realElapsed) {
  Entity::OnUpdate(elapsed, realElapsed);
  if (data == nullptr) return;
  // The eat logic may be missing although the data is there, because OnHide resets it and leaves
  // the data in place.
  if (data->eatLogic) data->eatLogic->OnUpdate(elapsed);
  RotateCamera();
  if (HeroModel* model = data->heroModel.Get()) model->FireTopPoint();
}

void Hero::SubscribeEvent() {
  platform::EventPool* events = GameEntry::Event();
  // An active subscription is kept as it is, so calling this twice does not make OnKcal run twice
  // per event.
  if (events == nullptr || kcalSubscription.Active()) return;
  kcalSubscription = events->Listen(LongArgs::EventId(), this, &Hero::OnKcal);
}

void Hero::UnsubscribeEvent() {
  kcalSubscription.Reset();
}

void Hero::OnKcal(const void* /*sender*/, const platform::GameEventArgs& e) {
  const LongArgs* args = LongArgs::From(e);
  // The event type only says that the payload is a long; the CustomId says which event it is, and
  // the others are ignored.
  if (args == nullptr || args->CustomId != CustomEventId::Kcal) return;
  const GameComponent* game = GameEntry::Game();
  if (game != nullptr && game->IsGameEnd()) return;
  // Everything aims at the balance as it is now, not at the event's value.
  if (HeroModel* model = GetHeroModel()) {
    model->RefreshBlendShape();
    model->RefreshScale();
  }
  // This order matters: RefreshCameraDistance cancels the earlier transitions, sky included, and
  // RefreshSkybox then starts under the fresh token. The other way round the new sky transition
  // would be cancelled at once.
  RefreshCameraDistance();
  RefreshSkybox().Forget();
}

// The buff is read at the moment of the call, so turning it on later does not fill the left hand
// until food is shown again.
void Hero::ShowFood(int32_t id) {
  ShowRightHandFood(id);
  const HeroComponent* hero = GameEntry::Hero();
  if (hero != nullptr && hero->GetBuffBothHand()) ShowLeftHandFood(id);
}

void Hero::ShowLeftHandFood(int32_t id) {
  if (HeroModel* model = GetHeroModel()) model->ShowLeftHandFood(id);
}

void Hero::ShowRightHandFood(int32_t id) {
  if (HeroModel* model = GetHeroModel()) model->ShowRightHandFood(id).Forget();
}

void Hero::HideLeftHandFood() {
  if (HeroModel* model = GetHeroModel()) model->HideLeftHandFood();
}

// Only records the role; the body on screen stays. RecreateModel records it and swaps the body as
// well.
void Hero::SetSkin(int32_t value) {
  if (data != nullptr) data->skinId = value;
}

// Takes the foods out of the hands before the old body's entity is hidden, then clears the handle,
// so bites during the load take the path without a body and the hand is freed at once. Calling it
// again before the load ends is fine: ShowModelEntity drops the older body when it arrives.
void Hero::RecreateModel(int32_t skinId) {
  if (data == nullptr) return;
  platform::EntityManager* manager = GameEntry::Entity();
  if (data->modelEntity != 0 && manager != nullptr && manager->HasEntity(data->modelEntity)) {
    if (HeroModel* model = GetHeroModel()) {
      model->HideLeftHandFood();
      model->HideRightHandFood();
    }
    manager->HideEntity(data->modelEntity);
  }
  data->heroModel = {};
  data->skinId = skinId;
  ShowModelEntity(platform::ComponentHandle<Hero>(this), skinId).Forget();
}

platform::Task<> Hero::ShowModelEntity(platform::ComponentHandle<Hero> self, int32_t roleId) {
  Hero* hero = self.Get();
  platform::EntityManager* manager = GameEntry::Entity();
  const RoleComponent* roles = GameEntry::Role();
  if (hero == nullptr || hero->data == nullptr || manager == nullptr || roles == nullptr) co_return;
  // Keeping the data pointer lets the code after the wait notice that the hero has been shown
  // again with other data.
  const std::shared_ptr<HeroData> heroData = hero->data;
  const int entityId = EntityExtension::GenerateSerialId();
  hero->pendingModelEntity = entityId;
  platform::GameObject* point = hero->CachedObject().Find("Model");
  EntityExtension::ShowObjectModel(
      *manager, std::make_shared<ObjectModelData>(
                    entityId, roles->GetEntityId(roleId), hero->Id(),
                    point != nullptr ? point->Handle() : platform::ObjectHandle()));
  const bool loaded = co_await EntityExtension::IsLoadEntitySuccess(*manager, entityId);
  hero = self.Get();
  // If bodies 7 and 8 are asked for in quick succession, the pending id is 8 when 7 finishes
  // loading, so 7 is hidden and only 8 goes on.
  if (hero == nullptr || hero->data != heroData || hero->pendingModelEntity != entityId) {
    // The hero went, or another body was asked for meanwhile: this one is not wanted.
    if (loaded && manager->HasEntity(entityId)) manager->HideEntity(entityId);
    co_return;
  }
  // Recorded even if the load failed; RecreateModel checks HasEntity before it hides this id.
  heroData->modelEntity = entityId;
  if (!loaded) co_return;
  Entity* model = EntityExtension::GetGameEntity(*manager, entityId);
  HeroModel* body =
      model != nullptr ? model->CachedObject().GetComponentInChildren<HeroModel>(true) : nullptr;
  if (body == nullptr) {
    platform::Log::Warning("The model of role '{}' has no HeroModel.", roleId);
    co_return;
  }
  // The new body, the camera and the sky jump to their values; ChangeFrame comes back after
  // two frames, or when the game ends before that (the guard goes with the task).
  struct ChangeFrameJump {
    // ChangeFrame is shared by all transitions, so one started while the guard lives takes a
    // single step straight to its target. Those already running keep the frame count they were
    // given. The end restores the default, not the value found, and copying is barred because a
    // copy's end would restore it too early.
    ChangeFrameJump() { Constant::Time::ChangeFrame = 1; }
    ~ChangeFrameJump() { Constant::Time::ChangeFrame = Constant::Time::DefaultChangeFrame; }
    ChangeFrameJump(const ChangeFrameJump&) = delete;
    ChangeFrameJump& operator=(const ChangeFrameJump&) = delete;
  };
  const ChangeFrameJump jump;
  // The handle has to be set before ShowFood, which reaches the body through GetHeroModel and
  // would silently show nothing without it.
  heroData->heroModel = platform::ComponentHandle<HeroModel>(body);
  body->Init(heroData);
  if (const FoodComponent* foods = GameEntry::Food()) hero->ShowFood(foods->GetCurrentFoodId());
  co_await platform::Frames(2);
}

void Hero::SetCameraDistance(platform::VirtualCamera& camera, float distance) {
  SetDistance(camera, distance);
}

void Hero::RefreshCameraDistance() {
  // Restarting comes before the camera check, so the old transitions stop even when there is no
  // main camera to start new ones on.
  const platform::CancellationToken token = ctsCameraDistance.Restart();
  platform::VirtualCamera* camera = MainCamera();
  if (camera == nullptr) return;
  const int64_t kcal = AllKcal();
  const int frames = ChangeFrames();
  const platform::ComponentHandle<platform::VirtualCamera> handle(camera);
  DistanceSteps(token, handle, KcalComponent::GetCameraDistance(kcal), frames).Forget();
  PitchSteps(token, handle, KcalComponent::GetCameraRotX(kcal), frames).Forget();
}

platform::Task<> Hero::RefreshSkybox() {
  const LevelSceneComponent* level = GameEntry::LevelScene();
  platform::RenderSettings* settings = level != nullptr ? level->SceneRenderSettings() : nullptr;
  const auto [first, second] = KcalComponent::GetSkyboxColor(AllKcal());
  // Uses the source's current token without restarting it, so the camera steps that
  // RefreshCameraDistance has just started keep running.
  return SkySteps(ctsCameraDistance.Token(),
                  platform::ComponentHandle<platform::RenderSettings>(settings), first, second,
                  ChangeFrames());
}

// The push rises to 1 over the first quarter of the frames and falls back over the rest. From a
// base of 60, frame 1 gives 59, frame 3 the narrowest view of 57, and frame 12 returns 60 exactly.
float Hero::NudgeFieldOfView(float base, int frame) {
  if (frame <= 0 || frame >= kNudgeFrames) return base;
  const float t = static_cast<float>(frame) / static_cast<float>(kNudgeFrames);
  // In quickly, out slowly.
  const float push = t < 0.25f ? t / 0.25f : 1.0f - (t - 0.25f) / 0.75f;
  return base * (1.0f - 0.05f * push);
}

platform::Task<> Hero::NudgeSteps(platform::CancellationToken /*token*/,
                                  platform::ComponentHandle<Hero> self,
                                  platform::ComponentHandle<platform::VirtualCamera> camera,
                                  float base) {
  for (int i = 1; i <= kNudgeFrames; ++i) {
    platform::VirtualCamera* cam = camera.Get();
    if (cam == nullptr) co_return;
    cam->fieldOfView = NudgeFieldOfView(base, i);
    co_await platform::NextFrame();
  }
  // Clearing the base marks the nudge as finished, so the next one reads the camera's own view
  // again.
  if (Hero* hero = self.Get()) hero->nudgeBaseFov = 0.0f;
}

// The base is read from the camera only when no nudge is running. Read at the narrowest point of a
// nudge from 60 it would be 57, and the view would then settle at 57 instead of going back to 60.
void Hero::NudgeCamera() {
  platform::VirtualCamera* camera = MainCamera();
  if (camera == nullptr) return;
  // A nudge during a nudge starts again from the view the first one left.
  if (nudgeBaseFov <= 0.0f) nudgeBaseFov = camera->fieldOfView;
  const platform::CancellationToken token = ctsNudge.Restart();
  NudgeSteps(token, platform::ComponentHandle<Hero>(this),
             platform::ComponentHandle<platform::VirtualCamera>(camera), nudgeBaseFov)
      .Forget();
}

void Hero::RotateCamera() {
  const GameComponent* game = GameEntry::Game();
  const InputComponent* input = GameEntry::Input();
  if (game == nullptr || input == nullptr || !game->IsGameStart() || !input->TouchStay()) return;
  const float offset = input->TouchOffset().x;
  // Movements under one unit are ignored, so a resting finger does not make the view tremble. An
  // offset of 50 turns the camera by 10 degrees, and only around y, leaving x to PitchSteps.
  if (std::fabs(offset) < 1.0f) return;
  platform::VirtualCamera* camera = MainCamera();
  if (camera == nullptr || camera->Owner() == nullptr) return;
  platform::Transform& transform = camera->Owner()->GetTransform();
  glm::vec3 euler = transform.LocalEulerAngles();
  euler.y += offset * kDragDegreesPerUnit;
  transform.SetLocalEulerAngles(euler);
}

}  // namespace gobble
