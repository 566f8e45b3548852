#include "platform/render/RenderSystem.h"

#include "platform/engine/scene/SceneManager.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/FixedStepListener.h"
#include "platform/render/ParticleSystemComponent.h"

#include <vector>

namespace platform {
namespace {

// Live components of type T, as handles: a hook may destroy what the walk found later.
template <class T>
std::vector<ComponentHandle<T>> Collect(SceneManager& scenes) {
  std::vector<T*> found;
  scenes.Persistent().GetComponents(found);
  for (size_t i = 0; i < scenes.SceneCount(); ++i) scenes.SceneAt(i)->GetComponents(found);
  std::vector<ComponentHandle<T>> handles;
  handles.reserve(found.size());
  for (T* c : found)
    if (c->IsActiveAndEnabled()) handles.emplace_back(c);
  return handles;
}

}  // namespace

void RenderSystem::FixedStep(SceneManager& scenes, float fixedDelta) {
  std::vector<Component*> found;
  scenes.Persistent().GetComponentsOfType<FixedStepListener>(found);
  for (size_t i = 0; i < scenes.SceneCount(); ++i)
    scenes.SceneAt(i)->GetComponentsOfType<FixedStepListener>(found);
  // Held by handle: a step may destroy a component the walk has yet to reach.
  std::vector<ComponentHandle<Component>> live;
  live.reserve(found.size());
  for (Component* c : found)
    if (c->IsActiveAndEnabled()) live.emplace_back(c);
  for (const auto& handle : live) {
    Component* c = handle.Get();
    if (c != nullptr && c->IsActiveAndEnabled())
      ComponentCast<FixedStepListener>(c)->FixedStep(fixedDelta);
  }
}

void RenderSystem::Update(SceneManager& scenes, float elapsed, float realElapsed) {
  // Particle steps run no game code, so raw pointers are safe for this walk.
  std::vector<ParticleSystemComponent*> particles;
  scenes.Persistent().GetComponents(particles);
  for (size_t i = 0; i < scenes.SceneCount(); ++i) scenes.SceneAt(i)->GetComponents(particles);
  for (ParticleSystemComponent* p : particles)
    if (p->IsActiveAndEnabled()) p->Step(elapsed, realElapsed);

  for (const auto& handle : Collect<CameraBrain>(scenes)) {
    CameraBrain* brain = handle.Get();
    if (brain != nullptr) brain->UpdateBrain(scenes, elapsed, realElapsed);
  }
}

}  // namespace platform
