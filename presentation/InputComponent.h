#pragma once
// Condenses the touch screen into per-frame flags for the first finger, for the eating loop,
// the contest player, the camera drag and the tap counting (GameEntry::Input()).
//
// Promises, for the values read after this component's Update in a frame:
// - TouchEnter / TouchStay / TouchOut follow the first finger's phase (went down; moved or
//   held; lifted); HaveInput is any of the three; a lost (cancelled) finger sets none;
// - TouchPosition and TouchOffset are screen pixels (origin bottom-left), zero with no finger;
// - a touch that begins on a UI element (a raycast hit on the "UI" layer) is dropped for its
//   whole life: every flag, position and offset read as clear, even after the finger slides
//   off the element; a touch that begins elsewhere counts even when it slides over UI;
// - only the first finger is read; further fingers change nothing while it is down;
// - ForceSetTouch makes later readers in the same frame see a fresh tap; the next Update
//   overwrites it.
// The touch state and the UI raycaster come from the application (SetTouchState,
// SetUiRaycaster). Without a touch state every frame reads as no touch (one Warning); without
// a raycaster nothing counts as UI.
#include "platform/framework/ServiceComponent.h"
#include "platform/input/DesignSpace.h"
#include "platform/input/UiRaycastHit.h"

#include <glm/vec2.hpp>

#include <utility>
#include <vector>

namespace platform {
class TouchState;
}

namespace gobble {

class InputComponent : public platform::ServiceComponent {
 public:
  // Not owned; it must outlive this component or be unset (nullptr) before it goes.
  void SetTouchState(const platform::TouchState* touches) { touchState = touches; }
  const platform::TouchState* GetTouchState() const { return touchState; }
  void SetUiRaycaster(platform::UiRaycaster raycaster) { uiRaycaster = std::move(raycaster); }
  // The screen the touch positions are measured on (for gestures given in design units).
  void SetDesignSpace(const platform::DesignSpace& space) { designSpace = space; }
  const platform::DesignSpace& GetDesignSpace() const { return designSpace; }

  bool TouchEnter() const { return touchEnter; }
  bool TouchStay() const { return touchStay; }
  bool TouchOut() const { return touchOut; }
  bool HaveInput() const { return haveInput; }
  glm::vec2 TouchPosition() const { return touchPosition; }
  glm::vec2 TouchOffset() const { return touchOffset; }
  bool LoseControl() const { return loseControl; }
  bool ClickUI() const { return clickUI; }
  // The UI hits of the last raycast (scratch, reused every test).
  const std::vector<platform::UiRaycastHit>& ClickObjGroup() const { return clickObjGroup; }

  // A tap injected by the buffs that click on their own.
  void ForceSetTouch();
  // Called when the menu builds its components.
  void Init() { loseControl = false; }

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

 private:
  void ClearFlags();
  bool IsOverUI(glm::vec2 position);

  const platform::TouchState* touchState = nullptr;
  platform::UiRaycaster uiRaycaster;
  platform::DesignSpace designSpace;
  bool warnedNoTouchState = false;

  bool touchEnter = false;
  bool touchStay = false;
  bool touchOut = false;
  bool haveInput = false;
  glm::vec2 touchPosition{0.0f};
  glm::vec2 touchOffset{0.0f};
  bool loseControl = false;
  bool clickUI = false;
  std::vector<platform::UiRaycastHit> clickObjGroup;
};

}  // namespace gobble
