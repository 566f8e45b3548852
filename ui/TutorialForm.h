#pragma once
// The first-launch tutorial over the HUD (opened as TutorialsForm): a pointing hand walks the
// player through eating, selling, buying the next food, eating and selling again, opening the
// upgrades and buying one. Each step places the hand on its control, plays its animation and
// shows the highlight masks that dim the other controls (touches pass through them to what they
// lie on, and the control of the step is never under one); every step change sends
// "Guide" with the new step and the padded level.
//
// Steps advance on the game's events, each only in the step it belongs to:
//   1 -> 2  Coin or Kcal of 10 or more     2 -> 3  Sell          3 -> 4  FoodUnlock
//   4 -> 5  Kcal of 10 or more             4/5 -> 6  Coin of 10 or more
//   6 -> 7  OpenUpgradeForm                7 -> 8  Upgrade (hand and masks hidden)
//   8 -> 9  CloseUpgradeForm: "Guide" with 9, then the form closes at once.
// Closing fires HideTutorial and restarts the interstitial clock (the time component's ad
// seconds to 0, its time flow on); a shutdown's close does neither.
//
// Layout: `hand` (the object the hand's BoneAnimation2D `sg` poses), `handPos` (7 markers, the
// hand's places for steps 1 to 7, siblings of the hand), `maskGroup` (4 masks). The hand's
// rig gives the animations: entry 1 for the tapping steps 1 and 4, entry 0 for the rest.
#include "platform/anim/BoneAnimation2D.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/EventPool.h"
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class TutorialForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "TutorialForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int32_t kHandSteps = 7;
  static constexpr int32_t kLastStep = 9;
  static constexpr int64_t kStepAmount = 10;

  TutorialForm() = default;

  static const FormFields<TutorialForm> kLayoutFields;

  int32_t HandStep() const { return handStep; }
  const std::vector<std::string>& SkeletonAnimationGroup() const { return skeletonAnimationGroup; }

  // Layout fields.
  platform::ObjectHandle hand;
  std::vector<platform::ObjectHandle> handPos;
  std::vector<platform::ObjectHandle> maskGroup;
  platform::ComponentHandle<platform::BoneAnimation2D> sg;

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

 private:
  void SetStep(int32_t step);
  void SetHandPos(int32_t step);
  void SetMask(size_t index, bool shown);
  void SendGuide(int32_t step);

  void OnCustom(const void* sender, const platform::GameEventArgs& e);
  void OnCustomInt(const void* sender, const platform::GameEventArgs& e);
  void OnCustomLong(const void* sender, const platform::GameEventArgs& e);
  // Play stopping (the contest, a settlement, the network blocker) hides the hand and the
  // masks, and takes no touches; play starting again shows them where they were.
  void OnGameEnd(const void* sender, const platform::GameEventArgs& e);
  void OnGameStart(const void* sender, const platform::GameEventArgs& e);
  void SetShown(bool shown);

  int32_t handStep = -1;
  std::vector<std::string> skeletonAnimationGroup;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
