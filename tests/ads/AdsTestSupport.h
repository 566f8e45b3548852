#pragma once
// The headless game with handles on the ads, analytics and pacing pieces: a probe that the
// test steers (level, foods, game running, taps, opened forms), the analytics files read
// back as JSON, and the pause state of time and sound.
#include "ads/AdsComponent.h"
#include "ads/MediationAds.h"
#include "ads/SDKComponent.h"
#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/events/GameEndEventArgs.h"
#include "game/GameTestSupport.h"
#include "pacing/PlayProbe.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/framework/SoundManager.h"

#include <glm/glm.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gobble_test {

using platform::Log;

// Records the integer-payload and plain game events the forms fire.
struct EventRecorder {
  void OnInt(const void*, const platform::GameEventArgs& e) {
    if (const auto* args = gobble::CustomEventArgsOf<int32_t>::From(e))
      ints.emplace_back(args->CustomId, args->Value);
  }
  void OnPlain(const void*, const platform::GameEventArgs& e) {
    if (const auto* args = gobble::CustomEventArgs::From(e)) plain.push_back(args->CustomId);
  }
  std::vector<std::pair<gobble::CustomEventId, int32_t>> ints;
  std::vector<gobble::CustomEventId> plain;
};

class TestProbe : public gobble::PlayProbe {
 public:
  int32_t ShowPlayerLevel() const override { return level; }
  int32_t CurrentFoodId() const override { return currentFood; }
  int32_t MaxUnlockFoodId() const override { return maxUnlockFood; }
  bool IsGameStart() const override { return gameStart; }
  bool TouchEnter() const override { return touch; }
  bool IsHudBare() const override { return hudBare; }
  void OpenUIForm(int32_t formId) const override { opened.push_back(formId); }

  int32_t level = 1;
  int32_t currentFood = 1;
  int32_t maxUnlockFood = 1;
  bool gameStart = false;
  bool touch = false;
  bool hudBare = true;
  mutable std::vector<int32_t> opened;
};

class AdsGameFixture : public GameFixture {
 protected:
  static constexpr int kSettleFrames = 120;
  // Boots the game and hands every asking component the test's probe.
  void LaunchWithProbe(int frames = kLaunchFrames) {
    Launch(frames);
    AttachProbe();
  }
  void RelaunchWithProbe(int frames = kLaunchFrames) {
    game_.reset();
    LaunchWithProbe(frames);
  }
  void AttachProbe() {
    if (holdRealPlay_) HoldRealPlay();
    gobble::GameEntry::Time()->SetPlayProbe(probe);
    gobble::GameEntry::PopUp()->SetPlayProbe(probe);
    gobble::GameEntry::Ads()->SetPlayProbe(probe);
  }
  // A fresh player is created as the level comes and starts eating on its own. Fixtures whose
  // probe stands in for all of play (the pop-up timers, the offers) wait for that start, end
  // the real play and let its last bites land, so that balances and pop-ups are theirs alone.
  void HoldRealPlay() {
    const auto playing = [] {
      return gobble::GameEntry::Game() != nullptr && gobble::GameEntry::Game()->IsGameStart();
    };
    for (int i = 0; i < kSettleFrames * 5 && !playing(); ++i) game_->RunFrame();
    if (!playing()) return;
    gobble::GameEntry::Event()->Fire(this, gobble::GameEndEventArgs::Create());
    game_->RunFrames(kSettleFrames);
  }
  bool holdRealPlay_ = false;

  // Boots offscreen in `language` (a fresh game over the seeded settings), runs `frames` and
  // hands the components the probe; false when this machine has no GL context.
  bool BootOffscreenWithProbe(platform::Language language, int frames) {
    game_.reset();
    deviceLanguage_ = language;
    gobble::GameOptions options = Options();
    options.display = gobble::Display::Offscreen;
    game_ = std::make_unique<gobble::GameApp>(options);
    EXPECT_TRUE(game_->Boot());
    if (!game_->CanScreenshot()) return false;
    game_->RunFrames(frames);
    AttachProbe();
    return true;
  }
  // A picture's colour at a point of the design canvas, and whether two colours are within a
  // tolerance on every channel.
  static glm::vec3 At(const platform::Image& image, float x, float yFromTop) {
    return glm::vec3(DesignPixelAt(image, x, yFromTop));
  }
  static bool Near(const glm::vec3& seen, const glm::vec3& want, float tolerance) {
    return glm::all(glm::lessThan(glm::abs(seen - want), glm::vec3(tolerance)));
  }

  void RunSeconds(double seconds) { game_->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Runs until the first loads have filled.
  void WaitForAds() {
    for (int i = 0; i < 600 && !Mediation().RewardAdReady(); ++i) game_->RunFrame();
    ASSERT_TRUE(Mediation().RewardAdReady());
    ASSERT_TRUE(Mediation().InterstitialAdReady());
  }

  gobble::AdsComponent& Ads() { return *gobble::GameEntry::Ads(); }
  gobble::MediationAds& Mediation() { return Ads().Mediation(); }
  platform::AdMediationSdk& Sdk() { return Mediation().Sdk(); }
  gobble::TimeComponent& Time() { return *gobble::GameEntry::Time(); }
  gobble::PopUpComponent& PopUp() { return *gobble::GameEntry::PopUp(); }

  float TimeScale() { return game_->Loop().GetTime().TimeScale(); }
  float MasterVolume() {
    const auto* sound = game_->Registry().Get<platform::SoundManager>();
    return sound != nullptr ? sound->MasterVolume() : -1.0f;
  }
  bool IsPausedForAd() { return TimeScale() == 0.0f && MasterVolume() == 0.0f; }
  bool IsRunningNormally() { return TimeScale() == 1.0f && MasterVolume() == 1.0f; }

  std::string AnalyticsFile(const char* name) const { return data_.Path() + "/analytics/" + name; }
  std::vector<nlohmann::json> Lines(const char* name) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(AnalyticsFile(name));
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
  }
  // The design events of the first analytics service, by name.
  std::vector<nlohmann::json> DesignEvents(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : Lines("design.jsonl"))
      if (line.value("type", "") == "design" && line.value("eventId", "") == name)
        found.push_back(line);
    return found;
  }
  std::vector<nlohmann::json> AdEvents() const {
    std::vector<nlohmann::json> found;
    for (const auto& line : Lines("design.jsonl"))
      if (line.value("type", "") == "ad") found.push_back(line);
    return found;
  }
  // Every design event name in order.
  std::vector<std::string> DesignNames() const {
    std::vector<std::string> names;
    for (const auto& line : Lines("design.jsonl"))
      if (line.value("type", "") == "design") names.push_back(line.value("eventId", ""));
    return names;
  }

  std::shared_ptr<TestProbe> probe = std::make_shared<TestProbe>();
};

}  // namespace gobble_test
