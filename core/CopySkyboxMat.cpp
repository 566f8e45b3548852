/*
 * Replaces the scene's sky material with a private copy, once, some frames after the component is
 * first enabled. OnEnable starts a detached coroutine that waits, finds the first live
 * RenderSettings and swaps its sky.
 */
#include "core/CopySkyboxMat.h"

#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkyMaterial.h"

#include <vector>

namespace gobble {

void CopySkyboxMat::OnEnable() {
  // Once, as a start hook: turning the object off and on again copies nothing more.
  if (started_) return;
  started_ = true;
  Copy(cts_.Restart(), platform::ComponentHandle<CopySkyboxMat>(this)).Forget();
}

platform::Task<> CopySkyboxMat::Copy(platform::CancellationToken /*token*/,
                                     platform::ComponentHandle<CopySkyboxMat> self) {
  co_await platform::Frames(kWaitFrames);
  // The object may be gone after the wait, so the component is reached through its handle and not
  // through this.
  const CopySkyboxMat* copier = self.Get();
  if (copier == nullptr) co_return;
  const platform::Scene* scene = copier->Owner()->GetScene();
  std::vector<platform::RenderSettings*> settings;
  if (scene != nullptr) scene->GetComponents(settings);
  for (platform::RenderSettings* candidate : settings) {
    if (!candidate->IsActiveAndEnabled()) continue;
    const std::shared_ptr<platform::Material>& sky = candidate->Skybox();
    // The first live RenderSettings decides: if it has no sky, later ones are not tried and the
    // Warning follows.
    if (sky == nullptr) break;
    candidate->SetSkybox(platform::SkyMaterial::CopyOf(*sky));
    co_return;
  }
  platform::Log::Warning("CopySkyboxMat on '{}': the scene has no sky to copy.",
                         copier->Owner()->Name());
}

}  // namespace gobble
