/*
 * Keeps one GameApp at a time and replaces it on a restart or a kill, while the options, the
 * clock, the touch source and the forced ad and network state stay in the session. Booting goes
 * through BootApp, which builds the file layer and the game, wires input and recording, boots, and
 * then puts the outside state back. Restart and Kill read the time from the old game before it
 * goes, so the next one carries on from there. Outside actions are recorded where they are made,
 * not again when a boot reapplies them.
 */
#include "app/lib/GameSession.h"

#include "ads/AdsComponent.h"
#include "ads/MediationAds.h"
#include "app/lib/SessionRecorder.h"
#include "app/lib/StopSignal.h"
#include "app/lib/qa/QaFormDriver.h"
#include "net/NetComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/FormManager.h"
#include "platform/uikit/InputField.h"

#include <utility>

namespace gobble {

using platform::Log;

GameSession::GameSession(GameOptions options) : options_(std::move(options)) {
  if (!options_.clock) options_.clock = platform::SystemWallClock().Now();
  if (options_.dataDir.empty()) options_.dataDir = GameApp::DefaultDataFolder();
}

GameSession::~GameSession() {
  Shutdown();
}

void GameSession::SetTouchSource(GameApp::TouchSource source) {
  touchSource_ = std::move(source);
  if (app_) Wire();
}

// The lambdas read recorder_ and backend_ at call time, so SetRecorder works on a running game and
// a replaced backend_ needs no new wiring.
void GameSession::Wire() {
  if (touchSource_) {
    app_->SetTouchSource(touchSource_);
  } else {
    app_->SetTouchSource([this](platform::TouchState& touches) { backend_.PumpInput(touches); });
  }
  app_->SetFrameObserver([this](const GameApp::FrameInput& input) {
    if (recorder_ != nullptr) recorder_->RecordFrame(input, app_->ScreenSize());
  });
}

bool GameSession::BootApp() {
  // An earlier game must be gone by now, since replacing files_ destroys the layer it wrote
  // through. The new layer starts with its switch off.
  files_ = std::make_unique<KillSwitchFileSystem>();
  GameOptions options = options_;
  options.files = files_.get();
  app_ = std::make_unique<GameApp>(std::move(options));
  Wire();
  // After a failed boot app_ stays set and the seed is kept: Boot then just reports IsBooted,
  // while Restart builds a new game from the same options.
  if (!app_->Boot()) return false;
  ApplyOutside();
  // Later boots go on with the random sequence instead of starting it again.
  options_.seed.reset();
  return true;
}

bool GameSession::Boot() {
  if (app_) return app_->IsBooted();
  return BootApp();
}

bool GameSession::Restart() {
  if (!app_) return BootApp();
  options_.clock = app_->Now();
  Log::Info("Restarting: the game saves, shuts down and boots again.");
  app_->Shutdown();
  app_.reset();
  // The game is already destroyed here, so nothing pumps the old backend; a fresh one drops
  // touches still scripted for the last run.
  backend_ = platform::HeadlessBackend();
  if (recorder_ != nullptr) recorder_->RecordReboot(false);
  return BootApp();
}

bool GameSession::Kill() {
  if (!app_) return BootApp();
  options_.clock = app_->Now();
  Log::Info("Killed: nothing more is saved; the game boots again.");
  // From here on the player's files stay as they are, whatever the shutdown would write.
  files_->Kill();
  app_->Shutdown();
  app_.reset();
  backend_ = platform::HeadlessBackend();
  if (recorder_ != nullptr) recorder_->RecordReboot(true);
  return BootApp();
}

void GameSession::Shutdown() {
  if (!app_) return;
  app_->Shutdown();
  app_.reset();
}

void GameSession::Record(const nlohmann::json& action) {
  if (recorder_ != nullptr) recorder_->RecordAction(action);
}

void GameSession::KillAfterSaves(int saves) {
  if (!files_) return;
  files_->KillAfterWrites(saves);
  Record({{"killAfter", saves}});
}

bool GameSession::TypeText(const std::string& path, const std::string& text, bool& acted,
                           std::string& why) {
  acted = false;
  if (!app_) return false;
  const QaFormDriver forms(app_->Registry().Get<platform::FormManager>());
  platform::InputField* field = forms.FindField(path, why);
  if (field == nullptr) return false;
  // Recorded before the interactable check, so a replay makes the same attempt even where the
  // field takes nothing.
  Record({{"type", path}, {"text", text}});
  if (!field->interactable) return true;
  // As a player: focus, clear, type, then end the edit.
  app_->Loop().MakeCurrent();
  field->SetFocused(true);
  // The byte count bounds the loop: backspaces that remove whole multi-byte characters end it
  // early through the empty check, and one that removes nothing cannot keep it running for ever.
  for (size_t left = field->Text().size(); left > 0 && !field->Text().empty(); --left)
    field->Backspace();
  field->Insert(text);
  field->Submit();
  acted = true;
  return true;
}

void GameSession::RunFrame(double delta) {
  if (app_) app_->RunFrame(delta);
}

void GameSession::RunFrames(int64_t count) {
  // A game that cannot start runs no more frames: nothing to wait for.
  for (int64_t i = 0; i < count && !ShouldStop(); ++i) RunFrame();
}

bool GameSession::ShouldStop() const {
  return StartFailed() || StopRequested();
}

void GameSession::SetClock(platform::WallTime time) {
  if (app_ && app_->PinnedClock() != nullptr) app_->PinnedClock()->Set(time);
}

void GameSession::AdvanceClock(std::chrono::duration<double> amount) {
  if (app_ && app_->PinnedClock() != nullptr) app_->PinnedClock()->Advance(amount);
}

// With no game, this is the time the next boot will start from.
platform::WallTime GameSession::Now() const {
  return app_ ? app_->Now() : *options_.clock;
}

void GameSession::ForceAdOutcome(platform::AdUnitKind kind, platform::AdOutcome outcome) {
  if (kind == platform::AdUnitKind::Rewarded)
    rewardedOutcome_ = outcome;
  else if (kind == platform::AdUnitKind::Interstitial)
    interstitialOutcome_ = outcome;
  Record({{"ads", platform::ToString(kind)}, {"outcome", platform::ToString(outcome)}});
  ApplyOutside();
}

void GameSession::ResetAds() {
  interstitialOutcome_.reset();
  rewardedOutcome_.reset();
  Record({{"ads", "reset"}});
  if (AdsComponent* ads = app_ ? app_->Registry().Get<AdsComponent>() : nullptr)
    ads->Mediation().Sdk().ResetScript();
}

void GameSession::SetNetReachable(bool reachable) {
  netReachable_ = reachable;
  Record({{"net", reachable}});
  ApplyOutside();
}

void GameSession::ApplyOutside() {
  if (!app_) return;
  // The second test is on the optional, not on the bool inside it: the override is left alone
  // until SetNetReachable has been called, and a stored false is still applied.
  if (NetComponent* net = app_->Registry().Get<NetComponent>(); net != nullptr && netReachable_)
    net->Reachability().SetOverride(netReachable_);
  if (AdsComponent* ads = app_->Registry().Get<AdsComponent>()) {
    platform::AdMediationSdk& sdk = ads->Mediation().Sdk();
    sdk.ForceOutcome(platform::AdUnitKind::Interstitial, interstitialOutcome_);
    sdk.ForceOutcome(platform::AdUnitKind::Rewarded, rewardedOutcome_);
  }
}

nlohmann::json GameSession::DumpState() const {
  return app_ ? app_->DumpState() : nlohmann::json::object();
}

}  // namespace gobble
