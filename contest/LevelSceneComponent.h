#pragma once
// Starts play once a level scene has loaded. The scene's LevelSceneInfo hands itself over
// (InitAsync); two frames later the hero is created, and 100 ms after that the main HUD opens
// (or, before a player exists, the player creation form), followed by the tip form.
#include "contest/LevelSceneInfo.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/ServiceComponent.h"

namespace platform {
class RenderSettings;
}

namespace gobble {

class LevelSceneComponent : public platform::ServiceComponent {
 public:
  static constexpr float kOpenFormDelaySeconds = 0.1f;

  void Shutdown() override { flow.Cancel(); }

  // True once a level scene's info has announced itself (and while that scene is loaded).
  bool IsReady() const { return info.Get() != nullptr; }
  LevelSceneInfo* Info() const { return info.Get(); }
  // The look of the level scene now loaded, or nullptr.
  platform::RenderSettings* SceneRenderSettings() const {
    const LevelSceneInfo* current = info.Get();
    return current != nullptr ? current->SceneRenderSettings() : nullptr;
  }

  platform::Task<> InitAsync(platform::ComponentHandle<LevelSceneInfo> value);
  platform::Task<> OpenUIForm();
  platform::Task<> OpenUIFromGameMain();

 private:
  platform::Task<> Begin(platform::CancellationToken token);
  platform::Task<> OpenForms(platform::CancellationToken token);
  platform::Task<> Wait(platform::CancellationToken token);

  platform::ComponentHandle<LevelSceneInfo> info;
  platform::CancellationSource flow;  // ends the waits when the game shuts down
};

}  // namespace gobble
