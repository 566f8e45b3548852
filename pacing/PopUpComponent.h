#pragma once
// The pop-up scheduler: a rotation of four offers (automatic clicking, the next food, double
// kcal, both hands) opened after every 30 s of uninterrupted play or after a run of food
// unlocks, and the shared flag "Game.IsOpenPopUp", true while any pop-up is open.
//
// Promises:
// - popUpCount persists as "Setting.PopUp.Count" and is saved each time it advances, so the
//   rotation goes on where it stopped in the next run; unlockCount (from 1) and the timer
//   (from 0) start afresh every run.
// - The timer runs only while a game is running, the highest unlocked food is at least 3 and
//   no pop-up is open; past 30 s it restarts and, if still no pop-up is open, schedules the
//   next offer.
// - Food unlocks while no pop-up is open count; the third (the second in a run's first round)
//   schedules the next offer while the device's total is at most 4, and restarts the timer.
// - Pop-ups report their opening and closing (MarkPopUpOpen); the flag is true while the
//   opens outnumber the closes, so closing one of two open pop-ups leaves it up. A close
//   with none open is ignored.
// - A scheduled offer opens one second of game time later, or, when a form covers the HUD
//   then (or a pop-up is open), as soon as the player is back at the bare HUD; the timer
//   stands still while the HUD is covered or an offer waits. A negative count opens nothing.
// - CloseOffers (the contest taking the screen) closes the rotation's offers that are open, at
//   once and without the interstitial check of a break; offers still waiting open only once the
//   player is back at the bare HUD, so none opens during the contest or its result.
#include "pacing/PlayProbe.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/framework/UserData.h"

#include <cstdint>
#include <memory>

namespace gobble {

// The user data of a close that is no break in play: the form goes without the interstitial
// pacing check.
struct QuietClose {};

// Whether a form's close carried QuietClose.
bool IsQuietClose(const platform::UserData& userData);

class PopUpComponent : public platform::ServiceComponent {
 public:
  static constexpr float kTimerSeconds = 30.0f;
  static constexpr int32_t kUnlocksPerPopUp = 3;
  static constexpr int32_t kMaxUnlockPopUps = 4;
  static constexpr double kShowDelaySeconds = 1.0;

  void SetPlayProbe(std::shared_ptr<const PlayProbe> value) {
    probe = value != nullptr ? std::move(value) : PlayProbe::Default();
  }

  void Start() override;
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

  int32_t GetPopUpCount() const { return popUpCount; }
  // Assign only (launch).
  void InitPopUpCount(int32_t value) { popUpCount = value; }
  // Writes "Setting.PopUp.Count" and saves.
  void SavePopUpCount();

  // Waits one second of game time, then opens the rotation form for `id`.
  platform::Task<> ShowPop(int32_t id);
  // The form of the rotation for a count (55, 51, 54, 53 for remainders 1, 2, 3, 0), or 0
  // (nothing) for a negative count.
  static int32_t RotationFormId(int32_t id);

  // Closes every open form of the rotation (55, 51, 54, 53) at once and quietly.
  void CloseOffers();

  // A game is running and no pop-up is open.
  bool IsCouldShowPopUpMaxKcal() const;

  // One pop-up opened (true) or closed (false); keeps "Game.IsOpenPopUp" in step.
  void OnPopUpOpen(bool open);
  int32_t GetOpenPopUps() const { return openPopUps; }

  int32_t GetUnlockCount() const { return unlockCount; }
  float GetCurSecond() const { return curSecond; }

 private:
  bool IsOpenPopUp() const;
  bool IsCouldOpenOffer() const;
  void OnIntEvent(const void* sender, const platform::GameEventArgs& e);
  void OnFoodUnlock();
  platform::Task<> ShowPopLater(platform::CancellationToken token, int32_t id);

  std::shared_ptr<const PlayProbe> probe = PlayProbe::Default();
  int32_t popUpCount = 0;
  int32_t unlockCount = 1;
  float curSecond = 0.0f;
  int32_t pending = 0;     // offers scheduled and not yet opened
  int32_t openPopUps = 0;  // pop-ups open now
  platform::EventSubscriptions subscriptions;
  platform::CancellationSource cts;
};

// What every pop-up (and the HUD's pause panel) calls as it opens and closes. Without the
// pop-up component it sets the flag as told.
void MarkPopUpOpen(bool open);

}  // namespace gobble
