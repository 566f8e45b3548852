#pragma once
// The whole game in one object, driven one frame at a time by its host (the command-line
// driver, a test, later a window or a browser).
//
// Boot resolves the asset root (the option, else $GOBBLE_ASSETS, else the source tree's
// assets/ folder) and the data folder (the option, else $XDG_DATA_HOME/gobble, else
// ~/.local/share/gobble; created when missing), loads the settings store from it, and puts
// the twenty framework services and the twenty-nine game components on the registry. The
// first frame fills GameEntry, runs every component's Start and enters the launch procedure,
// in that order. Each RunFrame is one frame of 1/60 s through the engine's frame loop; a
// pinned wall clock (--clock) moves on with the frames. Shutdown saves the settings durably,
// leaves the procedure, shuts every service down and ends every task and queued event.
#include "platform/engine/FrameLoop.h"
#include "platform/engine/WallClock.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ServiceComponent.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class NullAudio;
}

namespace gobble {

struct GameOptions {
  std::string dataDir;    // empty: the default data folder
  std::string assetRoot;  // empty: $GOBBLE_ASSETS, else the built-in default
  // Pins the wall clock at this moment (it then advances with the frames); empty: the system
  // clock.
  std::optional<platform::WallTime> clock;
  std::optional<uint64_t> seed;
  // Pins the device language (tests); Unspecified: the environment decides.
  platform::Language deviceLanguage = platform::Language::Unspecified;
};

class GameApp {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit GameApp(GameOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // False, with an Error line, when the data folder cannot be made or used. Boots once.
  bool Boot();
  bool IsBooted() const { return booted; }
  // One frame of kFrameSeconds. Does nothing before Boot or after Shutdown.
  void RunFrame();
  void RunFrames(int count);
  // Idempotent; the destructor calls it.
  void Shutdown();

  // {"frame", "procedure", "settings", "procedureData", "dataNode", "language", "variant",
  // "log"}: the frame count, the current procedure's class name, every setting as stored,
  // and what else shows where the run stands.
  nlohmann::json DumpState() const;

  uint64_t FrameCount() const { return loop.GetTime().FrameCount(); }
  const std::string& DataFolder() const { return dataFolder; }
  const std::string& AssetRoot() const { return assetRoot; }
  platform::ComponentRegistry& Registry() { return registry; }
  platform::FrameLoop& Loop() { return loop; }
  // The pinned clock, or nullptr when the system clock runs.
  platform::ManualWallClock* PinnedClock() { return manualClock.get(); }

  static std::string DefaultDataFolder();
  static std::string DefaultAssetRoot();

 private:
  void AddServices();
  void AddComponents();
  void FirstFrame();
  void OnUpdate(float elapsed, float realElapsed);

  GameOptions options;
  std::string dataFolder;
  std::string assetRoot;
  platform::FrameLoop loop;
  std::unique_ptr<platform::ManualWallClock> manualClock;
  platform::SystemWallClock systemClock;
  const platform::WallClock* wallClock = &systemClock;
  std::unique_ptr<platform::NullAudio> audio;
  platform::ComponentRegistry registry;
  bool booted = false;
  bool started = false;
  bool shutDown = false;
};

}  // namespace gobble
