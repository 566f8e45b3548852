#pragma once
// Moves the game from one scene to the next. On enter it stops the loading sounds and the
// playing sounds of "Sound" and "UISound" (music plays on), hides every entity, closes the
// loading forms and the forms of the "Default" group, resets the camera's culling mask,
// unloads every loaded scene, resets the game speed and loads the scene of the Scene row named
// by the procedure data "NextSceneId". Once that scene has loaded it changes to the menu (1),
// main (2) or end (3) procedure; any other id stays here. A missing row ("Can not load scene
// '<id>' from data table.") or a failed load also stays here, after its log line.
#include "core/procedure/ProcedureBase.h"
#include "platform/framework/EventPool.h"

namespace gobble {

class ProcedureChangeScene : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return false; }
  bool IsChangeSceneComplete() const { return changeSceneComplete; }

 protected:
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void OnLeave(bool isShutdown) override;

 private:
  void OnLoadSceneSuccess(const void* sender, const platform::GameEventArgs& e);
  void OnLoadSceneFailure(const void* sender, const platform::GameEventArgs& e);
  void OnLoadSceneUpdate(const void* sender, const platform::GameEventArgs& e);
  void OnLoadSceneDependencyAsset(const void* sender, const platform::GameEventArgs& e);
  void Subscribe();
  void StopSounds();

  bool changeSceneComplete = false;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
