#pragma once
// Loads what the game needs before its first scene: the configuration "DefaultConfig", the
// eleven data tables of DataTableNames (in that order) and the localization dictionary
// "Default" of the current language, all in text form.
//
// On enter it subscribes to the six load notifications (success and failure of configs,
// data tables and dictionaries), records each asset as not loaded and starts its load with
// the procedure as user data. A success for this procedure marks the asset loaded and logs
// "Load ... '<asset>' OK."; a failure logs "Can not load ... '<asset>' from '<asset>' with
// error message '<message>'." and the asset stays not loaded: preload never completes, and
// StartFailure names the first asset that failed and why ("FILE: REASON"), so the host can
// tell the player the game cannot start. A Food, Level or Scene table without rows is such a
// failure too: the game cannot run without a food, a level and its scenes.
// Once every asset is loaded it sets the procedure data "NextSceneId" to the configuration
// value "Scene.Menu" and changes to the scene-change procedure. On leave it unsubscribes.
#include "core/procedure/ProcedureBase.h"
#include "platform/framework/EventPool.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace gobble {

class ProcedurePreload : public ProcedureBase {
 public:
  static constexpr std::array<std::string_view, 11> DataTableNames = {
      "Entity", "Music", "Scene", "Sound", "UIForm", "UISound",
      "Level",  "Enemy", "Food",  "Role",  "Upgrade"};

  bool UseNativeDialog() const override { return true; }

  // Asset name -> loaded, for every asset this visit started loading.
  const std::map<std::string, bool>& LoadedFlags() const { return loadedFlag; }
  // True once every asset has loaded (and the chain has moved on, or ended).
  bool IsPreloadComplete() const { return preloadComplete; }
  // "FILE: REASON" of the first asset that failed to load; empty while none has.
  const std::string& StartFailure() const { return startFailure; }

 protected:
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void OnLeave(bool isShutdown) override;

 private:
  void PreloadResources();
  void LoadConfig(std::string_view configName);
  void LoadDataTable(std::string_view dataTableName);
  void LoadDictionary(std::string_view dictionaryName);
  // Changes to the scene-change procedure; false while the game has none.
  bool ChangeToSceneChange();

  void OnLoadConfigSuccess(const void* sender, const platform::GameEventArgs& e);
  void OnLoadConfigFailure(const void* sender, const platform::GameEventArgs& e);
  void OnLoadDataTableSuccess(const void* sender, const platform::GameEventArgs& e);
  void OnLoadDataTableFailure(const void* sender, const platform::GameEventArgs& e);
  void OnLoadDictionarySuccess(const void* sender, const platform::GameEventArgs& e);
  void OnLoadDictionaryFailure(const void* sender, const platform::GameEventArgs& e);
  void Subscribe();

  void Fail(const std::string& assetName, const std::string& reason);

  std::map<std::string, bool> loadedFlag;
  bool preloadComplete = false;
  platform::EventSubscriptions subscriptions;
  std::string startFailure;
};

}  // namespace gobble
