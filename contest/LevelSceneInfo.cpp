/*
 * Links a loaded level scene to the component that starts play, which can later read the scene's
 * look back through SceneRenderSettings.
 */
#include "contest/LevelSceneInfo.h"

#include "contest/LevelSceneComponent.h"
#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/render/RenderSettings.h"

#include <vector>

namespace gobble {

void LevelSceneInfo::OnEnable() {
  // A component can be enabled more than once; the flag keeps one scene from starting play twice.
  // It is set before the service check, so a start that found no service is not retried.
  if (woke) return;
  woke = true;
  LevelSceneComponent* level = GameEntry::LevelScene();
  if (level == nullptr) {
    platform::Log::Warning(
        "A level scene woke without the level scene component; play does not start.");
    return;
  }
  level->InitAsync(platform::ComponentHandle<LevelSceneInfo>(this)).Forget();
}

platform::RenderSettings* LevelSceneInfo::SceneRenderSettings() const {
  const platform::GameObject* owner = Owner();
  const platform::Scene* scene = owner != nullptr ? owner->GetScene() : nullptr;
  // An info without an owner, or whose owner is in no scene, has no look to offer.
  if (scene == nullptr) return nullptr;
  std::vector<platform::RenderSettings*> found;
  scene->GetComponents(found, true);
  return found.empty() ? nullptr : found.front();
}

void RegisterLevelSceneComponents(platform::ComponentFactory& factory) {
  if (factory.Find(LevelSceneInfo::kTypeName) != nullptr) return;
  factory.Register<LevelSceneInfo>();
}

}  // namespace gobble
