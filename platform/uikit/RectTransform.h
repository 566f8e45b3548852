#pragma once
// The rectangle of a UI object within its parent's rectangle, in design units (the canvas is
// laid out as 720 x 1280 units scaled to the view; see Canvas).
//
// Anchors pick a sub-rectangle of the parent (0..1 on each axis); sizeDelta is added to that
// sub-rectangle's size; the pivot (0..1 within the object's own rectangle) sits at the anchors'
// pivot point plus anchoredPosition. The object's Transform adds on top: its local position's
// x and y move the rectangle (in design units), its local scale's x and y scale it around the
// pivot (children included), so transform tweens move, pulse and hide widgets. Rotation is
// not applied to UI rectangles.
//
// LastRect() is the rectangle the last layout pass computed, in the parent's frame.
#include "platform/engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace platform {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class RectTransform : public Component {
 public:
  static constexpr std::string_view kTypeName = "RectTransform";
  std::string_view TypeName() const override { return kTypeName; }

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};

  // Anchors (0, 0)..(1, 1), no offsets: the object covers its parent.
  void StretchToParent();
  // The rectangle within a parent rectangle, before the Transform's offset and scale.
  UiRect Compute(const UiRect& parent) const;

  const UiRect& LastRect() const { return lastRect_; }
  // The anchoredPosition the last layout used: LastRect() moved by the change since then is
  // where the rectangle is now.
  glm::vec2 LastAnchoredPosition() const { return lastAnchored_; }
  UiRect CurrentRect() const {
    const glm::vec2 moved = anchoredPosition - lastAnchored_;
    return {lastRect_.min + moved, lastRect_.max + moved};
  }
  void SetLastRect(const UiRect& rect) {
    lastRect_ = rect;
    lastAnchored_ = anchoredPosition;
    laidOut_ = true;
  }
  bool WasLaidOut() const { return laidOut_; }

 private:
  UiRect lastRect_;
  glm::vec2 lastAnchored_{0.0f};
  bool laidOut_ = false;
};

}  // namespace platform
