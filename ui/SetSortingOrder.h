#pragma once
// Keeps the renderers under its object (particles, meshes) just above a canvas: one frame after
// its object turns on, it gets or adds a sorting group on its object with the sorting order of
// the canvas on `canvas` plus orderOffset (1 unless the layout says otherwise).
//
// Layout: {"type": "SetSortingOrder", "canvas": "Panel", "orderOffset": 1}.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <string_view>

namespace gobble {

class SetSortingOrder : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "SetSortingOrder";
  std::string_view TypeName() const override { return kTypeName; }

  SetSortingOrder() = default;
  SetSortingOrder(const SetSortingOrder& other)
      : Component(other), canvas(other.canvas), orderOffset(other.orderOffset) {}

  platform::ObjectHandle canvas;
  int orderOffset = 1;

 protected:
  void OnEnable() override;
  void OnDisable() override { cts_.Cancel(); }

 private:
  static platform::Task<> Apply(platform::CancellationToken token,
                                platform::ComponentHandle<SetSortingOrder> self);
  platform::CancellationSource cts_;
};

}  // namespace gobble
