#pragma once
// The world around the hero, fitted to its size every frame: the layers of scenery fade in
// and out by the world level of the kcal held (SceneryStages), easing along as the camera
// does, the ground sphere keeps its horizon inside the camera's reach, and the stars stay
// around the camera.
//
// Scene file: an object with {"type": "Scenery", "ground": [r, g, b]} (the lawn's colour in
// this level) and these children, each with a MeshRenderer whose first material it recolours:
// "Ground" (the sphere mesh, its top pole at the object's origin), "Stars" (a unit sphere of
// stars seen from inside), and the layers "Room", "House", "Town", "Fields", "Clouds", "Mountains".
// A missing child is skipped with one warning.
//
// The scenery is centred on its own object's position, where the hero stands.
#include "gameplay/SceneryStages.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string_view>

namespace platform {
class ComponentFactory;
class GameObject;
}  // namespace platform

namespace gobble {

class Scenery : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "Scenery";
  std::string_view TypeName() const override { return kTypeName; }
  // The share of the way the shown level moves toward the kcal's level each frame: the
  // layers fade over about the half second the camera takes to move.
  static constexpr float kEasePerFrame = 0.12f;

  Scenery() = default;
  Scenery(const Scenery& other) : Component(other), groundColor(other.groundColor) {}

  // Moves the shown level toward `kcal`'s and places and fades everything for a camera at
  // `cameraPosition` whose far plane is `farClip` away. `jump` sets the level at once.
  void Apply(int64_t kcal, const glm::vec3& cameraPosition, float farClip, bool jump);

  // The level shown now (eased), and what each layer shows of itself.
  float ShownLevel() const { return shownLevel; }
  float LayerWeight(SceneryLayer layer) const { return weights[static_cast<size_t>(layer)]; }
  float GroundRadius() const { return groundRadius; }

  glm::vec3 groundColor{0.55f, 0.75f, 0.45f};

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { run.Cancel(); }

 private:
  platform::Task<> Run(platform::CancellationToken token, platform::ComponentHandle<Scenery> self);
  // One frame: reads the kcal and the main camera, then Apply.
  void Step();
  platform::GameObject* Child(std::string_view name);

  platform::CancellationSource run;
  float shownLevel = 0.0f;
  bool placed = false;
  bool warned = false;
  float groundRadius = 0.0f;
  std::array<float, static_cast<size_t>(SceneryLayer::Count)> weights{};
};

// Registers "Scenery" for scene files (idempotent).
void RegisterSceneryComponents(platform::ComponentFactory& factory);

}  // namespace gobble
