/*
 * Unwraps user data by exact type: an any holding shared_ptr<EffectData> gives nullptr, not its
 * base.
 */
#include "presentation/entity/EntityData.h"

namespace gobble {

std::shared_ptr<EntityData> EntityDataOf(const platform::UserData& userData) {
  if (const auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData)) return *data;
  return nullptr;
}

}  // namespace gobble
