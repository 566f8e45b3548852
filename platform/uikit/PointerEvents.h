#pragma once
// Pointer events as UI components receive them. A component takes part by also deriving from
// IPointerHandler and/or IDragHandler; the event system finds it with GetComponent.
//
// Positions are framebuffer pixels (origin bottom-left); pixelsPerUnit converts them to the
// design units of the canvas that was hit.
#include "platform/engine/scene/ObjectHandle.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace platform {

enum class PointerButton : uint8_t { Primary, Secondary, Middle };

struct PointerEventData {
  int64_t pointerId = 0;
  PointerButton button = PointerButton::Primary;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  bool dragging = false;
  float pixelsPerUnit = 1.0f;
  ObjectHandle pointerEnter;  // the object under the pointer
  ObjectHandle pointerPress;  // the object that took the press
};

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace platform
