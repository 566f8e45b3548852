#pragma once
// The rows of the chooser's two lists: each row holds its cells, left to right
// (numberOfCellsPerRow of them, laid out in the row template).
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <string_view>
#include <vector>

namespace gobble {

class RoleCellView : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "RoleCellView";
  std::string_view TypeName() const override { return kTypeName; }
  std::vector<platform::ObjectHandle> rowCellViews;
};

class FoodCellView : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "FoodCellView";
  std::string_view TypeName() const override { return kTypeName; }
  std::vector<platform::ObjectHandle> rowCellViews;
};

}  // namespace gobble
