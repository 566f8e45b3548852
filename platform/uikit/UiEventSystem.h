#pragma once
// Turns pointers (touches, or a mouse with its buttons) into UI pointer events, using the
// raycast of a UiLayout.
//
// Per pointer: enter and exit as it moves over objects (each object between the old and the
// new target and their common parent hears it); down on the first object up from the hit
// that handles pointers; once it has moved kDragThreshold pixels with a drag handler above
// the hit, begin-drag, drag and end-drag go to that handler, and a press on another object is
// released without a click; up goes to the pressed object, and a click follows when the
// release lands on the same object and no drag took over. Only the primary button clicks or
// drags; other buttons send down and up (with their button) and nothing else. A touch leaves
// (exit) when it lifts.
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/input/TouchState.h"
#include "platform/render/PixelRect.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/UiLayout.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>

namespace platform {

struct PointerSample {
  enum class Phase : uint8_t { Hover, Down, Move, Up, Cancel };
  int64_t pointerId = 0;
  Phase phase = Phase::Move;
  PointerButton button = PointerButton::Primary;
  glm::vec2 position{0.0f};  // framebuffer pixels
  bool isTouch = true;       // touches leave when they lift; a mouse stays over its target
};

class UiEventSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;  // pixels

  // Feeds this frame's touches; touch positions are relative to the layout's view.
  void Process(const TouchState& touches, const UiLayout& layout);
  void Process(const PointerSample& sample, const UiLayout& layout);

  // The object that took a press in the last Process calls since ClearFramePresses (empty
  // handle when a press hit nothing) and whether any press happened at all.
  bool HadPress() const { return hadPress_; }
  ObjectHandle LastPressHit() const { return lastPressHit_; }
  void ClearFramePresses() {
    hadPress_ = false;
    lastPressHit_.Reset();
  }

  size_t PointerCount() const { return pointers_.size(); }

 private:
  struct PointerState {
    ObjectHandle enter;
    ObjectHandle press;
    ObjectHandle drag;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    PointerButton button = PointerButton::Primary;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
  };

  void UpdateEnter(PointerState& state, GameObject* hit, PointerEventData& data);
  void Release(PointerState& state, GameObject* hit, PointerEventData& data, bool click);

  std::map<int64_t, PointerState> pointers_;
  bool hadPress_ = false;
  ObjectHandle lastPressHit_;
};

}  // namespace platform
