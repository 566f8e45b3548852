#pragma once
// Deactivates its own object when the object first wakes (its first activation), so an asset
// can carry parts that stay hidden until code shows them. Later activations are left alone.
#include "platform/engine/scene/Component.h"

#include <string_view>

namespace gobble {

class AutoHide : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "AutoHide";
  std::string_view TypeName() const override { return kTypeName; }

 protected:
  void OnEnable() override;

 private:
  bool woke_ = false;
};

}  // namespace gobble
