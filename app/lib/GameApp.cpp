#include "app/lib/GameApp.h"

#include "app/lib/AssetLocator.h"
#include "app/lib/StateDump.h"
#include "app/lib/StopSignal.h"

#include "ads/AdsComponent.h"
#include "ads/AdsComponents.h"
#include "ads/SDKComponent.h"
#include "ads/SdkConfigFile.h"
#include "contest/ContestComponents.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/LevelSceneComponent.h"
#include "contest/LevelSceneInfo.h"
#include "contest/ScoreComponent.h"
#include "contest/SettleComponent.h"
#include "contest/StarComponent.h"
#include "contest/StockComponent.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/ToolsComponent.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/constant/Constant.h"
#include "core/datatable/DataTableExtension.h"
#include "core/procedure/ProcedureChangeScene.h"
#include "core/procedure/ProcedureEnd.h"
#include "core/procedure/ProcedureInitResources.h"
#include "core/procedure/ProcedureLaunch.h"
#include "core/procedure/ProcedureMain.h"
#include "core/procedure/ProcedureMenu.h"
#include "core/procedure/ProcedurePreload.h"
#include "core/procedure/ProcedureSplash.h"
#include "core/utility/AssetUtility.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FaceCamera.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/HeroModel.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "gameplay/Scenery.h"
#include "net/NetComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/PopUpFormComponents.h"
#include "pacing/TimeComponent.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/ImGuiHost.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/scene/ObjectTree.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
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
#include "platform/input/DesignSpace.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderAssetCache.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/WorldRenderer.h"
#include "platform/sdk/JsonLinesFile.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/uikit/UiComponents.h"
#include "platform/uikit/UiSystem.h"
#include "presentation/CameraRigAnchor.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/GestureComponent.h"
#include "presentation/InputComponent.h"
#include "presentation/InputSceneComponents.h"
#include "presentation/JoystickComponent.h"
#include "presentation/VibrationComponent.h"
#include "presentation/entity/EntityComponents.h"
#include "ui/AdaptationComponent.h"
#include "ui/MaterialComponent.h"
#include "ui/SplashComponent.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/ThemeComponent.h"
#include "ui/TutorialComponent.h"
#include "ui/UiFormComponents.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

namespace gobble {

namespace {

// A service that AddServices or AddComponents put on the registry: it is always there once
// they have run, so its absence is a broken build of the game, not a condition to handle.
template <class T>
T& Registered(platform::ComponentRegistry& registry) {
  T* service = registry.Get<T>();
  if (service == nullptr) std::abort();
  return *service;
}

using platform::Log;

// The preload's loaded share of its assets: 0 until it has started, 1 once it is done (and
// from then on, whatever procedure runs).
float PreloadShare(const platform::ComponentRegistry& registry) {
  const auto* machine = registry.Get<platform::ProcedureMachine>();
  const auto* preload = machine != nullptr ? machine->GetProcedure<ProcedurePreload>() : nullptr;
  if (preload == nullptr || preload->IsPreloadComplete()) return 1.0f;
  const auto& flags = preload->LoadedFlags();
  if (flags.empty()) return 0.0f;
  const auto loaded =
      std::count_if(flags.begin(), flags.end(), [](const auto& flag) { return flag.second; });
  return static_cast<float>(loaded) / static_cast<float>(flags.size());
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

GameApp::GameApp(GameOptions givenOptions) : options(std::move(givenOptions)) {
  if (options.clock) {
    manualClock = std::make_unique<platform::ManualWallClock>(*options.clock);
    wallClock = manualClock.get();
    clockOrigin = clockLastSet = *options.clock;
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
  AssetLocator locator(AssetLocator::OfThisProcess({}));
  if (const std::optional<std::string> root = locator.Find()) return *root;
  Log::Error("{}", locator.NotFoundMessage());
  return "assets";
}

bool GameApp::Boot() {
  if (booted || shutDown) return booted;
  dataFolder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  assetRoot = options.assetRoot.empty() ? DefaultAssetRoot() : options.assetRoot;
  platform::FileSystem& files =
      options.files != nullptr ? *options.files : platform::FileSystem::Local();
  std::string error;
  if (!files.MakeDirectories(dataFolder, error)) {
    Log::Error("Can not use the data folder '{}': {}", dataFolder, error);
    bootFailure = fmt::format("the data folder '{}' cannot be used: {}", dataFolder, error);
    return false;
  }
  // The dump's log counts are "since boot".
  Log::ResetCounts();
  if (options.seed) platform::Random::Default().Seed(*options.seed);
  DataTableExtension::RegisterDataRows();

  OpenDisplay();
  OpenAudio();
  RegisterSceneComponents();
  AddServices();
  auto* setting = registry.Get<platform::SettingsStore>();
  for (const char* key : Constant::Setting::kStoredKeys) setting->DeclareKey(key);
  if (!setting->Load(dataFolder)) {
    bootFailure = setting->LoadFailure();
    Log::Error("Gobble cannot start: {}.", bootFailure);
    registry.Clear();
    return false;
  }
  // Everything one frame changes is written once, at its end: a sale and the coins it brings,
  // a purchase and what it bought, land in the file together or not at all.
  setting->SetFrameBatching(true);
  setting->SetRecordKey(Constant::Setting::MaxHeight);
  AddComponents();
  WireServices();
  LoadSplash();

  loop.Hooks().input = [this] { OnInput(loop.GetTime().UnscaledDeltaTimeExact()); };
  loop.Hooks().fixedStep = [this](float fixedDelta) { renderSystem.FixedStep(scenes, fixedDelta); };
  // The pool is reached through the registry: GameEntry is filled only in the first frame's
  // update phase, after this frame's dispatch.
  loop.Hooks().events = [events = registry.Get<platform::EventComponent>()] { events->Update(); };
  loop.Hooks().update = [this](float elapsed, float realElapsed) {
    OnUpdate(elapsed, realElapsed);
  };
  loop.Hooks().render = [this] { OnRender(); };
  Log::Info("Gobble boots with assets from '{}' and player data in '{}'.", assetRoot, dataFolder);
  booted = true;
  return true;
}

void GameApp::OpenDisplay() {
  if (options.display != Display::None) {
    if (options.display == Display::Offscreen) platform::HeadlessBackend::UseOffscreenVideo();
    platform::SdlWindowConfig config;
    config.pauseOnFocusLoss = options.pauseOnFocusLoss;
    if (options.display == Display::Offscreen) {
      // Offscreen the screen is the design space itself, as in every headless run.
      config.width = platform::HeadlessBackend::kScreenWidth;
      config.height = platform::HeadlessBackend::kScreenHeight;
      config.resizable = false;
      config.vsync = false;
    }
    std::string why;
    window = platform::SdlWindow::Create(config, why);
    if (window) {
      auto gl = std::make_unique<platform::GlRenderer>();
      if (gl->IsDrawing()) {
        Log::Info("Drawing with {}.", gl->ContextDescription());
        renderer = std::move(gl);
        return;
      }
      why = "the GL renderer did not start";
      gl.reset();
      window.reset();
    }
    Log::Warning("No picture can be drawn ({}); the game runs without one.", why);
  }
  renderer = std::make_unique<platform::NullRenderer>();
}

void GameApp::OpenAudio() {
  if (options.display == Display::Window) {
    auto device = std::make_unique<platform::SdlMixerAudio>();
    // The SDL mixer has said why in its one Warning; the silent mixer keeps the same state.
    if (device->IsAudible()) {
      audio = std::move(device);
      return;
    }
    device.reset();
    Log::Info("Sound is muted: no audio device.");
  }
  // Headless: the silent mixer keeps the groups' state all the same.
  audio = std::make_unique<platform::NullAudio>();
}

void GameApp::RegisterSceneComponents() {
  // Each platform library and each part of the game registers the components its object-tree
  // files may name.
  platform::RegisterRenderComponents(factory);
  animationAssets = std::make_shared<platform::AnimationAssets>(
      platform::AnimationAssets::FolderReader(assetRoot + "/GameMain"));
  platform::RegisterAnimComponents(factory, animationAssets);
  animation.SetSceneManager(&scenes);
  platform::RegisterUiComponents(factory);
  RegisterUiFormComponents(factory);
  RegisterInputSceneComponents(factory);
  RegisterCameraRigComponents(factory);
  RegisterEntityComponents(factory);
  RegisterAdsComponents(factory);
  RegisterHeroComponents(factory);
  RegisterContestComponents(factory);
  RegisterLevelSceneComponents(factory);
  RegisterSceneryComponents(factory);
  RegisterFaceCameraComponents(factory);
  RegisterPopUpFormComponents(factory);
}

bool GameApp::ReadAsset(const std::string& assetName, std::string& out, std::string& error) const {
  const auto* resource = registry.Get<platform::ResourceLoader>();
  std::string path;
  if (resource == nullptr || !resource->ResolveAssetPath(assetName, path, error)) return false;
  return platform::FileSystem::Local().ReadFile(path, out, error);
}

void GameApp::WireServices() {
  auto* resource = registry.Get<platform::ResourceLoader>();
  auto* events = registry.Get<platform::EventComponent>();
  auto& entities = Registered<platform::EntityManager>(registry);
  entities.SetSceneManager(&scenes);
  entities.SetResourceLoader(resource);
  entities.SetComponentFactory(&factory);
  entities.SetEventPool(events);
  auto& sceneLoader = Registered<platform::SceneLoader>(registry);
  sceneLoader.SetSceneManager(&scenes);
  sceneLoader.SetResourceLoader(resource);
  sceneLoader.SetComponentFactory(&factory);
  sceneLoader.SetEventPool(events);
  auto& forms = Registered<platform::FormManager>(registry);
  forms.SetSceneManager(&scenes);
  forms.SetComponentFactory(&factory);
  forms.SetResourceLoader(resource);
  forms.SetEventPool(events);
  Registered<platform::SoundManager>(registry).SetResourceLoader(resource);
  auto& debugger = Registered<platform::DebugConsole>(registry);
  debugger.SetFormManager(&forms);
  debugger.SetEntityManager(&entities);
  debugger.SetSettingsStore(registry.Get<platform::SettingsStore>());
  if (window) {
    // The console's window takes the events over it once it is showing.
    window->SetEventHook([this](const SDL_Event& e) { return imgui && imgui->ProcessEvent(e); });
  }
  // The rig widens its field of view on screens taller than the design shape.
  Registered<CameraRigComponent>(registry).SetFieldOfViewFactorSource(
      [adaptation = registry.Get<AdaptationComponent>()] { return adaptation->GetFixedArgs(); });

  const auto reader = [this](const std::string& assetName, std::string& out, std::string& error) {
    return ReadAsset(assetName, out, error);
  };
  renderAssets = std::make_unique<platform::RenderAssetCache>();
  renderAssets->SetReader(reader);
  world = std::make_unique<platform::WorldRenderer>();
  world->SetAssets(renderAssets.get());
  ui = std::make_unique<platform::UiSystem>();
  ui->SetSceneManager(&scenes);
  ui->SetAssetReader(reader);
  ui->SetOutput(window ? window->Output() : platform::HeadlessBackend::Output());
  ui->LoadDefaultFonts();
  // A touch that begins on a widget is the UI's: no bite, no camera turn. The hit test is the
  // one the UI's own pointer events use, on the latest layout.
  Registered<InputComponent>(registry).SetUiRaycaster(
      [ui = ui.get()](glm::vec2 point, std::vector<platform::UiRaycastHit>& hits) {
        const platform::UiLayout& layout = ui->Layout();
        const glm::vec2 origin(static_cast<float>(layout.View().x),
                               static_cast<float>(layout.View().y));
        const platform::UiElement* element = layout.Raycast(origin + point);
        if (element == nullptr || element->object == nullptr) return;
        hits.push_back({element->object->Handle(), element->object->Layer()});
      });
  // Images that name the normal UI atlas in a layout share the sprite service's copy of it:
  // the UI asks the service by the atlas's tag, and the service answers once it holds it.
  ui->Sprites().SetRequestHandler(
      [this](const std::string& tag, platform::SpriteAtlasLibrary::DeliverFn deliver) {
        auto* sprites = registry.Get<SpriteAtlasComponent>();
        if (sprites == nullptr ||
            tag != SpriteAtlasComponent::GetAtlasAssetName(SpriteAtlasType::NormalUI))
          return false;
        sprites->RequestAtlas(tag, std::move(deliver));
        return true;
      });
  // Typing reaches the focused text field; in a window the system's text input (and its input
  // method) is on exactly while a field has the focus.
  ui->SetTextInput(&textInput);
  if (window) textInput.onActiveChanged = [this](bool on) { window->SetTextInput(on); };
}

void GameApp::AddServices() {
  // The services update in the order they are added: the procedures, forms and entities
  // first, as a frame runs them, then the other framework services in the order GameEntry
  // lists them, then the game components.
  auto& procedure = registry.Add<platform::ProcedureMachine>();
  registry.Add<platform::FormManager>();
  registry.Add<platform::EntityManager>();
  auto& base = registry.Add<platform::BaseComponent>();
  auto& config = registry.Add<platform::ConfigStore>();
  registry.Add<platform::DataNodeTree>();
  auto& dataTable = registry.Add<platform::DataTableManager>();
  registry.Add<platform::DebugConsole>();
  registry.Add<platform::DownloadService>();
  auto& events = registry.Add<platform::EventComponent>();
  registry.Add<platform::FileSystemService>();
  registry.Add<platform::FsmService>();
  auto& localization = registry.Add<platform::LocalizationManager>();
  registry.Add<platform::NetworkService>();
  registry.Add<platform::ObjectPoolService>();
  auto& resource = registry.Add<platform::ResourceLoader>();
  registry.Add<platform::SceneLoader>();
  auto& setting = registry.Add<platform::SettingsStore>(
      options.files != nullptr ? *options.files : platform::FileSystem::Local());
  auto& sound = registry.Add<platform::SoundManager>();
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
  setting.SetBackgroundFlush(!options.hostPacesFrames);

  SoundExtension::AddSoundGroups(sound);
  sound.SetAudioMixer(audio.get());

  std::vector<std::unique_ptr<platform::ProcedureState>> procedures;
  procedures.push_back(std::make_unique<ProcedureLaunch>());
  procedures.push_back(std::make_unique<ProcedureSplash>());
  procedures.push_back(std::make_unique<ProcedureInitResources>());
  procedures.push_back(std::make_unique<ProcedurePreload>());
  procedures.push_back(std::make_unique<ProcedureChangeScene>());
  procedures.push_back(std::make_unique<ProcedureMenu>());
  procedures.push_back(std::make_unique<ProcedureMain>());
  procedures.push_back(std::make_unique<ProcedureEnd>());
  procedure.Initialize(std::move(procedures));
}

void GameApp::AddComponents() {
  // The twenty-nine game components, in the order GameEntry lists them.
  auto& input = registry.Add<InputComponent>();
  input.SetTouchState(&touches);
  input.SetDesignSpace(platform::DesignSpace(ScreenSize()));
  registry.Add<VibrationComponent>();
  registry.Add<MaterialComponent>();
  registry.Add<SpriteAtlasComponent>();
  registry.Add<CameraRigComponent>();
  registry.Add<LevelComponent>();
  registry.Add<CoinComponent>();
  registry.Add<ScoreComponent>();
  auto& ads = registry.Add<AdsComponent>();
  if (!options.adOverrides.empty()) {
    platform::AdMediationSettings mediation;
    platform::AnalyticsSettings analytics;
    platform::LoadSdkSettings(assetRoot + "/" + SdkConfigFile::kRelativePath, mediation, analytics);
    for (const std::string& override : options.adOverrides)
      platform::ApplyAdMediationOverride(mediation, override);
    ads.SetAdMediationSettings(std::move(mediation));
  }
  // The sinks' reports go to the user's state folder, or beside the player's data when a data
  // folder was given, so a --data-dir run keeps to its folder.
  registry.Add<SDKComponent>().SetAnalyticsFolder(options.dataDir.empty()
                                                      ? platform::DefaultAnalyticsFolder()
                                                      : platform::AnalyticsFolderUnder(dataFolder));
  registry.Add<JoystickComponent>();
  registry.Add<ThemeComponent>();
  registry.Add<SettleComponent>();
  registry.Add<AdaptationComponent>();
  registry.Add<GameComponent>();
  registry.Add<LevelSceneComponent>();
  registry.Add<GestureComponent>();
  registry.Add<ToolsComponent>().CreateTransforms(scenes.Persistent());
  registry.Add<StockComponent>();
  registry.Add<StarComponent>();
  registry.Add<RoleComponent>();
  registry.Add<HeroComponent>();
  registry.Add<TimeComponent>().SetWallClock(wallClock);
  registry.Add<KcalComponent>();
  registry.Add<FoodComponent>();
  registry.Add<PopUpComponent>();
  registry.Add<TutorialComponent>();
  registry.Add<NetComponent>().Reachability().SetOverride(options.netReachable);
  registry.Add<CountComponent>();
}

void GameApp::LoadSplash() {
  const std::string assetName = AssetUtility::GetSceneAsset("Splash");
  std::string path;
  std::string error;
  const auto* resource = registry.Get<platform::ResourceLoader>();
  if (resource == nullptr || !resource->ResolveAssetPath(assetName, path, error)) {
    Log::Error("Can not load the splash '{}': {}", assetName, error);
    return;
  }
  // An unreadable or broken file has been logged by the loader; the game runs without it.
  splashTree = platform::ObjectTreeLoader(factory).LoadFile(assetName, path);
}

void GameApp::ShowSplash() {
  // The framework is up by the time the splash shows, so there is no load left to start; the
  // bar follows the preload instead.
  SplashComponent::SetSceneLoad({}, [this] { return PreloadShare(registry); });
  SplashComponent::SetSceneChanging(
      [] { return UIExtension::HasUIForm(UIFormId::SceneChangeForm); });
  if (!splashTree) return;
  // Instantiated on the frame loop, so the splash's animations join its scheduler; in the
  // persistent scene, so no scene change takes it away before the menu hides it.
  splashTree->Instantiate(scenes.Persistent());
  splashTree.reset();
}

void GameApp::FirstFrame() {
  // GameEntry first: every Start hook and the launch procedure reach the services through it.
  GameEntry::InitBuiltinComponents(registry);
  GameEntry::InitCustomComponents(registry);
  registry.StartAll();
  ShowSplash();
  GameEntry::Procedure()->StartProcedure<ProcedureLaunch>();
}

void GameApp::OnInput(double delta) {
  if (touchSource) touchSource(touches);
  touches.BeginFrame();
  if (ui) ui->ProcessInput(touches);
  if (frameObserver) frameObserver(FrameInput{delta, &touches, wallClock->Now()});
}

void GameApp::OnUpdate(float elapsed, float realElapsed) {
  if (!started) {
    started = true;
    FirstFrame();
  }
  registry.UpdateAll(elapsed, realElapsed);
  if (ui) ui->Update(elapsed, realElapsed);
}

void GameApp::OnRender() {
  // Poses, particles and camera blends follow what this frame's updates, tasks and tweens did.
  const platform::Time& time = loop.GetTime();
  animation.Update(time.DeltaTime(), time.UnscaledDeltaTime());
  renderSystem.Update(scenes, time.DeltaTime(), time.UnscaledDeltaTime());
  if (!renderer || !options.draw) return;
  renderer->BeginFrame(window ? window->Output() : platform::HeadlessBackend::Output());
  // The UI is listed first: under a UI that covers the whole view (the splash), the world's
  // cameras are collected, so what they show still loads, but not drawn.
  ui->Prepare();
  const bool viewHidden = ui->HidesView();
  world->DrawCameras(*renderer, scenes, viewHidden);
  if (world->LastCameras().empty() && !viewHidden) {
    // No camera yet (launch, preload, a scene change): the sky of the kcal held.
    const auto* kcal = registry.Get<KcalComponent>();
    const auto [first, second] =
        KcalComponent::GetSkyboxColor(kcal != nullptr ? kcal->GetAllKcal() : 0);
    platform::RenderScene scene;
    // The curve's first colour is the top of the sky and its second the bottom, as the hero's
    // sky refresh puts them into the level's sky: dark above, light below.
    scene.skybox = platform::SkyMaterial::Create(/*bottom=*/second, /*top=*/first);
    platform::Camera camera;
    camera.clearFlags = platform::CameraClearFlags::Skybox;
    renderer->Render(camera, scene);
  }
  ui->Draw(*renderer);
  renderer->EndFrame();
  DrawDebugConsole();

  if (!pendingShot.empty() && loop.GetTime().TimeSinceStart() + 1e-9 >= pendingShotAt) {
    SaveScreenshot(pendingShot);
    pendingShot.clear();
  }
}

void GameApp::SyncScreen() {
  if (!ui) return;
  const platform::RenderOutput out =
      window ? window->Output() : platform::HeadlessBackend::Output();
  const platform::RenderOutput& was = ui->Output();
  if (out.view == was.view && out.framebufferWidth == was.framebufferWidth &&
      out.framebufferHeight == was.framebufferHeight)
    return;
  ui->SetOutput(out);
  if (auto* input = registry.Get<InputComponent>())
    input->SetDesignSpace(platform::DesignSpace(ScreenSize()));
  Log::Info("The picture is now {} x {} at ({}, {}) in a {} x {} framebuffer.", out.view.width,
            out.view.height, out.view.x, out.view.y, out.framebufferWidth, out.framebufferHeight);
}

void GameApp::RunFrame(double delta) {
  if (!booted || shutDown || !startFailure.empty()) return;
  SyncScreen();
  loop.RunFrame(delta);
  // Everything that may hold raw pointers into the scenes has run.
  scenes.EndOfFrame();
  if (auto* setting = registry.Get<platform::SettingsStore>()) setting->EndFrame(delta);
  CheckStartFailure();
  if (manualClock) {
    // The pinned clock follows the sum of the frames' lengths, rounded once, so 300 frames of
    // 1/60 s move it exactly 5 s. A clock moved from outside (a script) is followed from
    // where it was put.
    if (manualClock->Now() != clockLastSet) {
      clockOrigin = manualClock->Now();
      clockSeconds = 0.0;
    }
    clockSeconds += delta;
    clockLastSet =
        platform::MoveWallTime(clockOrigin, std::chrono::duration<double>(clockSeconds + 0.5e-9));
    manualClock->Set(clockLastSet);
  }
}

void GameApp::CheckStartFailure() {
  const auto* machine = registry.Get<platform::ProcedureMachine>();
  const auto* preload = machine != nullptr ? machine->GetProcedure<ProcedurePreload>() : nullptr;
  if (preload == nullptr || preload->StartFailure().empty()) return;
  startFailure = preload->StartFailure();
  Log::Error("Gobble cannot start: {}", startFailure);
  if (window)
    platform::SdlWindow::ShowErrorMessage("Gobble", "Gobble cannot start: " + startFailure,
                                          window.get());
}

void GameApp::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count; ++i) RunFrame();
}

void GameApp::PumpWindow() {
  window->PumpEvents();
  platform::WindowEvent event;
  while (window->PollEvent(event)) {
    // Pointers go down only on the picture; once down they are followed everywhere.
    switch (event.type) {
      case platform::WindowEventType::PointerDown:
        if (event.inside) touches.PushDown(event.pointerId, event.position);
        break;
      case platform::WindowEventType::PointerMove:
        if (touches.FindTouch(event.pointerId) != nullptr || touches.HasPendingEvents())
          touches.PushMove(event.pointerId, event.position);
        break;
      case platform::WindowEventType::PointerUp:
        touches.PushUp(event.pointerId, event.position);
        break;
      case platform::WindowEventType::PointerCancel:
        touches.PushCancel(event.pointerId);
        break;
      case platform::WindowEventType::PauseRequested:
        SetPaused(true);
        break;
      case platform::WindowEventType::ResumeRequested:
        SetPaused(false);
        break;
      case platform::WindowEventType::Quit:
        quit = true;
        break;
      case platform::WindowEventType::Key:
        OnKey(event.text);
        break;
      case platform::WindowEventType::Text:
        if (textInput.IsActive()) textInput.PushText(event.text);
        break;
      case platform::WindowEventType::Resized:
        SyncScreen();
        break;
      case platform::WindowEventType::FocusLost:
        inBackground = true;
        break;
      case platform::WindowEventType::FocusGained:
        if (inBackground) OnReturnToForeground();
        break;
    }
  }
}

void GameApp::OnReturnToForeground() {
  inBackground = false;
  // The attribution service counts each return to the app as a new session.
  if (auto* sdk = registry.Get<SDKComponent>()) sdk->Attribution().OnApplicationResume();
}

void GameApp::OnKey(const std::string& key) {
  if (textInput.IsActive()) {
    // A text field has the focus: the keys edit it and never toggle the console.
    if (key == "Backspace") {
      textInput.PushBackspace();
    } else if (key == "Return" || key == "Keypad Enter" || key == "Escape") {
      textInput.PushSubmit();
    }
    return;
  }
  auto* debugger = registry.Get<platform::DebugConsole>();
  if (debugger == nullptr || !debugger->HandleKey(key)) return;
  if (debugger->IsVisible()) ShowDebugConsole();
  if (imgui) imgui->SetCapturing(debugger->IsVisible());
}

void GameApp::ShowDebugConsole() {
  auto* debugger = registry.Get<platform::DebugConsole>();
  if (debugger == nullptr) return;
  debugger->SetVisible(true);
  if (!window || imgui || imguiFailed) return;
  imgui = platform::ImGuiHost::Create(*window);
  imguiFailed = imgui == nullptr;
  if (imgui) {
    debugger->SetView(platform::MakeImGuiDebugConsoleView());
    imgui->SetCapturing(true);
    Log::Info("Debug console shown ('{}' hides it).", debugger->ToggleKey());
  }
}

void GameApp::DrawDebugConsole() {
  auto* debugger = registry.Get<platform::DebugConsole>();
  if (!imgui || debugger == nullptr || !debugger->IsVisible()) return;
  imgui->Frame([debugger] { debugger->Draw(); });
  // Closed with the window's own button: the game has its events back.
  imgui->SetCapturing(debugger->IsVisible());
}

void GameApp::SetPaused(bool pause) {
  if (pause == paused) return;
  paused = pause;
  if (pause) {
    // The player may not come back: what is waiting goes to the disk now.
    if (auto* setting = registry.Get<platform::SettingsStore>()) setting->Flush();
    volumeBeforePause = audio->GetMasterVolume();
    audio->SetMasterVolume(0.0f);
    Log::Info("The window lost focus: the game pauses.");
  } else {
    audio->SetMasterVolume(volumeBeforePause);
    // The time away is not played.
    lastTick.reset();
    Log::Info("The window has focus again: the game goes on.");
  }
}

bool GameApp::Tick() {
  if (!booted || shutDown || !window || options.display != Display::Window) return false;
  PumpWindow();
  if (quit || !startFailure.empty() || StopRequested()) return false;
  if (paused) {
    // Nothing runs; wait a little rather than spin (unless the host paces the calls).
    if (!options.hostPacesFrames) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
  }
  const auto now = std::chrono::steady_clock::now();
  // The first frame, or the first after a pause, lasts one nominal frame; a stall counts at
  // most a tenth of a second, so the game never leaps.
  double delta = kFrameSeconds;
  if (lastTick) delta = std::min(std::chrono::duration<double>(now - *lastTick).count(), 0.1);
  lastTick = now;
  RunFrame(delta);
  window->Swap();
  PaceFrame();
  return true;
}

void GameApp::PaceFrame() {
  if (!pacer) {
    pacer = std::make_unique<platform::FramePacer>(window->DisplayHz(), window->VsyncGranted());
    Log::Info("Frame pacing: {}.", pacer->Describe());
  }
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const double wait = pacer->AfterFrame(now);
  if (auto* debugger = registry.Get<platform::DebugConsole>())
    debugger->SetPacing(pacer->Describe());
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

glm::vec2 GameApp::ScreenSize() const {
  if (window)
    return glm::vec2(static_cast<float>(window->View().width),
                     static_cast<float>(window->View().height));
  return glm::vec2(static_cast<float>(platform::HeadlessBackend::kScreenWidth),
                   static_cast<float>(platform::HeadlessBackend::kScreenHeight));
}

platform::Language GameApp::SystemLanguage() const {
  const auto* localization = registry.Get<platform::LocalizationManager>();
  return localization != nullptr ? localization->SystemLanguage() : options.deviceLanguage;
}

bool GameApp::SaveScreenshot(const std::string& path) {
  if (!window) {
    Log::Error(
        "Screenshot '{}' is not possible: there is no GL context in this run (ask for "
        "--screenshot, or run with a window).",
        path);
    return false;
  }
  if (!window->SaveScreenshot(path)) return false;
  Log::Info("Screenshot of frame {} ({:.3f} s of game time) written to '{}'.", FrameCount(),
            GameSeconds(), path);
  return true;
}

bool GameApp::ReadPixels(platform::Image& out) const {
  return window != nullptr && window->ReadPixels(out);
}

void GameApp::ScreenshotAt(std::string path, double seconds) {
  pendingShot = std::move(path);
  pendingShotAt = seconds;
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
  // The splash's progress reads this game's registry: no later game may call it.
  SplashComponent::SetSceneLoad({}, {});
  SplashComponent::SetSceneChanging({});
  loop.Shutdown();
  GameEntry::Clear();
  registry.Clear();
  platform::ReferencePool::ClearAll();
  Log::Info("Gobble shut down after {} frames.", FrameCount());
}

nlohmann::json GameApp::DumpState() const {
  return StateDump::Build(*this);
}

}  // namespace gobble
