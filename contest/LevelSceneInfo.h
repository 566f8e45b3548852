#pragma once
// Placed in every level scene (usually on its root, beside the scene's RenderSettings). When
// it wakes it hands itself to LevelSceneComponent, which starts play. The scene's look
// (RenderSettings, whose sky the hero recolours) is found through it.
//
// Scene file: {"type": "LevelSceneInfo"} (no fields).
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace platform {
class ComponentFactory;
class RenderSettings;
}  // namespace platform

namespace gobble {

class LevelSceneInfo : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "LevelSceneInfo";
  std::string_view TypeName() const override { return kTypeName; }

  LevelSceneInfo() = default;
  LevelSceneInfo(const LevelSceneInfo& other) : Component(other) {}

  // The first RenderSettings of the scene this info belongs to, or nullptr.
  platform::RenderSettings* SceneRenderSettings() const;

 protected:
  void OnEnable() override;

 private:
  bool woke = false;
};

// Registers "LevelSceneInfo" for scene files (idempotent).
void RegisterLevelSceneComponents(platform::ComponentFactory& factory);

}  // namespace gobble
