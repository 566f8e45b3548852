#pragma once
// Animation players (Animators) of a model's parts.
// An id-indexed asset list (see IdCollection.h); its array is "animPlayerGroup" in the asset.
#include "platform/anim/Animator.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "presentation/entity/IdCollection.h"

#include <string_view>
#include <vector>

namespace gobble {

class AnimPlayerCollection
    : public IdCollection<AnimPlayerCollection, platform::ComponentHandle<platform::Animator>> {
 public:
  static constexpr std::string_view kTypeName = "AnimPlayerCollection";
  const std::vector<platform::ComponentHandle<platform::Animator>>& Items() const {
    return animPlayerGroup;
  }

  std::vector<platform::ComponentHandle<platform::Animator>> animPlayerGroup;
};

}  // namespace gobble
