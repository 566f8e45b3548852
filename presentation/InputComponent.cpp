/*
 * Turns touch 0 into flags and a position on each Update, which the getters then return until the
 * next Update or ForceSetTouch. Whether the touch belongs to the UI is tested on its Began frame,
 * kept in clickUI, and used to wipe the flags of its later frames.
 */
#include "presentation/InputComponent.h"

#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/input/TouchState.h"

#include <algorithm>

namespace gobble {

// Position, offset and clickUI are left as the last Update set them, so an injected tap with no
// finger down reads as position zero.
void InputComponent::ForceSetTouch() {
  touchEnter = true;
  haveInput = true;
  touchOut = false;
  touchStay = false;
}

void InputComponent::ClearFlags() {
  touchEnter = false;
  touchStay = false;
  touchOut = false;
  haveInput = false;
  touchPosition = glm::vec2{0.0f};
  touchOffset = glm::vec2{0.0f};
}

void InputComponent::Update(float, float) {
  if (touchState == nullptr && !warnedNoTouchState) {
    platform::Log::Warning("Input: no touch state was given; every frame reads as no touch.");
    warnedNoTouchState = true;
  }
  if (touchState == nullptr || touchState->TouchCount() == 0) {
    ClearFlags();
  } else {
    const platform::Touch& touch = touchState->GetTouch(0);
    touchEnter = touch.phase == platform::TouchPhase::Began;
    touchOut = touch.phase == platform::TouchPhase::Ended;
    touchStay = touch.phase == platform::TouchPhase::Moved ||
                touch.phase == platform::TouchPhase::Stationary;
    touchPosition = touch.position;
    touchOffset = touch.deltaPosition;
    // A cancelled finger matches none of the three phases, so haveInput is false although its
    // position and offset were stored.
    haveInput = touchStay || touchEnter || touchOut;
  }

  // Whether the touch is the UI's is decided once, when it begins, and holds for its life.
  if (touchEnter) clickUI = IsOverUI(touchPosition);
  // clickUI is not cleared when the finger lifts, so the Ended frame of a UI touch is wiped too;
  // the next Began decides anew.
  if (clickUI) ClearFlags();
}

bool InputComponent::IsOverUI(glm::vec2 position) {
  // Emptied before the raycaster check, so hits of an earlier touch never count for this one.
  clickObjGroup.clear();
  if (!uiRaycaster) return false;
  uiRaycaster(position, clickObjGroup);
  const int uiLayer = Constant::Layer::UILayerId();
  clickObjGroup.erase(
      std::remove_if(clickObjGroup.begin(), clickObjGroup.end(),
                     [uiLayer](const platform::UiRaycastHit& hit) { return hit.layer != uiLayer; }),
      clickObjGroup.end());
  return !clickObjGroup.empty();
}

void InputComponent::Shutdown() {
  touchState = nullptr;
  uiRaycaster = nullptr;
  clickObjGroup.clear();
}

}  // namespace gobble
