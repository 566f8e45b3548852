#pragma once
// What the chooser's two list controllers share: they feed a virtualised list (a VirtualList on
// a ScrollRect) with rows of numberOfCellsPerRow cells, one record per cell, rows 226 canvas
// units high. A row is a recycled one or a fresh copy of the row template, an inactive object
// of the form's layout. The controller registers itself as the list's data source when it goes
// live.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/VirtualList.h"

#include <cstdint>

namespace platform {
class FormLogic;
class GameObject;
}  // namespace platform

namespace gobble {

class GridScrollerController : public platform::Component {
 public:
  static constexpr float kRowHeight = 226.0f;

  GridScrollerController() = default;
  GridScrollerController(const GridScrollerController& other)
      : Component(other),
        scroller(other.scroller),
        rowTemplate(other.rowTemplate),
        numberOfCellsPerRow(other.numberOfCellsPerRow) {}

  // The data source: rows = ceil(records / cells per row), each kRowHeight high.
  int GetNumberOfCells() const;
  float GetCellViewSize(int dataIndex) const;
  platform::GameObject* GetCellView(platform::VirtualList& list, int dataIndex);

  virtual int RecordCount() const = 0;

  // Layout fields.
  platform::ComponentHandle<platform::VirtualList> scroller;
  platform::ObjectHandle rowTemplate;
  int32_t numberOfCellsPerRow = 3;

 protected:
  void OnEnable() override;
  // Gives cell i of `row` the record firstIndex + i (or none past the end).
  virtual void BindRow(platform::GameObject& row, int firstIndex) = 0;
  // Reloads the list from its first row.
  void ReloadList();
  // The form this list belongs to (null when it is not under one).
  platform::FormLogic* OwningForm() const;
};

}  // namespace gobble
