/*
 * Turns touches into the player's bites and moves the main camera as the contest total grows.
 * OnUpdate counts taps and spends them one at a time; OnBitePaid, called during the bite, starts
 * the camera move, the sound and the haptic. The camera point is loaded after the body is ready,
 * and its stored entity id tells a finished load whether it is still wanted. A cancellation source
 * keeps camera moves from overlapping and ends them on hide.
 */
#include "contest/PkHeroPlayer.h"

#include "contest/PkHeroModel.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/ToolsComponent.h"
#include "core/constant/Constant.h"
#include "gameplay/Hero.h"
#include "gameplay/KcalComponent.h"
#include "platform/engine/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraPointData.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/InputComponent.h"
#include "presentation/VibrationComponent.h"
#include "presentation/entity/EntityExtension.h"

#include <algorithm>
#include <cmath>

namespace gobble {
namespace {

platform::VirtualCamera* MainCamera() {
  const CameraRigComponent* rig = GameEntry::CameraRig();
  return rig != nullptr ? rig->GetCamera(CameraType::MainDefault) : nullptr;
}

// Brings an angle into the range above -180 up to 180: 350 becomes -10, and -190 becomes 170.
float Signed(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

platform::Task<> CameraSteps(platform::CancellationToken token,
                             platform::ComponentHandle<platform::VirtualCamera> camera,
                             float distance, float pitch, int frames) {
  platform::VirtualCamera* cam = camera.Get();
  if (cam == nullptr || cam->Owner() == nullptr) co_return;
  const float startDistance = cam->cameraDistance;
  // Without Signed, a camera tilted to -10 could read as 350, and a move to 10 would swing back
  // through 340 degrees instead of 20.
  const float startPitch = Signed(cam->Owner()->GetTransform().LocalEulerAngles().x);
  for (int i = 1; i <= frames; ++i) {
    cam = camera.Get();
    if (cam == nullptr || cam->Owner() == nullptr || token.IsCancellationRequested()) co_return;
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    Hero::SetCameraDistance(*cam, startDistance + (distance - startDistance) * t);
    platform::Transform& transform = cam->Owner()->GetTransform();
    // Read afresh each frame so that only the pitch is replaced and the other two angles keep
    // their current values.
    glm::vec3 euler = transform.LocalEulerAngles();
    euler.x = startPitch + (pitch - startPitch) * t;
    transform.SetLocalEulerAngles(euler);
    co_await platform::NextFrame();
  }
  if (platform::VirtualCamera* last = camera.Get();
      last != nullptr && !token.IsCancellationRequested())
    Hero::SetCameraDistance(*last, distance);
}

}  // namespace

void PkHeroPlayer::InitField() {
  isCouldEat = true;
  isStop = false;
  clickCount = 0;
  cameraPointEntityId = 0;
  // OnHide cancels this source, so an eater shown again needs it restarted.
  ctsCameraDistance.Restart();
}

void PkHeroPlayer::OnModelReady() {
  if (data == nullptr || data->isUI) return;
  ShowCameraPoint(platform::ComponentHandle<PkHeroPlayer>(this)).Forget();
}

platform::Task<> PkHeroPlayer::ShowCameraPoint(platform::ComponentHandle<PkHeroPlayer> self) {
  PkHeroPlayer* hero = self.Get();
  platform::EntityManager* manager = GameEntry::Entity();
  const ToolsComponent* tools = GameEntry::Tools();
  if (hero == nullptr || manager == nullptr) co_return;
  const int entityId = EntityExtension::GenerateSerialId();
  // Stored before the wait, so that OnHide can clear it while the point is still loading.
  hero->cameraPointEntityId = entityId;
  EntityExtension::ShowCameraPoint(
      *manager, std::make_shared<CameraPointData>(
                    entityId, CameraPointData::kTypeId,
                    tools != nullptr ? tools->GetNullParent() : platform::ObjectHandle()));
  const bool loaded = co_await EntityExtension::IsLoadEntitySuccess(*manager, entityId);
  hero = self.Get();
  // The eater was hidden or shown again during the load. Its stored id no longer names this point,
  // so the point has to be hidden here.
  if (hero == nullptr || hero->cameraPointEntityId != entityId) {
    if (loaded && manager->HasEntity(entityId)) manager->HideEntity(entityId);
    co_return;
  }
  // A single frame puts the camera in place at once instead of gliding there.
  if (loaded) hero->RefreshCameraDistance(1);
}

void PkHeroPlayer::OnHide(bool isShutdown, const platform::UserData& userData) {
  ctsCameraDistance.Cancel();
  platform::EntityManager* manager = GameEntry::Entity();
  if (manager != nullptr && cameraPointEntityId != 0 && manager->HasEntity(cameraPointEntityId))
    manager->HideEntity(cameraPointEntityId);
  // Zero also tells a pending ShowCameraPoint that its point is no longer wanted.
  cameraPointEntityId = 0;
  PkHero::OnHide(isShutdown, userData);
}

void PkHeroPlayer::OnUpdate(float elapsed, float realElapsed) {
  PkHero::OnUpdate(elapsed, realElapsed);
  if (data == nullptr || data->isUI || isStop) return;
  const InputComponent* input = GameEntry::Input();
  // Touches are counted during a bite too: three taps while one runs leave two waiting and the
  // third is dropped. After Stop neither new nor waiting taps are used, because the check above
  // returns first.
  if (input != nullptr && input->TouchEnter() && clickCount < kMaxClickCount) ++clickCount;
  if (isCouldEat && clickCount > 0) {
    --clickCount;
    PlayEat().Forget();
  }
}

void PkHeroPlayer::OnBitePaid() {
  // Uses the same frame count as the body's growth, so the camera draws back in step with it.
  RefreshCameraDistance(Constant::Time::ChangeFrame);
  if (platform::SoundManager* sound = GameEntry::Sound())
    SoundExtension::PlaySound(*sound, platform::Random::Default().Range(1, 4));
  if (VibrationComponent* vibration = GameEntry::Vibration())
    vibration->PlayVibration(platform::HapticType::Selection);
}

void PkHeroPlayer::RefreshCameraDistance(int frame) {
  // Restarted before the early returns, so a call that starts no new move still ends the old one.
  const platform::CancellationToken token = ctsCameraDistance.Restart();
  if (data == nullptr || data->isUI) return;
  platform::VirtualCamera* camera = MainCamera();
  if (camera == nullptr) return;
  const KcalComponent* kcal = GameEntry::Kcal();
  CameraSteps(token, platform::ComponentHandle<platform::VirtualCamera>(camera),
              KcalComponent::GetCameraDistance(data->kcal),
              KcalComponent::GetCameraRotX(kcal != nullptr ? kcal->GetAllKcal() : 0),
              std::max(1, frame))
      .Forget();
}

}  // namespace gobble
