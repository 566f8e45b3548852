/*
 * Checks the asset root on enter, marks initialisation complete whether or not the root exists,
 * and lets the next update change to preload.
 */
#include "core/procedure/ProcedureInitResources.h"

#include "core/GameEntry.h"
#include "core/procedure/ProcedurePreload.h"
#include "platform/engine/Log.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/ResourceLoader.h"

namespace gobble {

void ProcedureInitResources::OnEnter() {
  initResourcesComplete = false;
  const std::string& root = GameEntry::Resource()->AssetRoot();
  // The empty test comes first, so the file system is not asked about an empty path; both cases
  // only warn.
  if (root.empty() || !platform::FileSystem::Local().Exists(root))
    platform::Log::Warning("The asset root '{}' does not exist; assets will not load.", root);
  OnInitResourcesComplete();
}

void ProcedureInitResources::OnUpdate(float /*elapsed*/, float /*realElapsed*/) {
  if (!initResourcesComplete) return;
  ChangeState<ProcedurePreload>();
}

void ProcedureInitResources::OnInitResourcesComplete() {
  initResourcesComplete = true;
  platform::Log::Info("Init resources complete.");
}

}  // namespace gobble
