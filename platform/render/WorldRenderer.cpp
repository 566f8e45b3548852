/*
 * Gathers what is live in the scenes into one RenderScene and a sorted camera list, then renders
 * that scene once per camera. Collect rebuilds both on each draw, so an object that was switched
 * off drops out by itself. DrawCameras runs Collect and then draws, and Draw wraps that in a frame
 * of its own.
 */
#include "platform/render/WorldRenderer.h"

#include "platform/engine/scene/SceneManager.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/LightComponent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace platform {
namespace {

// The persistent scene first, then the loaded scenes in load order.
std::vector<Scene*> ScenesOf(SceneManager& scenes) {
  std::vector<Scene*> out;
  out.reserve(scenes.SceneCount() + 1);
  out.push_back(&scenes.Persistent());
  for (size_t i = 0; i < scenes.SceneCount(); ++i) out.push_back(scenes.SceneAt(i));
  return out;
}

template <class T>
T* FirstLive(const Scene& scene) {
  std::vector<T*> found;
  scene.GetComponents(found);
  for (T* c : found)
    if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace

void WorldRenderer::Collect(SceneManager& scenes) {
  RenderAssetCache& assets = Assets();
  scene_.meshes.clear();
  scene_.particles.clear();
  scene_.skybox.reset();
  scene_.lighting = Lighting{};
  cameras_.clear();

  const std::vector<Scene*> all = ScenesOf(scenes);

  // Every scene's settings are resolved, so each scene's sky is there for the game to change;
  // the active ones light the world.
  for (Scene* s : all)
    if (RenderSettings* here = FirstLive<RenderSettings>(*s)) here->ResolveAssets(assets);
  RenderSettings* settings = RenderSettings::Active(scenes);
  Scene* lightingScene = settings != nullptr ? settings->Owner()->GetScene() : nullptr;
  if (settings != nullptr) {
    scene_.lighting.ambientColor = settings->AmbientColor();
    scene_.lighting.fog = settings->GetFog();
    scene_.skybox = settings->Skybox();
  }
  const LightComponent* sun =
      lightingScene != nullptr ? FirstLive<LightComponent>(*lightingScene) : nullptr;
  // Fallback when the lighting scene has no live light: the persistent scene is searched first and
  // the loop stops at the first hit. With none found, the Lighting{} set above keeps its own sun.
  for (size_t i = 0; i < all.size() && sun == nullptr; ++i)
    sun = FirstLive<LightComponent>(*all[i]);
  if (sun != nullptr) scene_.lighting.sun = sun->Light();

  // These lists rely on GetComponents appending, as they grow scene by scene in ScenesOf order.
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystemComponent*> systems;
  std::vector<CameraComponent*> cameras;
  for (Scene* s : all) {
    s->GetComponents(renderers);
    s->GetComponents(systems);
    s->GetComponents(cameras);
  }

  for (MeshRenderer* r : renderers) {
    if (!r->IsActiveAndEnabled()) continue;
    r->ResolveAssets(assets);
    // Checked after ResolveAssets, since a mesh that is only named so far is looked up there.
    if (r->GetMesh() == nullptr) continue;
    const GameObject* owner = r->Owner();
    MeshDraw d;
    d.mesh = r->GetMesh();
    if (!d.mesh->IsPlaceholder()) {
      d.materials.reserve(r->MaterialCount());
      for (const MaterialSlot& slot : r->Slots()) d.materials.push_back(slot.material);
    }
    d.world = owner->GetTransform().LocalToWorldMatrix();
    d.layer = owner->Layer();
    d.blendWeights = r->BlendShapeWeights();
    scene_.meshes.push_back(std::move(d));
  }

  for (ParticleSystemComponent* p : systems) {
    // An empty system is skipped before its assets resolve, so its material is not asked for until
    // it has particles.
    if (!p->IsActiveAndEnabled() || p->System().ParticleCount() == 0) continue;
    p->ResolveAssets(assets);
    ParticleDraw d;
    // A pointer, not a snapshot: the collected scene must not be used once the particle system is
    // gone.
    d.system = &p->System();
    d.material = p->GetMaterial();
    d.world = p->EmitterMatrix();
    d.layer = p->Owner()->Layer();
    scene_.particles.push_back(d);
  }

  for (CameraComponent* c : cameras)
    if (c->IsActiveAndEnabled()) cameras_.push_back(c->ViewCamera());
  // Stable, so equal depths keep scene order: cameras A, B, C with depths 1, 0, 1 draw as B, A, C.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera& a, const Camera& b) { return a.depth < b.depth; });
}

void WorldRenderer::DrawCameras(IRenderer& renderer, SceneManager& scenes, bool viewHidden) {
  Collect(scenes);
  for (const Camera& camera : cameras_)
    if (!viewHidden || camera.targetTexture) renderer.Render(camera, scene_);
}

void WorldRenderer::Draw(IRenderer& renderer, SceneManager& scenes, const RenderOutput& output) {
  renderer.BeginFrame(output);
  DrawCameras(renderer, scenes);
  renderer.EndFrame();
}

}  // namespace platform
