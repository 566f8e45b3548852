#pragma once
// Stand-in for the ad mediation SDK: one interstitial, one rewarded and one banner unit of
// house ads. It keeps the SDK's shape (initialise with a key, a listener per notification,
// load / ready / show per unit) and plays each shown ad as a full-screen "AD" card whose
// state the game's renderer and the QA dump read through Overlay().
//
// Promises:
// - Listeners are delivered from Update, on the frame loop, never from inside a call into
//   the SDK; Update runs on unscaled time, so loads, countdowns and the initialisation delay
//   go on while the game's time scale is 0.
// - Initialisation ends initDelaySeconds after InitializeSdk (never without a key).
// - A load ends loadLatencySeconds later, filled with chance fillRate (or as scripted).
// - A shown interstitial counts down interstitialSeconds and can be closed after
//   interstitialClosableAfter; a rewarded ad can be closed at any time and pays its reward
//   when its countdown ends, then closes. A show finds its outcome in the script, else fails
//   to display with chance displayFailRate.
// - Scripted outcomes (ScriptOutcome) are taken in order, per unit: NotReady by the next
//   load, the others by the next show. Hang shows the card and then never calls back.
// - A forced outcome (ForceOutcome) holds for every load and show of its unit until cleared:
//   NotReady makes the unit report no ad (an ad already loaded stays held back, ready again
//   once the force is cleared) and fails every load; the others end every show that way. A
//   queued scripted outcome still comes first.
// Frame-thread only.
#include "platform/engine/Random.h"
#include "platform/sdk/SdkSettings.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AdUnitKind : uint8_t { Interstitial, Rewarded, Banner };
enum class AdOutcome : uint8_t {
  Complete,    // watched to the end (rewarded: pays), then dismissed
  CloseEarly,  // dismissed as soon as the close control allows (rewarded: no reward)
  Fail,        // the show fails to display
  NotReady,    // the load fails: no fill
  Hang,        // displayed, then the SDK never calls back
};

const char* ToString(AdUnitKind kind);
const char* ToString(AdOutcome outcome);
// The texts above back to values ("rewarded", "close-early", ...); nullopt for anything else.
std::optional<AdUnitKind> ParseAdUnitKind(std::string_view text);
std::optional<AdOutcome> ParseAdOutcome(std::string_view text);

struct AdInfo {
  std::string adUnitId;
  std::string networkName;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// What the screen shows: the full-screen card, if any, and the banner strip.
struct AdOverlayState {
  bool showing = false;
  AdUnitKind kind = AdUnitKind::Interstitial;
  float secondsLeft = 0.0f;
  bool closable = false;
  bool rewardGranted = false;
  bool bannerCreated = false;
  bool bannerVisible = false;
  float bannerColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

class AdMediationSdk {
 public:
  struct InterstitialListeners {
    std::function<void(const std::string&, const AdInfo&)> onLoaded;
    std::function<void(const std::string&, const AdError&)> onLoadFailed;
    std::function<void(const std::string&, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string&, const AdInfo&)> onHidden;
    std::function<void(const std::string&, const AdInfo&)> onDisplayed;
  };
  struct RewardedListeners {
    std::function<void(const std::string&, const AdInfo&)> onLoaded;
    std::function<void(const std::string&, const AdError&)> onLoadFailed;
    std::function<void(const std::string&, const AdError&, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string&, const AdInfo&)> onDisplayed;
    std::function<void(const std::string&, const AdInfo&)> onClicked;
    std::function<void(const std::string&, const AdInfo&)> onHidden;
    std::function<void(const std::string&, const AdReward&, const AdInfo&)> onRewardReceived;
  };

  explicit AdMediationSdk(AdMediationSettings settings = {}, uint64_t seed = 1);

  AdMediationSettings& Settings() { return settings_; }
  const AdMediationSettings& Settings() const { return settings_; }

  // Initialisation.
  void SetOnSdkInitialized(std::function<void()> listener) { onInitialized_ = std::move(listener); }
  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }

  // Interstitial unit.
  void SetInterstitialListeners(InterstitialListeners listeners);
  void LoadInterstitial(const std::string& unitId);
  bool IsInterstitialReady(const std::string& unitId) const;
  void ShowInterstitial(const std::string& unitId);

  // Rewarded unit.
  void SetRewardedListeners(RewardedListeners listeners);
  void LoadRewardedAd(const std::string& unitId);
  bool IsRewardedAdReady(const std::string& unitId) const;
  void ShowRewardedAd(const std::string& unitId);

  // Banner unit, a strip at the bottom centre.
  void CreateBanner(const std::string& unitId);
  void SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b, float a);
  void ShowBanner(const std::string& unitId);
  void DestroyBanner(const std::string& unitId);
  int BannerShowCount() const { return bannerShows_; }

  // The player's hands on the card: the close control (false while it is not offered) and a
  // click on the ad.
  bool PressClose();
  void ClickAd();

  // Queues the outcome of a coming load or show of `kind` (interstitial or rewarded).
  void ScriptOutcome(AdUnitKind kind, AdOutcome outcome);
  size_t ScriptedCount(AdUnitKind kind) const;
  // Makes every coming load or show of `kind` end as `outcome`; nullopt returns to the
  // configured behaviour (fill and display-failure rates).
  void ForceOutcome(AdUnitKind kind, std::optional<AdOutcome> outcome);
  std::optional<AdOutcome> ForcedOutcome(AdUnitKind kind) const;
  // Clears the forced outcomes and the scripted queues of both units.
  void ResetScript();

  // Advances loads, the initialisation and the card by `realSeconds`, then delivers the
  // listeners due.
  void Update(float realSeconds);

  const AdOverlayState& Overlay() const { return overlay_; }
  // Loads started so far per unit (for tests of retry timing).
  int LoadCount(AdUnitKind kind) const;

  // The SDK's own debugger: a small panel of its state (initialised or not, each unit's id,
  // load phase, loads so far and what is scripted or forced). The host draws the lines while
  // the panel is shown.
  void ShowMediationDebugger() { debuggerShown_ = true; }
  void HideMediationDebugger() { debuggerShown_ = false; }
  bool IsMediationDebuggerShown() const { return debuggerShown_; }
  std::vector<std::string> MediationDebuggerLines() const;

 private:
  enum class UnitPhase : uint8_t { Idle, Loading, Loaded };
  struct Unit {
    std::string id;
    UnitPhase phase = UnitPhase::Idle;
    double timer = 0.0;
    int loads = 0;
    std::deque<AdOutcome> script;
    std::optional<AdOutcome> forced;
    bool HeldBack() const { return forced == AdOutcome::NotReady; }
  };
  Unit& UnitOf(AdUnitKind kind) { return kind == AdUnitKind::Rewarded ? rewarded_ : interstitial_; }
  const Unit& UnitOf(AdUnitKind kind) const {
    return kind == AdUnitKind::Rewarded ? rewarded_ : interstitial_;
  }
  void Load(AdUnitKind kind, const std::string& unitId);
  void Show(AdUnitKind kind, const std::string& unitId);
  void FinishLoad(AdUnitKind kind);
  void EndCard(bool byClose);
  AdInfo InfoOf(const Unit& unit) const { return {unit.id, settings_.networkName}; }
  void Post(std::function<void()> call) { due_.push_back(std::move(call)); }

  AdMediationSettings settings_;
  Random random_;
  std::string sdkKey_;
  std::function<void()> onInitialized_;
  bool initializing_ = false;
  bool initialized_ = false;
  double initTimer_ = 0.0;

  InterstitialListeners interstitialListeners_;
  RewardedListeners rewardedListeners_;
  Unit interstitial_;
  Unit rewarded_;
  std::string bannerId_;
  int bannerShows_ = 0;

  AdOverlayState overlay_;
  bool debuggerShown_ = false;
  AdOutcome cardOutcome_ = AdOutcome::Complete;
  double cardElapsed_ = 0.0;
  double cardLength_ = 0.0;
  std::string cardUnitId_;

  std::vector<std::function<void()>> due_;
  std::vector<std::function<void()>> delivering_;
};

}  // namespace platform
