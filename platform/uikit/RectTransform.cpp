/*
 * Places a rectangle inside its parent's from anchors, pivot, size and offset.
 */
#include "platform/uikit/RectTransform.h"

namespace platform {

void RectTransform::StretchToParent() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

UiRect RectTransform::Compute(const UiRect& parent) const {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 a0 = parent.min + parentSize * anchorMin;
  const glm::vec2 a1 = parent.min + parentSize * anchorMax;
  const glm::vec2 size = (a1 - a0) + sizeDelta;
  // Centre anchors and pivot in a parent spanning x 0 to 720 put this at 360; size 100 then spans
  // 310 to 410.
  const glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
  UiRect r;
  r.min = pivotAt - size * pivot;
  r.max = r.min + size;
  return r;
}

}  // namespace platform
