#include "platform/uikit/UiImage.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/RectTransform.h"

namespace platform {

bool UiImage::SetNativeSize() {
  if (!sprite_ || Owner() == nullptr) return false;
  auto* rect = Owner()->GetComponent<RectTransform>();
  if (rect == nullptr) return false;
  // Anchors that stretch would turn sizeDelta into a margin; native size means fixed anchors.
  rect->anchorMax = rect->anchorMin;
  rect->sizeDelta = sprite_->size;
  return true;
}

}  // namespace platform
