/*
 * Walks a hand and a set of masks through a fixed sequence of steps, driven by game events. The
 * base form's open subscribes the handlers, then OnOpen enters step 1; from there each handler
 * compares the event with handStep and, on a match, calls SetStep, which stores the step, redraws
 * the hand and masks and reports the step to the SDK component. handStep is the one piece of
 * progress state, so an event that does not fit the current step changes nothing. The final step
 * bypasses SetStep and closes the form, and OnClose then announces the end and resets the ad
 * clock.
 */
#include "ui/TutorialForm.h"

#include "ads/SDKComponent.h"
#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/RectTransform.h"

#include <fmt/format.h>

#include <string>

namespace gobble {

namespace {

// Pads to at least five characters: 7 gives "00007", while 123456 is already longer and stays
// whole.
std::string PadLevel(int32_t level) {
  std::string text = std::to_string(level);
  if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
  return text;
}

// The hand takes the marker's rectangle (they share a parent), so its bones, centred in it,
// point at the marker's centre.
void MoveTo(platform::GameObject& hand, const platform::GameObject& marker) {
  auto* to = hand.GetComponent<platform::RectTransform>();
  const auto* from = marker.GetComponent<platform::RectTransform>();
  // Without a rectangle on both sides only the world position can be matched; anchors and size
  // stay as they were.
  if (to == nullptr || from == nullptr) {
    hand.GetTransform().SetPosition(marker.GetTransform().Position());
    return;
  }
  to->anchorMin = from->anchorMin;
  to->anchorMax = from->anchorMax;
  to->pivot = from->pivot;
  to->sizeDelta = from->sizeDelta;
  to->anchoredPosition = from->anchoredPosition;
  // The transform's local position is an offset on top of the rectangle, so it has to be copied as
  // well or the two centres would differ by it.
  hand.GetTransform().SetLocalPosition(marker.GetTransform().LocalPosition());
}

}  // namespace

// RegisterForm uses this table both to read the layout and to copy fields into each instance, so a
// layout member left out of it would stay at its default in every opened form.
const FormFields<TutorialForm> TutorialForm::kLayoutFields = {
    {"hand", &TutorialForm::hand},
    {"sg", &TutorialForm::sg},
    {"handPos", &TutorialForm::handPos},
    {"maskGroup", &TutorialForm::maskGroup},
};

void TutorialForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  const platform::BoneAnimation2D* bones = sg.Get();
  // Without an animation component the list is empty, so the check below also reports that case,
  // with a count of 0.
  skeletonAnimationGroup = bones != nullptr ? bones->AnimationNames() : std::vector<std::string>{};
  if (skeletonAnimationGroup.size() < 2)
    platform::Log::Warning("TutorialForm: the hand has {} animations; it needs two.",
                           skeletonAnimationGroup.size());
  // Must follow the base open, which has already subscribed the handlers; a reopened instance
  // still carries its previous handStep until this line.
  SetStep(1);
}

void TutorialForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // A shutdown takes the whole game down: nobody is left to hear or pace.
  if (!isShutdown) {
    if (platform::EventPool* events = GameEntry::Event())
      FireCustom(*events, this, CustomEventId::HideTutorial);
    if (TimeComponent* time = GameEntry::Time()) {
      time->SetCurrentAdSeconds(0.0f);
      time->SetIsTimeFlow(true);
    }
  }
  UGuiForm::OnClose(isShutdown, userData);
}

// Called by the base OnOpen and undone by UnsubscribeEvent from the base OnClose. Custom events
// are told apart by argument type, hence one handler each for no value, int32_t and int64_t.
void TutorialForm::SubscribeEvent() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr) {
    platform::Log::Warning("TutorialForm: there is no event pool; the tutorial will not advance.");
    return;
  }
  subscriptions.Listen(*events, CustomEventArgs::EventId(), this, &TutorialForm::OnCustom);
  subscriptions.Listen(*events, CustomEventArgsOf<int32_t>::EventId(), this,
                       &TutorialForm::OnCustomInt);
  subscriptions.Listen(*events, CustomEventArgsOf<int64_t>::EventId(), this,
                       &TutorialForm::OnCustomLong);
  subscriptions.Listen(*events, GameEndEventArgs::EventId(), this, &TutorialForm::OnGameEnd);
  subscriptions.Listen(*events, GameStartEventArgs::EventId(), this, &TutorialForm::OnGameStart);
}

void TutorialForm::OnGameEnd(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {
  SetShown(false);
}

void TutorialForm::OnGameStart(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {
  SetShown(true);
}

// Changes only the canvas group: handStep, the subscriptions and the object's active state stay as
// they are, so a matching event still advances the step while the form is hidden.
void TutorialForm::SetShown(bool shown) {
  platform::CanvasGroup* group = CachedCanvasGroup();
  if (group == nullptr) return;
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
}

void TutorialForm::UnsubscribeEvent() {
  subscriptions.Reset();
}

void TutorialForm::OnCustom(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgs::From(e);
  if (args == nullptr) return;
  switch (args->CustomId) {
    case CustomEventId::Sell:
      if (handStep == 2) SetStep(3);
      break;
    case CustomEventId::OpenUpgradeForm:
      if (handStep == 6) SetStep(7);
      break;
    case CustomEventId::Upgrade:
      if (handStep == 7) SetStep(8);
      break;
    case CustomEventId::CloseUpgradeForm:
      if (handStep == 8) {
        // The hand and masks are already hidden since step 8, so only the number is stored and
        // sent. Storing it before closing means a repeated CloseUpgradeForm finds 9 and matches
        // nothing.
        handStep = kLastStep;
        SendGuide(kLastStep);
        Close(true);
      }
      break;
    default:
      break;
  }
}

void TutorialForm::OnCustomInt(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<int32_t>::From(e);
  if (args != nullptr && args->CustomId == CustomEventId::FoodUnlock && handStep == 3) SetStep(4);
}

void TutorialForm::OnCustomLong(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<int64_t>::From(e);
  // The threshold is tested on each event's own Value and nothing is summed here: 6 followed by 6
  // does not advance, a single 10 does.
  if (args == nullptr || args->Value < kStepAmount) return;
  if (args->CustomId == CustomEventId::Kcal) {
    if (handStep == 1)
      SetStep(2);
    else if (handStep == 4)
      SetStep(5);
  } else if (args->CustomId == CustomEventId::Coin) {
    // Coin may arrive before Kcal in step 4, in which case step 5 is skipped and never reported.
    // The else keeps one event to one transition.
    if (handStep == 1)
      SetStep(2);
    else if (handStep == 4 || handStep == 5)
      SetStep(6);
  }
}

void TutorialForm::SetStep(int32_t step) {
  handStep = step;
  SetHandPos(step);
  SendGuide(step);
}

// Steps count from 1 while handPos counts from 0, so step 3 uses entry 2. Past kHandSteps
// everything is hidden. A missing marker leaves the hand visible where it last was.
void TutorialForm::SetHandPos(int32_t step) {
  platform::GameObject* h = hand.Get();
  if (step > kHandSteps) {
    if (h != nullptr) h->SetActive(false);
    for (size_t i = 0; i < maskGroup.size(); ++i) SetMask(i, false);
    return;
  }
  if (h != nullptr) {
    h->SetActive(true);
    const size_t index = static_cast<size_t>(step - 1);
    const platform::GameObject* marker = index < handPos.size() ? handPos[index].Get() : nullptr;
    if (marker != nullptr)
      MoveTo(*h, *marker);
    else
      platform::Log::Warning("TutorialForm: there is no hand position for step {}.", step);
  }
  if (platform::BoneAnimation2D* bones = sg.Get())
    bones->SetAnimation(step == 1 || step == 4 ? 1 : 0, true);
  // Step 3 shows mask 0 and hides 2 and 3; step 7 hides mask 0 and shows 2 and 3.
  SetMask(0, step <= 5);
  SetMask(2, step != 3);
  SetMask(3, step == 7);
}

void TutorialForm::SetMask(size_t index, bool shown) {
  if (index >= maskGroup.size()) return;
  if (platform::GameObject* mask = maskGroup[index].Get()) mask->SetActive(shown);
}

// Without a level component the level is sent as "00000".
void TutorialForm::SendGuide(int32_t step) {
  SDKComponent* sdk = GameEntry::SDK();
  if (sdk == nullptr) return;
  const LevelComponent* level = GameEntry::Level();
  sdk->MissionCustom(
      "Guide",
      {{"Step", step}, {"Level", PadLevel(level != nullptr ? level->ShowPlayerLevel() : 0)}});
}

}  // namespace gobble
