/*
 * Fills, empties and checks the static pointers that the rest of the game reads. The two Init
 * methods copy addresses out of a registry, Clear runs the same two methods on an empty registry,
 * and MissingProperties reports which pointers are null at the moment of the call. A new property
 * therefore needs its lookup here, its row in the name table and a raised count in the header. The
 * long include list is needed because the lookups name concrete types and some results are
 * converted to a base class.
 */
#include "core/GameEntry.h"

#include "ads/AdsComponent.h"
#include "ads/SDKComponent.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/LevelSceneComponent.h"
#include "contest/ScoreComponent.h"
#include "contest/SettleComponent.h"
#include "contest/StarComponent.h"
#include "contest/StockComponent.h"
#include "core/ToolsComponent.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "net/NetComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigStore.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/DebugConsole.h"
#include "platform/framework/DownloadService.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FileSystemService.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/FsmService.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/NetworkService.h"
#include "platform/framework/ObjectPoolService.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/SceneLoader.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/WebRequestService.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/GestureComponent.h"
#include "presentation/InputComponent.h"
#include "presentation/JoystickComponent.h"
#include "presentation/VibrationComponent.h"
#include "ui/AdaptationComponent.h"
#include "ui/MaterialComponent.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/ThemeComponent.h"
#include "ui/TutorialComponent.h"

#include <iterator>
#include <utility>

namespace gobble {

// Assigns every service pointer unconditionally, so a second call with another registry replaces
// the earlier addresses, and a type missing there turns a filled pointer back into nullptr.
// Nothing is reported at this point; MissingProperties is the way to find out.
void GameEntry::InitBuiltinComponents(const platform::ComponentRegistry& registry) {
  base_ = registry.Get<platform::BaseComponent>();
  config_ = registry.Get<platform::ConfigStore>();
  dataNode_ = registry.Get<platform::DataNodeTree>();
  dataTable_ = registry.Get<platform::DataTableManager>();
  debugger_ = registry.Get<platform::DebugConsole>();
  download_ = registry.Get<platform::DownloadService>();
  entity_ = registry.Get<platform::EntityManager>();
  // Looked up as EventComponent but stored as EventPool*. The implicit conversion needs the full
  // definition of EventComponent, which its include above provides.
  event_ = registry.Get<platform::EventComponent>();
  fileSystem_ = registry.Get<platform::FileSystemService>();
  fsm_ = registry.Get<platform::FsmService>();
  localization_ = registry.Get<platform::LocalizationManager>();
  network_ = registry.Get<platform::NetworkService>();
  objectPool_ = registry.Get<platform::ObjectPoolService>();
  procedure_ = registry.Get<platform::ProcedureMachine>();
  resource_ = registry.Get<platform::ResourceLoader>();
  scene_ = registry.Get<platform::SceneLoader>();
  setting_ = registry.Get<platform::SettingsStore>();
  sound_ = registry.Get<platform::SoundManager>();
  ui_ = registry.Get<platform::FormManager>();
  webRequest_ = registry.Get<platform::WebRequestService>();
}

// Works like the service half and does not depend on it: no lookup here reads a service pointer.
void GameEntry::InitCustomComponents(const platform::ComponentRegistry& registry) {
  input_ = registry.Get<InputComponent>();
  vibration_ = registry.Get<VibrationComponent>();
  material_ = registry.Get<MaterialComponent>();
  spriteAtlas_ = registry.Get<SpriteAtlasComponent>();
  cameraRig_ = registry.Get<CameraRigComponent>();
  level_ = registry.Get<LevelComponent>();
  coin_ = registry.Get<CoinComponent>();
  score_ = registry.Get<ScoreComponent>();
  ads_ = registry.Get<AdsComponent>();
  sdk_ = registry.Get<SDKComponent>();
  // Not a lookup of its own but the SDK component seen through its MissionAnalytics base. It has
  // to follow the line that sets sdk_, or it would keep the previous address. A null sdk_ converts
  // to a null analytics_, so the two are empty together.
  analytics_ = sdk_;
  joystick_ = registry.Get<JoystickComponent>();
  theme_ = registry.Get<ThemeComponent>();
  settle_ = registry.Get<SettleComponent>();
  adaptation_ = registry.Get<AdaptationComponent>();
  game_ = registry.Get<GameComponent>();
  levelScene_ = registry.Get<LevelSceneComponent>();
  gesture_ = registry.Get<GestureComponent>();
  tools_ = registry.Get<ToolsComponent>();
  stock_ = registry.Get<StockComponent>();
  star_ = registry.Get<StarComponent>();
  role_ = registry.Get<RoleComponent>();
  hero_ = registry.Get<HeroComponent>();
  time_ = registry.Get<TimeComponent>();
  kcal_ = registry.Get<KcalComponent>();
  food_ = registry.Get<FoodComponent>();
  popUp_ = registry.Get<PopUpComponent>();
  tutorial_ = registry.Get<TutorialComponent>();
  net_ = registry.Get<NetComponent>();
  count_ = registry.Get<CountComponent>();
}

void GameEntry::Clear() {
  // An empty registry leaves every property empty.
  const platform::ComponentRegistry empty;
  // Reusing the Init methods means a property added there is cleared too, with no second list to
  // maintain. analytics_ is emptied as well, because it is copied from the sdk_ that has just
  // become null.
  InitBuiltinComponents(empty);
  InitCustomComponents(empty);
}

// Analytics has no row of its own, since it is null exactly when SDK is; a missing SDKComponent is
// thus reported once, as "SDK".
std::vector<std::string_view> GameEntry::MissingProperties() {
  // Built afresh on each call, so it holds the current pointers. The unrelated pointer types fit
  // in one array because each converts to const void*, which is enough for a null test. The names
  // are string literals, so the returned views stay valid after this local array is gone.
  const std::pair<std::string_view, const void*> properties[] = {
      {"Base", base_},
      {"Config", config_},
      {"DataNode", dataNode_},
      {"DataTable", dataTable_},
      {"Debugger", debugger_},
      {"Download", download_},
      {"Entity", entity_},
      {"Event", event_},
      {"FileSystem", fileSystem_},
      {"Fsm", fsm_},
      {"Localization", localization_},
      {"Network", network_},
      {"ObjectPool", objectPool_},
      {"Procedure", procedure_},
      {"Resource", resource_},
      {"Scene", scene_},
      {"Setting", setting_},
      {"Sound", sound_},
      {"UI", ui_},
      {"WebRequest", webRequest_},
      {"Input", input_},
      {"Vibration", vibration_},
      {"Material", material_},
      {"SpriteAtlas", spriteAtlas_},
      {"CameraRig", cameraRig_},
      {"Level", level_},
      {"Coin", coin_},
      {"Score", score_},
      {"Ads", ads_},
      {"SDK", sdk_},
      {"Joystick", joystick_},
      {"Theme", theme_},
      {"Settle", settle_},
      {"Adaptation", adaptation_},
      {"Game", game_},
      {"LevelScene", levelScene_},
      {"Gesture", gesture_},
      {"Tools", tools_},
      {"Stock", stock_},
      {"Star", star_},
      {"Role", role_},
      {"Hero", hero_},
      {"Time", time_},
      {"Kcal", kcal_},
      {"Food", food_},
      {"PopUp", popUp_},
      {"Tutorial", tutorial_},
      {"Net", net_},
      {"Count", count_},
  };
  // 20 + 29 = 49 rows. A property added to the table without raising its count, or the reverse,
  // stops the build. Only the number is checked, not that a name stands beside the right pointer.
  static_assert(std::size(properties) == kBuiltinCount + kCustomCount);
  std::vector<std::string_view> missing;
  for (const auto& [name, value] : properties)
    if (value == nullptr) missing.push_back(name);
  // An empty result means every listed property was found.
  return missing;
}

}  // namespace gobble
