#pragma once
// One UI group on screen: the group object's canvas, sorted by the group's depth (1000 per
// step) and stretched over the whole view, so that every form of a higher group draws above
// every form of a lower one.
#include "platform/engine/scene/Component.h"
#include "platform/framework/FormGroup.h"

#include <string_view>

namespace gobble {

class UGuiGroupHelper : public platform::Component, public platform::IFormGroupHelper {
 public:
  static constexpr std::string_view kTypeName = "UGuiGroupHelper";
  static constexpr int DepthFactor = 1000;
  std::string_view TypeName() const override { return kTypeName; }

  // Overrides sorting; sorting order = DepthFactor x depth.
  void SetDepth(int depth) override;
  int Depth() const { return m_Depth; }

 protected:
  // Gets or adds the canvas and stretches the group over its parent.
  void OnEnable() override;

 private:
  void Apply();
  int m_Depth = 0;
};

}  // namespace gobble
