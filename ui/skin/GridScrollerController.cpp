/*
 * Serves a virtualised list with rows of several cells, leaving the records and the filling of
 * cells to derived classes. OnEnable gives the list three callbacks; through them it asks for the
 * row count, the row height and the row objects, and GetCellView passes each row to BindRow. The
 * list counts in rows and the derived classes in records, so indexes are converted here.
 */
#include "ui/skin/GridScrollerController.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "ui/UGuiForm.h"

#include <fmt/format.h>
#include <algorithm>

namespace gobble {

int GridScrollerController::GetNumberOfCells() const {
  const int perRow = std::max(numberOfCellsPerRow, 1);
  // Integer division rounded up: 7 records at 3 per row give (7 + 2) / 3 = 3 rows, and 0 records
  // give 0. The minimum of 1 above prevents a division by zero.
  return (RecordCount() + perRow - 1) / perRow;
}

float GridScrollerController::GetCellViewSize(int /*dataIndex*/) const {
  return kRowHeight;
}

platform::FormLogic* GridScrollerController::OwningForm() const {
  // Starts at the controller's own object and climbs, so the nearest form wins.
  for (platform::GameObject* at = Owner(); at != nullptr; at = at->Parent())
    if (auto* form = at->GetComponent<platform::FormLogic>()) return form;
  return nullptr;
}

platform::GameObject* GridScrollerController::GetCellView(platform::VirtualList& list,
                                                          int dataIndex) {
  platform::GameObject* row = list.DequeueCell();
  if (row == nullptr) {
    platform::GameObject* content = list.Content();
    const platform::GameObject* templateRow = rowTemplate.Get();
    const platform::FormLogic* form = OwningForm();
    if (content == nullptr || templateRow == nullptr || form == nullptr) {
      platform::Log::Warning("'{}': the list has no row template or content; row {} is not shown.",
                             Owner()->Name(), dataIndex);
      return nullptr;
    }
    row = form->InstantiateFromLayout(*templateRow, *content);
    if (row == nullptr) return nullptr;
    // Done once per copy; a row that comes back from DequeueCell skips this block.
    UGuiForm::TranslateTexts(*row);
  }
  const int perRow = std::max(numberOfCellsPerRow, 1);
  // Row 2 at 3 per row starts at record 6 and is named "Cell 6 to 8", even when fewer records
  // remain.
  const int first = dataIndex * perRow;
  row->SetName(fmt::format("Cell {} to {}", first, first + perRow - 1));
  BindRow(*row, first);
  return row;
}

void GridScrollerController::OnEnable() {
  platform::VirtualList* list = scroller.Get();
  if (list == nullptr) {
    platform::Log::Warning("'{}': the list controller has no list.", Owner()->Name());
    return;
  }
  // The list keeps these callbacks, so they hold a handle; once the controller is gone they report
  // no rows, no height and no view.
  const platform::ComponentHandle<GridScrollerController> self(this);
  platform::VirtualListSource source;
  source.cellCount = [self] {
    const GridScrollerController* c = self.Get();
    return c != nullptr ? c->GetNumberOfCells() : 0;
  };
  source.cellSize = [self](int index) {
    const GridScrollerController* c = self.Get();
    return c != nullptr ? c->GetCellViewSize(index) : 0.0f;
  };
  source.cellView = [self](platform::VirtualList& l, int index) -> platform::GameObject* {
    GridScrollerController* c = self.Get();
    return c != nullptr ? c->GetCellView(l, index) : nullptr;
  };
  list->SetSource(std::move(source));
}

void GridScrollerController::ReloadList() {
  platform::VirtualList* list = scroller.Get();
  if (list == nullptr) return;
  list->ReloadData();
  if (platform::GameObject* owner = list->Owner()) {
    if (auto* scroll = owner->GetComponent<platform::ScrollRect>()) {
      // Stopped first, so that leftover scroll speed does not carry the content away from the
      // start position set below.
      scroll->StopMovement();
      if (platform::RectTransform* content = scroll->Content())
        content->anchoredPosition = glm::vec2(0.0f);
    }
  }
}

}  // namespace gobble
