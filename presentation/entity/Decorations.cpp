/*
 * Moves the decoration's whole object tree to its data's layer on show and back to the default
 * layer on hide.
 */
#include "presentation/entity/Decorations.h"

#include "core/constant/Constant.h"
#include "platform/engine/Log.h"

namespace gobble {

void Decorations::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  data_ = EntityDataAs<DecorationsData>(userData);
  if (data_ == nullptr) {
    platform::Log::Error("AAA");
    return;
  }
  CachedObject().SetLayerRecursively(data_->layer);
}

void Decorations::OnHide(bool isShutdown, const platform::UserData& userData) {
  // Runs without looking at the data, so the next show starts from the default layer.
  CachedObject().SetLayerRecursively(Constant::Layer::DefaultLayerId());
  Entity::OnHide(isShutdown, userData);
}

}  // namespace gobble
