/*
 * Runs a scene change in two halves: OnEnter clears away what the old scene left and requests the
 * new one, and OnUpdate moves on once that scene has loaded. The halves meet in
 * changeSceneComplete, which OnLoadSceneSuccess sets and OnUpdate polls. The procedure passes
 * itself as user data with its load request, and the handlers drop events that carry anything
 * else. The target id stays in the machine's data and is read twice, for the row and for the next
 * procedure, so it must not change in between.
 */
#include "core/procedure/ProcedureChangeScene.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/datatable/DRScene.h"
#include "core/procedure/ProcedureEnd.h"
#include "core/procedure/ProcedureMain.h"
#include "core/procedure/ProcedureMenu.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/SceneEvents.h"
#include "platform/framework/SceneLoader.h"
#include "platform/framework/SoundManager.h"
#include "presentation/CameraRigComponent.h"

#include <fmt/format.h>

namespace gobble {

namespace {

// Read as int32_t with 0 as the fallback. OnUpdate has no case for 0, so a change entered without
// this value never leads on to another procedure.
constexpr const char* kNextSceneId = "NextSceneId";

}  // namespace

void ProcedureChangeScene::Subscribe() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr) return;
  // The registrations gather in `subscriptions`, so a single Reset in OnLeave ends them all.
  auto apply = [&](int id, auto method) { subscriptions.Listen(*events, id, this, method); };
  apply(platform::LoadSceneSuccessEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneSuccess);
  apply(platform::LoadSceneFailureEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneFailure);
  apply(platform::LoadSceneUpdateEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneUpdate);
  apply(platform::LoadSceneDependencyAssetEventArgs::EventId(),
        &ProcedureChangeScene::OnLoadSceneDependencyAsset);
}

void ProcedureChangeScene::StopSounds() {
  platform::SoundManager* sound = GameEntry::Sound();
  if (sound == nullptr) return;
  for (const std::string& group : sound->SoundGroupNames()) {
    // In any other group a sound is stopped only while it is still loading: a track that already
    // plays carries on, but a pending one can not start up in the next scene.
    const bool stopAll = group == "Sound" || group == "UISound";
    for (platform::SoundSerial id : sound->SoundsInGroup(group))
      if (stopAll || sound->IsLoadingSound(id)) sound->StopSound(id);
  }
}

void ProcedureChangeScene::OnEnter() {
  // On a second entry the flag still holds true from the last change, and OnUpdate would move on
  // before the new scene has loaded.
  changeSceneComplete = false;
  // Comes before the load request, so that no load event can be fired ahead of its handler.
  Subscribe();

  StopSounds();
  if (platform::EntityManager* entities = GameEntry::Entity()) {
    entities->HideAllLoadingEntities();
    entities->HideAllLoadedEntities();
  }
  if (platform::FormManager* forms = GameEntry::UI()) {
    forms->CloseAllLoadingUIForms();
    // Open forms of other groups are left alone, so one of them can cover the screen during the
    // change.
    if (platform::FormGroup* group = forms->GetUIGroup("Default")) {
      for (platform::FormLogic* form : group->AllForms())
        if (forms->IsValidUIForm(form)) forms->CloseUIForm(*form);
    }
  }
  if (CameraRigComponent* camera = GameEntry::CameraRig()) camera->ResetCameraCullingMask();

  platform::SceneLoader* scenes = GameEntry::Scene();
  if (scenes != nullptr) {
    // No unload event is listened for, so the new load is requested below without waiting for
    // these to finish.
    for (const std::string& name : scenes->GetLoadedSceneAssetNames()) {
      platform::Log::Debug("Unload scene '{}'.", name);
      scenes->UnloadScene(name, this);
    }
  }
  if (platform::BaseComponent* base = GameEntry::Base()) base->ResetNormalGameSpeed();

  const int sceneId = Machine().GetData<int32_t>(kNextSceneId, 0);
  const DRScene* row = nullptr;
  if (platform::DataTableManager* tables = GameEntry::DataTable())
    row = tables->GetDataTable<DRScene>().GetDataRow(sceneId);
  if (row == nullptr) {
    platform::Log::Warning("Can not load scene '{}' from data table.", sceneId);
    return;
  }
  // Tested after the row, because the message names the asset taken from it.
  if (scenes == nullptr) {
    platform::Log::Error("Load scene '{}' failure, error message '{}'.",
                         AssetUtility::GetSceneAsset(row->AssetName()), "there is no scene loader");
    return;
  }
  scenes->LoadScene(AssetUtility::GetSceneAsset(row->AssetName()),
                    Constant::AssetPriority::SceneAsset, this);
}

// The change is made here and not in the success handler, so OnLeave does not drop the
// subscriptions while an event is still being delivered to them.
void ProcedureChangeScene::OnUpdate(float /*elapsed*/, float /*realElapsed*/) {
  if (!changeSceneComplete) return;
  // With 2 stored, Scene row 2 was loaded and ProcedureMain follows. A row with id 4 would load
  // its scene and then stay here.
  switch (Machine().GetData<int32_t>(kNextSceneId, 0)) {
    case 1:
      ChangeState<ProcedureMenu>();
      break;
    case 2:
      ChangeState<ProcedureMain>();
      break;
    case 3:
      ChangeState<ProcedureEnd>();
      break;
    default:
      break;
  }
}

void ProcedureChangeScene::OnLeave(bool /*isShutdown*/) {
  subscriptions.Reset();
}

void ProcedureChangeScene::OnLoadSceneSuccess(const void*, const platform::GameEventArgs& e) {
  // The cast rests on Subscribe, which pairs each handler with the event id of the type it casts
  // to.
  const auto& args = static_cast<const platform::LoadSceneSuccessEventArgs&>(e);
  if (!platform::IsUserData(args.userData, this)) return;
  platform::Log::Info("Load scene '{}' OK.", args.sceneAssetName);
  changeSceneComplete = true;
}

// Leaves changeSceneComplete false, so OnUpdate keeps returning early; the load is not tried
// again.
void ProcedureChangeScene::OnLoadSceneFailure(const void*, const platform::GameEventArgs& e) {
  const auto& args = static_cast<const platform::LoadSceneFailureEventArgs&>(e);
  if (!platform::IsUserData(args.userData, this)) return;
  platform::Log::Error("Load scene '{}' failure, error message '{}'.", args.sceneAssetName,
                       args.errorMessage);
}

void ProcedureChangeScene::OnLoadSceneUpdate(const void*, const platform::GameEventArgs& e) {
  const auto& args = static_cast<const platform::LoadSceneUpdateEventArgs&>(e);
  if (!platform::IsUserData(args.userData, this)) return;
  // Progress is a fraction: 0.256 is logged as "25.60%".
  platform::Log::Info("Load scene '{}' update, progress '{}'.", args.sceneAssetName,
                      fmt::format("{:.2f}%", args.progress * 100.0f));
}

void ProcedureChangeScene::OnLoadSceneDependencyAsset(const void*,
                                                      const platform::GameEventArgs& e) {
  const auto& args = static_cast<const platform::LoadSceneDependencyAssetEventArgs&>(e);
  if (!platform::IsUserData(args.userData, this)) return;
  platform::Log::Info("Load scene '{}' dependency asset '{}', count '{}/{}'.", args.sceneAssetName,
                      args.dependencyAssetName, args.loadedCount, args.totalCount);
}

}  // namespace gobble
