#pragma once
// A scroll area: dragging moves its content rectangle inside its viewport (its own object's
// rectangle unless the layout names another) along the enabled axes, within bounds, and the
// content glides on with inertia after release. Put a RectMask on the viewport to clip.
//
// Bounds: content smaller than the viewport keeps its top (vertical) or left (horizontal)
// edge on the viewport's; larger content never shows a gap inside the viewport. The content
// is expected to be a child of an unscaled viewport.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/uikit/PointerEvents.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiEvent.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace platform {

class ScrollRect : public Component, public IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "ScrollRect";
  std::string_view TypeName() const override { return kTypeName; }

  ComponentHandle<RectTransform> content;
  ComponentHandle<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  UiEvent onValueChanged;

  RectTransform* Content() const { return content.Get(); }
  RectTransform* Viewport() const;

  // 0 at the bottom (right), 1 at the top (left)... as the content's extent allows; 1 when
  // nothing can scroll. Setting clamps to 0..1.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool IsDragging() const { return dragging_; }

  // Moves the content by `delta` design units (clamped); true when it moved.
  bool ScrollBy(glm::vec2 delta);
  // Inertia and bounds, once a frame (unscaled time); true when it moved the content.
  bool Tick(float realElapsed);

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  // The move that brings the content back within bounds.
  glm::vec2 Correction() const;

  bool dragging_ = false;
  glm::vec2 velocity_{0.0f};
  glm::vec2 dragDelta_{0.0f};  // design units dragged since the last Tick
};

}  // namespace platform
