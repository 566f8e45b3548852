#include "app/lib/GameApp.h"

#include "ads/AdsComponent.h"
#include "ads/SDKComponent.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/LevelSceneComponent.h"
#include "contest/ScoreComponent.h"
#include "contest/SettleComponent.h"
#include "contest/StarComponent.h"
#include "contest/StockComponent.h"
#include "core/GameEntry.h"
#include "core/ToolsComponent.h"
#include "core/datatable/DataTableExtension.h"
#include "core/procedure/ProcedureInitResources.h"
#include "core/procedure/ProcedureLaunch.h"
#include "core/procedure/ProcedurePreload.h"
#include "core/procedure/ProcedureSplash.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "net/NetComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/audio/NullAudio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigStore.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/DebugConsole.h"
#include "platform/framework/DownloadService.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/FileSystemService.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/FsmService.h"
#include "platform/framework/NetworkService.h"
#include "platform/framework/ObjectPoolService.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/SceneLoader.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/Variant.h"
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

#include <cstdlib>
#include <utility>
#include <vector>

#ifndef GOBBLE_DEFAULT_ASSET_ROOT
#define GOBBLE_DEFAULT_ASSET_ROOT "assets"
#endif

namespace gobble {

namespace {

using platform::Log;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

GameApp::GameApp(GameOptions givenOptions) : options(std::move(givenOptions)) {
  if (options.clock) {
    manualClock = std::make_unique<platform::ManualWallClock>(*options.clock);
    wallClock = manualClock.get();
  }
}

GameApp::~GameApp() {
  Shutdown();
}

std::string GameApp::DefaultDataFolder() {
  const std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg + "/gobble";
  const std::string home = Env("HOME");
  if (!home.empty()) return home + "/.local/share/gobble";
  return "gobble-data";
}

std::string GameApp::DefaultAssetRoot() {
  const std::string fromEnv = Env("GOBBLE_ASSETS");
  return fromEnv.empty() ? std::string(GOBBLE_DEFAULT_ASSET_ROOT) : fromEnv;
}

bool GameApp::Boot() {
  if (booted || shutDown) return booted;
  dataFolder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  assetRoot = options.assetRoot.empty() ? DefaultAssetRoot() : options.assetRoot;
  std::string error;
  if (!platform::FileSystem::Local().MakeDirectories(dataFolder, error)) {
    Log::Error("Can not use the data folder '{}': {}", dataFolder, error);
    return false;
  }
  if (options.seed) platform::Random::Default().Seed(*options.seed);
  DataTableExtension::RegisterDataRows();

  AddServices();
  if (!registry.Get<platform::SettingsStore>()->Load(dataFolder)) {
    Log::Error("Can not use the data folder '{}' for the settings.", dataFolder);
    registry.Clear();
    return false;
  }
  AddComponents();

  // The pool is reached through the registry: GameEntry is filled only in the first frame's
  // update phase, after this frame's dispatch.
  loop.Hooks().events = [events = registry.Get<platform::EventComponent>()] { events->Update(); };
  loop.Hooks().update = [this](float elapsed, float realElapsed) {
    OnUpdate(elapsed, realElapsed);
  };
  Log::Info("Gobble boots with assets from '{}' and player data in '{}'.", assetRoot, dataFolder);
  booted = true;
  return true;
}

void GameApp::AddServices() {
  // The twenty framework services, in the order GameEntry lists them.
  auto& base = registry.Add<platform::BaseComponent>();
  auto& config = registry.Add<platform::ConfigStore>();
  registry.Add<platform::DataNodeTree>();
  auto& dataTable = registry.Add<platform::DataTableManager>();
  registry.Add<platform::DebugConsole>();
  registry.Add<platform::DownloadService>();
  registry.Add<platform::EntityManager>();
  auto& events = registry.Add<platform::EventComponent>();
  registry.Add<platform::FileSystemService>();
  registry.Add<platform::FsmService>();
  auto& localization = registry.Add<platform::LocalizationManager>();
  registry.Add<platform::NetworkService>();
  registry.Add<platform::ObjectPoolService>();
  auto& procedure = registry.Add<platform::ProcedureMachine>();
  auto& resource = registry.Add<platform::ResourceLoader>();
  registry.Add<platform::SceneLoader>();
  auto& setting = registry.Add<platform::SettingsStore>();
  auto& sound = registry.Add<platform::SoundManager>();
  registry.Add<platform::FormManager>();
  registry.Add<platform::WebRequestService>();

  base.SetTime(&loop.GetTime());
  resource.SetAssetRoot(assetRoot);
  config.SetResourceLoader(&resource);
  config.SetEventPool(&events);
  dataTable.SetResourceLoader(&resource);
  dataTable.SetEventPool(&events);
  localization.SetResourceLoader(&resource);
  localization.SetEventPool(&events);
  localization.SetSystemLanguageOverride(options.deviceLanguage);
  setting.SetWallClock([clock = wallClock] { return clock->Now(); });

  // No audio device in a headless run: the silent mixer keeps the groups' state all the same.
  audio = std::make_unique<platform::NullAudio>();
  for (const char* group : {"Music", "Sound", "UISound"}) sound.AddSoundGroup(group);
  sound.SetAudioMixer(audio.get());

  std::vector<std::unique_ptr<platform::ProcedureState>> procedures;
  procedures.push_back(std::make_unique<ProcedureLaunch>());
  procedures.push_back(std::make_unique<ProcedureSplash>());
  procedures.push_back(std::make_unique<ProcedureInitResources>());
  procedures.push_back(std::make_unique<ProcedurePreload>());
  procedure.Initialize(std::move(procedures));
}

void GameApp::AddComponents() {
  // The twenty-nine game components, in the order GameEntry lists them.
  registry.Add<InputComponent>();
  registry.Add<VibrationComponent>();
  registry.Add<MaterialComponent>();
  registry.Add<SpriteAtlasComponent>();
  registry.Add<CameraRigComponent>();
  registry.Add<LevelComponent>();
  registry.Add<CoinComponent>();
  registry.Add<ScoreComponent>();
  registry.Add<AdsComponent>();
  registry.Add<SDKComponent>();
  registry.Add<JoystickComponent>();
  registry.Add<ThemeComponent>();
  registry.Add<SettleComponent>();
  registry.Add<AdaptationComponent>();
  registry.Add<GameComponent>();
  registry.Add<LevelSceneComponent>();
  registry.Add<GestureComponent>();
  registry.Add<ToolsComponent>();
  registry.Add<StockComponent>();
  registry.Add<StarComponent>();
  registry.Add<RoleComponent>();
  registry.Add<HeroComponent>();
  registry.Add<TimeComponent>().SetWallClock(wallClock);
  registry.Add<KcalComponent>();
  registry.Add<FoodComponent>();
  registry.Add<PopUpComponent>();
  registry.Add<TutorialComponent>();
  registry.Add<NetComponent>();
  registry.Add<CountComponent>();
}

void GameApp::FirstFrame() {
  // GameEntry first: every Start hook and the launch procedure reach the services through it.
  GameEntry::InitBuiltinComponents(registry);
  GameEntry::InitCustomComponents(registry);
  registry.StartAll();
  GameEntry::Procedure()->StartProcedure<ProcedureLaunch>();
}

void GameApp::OnUpdate(float elapsed, float realElapsed) {
  if (!started) {
    started = true;
    FirstFrame();
  }
  registry.UpdateAll(elapsed, realElapsed);
}

void GameApp::RunFrame() {
  if (!booted || shutDown) return;
  loop.RunFrame(kFrameSeconds);
  if (manualClock) manualClock->Advance(std::chrono::duration<double>(kFrameSeconds));
}

void GameApp::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void GameApp::Shutdown() {
  if (shutDown) return;
  shutDown = true;
  if (!booted) return;
  if (auto* setting = registry.Get<platform::SettingsStore>()) setting->Flush();
  // Procedures leave first (they unsubscribe from the event pool), then every service and
  // component in reverse order; the loop then ends whatever tasks are left.
  if (auto* procedure = registry.Get<platform::ProcedureMachine>()) procedure->Shutdown();
  registry.ShutdownAll();
  loop.Shutdown();
  GameEntry::Clear();
  registry.Clear();
  platform::ReferencePool::ClearAll();
  Log::Info("Gobble shut down after {} frames.", FrameCount());
}

nlohmann::json GameApp::DumpState() const {
  nlohmann::json state = nlohmann::json::object();
  state["frame"] = FrameCount();
  const auto* procedure = registry.Get<platform::ProcedureMachine>();
  state["procedure"] = procedure != nullptr ? procedure->CurrentProcedureName() : std::string();
  const auto* setting = registry.Get<platform::SettingsStore>();
  state["settings"] = setting != nullptr ? setting->GetAllSettings() : nlohmann::json::object();

  nlohmann::json procedureData = nlohmann::json::object();
  if (procedure != nullptr) {
    for (const auto& [name, value] : procedure->AllData()) {
      std::string text;
      if (platform::VariantToText(value, text)) procedureData[name] = text;
    }
  }
  state["procedureData"] = procedureData;

  nlohmann::json dataNode = nlohmann::json::object();
  if (const auto* tree = registry.Get<platform::DataNodeTree>()) {
    tree->ForEachValue([&](const std::string& path, const platform::Variant& value) {
      std::string text;
      dataNode[path] = platform::VariantToText(value, text)
                           ? nlohmann::json(text)
                           : nlohmann::json(platform::VariantKindName(value));
    });
  }
  state["dataNode"] = dataNode;

  if (const auto* localization = registry.Get<platform::LocalizationManager>())
    state["language"] = platform::LanguageName(localization->GetLanguage());
  if (const auto* resource = registry.Get<platform::ResourceLoader>())
    state["variant"] = resource->CurrentVariant();
  state["log"] = {{"warnings", Log::WarningCount()}, {"errors", Log::ErrorCount()}};
  return state;
}

}  // namespace gobble
