#pragma once
// A run of the game that can be restarted or killed and booted again: what the QA driver,
// the replay and the command line drive. It keeps the data folder, the wall clock and the
// input across boots, and tells a recorder about every frame, every reboot and everything done
// to the game from outside its fingers (text typed by path, the ad
// network's forced outcomes, the network, a kill after some saves), so a replay does the same.
//
// Promises:
// - the wall clock is always pinned (at --clock, else at the system time when the session
//   begins) and moves on with the frames, so a run can be repeated;
// - Restart saves everything, shuts the game down and boots it again on the same data folder
//   and clock; Kill stops the game as a crash would: from that moment no file of the player's
//   data is written any more, then it boots again the same way;
// - the random source is seeded once, at the first boot;
// - the outside world set through it (the stand-in ad network's forced outcomes, the network's
//   reachability) lasts across boots, as the device and the network around the game would.
#include "app/lib/GameApp.h"
#include "app/lib/KillSwitchFileSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/sdk/AdMediationSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gobble {

class SessionRecorder;

class GameSession {
 public:
  explicit GameSession(GameOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  bool Boot();
  bool Restart();
  bool Kill();
  // The process dies right after the game's next `saves` saves (0: now): nothing after them
  // reaches the player's files, though the game runs on until Kill boots it again.
  void KillAfterSaves(int saves);
  void Shutdown();

  GameApp& App() { return *app_; }
  const GameApp& App() const { return *app_; }
  bool IsRunning() const { return app_ != nullptr && app_->IsBooted(); }
  // An asset the game needs failed to load (GameApp::StartFailure).
  bool StartFailed() const { return app_ != nullptr && !app_->StartFailure().empty(); }
  // The run should end now: the game cannot start, or a termination signal came.
  bool ShouldStop() const;
  // Scripted fingers (empty at every boot).
  platform::ScriptedTouchSource& Touch() { return backend_.Script(); }
  // Replaces the scripted fingers as the input of every boot (the replay uses this).
  void SetTouchSource(GameApp::TouchSource source);
  void SetRecorder(SessionRecorder* recorder) { recorder_ = recorder; }

  // The driver's `type` into an open form's field at `path` (QaFormDriver): false with the
  // reason when there is none; a field that is not interactable takes nothing, and `acted`
  // says whether anything was typed.
  bool TypeText(const std::string& path, const std::string& text, bool& acted, std::string& why);

  void RunFrame(double delta = GameApp::kFrameSeconds);
  void RunFrames(int64_t count);

  void SetClock(platform::WallTime time);
  void AdvanceClock(std::chrono::duration<double> amount);
  platform::WallTime Now() const;

  nlohmann::json DumpState() const;

  // Every coming ad of `kind` ends as `outcome` (the driver's `ads KIND OUTCOME`), from now
  // on and after every reboot, until ResetAds returns to the configured behaviour.
  void ForceAdOutcome(platform::AdUnitKind kind, platform::AdOutcome outcome);
  void ResetAds();
  // The network the game sees from the next frame on (the driver's `net on|off`), also after
  // every reboot.
  void SetNetReachable(bool reachable);

 private:
  bool BootApp();
  void Wire();
  // Hands the outside world kept here to the game just booted.
  void ApplyOutside();
  void Record(const nlohmann::json& action);

  GameOptions options_;
  platform::HeadlessBackend backend_;
  GameApp::TouchSource touchSource_;
  SessionRecorder* recorder_ = nullptr;
  // The file layer outlives the game that writes through it.
  std::unique_ptr<KillSwitchFileSystem> files_;
  std::unique_ptr<GameApp> app_;
  std::optional<platform::AdOutcome> interstitialOutcome_;
  std::optional<platform::AdOutcome> rewardedOutcome_;
  std::optional<bool> netReachable_;
};

}  // namespace gobble
