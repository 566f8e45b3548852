#pragma once
// A whole game booted through GameApp in a temporary data folder with a pinned wall clock, for
// tests that go through launch and preload. Each fixture owns its folders and removes them.
#include "app/lib/GameApp.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/procedure/ProcedurePreload.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/SettingsStore.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "ui/UGuiForm.h"
#include "ui/UIFormId.h"

#include <glm/vec4.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace gobble_test {

inline constexpr const char* kClockText = "18.12.2026 02.54.04";

inline platform::WallTime FixedClock(const char* text = kClockText) {
  const auto parsed = platform::ParseClockTime(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(platform::WallTime{});
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gobble-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

inline std::string SourceAssets() {
  return std::string(GOBBLE_SOURCE_DIR) + "/assets";
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::string error;
  ASSERT_TRUE(platform::FileSystem::Local().MakeDirectories(platform::ParentFolder(path), error))
      << error;
  ASSERT_TRUE(platform::FileSystem::Local().WriteFileAtomic(path, text, false, error)) << error;
}

// The whole file, or "" when it cannot be read.
inline std::string ReadText(const std::string& path) {
  std::string text;
  std::string error;
  if (!platform::FileSystem::Local().ReadFile(path, text, error)) return {};
  return text;
}

// The JSON in a file, or a discarded value when it is missing or not JSON.
inline nlohmann::json ReadJson(const std::string& path) {
  return nlohmann::json::parse(ReadText(path), nullptr, false);
}

struct ProcessResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs the built gobble executable with `arguments` (shell words) as anyone would.
inline ProcessResult RunGobble(const std::string& arguments) {
  const std::string command = std::string(GOBBLE_BINARY_DIR) + "/gobble " + arguments + " 2>&1";
  ProcessResult run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// Colours of a picture read back, in 0..1.
inline glm::vec4 PixelAt(const platform::Image& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, y);
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}
// The colour at a point of the 720 x 1280 design space (x from the left, y from the top).
inline glm::vec4 DesignPixelAt(const platform::Image& image, float x, float y) {
  return PixelAt(image, static_cast<int>(x / 720.0f * static_cast<float>(image.width)),
                 static_cast<int>(y / 1280.0f * static_cast<float>(image.height)));
}
// The largest difference of the red, green and blue parts.
inline float ColorDistance(glm::vec4 a, glm::vec4 b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

class GameFixture : public ::testing::Test {
 protected:
  static constexpr int kLaunchFrames = 30;

  void SetUp() override { platform::Log::StartCapture(); }
  void TearDown() override {
    game_.reset();
    platform::Log::StopCapture();
  }

  // Every booted game has its store; without one the run stops here, with the reason.
  platform::SettingsStore& Store() {
    platform::SettingsStore* store = game_->Registry().Get<platform::SettingsStore>();
    if (store == nullptr) {
      ADD_FAILURE() << "the game has no settings store";
      std::abort();
    }
    return *store;
  }

  // Saves the frame drawn last as pictures/NAME beside the build, for a look, and reads it back
  // (an empty image, and a failure, when it could not be saved or read).
  platform::Image Picture(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(GOBBLE_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    platform::Image image;
    if (!game_->SaveScreenshot(path)) {
      ADD_FAILURE() << "no screenshot " << path;
      return image;
    }
    const std::string bytes = ReadText(path);
    std::string error;
    EXPECT_TRUE(platform::PngCodec::Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
        image, error))
        << error;
    return image;
  }

  nlohmann::json Settings() const { return game_->DumpState()["settings"]; }

  // Writes settings into the data folder before the game boots, through the store itself.
  void SeedSettings(const std::function<void(platform::SettingsStore&)>& fill) {
    platform::SettingsStore store;
    ASSERT_TRUE(store.Load(data_.Path()));
    fill(store);
    ASSERT_TRUE(store.Flush());
    store.Shutdown();
  }

  gobble::GameOptions Options() const {
    gobble::GameOptions options;
    options.dataDir = data_.Path();
    options.assetRoot = assetRoot_.empty() ? SourceAssets() : assetRoot_;
    options.clock = clock_;
    options.seed = 7;
    options.deviceLanguage = deviceLanguage_;
    // Online, whatever the machine running the tests has: no blocker cuts into a long test.
    options.netReachable = true;
    return options;
  }

  // Boots a game and runs it `frames` frames (by default far enough for preload to finish).
  void Launch(int frames = kLaunchFrames) {
    game_ = std::make_unique<gobble::GameApp>(Options());
    ASSERT_TRUE(game_->Boot());
    game_->RunFrames(frames);
  }
  void Relaunch(int frames = kLaunchFrames) {
    game_.reset();
    Launch(frames);
  }

  gobble::ProcedurePreload* Preload() {
    return game_->Registry()
        .Get<platform::ProcedureMachine>()
        ->GetProcedure<gobble::ProcedurePreload>();
  }

  // A returning player is offered the kcal earned while away as play begins. Tests of other
  // things take the offer off the screen, unpaid, once the HUD has asked for it (waiting at
  // most `frames` for that).
  void DismissOfflineOffer(int frames = 600) {
    gobble::TimeComponent* time = gobble::GameEntry::Time();
    if (time == nullptr) return;
    for (int i = 0; i < frames && !time->IsOpenedForm(); ++i) game_->RunFrame();
    if (!time->GetOfflineOffer().opened) return;
    constexpr gobble::UIFormId kOffer = gobble::UIFormId::OfflineKcalForm;
    for (int i = 0; i < 60 && !gobble::UIExtension::HasUIForm(kOffer); ++i) game_->RunFrame();
    if (gobble::UGuiForm* offer = gobble::UIExtension::GetUIForm(kOffer)) offer->Close(true);
    game_->RunFrame();
  }

  // A copy of the shipped assets that a test may change.
  void UseAssetCopy() {
    std::filesystem::copy(SourceAssets(), assets_.Path(), std::filesystem::copy_options::recursive);
    assetRoot_ = assets_.Path();
  }
  std::string AssetFile(const std::string& relative) const { return assetRoot_ + "/" + relative; }

  ScratchFolder data_;
  ScratchFolder assets_;
  std::string assetRoot_;
  platform::WallTime clock_ = FixedClock();
  platform::Language deviceLanguage_ = platform::Language::English;
  std::unique_ptr<gobble::GameApp> game_;
};

}  // namespace gobble_test
