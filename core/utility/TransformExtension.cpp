/*
 * Forwards the reset to the transform, which does the work itself.
 */
#include "core/utility/TransformExtension.h"

#include "platform/engine/scene/Transform.h"

namespace gobble::TransformExtension {

void ResetToLocal(platform::Transform& transform) {
  transform.ResetLocal();
}

}  // namespace gobble::TransformExtension
