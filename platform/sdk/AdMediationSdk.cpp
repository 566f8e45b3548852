/*
 * Plays the part of an ad mediation SDK inside the process: loads and shows are timers, random
 * draws and scripted outcomes. Each full-screen kind has one Unit that goes from Idle through
 * Loading to Loaded, and back to Idle when its ad is shown or fails to display. Update drives
 * this: it advances the timers and the ad on screen, then runs the queued listener calls. Public
 * calls change state at once but report through Post, and initialisation must finish before a load
 * can succeed.
 */
#include "platform/sdk/AdMediationSdk.h"

#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

const char* ToString(AdUnitKind kind) {
  switch (kind) {
    case AdUnitKind::Interstitial:
      return "interstitial";
    case AdUnitKind::Rewarded:
      return "rewarded";
    case AdUnitKind::Banner:
      return "banner";
  }
  return "unknown";
}

const char* ToString(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Complete:
      return "complete";
    case AdOutcome::CloseEarly:
      return "close-early";
    case AdOutcome::Fail:
      return "fail";
    case AdOutcome::NotReady:
      return "not-ready";
    case AdOutcome::Hang:
      return "hang";
  }
  return "unknown";
}

// Matches exactly, case included, against the ToString names, so the two cannot drift apart; a new
// kind must also be added to this list.
std::optional<AdUnitKind> ParseAdUnitKind(std::string_view text) {
  for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::Rewarded, AdUnitKind::Banner})
    if (text == ToString(kind)) return kind;
  return std::nullopt;
}

std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
  for (AdOutcome outcome : {AdOutcome::Complete, AdOutcome::CloseEarly, AdOutcome::Fail,
                            AdOutcome::NotReady, AdOutcome::Hang})
    if (text == ToString(outcome)) return outcome;
  return std::nullopt;
}

std::string AdError::ToString() const {
  return fmt::format("{} ({})", code, message);
}

AdMediationSdk::AdMediationSdk(AdMediationSettings settings, uint64_t seed)
    : settings_(std::move(settings)), random_(seed) {}

// Starts a countdown that Update finishes; calls during or after it are ignored. Without a key the
// state is left as it was, so a call after the key is set still works.
void AdMediationSdk::InitializeSdk() {
  if (initialized_ || initializing_) return;
  if (sdkKey_.empty()) {
    Log::Warning("The ad mediation SDK has no key; it does not initialise.");
    return;
  }
  initializing_ = true;
  initTimer_ = settings_.initDelaySeconds;
}

// Queued calls look the listener up when they run, so a set installed here also gets events posted
// before it.
void AdMediationSdk::SetInterstitialListeners(InterstitialListeners listeners) {
  interstitialListeners_ = std::move(listeners);
}

void AdMediationSdk::SetRewardedListeners(RewardedListeners listeners) {
  rewardedListeners_ = std::move(listeners);
}

void AdMediationSdk::LoadInterstitial(const std::string& unitId) {
  Load(AdUnitKind::Interstitial, unitId);
}
void AdMediationSdk::LoadRewardedAd(const std::string& unitId) {
  Load(AdUnitKind::Rewarded, unitId);
}

bool AdMediationSdk::IsInterstitialReady(const std::string& unitId) const {
  return initialized_ && interstitial_.id == unitId && interstitial_.phase == UnitPhase::Loaded &&
         !interstitial_.HeldBack();
}
std::vector<std::string> AdMediationSdk::MediationDebuggerLines() const {
  const auto phase = [](const Unit& unit) {
    switch (unit.phase) {
      case UnitPhase::Idle:
        return "idle";
      case UnitPhase::Loading:
        return "loading";
      case UnitPhase::Loaded:
        return "loaded";
    }
    return "?";
  };
  const auto unitLine = [&](const char* name, const Unit& unit) {
    std::string line = fmt::format("{} {}: {}, {} loads", name, unit.id.empty() ? "-" : unit.id,
                                   phase(unit), unit.loads);
    if (unit.forced.has_value()) line += fmt::format(", always {}", ToString(*unit.forced));
    if (!unit.script.empty()) line += fmt::format(", {} scripted", unit.script.size());
    return line;
  };
  return {fmt::format(
              "{} mediation, {}", settings_.networkName,
              initialized_ ? "initialised" : (initializing_ ? "initialising" : "not initialised")),
          fmt::format("fill {:.0f}%, display failures {:.0f}%", settings_.fillRate * 100.0,
                      settings_.displayFailRate * 100.0),
          unitLine("interstitial", interstitial_), unitLine("rewarded", rewarded_),
          fmt::format("banner {}: {}", bannerId_.empty() ? "-" : bannerId_,
                      overlay_.bannerVisible ? "shown" : "hidden")};
}

bool AdMediationSdk::IsRewardedAdReady(const std::string& unitId) const {
  return initialized_ && rewarded_.id == unitId && rewarded_.phase == UnitPhase::Loaded &&
         !rewarded_.HeldBack();
}

void AdMediationSdk::ShowInterstitial(const std::string& unitId) {
  Show(AdUnitKind::Interstitial, unitId);
}
void AdMediationSdk::ShowRewardedAd(const std::string& unitId) {
  Show(AdUnitKind::Rewarded, unitId);
}

// Asking for the same id while it is loading or loaded does nothing; another id takes over the
// kind's only slot. A call before initialisation still counts as a load, but ends in a posted
// failure and leaves the slot Idle for another try.
void AdMediationSdk::Load(AdUnitKind kind, const std::string& unitId) {
  Unit& unit = UnitOf(kind);
  if (unit.phase != UnitPhase::Idle && unit.id == unitId) return;  // loading or loaded already
  unit.id = unitId;
  ++unit.loads;
  if (!initialized_) {
    unit.phase = UnitPhase::Idle;
    Post([this, kind] {
      const AdError error{-1, "SDK not initialised"};
      const std::string id = UnitOf(kind).id;
      if (kind == AdUnitKind::Interstitial) {
        if (interstitialListeners_.onLoadFailed) interstitialListeners_.onLoadFailed(id, error);
      } else if (rewardedListeners_.onLoadFailed) {
        rewardedListeners_.onLoadFailed(id, error);
      }
    });
    return;
  }
  unit.phase = UnitPhase::Loading;
  unit.timer = settings_.loadLatencySeconds;
}

// Decides the load in this order: a scripted NotReady, then a forced outcome, then chance. With a
// fill rate of 0.8, a draw of 0.75 fills and one of 0.8 does not. It runs from the queue in
// Update, so it calls the listeners directly.
void AdMediationSdk::FinishLoad(AdUnitKind kind) {
  Unit& unit = UnitOf(kind);
  // Drawn even when a script or forced outcome overrides it, so each finished load takes one
  // number from the sequence.
  bool filled = random_.Value() < settings_.fillRate;
  if (!unit.script.empty() && unit.script.front() == AdOutcome::NotReady) {
    unit.script.pop_front();
    filled = false;
  } else if (unit.forced) {
    filled = !unit.HeldBack();
  }
  // Set before the listeners run, as they may call Load or Show; the id is copied for the same
  // reason.
  unit.phase = filled ? UnitPhase::Loaded : UnitPhase::Idle;
  const std::string id = unit.id;
  const AdInfo info = InfoOf(unit);
  if (filled) {
    if (kind == AdUnitKind::Interstitial) {
      if (interstitialListeners_.onLoaded) interstitialListeners_.onLoaded(id, info);
    } else if (rewardedListeners_.onLoaded) {
      rewardedListeners_.onLoaded(id, info);
    }
    return;
  }
  const AdError error{204, "No fill"};
  if (kind == AdUnitKind::Interstitial) {
    if (interstitialListeners_.onLoadFailed) interstitialListeners_.onLoadFailed(id, error);
  } else if (rewardedListeners_.onLoadFailed) {
    rewardedListeners_.onLoadFailed(id, error);
  }
}

// Only a ready ad takes a scripted outcome or a random draw. A scripted NotReady at the front is
// left for FinishLoad, so with NotReady, Fail queued, a ready ad falls through to the forced
// outcome or chance.
void AdMediationSdk::Show(AdUnitKind kind, const std::string& unitId) {
  Unit& unit = UnitOf(kind);
  const bool ready =
      initialized_ && unit.id == unitId && unit.phase == UnitPhase::Loaded && !unit.HeldBack();
  AdOutcome outcome = AdOutcome::Complete;
  if (ready && !unit.script.empty() && unit.script.front() != AdOutcome::NotReady) {
    outcome = unit.script.front();
    unit.script.pop_front();
  } else if (ready && unit.forced) {
    outcome = *unit.forced;
  } else if (ready && random_.Value() < settings_.displayFailRate) {
    outcome = AdOutcome::Fail;
  }
  if (!ready || overlay_.showing || outcome == AdOutcome::Fail) {
    const AdError error = !ready             ? AdError{-23, "Ad not ready"}
                          : overlay_.showing ? AdError{-24, "Another ad is showing"}
                                             : AdError{-5, "Display failed"};
    // A failed display uses up the ad; when another ad is in the way, this one stays loaded.
    if (ready && !overlay_.showing) unit.phase = UnitPhase::Idle;  // the ad is used up
    const AdInfo info{unitId, settings_.networkName};
    Post([this, kind, unitId, error, info] {
      if (kind == AdUnitKind::Interstitial) {
        if (interstitialListeners_.onDisplayFailed)
          interstitialListeners_.onDisplayFailed(unitId, error, info);
      } else if (rewardedListeners_.onDisplayFailed) {
        rewardedListeners_.onDisplayFailed(unitId, error, info);
      }
    });
    return;
  }
  // The slot is freed as soon as the ad shows, so the next one can load behind it. That is why the
  // id and outcome of the ad on screen live in the card fields.
  unit.phase = UnitPhase::Idle;
  overlay_.showing = true;
  overlay_.kind = kind;
  overlay_.rewardGranted = false;
  cardOutcome_ = outcome;
  cardElapsed_ = 0.0;
  cardLength_ =
      kind == AdUnitKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  cardUnitId_ = unitId;
  overlay_.secondsLeft = static_cast<float>(cardLength_);
  // A rewarded ad can be closed from the start, at the cost of its reward; an interstitial waits
  // until Update has passed its delay, unless that is zero or less.
  overlay_.closable = kind == AdUnitKind::Rewarded || settings_.interstitialClosableAfter <= 0.0;
  const AdInfo info = InfoOf(unit);
  Post([this, kind, unitId, info] {
    if (kind == AdUnitKind::Interstitial) {
      if (interstitialListeners_.onDisplayed) interstitialListeners_.onDisplayed(unitId, info);
    } else if (rewardedListeners_.onDisplayed) {
      rewardedListeners_.onDisplayed(unitId, info);
    }
  });
}

void AdMediationSdk::CreateBanner(const std::string& unitId) {
  bannerId_ = unitId;
  overlay_.bannerCreated = true;
  overlay_.bannerVisible = false;
}

void AdMediationSdk::SetBannerBackgroundColor(const std::string& unitId, float r, float g, float b,
                                              float a) {
  if (unitId != bannerId_) return;
  overlay_.bannerColor[0] = r;
  overlay_.bannerColor[1] = g;
  overlay_.bannerColor[2] = b;
  overlay_.bannerColor[3] = a;
}

void AdMediationSdk::ShowBanner(const std::string& unitId) {
  if (!initialized_ || !overlay_.bannerCreated || unitId != bannerId_) return;
  overlay_.bannerVisible = true;
  ++bannerShows_;
}

// The id is kept, but ShowBanner does nothing until CreateBanner runs again.
void AdMediationSdk::DestroyBanner(const std::string& unitId) {
  if (unitId != bannerId_) return;
  overlay_.bannerCreated = false;
  overlay_.bannerVisible = false;
}

bool AdMediationSdk::PressClose() {
  if (!overlay_.showing || !overlay_.closable) return false;
  EndCard(true);
  return true;
}

void AdMediationSdk::ClickAd() {
  if (!overlay_.showing || overlay_.kind != AdUnitKind::Rewarded) return;
  const AdInfo info{cardUnitId_, settings_.networkName};
  Post([this, id = cardUnitId_, info] {
    if (rewardedListeners_.onClicked) rewardedListeners_.onClicked(id, info);
  });
}

// Each scripted outcome is used once, in order, while a forced one stays until replaced or
// cleared. Banners have no Unit, so they are turned away here and in the calls below.
void AdMediationSdk::ScriptOutcome(AdUnitKind kind, AdOutcome outcome) {
  if (kind == AdUnitKind::Banner) return;
  UnitOf(kind).script.push_back(outcome);
}

void AdMediationSdk::ForceOutcome(AdUnitKind kind, std::optional<AdOutcome> outcome) {
  if (kind == AdUnitKind::Banner) return;
  UnitOf(kind).forced = outcome;
}

std::optional<AdOutcome> AdMediationSdk::ForcedOutcome(AdUnitKind kind) const {
  if (kind == AdUnitKind::Banner) return std::nullopt;
  return UnitOf(kind).forced;
}

void AdMediationSdk::ResetScript() {
  for (Unit* unit : {&interstitial_, &rewarded_}) {
    unit->forced.reset();
    unit->script.clear();
  }
}

size_t AdMediationSdk::ScriptedCount(AdUnitKind kind) const {
  return kind == AdUnitKind::Banner ? 0 : UnitOf(kind).script.size();
}

int AdMediationSdk::LoadCount(AdUnitKind kind) const {
  return kind == AdUnitKind::Banner ? 0 : UnitOf(kind).loads;
}

// Takes the ad off the screen at once and posts the listener calls. When Update ends the ad they
// run at the end of that same Update; after PressClose they wait for the next one.
void AdMediationSdk::EndCard(bool byClose) {
  const AdUnitKind kind = overlay_.kind;
  const bool hang = cardOutcome_ == AdOutcome::Hang;
  // A rewarded ad pays when its countdown has run out; closing it before then forfeits it.
  const bool pays = kind == AdUnitKind::Rewarded && !byClose && !hang;
  overlay_.showing = false;
  overlay_.secondsLeft = 0.0f;
  overlay_.closable = false;
  overlay_.rewardGranted = pays;
  // A hung ad leaves the screen without a word: neither onRewardReceived nor onHidden is posted.
  if (hang) return;
  const std::string id = cardUnitId_;
  const AdInfo info{id, settings_.networkName};
  Post([this, kind, id, info, pays] {
    if (kind == AdUnitKind::Interstitial) {
      if (interstitialListeners_.onHidden) interstitialListeners_.onHidden(id, info);
      return;
    }
    // The reward comes before onHidden, so a game that resumes on hidden already knows whether it
    // was paid.
    if (pays && rewardedListeners_.onRewardReceived)
      rewardedListeners_.onRewardReceived(id, AdReward{"coins", 1}, info);
    if (rewardedListeners_.onHidden) rewardedListeners_.onHidden(id, info);
  });
}

void AdMediationSdk::Update(float realSeconds) {
  // A negative step counts as zero, and so does NaN, because std::max returns its first argument
  // when the comparison is false.
  const double dt = std::max(0.0, static_cast<double>(realSeconds));
  if (initializing_) {
    initTimer_ -= dt;
    // The small slack absorbs rounding from repeated subtraction, which could otherwise cost one
    // more Update. A zero delay ends in the first Update.
    if (initTimer_ <= 1e-9) {
      initializing_ = false;
      initialized_ = true;
      Post([this] {
        if (onInitialized_) onInitialized_();
      });
    }
  }
  for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::Rewarded}) {
    Unit& unit = UnitOf(kind);
    if (unit.phase != UnitPhase::Loading) continue;
    unit.timer -= dt;
    if (unit.timer <= 1e-9) Post([this, kind] { FinishLoad(kind); });
    if (unit.timer <= 1e-9) unit.timer = 1e300;  // finishing is queued; do not queue it twice
  }
  if (overlay_.showing) {
    cardElapsed_ += dt;
    overlay_.secondsLeft = static_cast<float>(std::max(0.0, cardLength_ - cardElapsed_));
    if (overlay_.kind == AdUnitKind::Interstitial &&
        cardElapsed_ + 1e-9 >= settings_.interstitialClosableAfter)
      overlay_.closable = true;
    // A rewarded ad closes no later than halfway, before it could pay: 30 seconds long with
    // closeEarlyAfter 20, it closes at min(20, 15) = 15. An interstitial closes as soon as it
    // becomes closable.
    if (cardOutcome_ == AdOutcome::CloseEarly) {
      const double at = overlay_.kind == AdUnitKind::Rewarded
                            ? std::min(settings_.closeEarlyAfter, cardLength_ * 0.5)
                            : settings_.interstitialClosableAfter;
      if (cardElapsed_ + 1e-9 >= at) EndCard(true);
    } else if (cardElapsed_ + 1e-9 >= cardLength_) {
      EndCard(false);
    }
  }
  // Deliver what is due; listeners may call back in (load the next ad, show another) and
  // what they post waits for the next Update.
  delivering_.swap(due_);
  for (auto& call : delivering_) call();
  // Must be empty before the next swap, which would otherwise put these calls back into due_ to
  // run again.
  delivering_.clear();
}

}  // namespace platform
