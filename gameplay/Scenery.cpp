#include "gameplay/Scenery.h"

#include "core/GameEntry.h"
#include "gameplay/KcalComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/CameraRigComponent.h"

#include <algorithm>
#include <cmath>

namespace gobble {

namespace {

// The fading layers, in SceneryLayer order (the stars are placed apart).
constexpr std::array<std::string_view, 6> kLayerNames{"Room",   "House",  "Town",
                                                      "Fields", "Clouds", "Mountains"};

// The colour the ground mesh gives the lawn at the top pole; the level's own lawn colour is
// reached by tinting it.
constexpr glm::vec3 kPoleColor{0.42f, 0.62f, 0.32f};

// The ground sits this share of the camera distance under the floors on it, so that the
// room's floor, the roads and the houses never fight it for depth (at a fifth of this, the lawn
// covered the whole town in the offscreen pictures at 300,000 kcal).
constexpr float kGroundDrop = 0.01f;

constexpr int kGroundQueue = platform::Material::kOpaqueQueue + 100;

// Shows `object` at `weight`: hidden at 0, drawn opaque at 1, blended in between. Gives the
// material it recoloured (null when hidden or without one).
platform::Material* Fade(platform::GameObject* object, float weight, const glm::vec3& rgb) {
  if (object == nullptr) return nullptr;
  const bool show = weight > 0.002f;
  if (object->ActiveSelf() != show) object->SetActive(show);
  if (!show) return nullptr;
  auto* renderer = object->GetComponent<platform::MeshRenderer>();
  platform::Material* material = renderer != nullptr ? renderer->MaterialInstance(0) : nullptr;
  if (material == nullptr) return nullptr;
  material->SetColor(glm::vec4(rgb, weight));
  const platform::BlendMode blend =
      weight < 0.998f ? platform::BlendMode::AlphaBlend : platform::BlendMode::Opaque;
  if (material->Blend() != blend) material->SetBlend(blend);
  return material;
}

}  // namespace

void Scenery::OnEnable() {
  placed = false;
  Run(run.Restart(), platform::ComponentHandle<Scenery>(this)).Forget();
}

void Scenery::OnDisable() {
  run.Cancel();
}

platform::Task<> Scenery::Run(platform::CancellationToken /*token*/,
                              platform::ComponentHandle<Scenery> self) {
  for (;;) {
    Scenery* scenery = self.Get();
    if (scenery == nullptr) co_return;
    scenery->Step();
    co_await platform::NextFrame();
  }
}

void Scenery::Step() {
  const KcalComponent* kcal = GameEntry::Kcal();
  const CameraRigComponent* rig = GameEntry::CameraRig();
  const platform::CameraComponent* camera = rig != nullptr ? rig->MainCamera() : nullptr;
  if (kcal == nullptr || camera == nullptr || camera->Owner() == nullptr) return;
  Apply(kcal->GetAllKcal(), camera->Owner()->GetTransform().Position(), camera->Lens().farClip,
        !placed);
  placed = true;
}

platform::GameObject* Scenery::Child(std::string_view name) {
  platform::GameObject* owner = Owner();
  platform::GameObject* child = owner != nullptr ? owner->FindChild(name) : nullptr;
  if (child == nullptr && !warned) {
    warned = true;
    platform::Log::Warning("The scenery has no '{}'; the world shows without it.", name);
  }
  return child;
}

void Scenery::Apply(int64_t kcal, const glm::vec3& cameraPosition, float farClip, bool jump) {
  platform::GameObject* owner = Owner();
  if (owner == nullptr) return;
  const float target = SceneryStages::Level(kcal);
  shownLevel = jump ? target : shownLevel + (target - shownLevel) * kEasePerFrame;
  if (std::fabs(target - shownLevel) < 1e-3f) shownLevel = target;

  for (size_t i = 0; i < kLayerNames.size(); ++i) {
    weights[i] = SceneryStages::Weight(static_cast<SceneryLayer>(i), shownLevel);
    Fade(Child(kLayerNames[i]), weights[i], glm::vec3(1.0f));
  }

  const glm::vec3 centre = owner->GetTransform().Position();
  const glm::vec3 offset = cameraPosition - centre;
  const float distance =
      std::max(std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z), 0.5f);
  const float far = std::isfinite(farClip) && farClip > 0.0f ? farClip : 1000.0f;

  if (platform::GameObject* ground = Child("Ground")) {
    groundRadius = SceneryStages::GroundRadius(shownLevel, distance, offset.y, far);
    ground->GetTransform().SetLocalPosition(glm::vec3(0.0f, -kGroundDrop * distance, 0.0f));
    ground->GetTransform().SetLocalScale(glm::vec3(groundRadius));
    // The lawn in the level's colour, the planet in its own.
    const glm::vec3 lawn = groundColor / kPoleColor;
    const float planet = SceneryStages::PlanetShare(shownLevel);
    // After everything opaque that stands on it: where the room or the town covers the
    // ground, its pixels then fail the depth test instead of being shaded and painted over.
    if (platform::Material* material = Fade(ground, 1.0f, lawn + (glm::vec3(1.0f) - lawn) * planet))
      material->SetRenderQueue(kGroundQueue);
  }

  const auto stars = static_cast<size_t>(SceneryLayer::Stars);
  weights[stars] = SceneryStages::Weight(SceneryLayer::Stars, shownLevel);
  if (platform::GameObject* sky = Child("Stars")) {
    // Half-way to the far plane: behind the hero and the planet, inside the camera's reach.
    sky->GetTransform().SetPosition(cameraPosition);
    sky->GetTransform().SetLocalScale(glm::vec3(0.5f * far));
    const float w = weights[stars];
    if (sky->ActiveSelf() != (w > 0.002f)) sky->SetActive(w > 0.002f);
    auto* renderer = sky->GetComponent<platform::MeshRenderer>();
    if (platform::Material* material =
            renderer != nullptr && w > 0.002f ? renderer->MaterialInstance(0) : nullptr) {
      // Additive: the stars' colours scale with the weight.
      material->SetColor(glm::vec4(w, w, w, 1.0f));
    }
  }
}

void RegisterSceneryComponents(platform::ComponentFactory& factory) {
  if (factory.Find(Scenery::kTypeName) != nullptr) return;
  factory.Register<Scenery>([](Scenery& scenery, platform::ComponentFields& in) {
    scenery.groundColor = in.Vec3("ground", scenery.groundColor);
  });
}

}  // namespace gobble
