/*
 * Runs the preload as a small state machine around one map from asset path to a loaded flag. The
 * load methods add entries as false and start the reads, the notification handlers turn entries
 * true, and OnUpdate polls the map until no entry is false and then moves the procedure machine
 * on. Handlers never change procedure themselves. A failed asset simply keeps its false entry,
 * which holds the polling back, while Fail stores the reason for the host to read.
 */
#include "core/procedure/ProcedurePreload.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/datatable/DRFood.h"
#include "core/datatable/DRLevel.h"
#include "core/datatable/DRScene.h"
#include "core/datatable/DataTableExtension.h"
#include "core/procedure/ProcedureChangeScene.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/framework/ConfigStore.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/UserData.h"

#include <cstdint>

namespace gobble {

namespace {
using platform::Log;
}

// The state of an earlier visit is cleared first, so old flags or an old failure can't affect this
// one. Subscribing comes before loading, so a notification raised while a load is being started
// still finds its handler.
void ProcedurePreload::OnEnter() {
  loadedFlag.clear();
  preloadComplete = false;
  startFailure.clear();
  Subscribe();
  PreloadResources();
}

// Only the subscriptions are dropped here. The flags and the failure text stay readable until the
// next OnEnter clears them.
void ProcedurePreload::OnLeave(bool /*isShutdown*/) {
  subscriptions.Reset();
}

void ProcedurePreload::OnUpdate(float /*elapsed*/, float /*realElapsed*/) {
  // Without a scene-change procedure this one stays current after completing, and without this
  // guard it would set the data and log again on each update.
  if (preloadComplete) return;
  for (const auto& [assetName, loaded] : loadedFlag)
    if (!loaded) return;
  preloadComplete = true;
  // The scene id is read only now, once the configuration is marked loaded, and is stored before
  // the change so that the next procedure can find it when entered.
  Machine().SetData("NextSceneId", GameEntry::Config()->GetInt("Scene.Menu"));
  if (!ChangeToSceneChange())
    Log::Info(
        "Preload complete; this procedure machine has no scene-change procedure, so the "
        "procedure chain ends here.");
}

bool ProcedurePreload::ChangeToSceneChange() {
  // A machine built without the scene procedures (some tests) ends the chain here.
  if (!Machine().HasProcedure<ProcedureChangeScene>()) return false;
  ChangeState<ProcedureChangeScene>();
  return true;
}

void ProcedurePreload::PreloadResources() {
  LoadConfig("DefaultConfig");
  for (const std::string_view dataTableName : DataTableNames) LoadDataTable(dataTableName);
  LoadDictionary("Default");
}

void ProcedurePreload::LoadConfig(std::string_view configName) {
  const std::string assetName = AssetUtility::GetConfigAsset(configName, false);
  // The flag must be written before the read starts. If the success arrived during the call,
  // writing false afterwards would erase it and preload would wait forever.
  loadedFlag[assetName] = false;
  GameEntry::Config()->ReadData(assetName, Constant::AssetPriority::ConfigAsset,
                                platform::UserData(this));
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
  const std::string assetName = AssetUtility::GetDataTableAsset(dataTableName, false);
  loadedFlag[assetName] = false;
  DataTableExtension::LoadDataTable(*GameEntry::DataTable(), dataTableName, assetName,
                                    platform::UserData(this));
}

void ProcedurePreload::LoadDictionary(std::string_view dictionaryName) {
  platform::LocalizationManager& localization = *GameEntry::Localization();
  // The path uses the language set at this moment, so the language must be chosen before this
  // procedure is entered.
  const std::string assetName = AssetUtility::GetDictionaryAsset(
      platform::LanguageName(localization.GetLanguage()), dictionaryName, false);
  loadedFlag[assetName] = false;
  localization.ReadData(assetName, Constant::AssetPriority::DictionaryAsset,
                        platform::UserData(this));
}

void ProcedurePreload::OnLoadConfigSuccess(const void* /*sender*/,
                                           const platform::GameEventArgs& e) {
  const auto& ne = static_cast<const platform::LoadConfigSuccessEventArgs&>(e);
  // Other code can load configs through the same events. Without this test, the assignment below
  // would add entries for assets this procedure never asked for.
  if (!platform::IsUserData(ne.userData, this)) return;
  loadedFlag[ne.configAssetName] = true;
  Log::Info("Load config '{}' OK.", ne.configAssetName);
}

void ProcedurePreload::OnLoadConfigFailure(const void* /*sender*/,
                                           const platform::GameEventArgs& e) {
  const auto& ne = static_cast<const platform::LoadConfigFailureEventArgs&>(e);
  if (!platform::IsUserData(ne.userData, this)) return;
  Log::Error("Can not load config '{}' from '{}' with error message '{}'.", ne.configAssetName,
             ne.configAssetName, ne.errorMessage);
  Fail(ne.configAssetName, ne.errorMessage);
}

// The first failure wins: after "a: x", a later "b: y" is ignored. The stored text always contains
// ": ", so an empty string reliably means no failure yet, even when the reason is empty.
void ProcedurePreload::Fail(const std::string& assetName, const std::string& reason) {
  if (startFailure.empty()) startFailure = assetName + ": " + reason;
}

void ProcedurePreload::OnLoadDataTableSuccess(const void* /*sender*/,
                                              const platform::GameEventArgs& e) {
  const auto& ne = static_cast<const platform::LoadDataTableSuccessEventArgs&>(e);
  if (!platform::IsUserData(ne.userData, this)) return;
  // Without a food, a level or the scenes there is no game to play.
  const platform::DataTableManager& tables = *GameEntry::DataTable();
  // The path is tested first, so a table's row count matters only in its own notification: Level
  // may still be empty when Food arrives. The names must stay in step with the paths
  // GetDataTableAsset returns, or the row check is silently skipped.
  const auto empty = [&](auto table, const char* fileName) {
    return ne.dataTableAssetName.find(fileName) != std::string::npos && table.Count() == 0;
  };
  if (empty(tables.GetDataTable<DRFood>(), "/Food.txt") ||
      empty(tables.GetDataTable<DRLevel>(), "/Level.txt") ||
      empty(tables.GetDataTable<DRScene>(), "/Scene.txt")) {
    Log::Error("Data table '{}' has no rows; the game cannot run without them.",
               ne.dataTableAssetName);
    Fail(ne.dataTableAssetName, "the table has no rows");
    // Returning before the flag is set keeps the entry false, so OnUpdate goes on waiting although
    // the load itself succeeded.
    return;
  }
  loadedFlag[ne.dataTableAssetName] = true;
  Log::Info("Load data table '{}' OK.", ne.dataTableAssetName);
}

void ProcedurePreload::OnLoadDataTableFailure(const void* /*sender*/,
                                              const platform::GameEventArgs& e) {
  const auto& ne = static_cast<const platform::LoadDataTableFailureEventArgs&>(e);
  if (!platform::IsUserData(ne.userData, this)) return;
  Log::Error("Can not load data table '{}' from '{}' with error message '{}'.",
             ne.dataTableAssetName, ne.dataTableAssetName, ne.errorMessage);
  Fail(ne.dataTableAssetName, ne.errorMessage);
}

void ProcedurePreload::OnLoadDictionarySuccess(const void* /*sender*/,
                                               const platform::GameEventArgs& e) {
  const auto& ne = static_cast<const platform::LoadDictionarySuccessEventArgs&>(e);
  if (!platform::IsUserData(ne.userData, this)) return;
  loadedFlag[ne.dictionaryAssetName] = true;
  Log::Info("Load dictionary '{}' OK.", ne.dictionaryAssetName);
}

void ProcedurePreload::OnLoadDictionaryFailure(const void* /*sender*/,
                                               const platform::GameEventArgs& e) {
  const auto& ne = static_cast<const platform::LoadDictionaryFailureEventArgs&>(e);
  if (!platform::IsUserData(ne.userData, this)) return;
  Log::Error("Can not load dictionary '{}' from '{}' with error message '{}'.",
             ne.dictionaryAssetName, ne.dictionaryAssetName, ne.errorMessage);
  Fail(ne.dictionaryAssetName, ne.errorMessage);
}

void ProcedurePreload::Subscribe() {
  platform::EventPool& events = *GameEntry::Event();
  // Each id must be paired with the handler for that event type, because the handlers cast their
  // argument without checking it.
  const auto apply = [&](int id, platform::EventHandler::Method<ProcedurePreload> method) {
    subscriptions.Listen(events, id, this, method);
  };
  apply(platform::LoadConfigSuccessEventArgs::EventId(), &ProcedurePreload::OnLoadConfigSuccess);
  apply(platform::LoadConfigFailureEventArgs::EventId(), &ProcedurePreload::OnLoadConfigFailure);
  apply(platform::LoadDataTableSuccessEventArgs::EventId(),
        &ProcedurePreload::OnLoadDataTableSuccess);
  apply(platform::LoadDataTableFailureEventArgs::EventId(),
        &ProcedurePreload::OnLoadDataTableFailure);
  apply(platform::LoadDictionarySuccessEventArgs::EventId(),
        &ProcedurePreload::OnLoadDictionarySuccess);
  apply(platform::LoadDictionaryFailureEventArgs::EventId(),
        &ProcedurePreload::OnLoadDictionaryFailure);
}

}  // namespace gobble
