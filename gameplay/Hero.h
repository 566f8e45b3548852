#pragma once
// The player's hero in the eating scene (entity type 10001).
//
// When shown it takes its HeroData, makes the eat logic (and lends it the body's animation and
// the bite crumbs), shows a camera point (type 40001) trailing its own transform, starts the
// camera transitions, and shows the body model of the current role under its "Model" child.
// Every frame it runs the eat logic, lets a horizontal drag turn the camera and reports the top
// of the head. When hidden it hides the camera point.
//
// Growth: on every Kcal event while the game has not ended, the body's shape and scale, the
// main camera's distance and pitch and the sky's two colours all move, in
// Constant::Time::ChangeFrame steps of one frame, to the values of the kcal balance. The
// camera and sky transitions share one cancellation source: a new refresh cancels all three.
//
// Foods: ShowFood puts the food in the right hand, and in the left hand too while the
// both-hands buff is on. RecreateModel swaps the body for another role's.
#include "gameplay/HeroData.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/EventPool.h"
#include "presentation/entity/Entity.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class VirtualCamera;
}

namespace gobble {

class HeroModel;

class Hero : public Entity {
 public:
  // Height on a hero of size 1 that the main camera follows and looks at (the level scenes'
  // offsets); it grows with the hero.
  static constexpr float kCameraAimHeight = 1.0f;
  static constexpr std::string_view kLogicName = "Hero";
  static constexpr int kEntityTypeId = 10001;
  static constexpr float kDragDegreesPerUnit = 0.2f;

  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

  void ShowFood(int32_t id);
  void ShowLeftHandFood(int32_t id);
  void ShowRightHandFood(int32_t id);
  void HideLeftHandFood();
  void RecreateModel(int32_t skinId);
  void SetSkin(int32_t value);
  void RefreshCameraDistance();
  // Frames the main camera at `distance` as the hero's growth does: the aim height and the
  // clip planes follow the distance. Whoever moves the distance (the contest too) goes through
  // here, so no aim of an earlier size is left behind.
  static void SetCameraDistance(platform::VirtualCamera& camera, float distance);
  platform::Task<> RefreshSkybox();
  void RotateCamera();
  // A short nudge of the camera (its view narrows a few percent and widens back over
  // kNudgeFrames) for a bite that paid a lot for the hero's size: at least a tenth of what it
  // held before.
  void NudgeCamera();
  static bool IsBigGain(int64_t gained, int64_t before) {
    return gained > 0 && gained >= before / 10;
  }
  static constexpr int kNudgeFrames = 12;
  // The field of view `frame` frames into a nudge from `base` (back to `base` at the end).
  static float NudgeFieldOfView(float base, int frame);

  const std::shared_ptr<HeroData>& GetData() const { return data; }
  HeroModel* GetHeroModel() const;
  int CameraPointEntityId() const { return cameraPointEntityId; }

 private:
  void OnKcal(const void* sender, const platform::GameEventArgs& e);
  void ShowCameraPoint();
  static platform::Task<> ShowModelEntity(platform::ComponentHandle<Hero> self, int32_t roleId);
  static platform::Task<> NudgeSteps(platform::CancellationToken token,
                                     platform::ComponentHandle<Hero> self,
                                     platform::ComponentHandle<platform::VirtualCamera> camera,
                                     float base);

  std::shared_ptr<HeroData> data;
  platform::CancellationSource ctsCameraDistance;
  platform::CancellationSource ctsNudge;
  float nudgeBaseFov = 0.0f;  // the view a running nudge returns to; 0 while none runs
  int cameraPointEntityId = 0;
  int pendingModelEntity = 0;  // the model asked for last; an older one that loads is dropped
  platform::EventSubscription kcalSubscription;
};

}  // namespace gobble
