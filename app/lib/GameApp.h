#pragma once
// The whole game in one object, driven one frame at a time by its host (the command-line
// driver, the QA script runner, a test, the desktop window, later a browser).
//
// Boot resolves the asset root (the option, else $GOBBLE_ASSETS, else the source tree's
// assets/ folder) and the data folder (the option, else $XDG_DATA_HOME/gobble, else
// ~/.local/share/gobble; created when missing), loads the settings store from it, picks the
// display and the mixer, and puts the twenty framework services and the twenty-nine game
// components on the registry. The first frame fills GameEntry, runs every component's Start
// and enters the launch procedure, in that order.
//
// The splash (the scene "Splash") is read at boot and put in the persistent scene on the first
// frame, before the launch procedure runs: its bar follows the preload's loaded share, it draws
// above everything else, and the menu's opening hides and removes it. A missing or broken
// splash is logged and the game runs without one.
//
// A frame runs in the order of the game's frame loop: input (the touch source fills the touch
// state), fixed steps, event dispatch, updates (procedures, forms, entities, then the other
// services and game components), tasks and tweens, drawing, end-of-frame waiters, then the
// scene manager frees what was destroyed during the frame. A pinned wall clock (--clock)
// moves on with the frames' real time.
//
// Displays: None draws through the null renderer (no GPU); Offscreen makes a GL context
// without a display (screenshots from a headless run); Window opens the 540 x 960 desktop
// window, plays sound through SDL_mixer and runs in real time through Tick(). When a window
// or context cannot be made the game says so once and runs on the null renderer.
//
// Shutdown saves the settings durably, leaves the procedure, shuts every service down and
// ends every task and queued event.
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/input/TouchState.h"
#include "platform/render/RenderSystem.h"
#include "platform/uikit/TextInputSource.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
class IAudioMixer;
class IRenderer;
class ImGuiHost;
struct Image;
class RenderAssetCache;
class SdlWindow;
class ObjectTree;
class UiSystem;
class AnimationAssets;
class WorldRenderer;
}  // namespace platform

namespace gobble {

enum class Display : uint8_t { None, Offscreen, Window };

struct GameOptions {
  std::string dataDir;    // empty: the default data folder
  std::string assetRoot;  // empty: $GOBBLE_ASSETS, else the built-in default
  // Pins the wall clock at this moment (it then advances with the frames); empty: the system
  // clock.
  std::optional<platform::WallTime> clock;
  std::optional<uint64_t> seed;
  // Pins the device language (tests); Unspecified: the environment decides.
  platform::Language deviceLanguage = platform::Language::Unspecified;
  Display display = Display::None;
  // Window: losing focus pauses the game and mutes it until focus comes back.
  bool pauseOnFocusLoss = true;
  // The file layer under the player's data; null: the local file system. Must outlive the game.
  platform::FileSystem* files = nullptr;
  // "name=value" overrides of the stand-in ad network's behaviour (--ads).
  std::vector<std::string> adOverrides;
  // Forces the network reachability the game sees (--net on|off); empty: the system's view.
  std::optional<bool> netReachable;
  // False: frames skip the drawing pass (nobody looks at a headless bot's picture); poses,
  // particles and camera blends still advance as in every frame.
  bool draw = true;
  // The host calls Tick once per display frame (a browser, per animation frame) and has no
  // threads to spare: a paused Tick returns at once instead of sleeping, and the settings are
  // made durable as they are saved rather than by a background thread.
  bool hostPacesFrames = false;
};

class GameApp {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Fills the touch state for the frame about to run (pushes raw finger events).
  using TouchSource = std::function<void(platform::TouchState&)>;
  // Called once per frame right after input: the frame's real length, its touches and the
  // wall clock it runs at (the recorder listens here).
  struct FrameInput {
    double delta = 0.0;
    const platform::TouchState* touches = nullptr;
    platform::WallTime clock;
  };
  using FrameObserver = std::function<void(const FrameInput&)>;

  explicit GameApp(GameOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // False, with an Error line, when the data folder cannot be made or used. Boots once.
  bool Boot();
  bool IsBooted() const { return booted; }
  // Why Boot returned false ("" when it did not): for the message a player sees.
  const std::string& BootFailure() const { return bootFailure; }
  // "FILE: REASON" once an asset the game cannot run without has failed to load: no frame runs
  // any more (the host ends the run; exit status 2 headless).
  const std::string& StartFailure() const { return startFailure; }
  // One frame that lasted `delta` real seconds (default 1/60 s). Does nothing before Boot or
  // after Shutdown.
  void RunFrame(double delta = kFrameSeconds);
  void RunFrames(int64_t count);
  // The windowed game's one frame: pumps the window (touches, focus, close), runs a frame of
  // the real time since the previous Tick (none while paused), draws and shows it. False once
  // the window was closed, or when there is no window.
  bool Tick();
  bool IsPaused() const { return paused; }
  // Idempotent; the destructor calls it.
  void Shutdown();

  // Replaces the input of the following frames; empty: no input at all. In a window the
  // default source is the window's pointers.
  void SetTouchSource(TouchSource source) { touchSource = std::move(source); }
  void SetFrameObserver(FrameObserver observer) { frameObserver = std::move(observer); }

  // Writes the picture of the last frame drawn as a PNG. False with an Error line when there
  // is no GL context (a headless run without a screenshot asked for at start).
  bool SaveScreenshot(const std::string& path);
  // Writes a screenshot right after drawing the first frame whose game time reaches `seconds`.
  void ScreenshotAt(std::string path, double seconds);
  bool ScreenshotPending() const { return !pendingShot.empty(); }
  bool CanScreenshot() const { return window != nullptr; }
  // Shows the debug console; in a window (or offscreen) its Dear ImGui window is drawn over
  // the picture from the next frame. The toggle key ("`") shows and hides it too.
  void ShowDebugConsole();
  bool DebugConsoleDrawn() const { return imgui != nullptr; }
  // The picture last drawn, read back (false without GL).
  bool ReadPixels(platform::Image& out) const;

  // The state dump (see StateDump.h for its members).
  nlohmann::json DumpState() const;

  uint64_t FrameCount() const { return loop.GetTime().FrameCount(); }
  double GameSeconds() const { return loop.GetTime().TimeSinceStart(); }
  platform::WallTime Now() const { return wallClock->Now(); }
  const std::string& DataFolder() const { return dataFolder; }
  const std::string& AssetRoot() const { return assetRoot; }
  const GameOptions& Options() const { return options; }
  platform::ComponentRegistry& Registry() { return registry; }
  const platform::ComponentRegistry& Registry() const { return registry; }
  platform::FrameLoop& Loop() { return loop; }
  platform::SceneManager& Scenes() { return scenes; }
  const platform::SceneManager& Scenes() const { return scenes; }
  platform::ComponentFactory& Factory() { return factory; }
  const platform::TouchState& Touches() const { return touches; }
  // Pixels of the game's picture, in which touches are given: the window's view, else the
  // headless 720 x 1280.
  glm::vec2 ScreenSize() const;
  // The language the device asks for (the option, else the environment).
  platform::Language SystemLanguage() const;
  platform::IRenderer* Renderer() { return renderer.get(); }
  platform::UiSystem& Ui() { return *ui; }
  platform::IAudioMixer* Audio() { return audio.get(); }
  // The pinned clock, or nullptr when the system clock runs.
  platform::ManualWallClock* PinnedClock() { return manualClock.get(); }

  static std::string DefaultDataFolder();
  static std::string DefaultAssetRoot();

 private:
  void OpenDisplay();
  void OpenAudio();
  void AddServices();
  void AddComponents();
  void RegisterSceneComponents();
  void WireServices();
  void LoadSplash();
  void ShowSplash();
  void FirstFrame();
  bool ReadAsset(const std::string& assetName, std::string& out, std::string& error) const;
  void OnInput(double delta);
  void OnUpdate(float elapsed, float realElapsed);
  void OnRender();
  void PumpWindow();
  // The one place where the screen's shape reaches the game: the rectangle of the picture in
  // the window is the UI's output (from which UiLayout derives the canvas size and scale) and
  // the input's design space (how pointer positions map into the canvas). Runs every frame
  // and changes nothing until the window does.
  void SyncScreen();
  // After a presented frame: vsync, or a sleep to the display's rate (FramePacer).
  void PaceFrame();
  void OnKey(const std::string& key);
  // The window has its focus back after losing it.
  void OnReturnToForeground();
  void DrawDebugConsole();
  void SetPaused(bool pause);
  void CheckStartFailure();

  GameOptions options;
  std::string dataFolder;
  std::string assetRoot;
  // Declaration order matters for destruction: the registry's services go before the scenes,
  // renderer and mixer they use, and the renderer before the window holding its context.
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<platform::FramePacer> pacer;
  std::unique_ptr<platform::ImGuiHost> imgui;  // made when the debug console first shows
  bool imguiFailed = false;
  std::unique_ptr<platform::IRenderer> renderer;
  std::unique_ptr<platform::IAudioMixer> audio;
  std::unique_ptr<platform::RenderAssetCache> renderAssets;
  std::unique_ptr<platform::WorldRenderer> world;
  platform::RenderSystem renderSystem;
  std::shared_ptr<platform::AnimationAssets> animationAssets;
  platform::AnimationSystem animation;
  platform::TextInputQueue textInput;  // before the UI, which reads it
  std::unique_ptr<platform::UiSystem> ui;
  std::shared_ptr<const platform::ObjectTree> splashTree;  // read at boot, shown on frame one
  platform::FrameLoop loop;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::TouchState touches;
  TouchSource touchSource;
  FrameObserver frameObserver;
  std::unique_ptr<platform::ManualWallClock> manualClock;
  platform::SystemWallClock systemClock;
  const platform::WallClock* wallClock = &systemClock;
  platform::WallTime clockOrigin;
  platform::WallTime clockLastSet;
  double clockSeconds = 0.0;
  platform::ComponentRegistry registry;
  std::string bootFailure;
  std::string startFailure;
  std::string pendingShot;
  double pendingShotAt = 0.0;
  std::optional<std::chrono::steady_clock::time_point> lastTick;
  float volumeBeforePause = 1.0f;
  bool paused = false;
  bool inBackground = false;  // the window lost focus and has not had it back since
  bool quit = false;
  bool booted = false;
  bool started = false;
  bool shutDown = false;
};

}  // namespace gobble
