/*
 * Turns the food catalogue into list records and carries out presses on its cells. UpdateData
 * copies each food into dataGroup, the list asks for rows, and BindRow hands each cell its record
 * and callbacks leading to CellViewSelected and CellViewUnlocked. Food ids start at 1 and indexes
 * at 0, so record i belongs to food i + 1. The records are snapshots, so a purchase has to be
 * written both to FoodComponent and to the affected records.
 */
#include "ui/skin/FoodScrollerController.h"

#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "ui/FoodButton.h"
#include "ui/skin/ChooserRows.h"

namespace gobble {

void FoodScrollerController::UpdateData() {
  dataGroup.clear();
  if (const FoodComponent* foods = GameEntry::Food()) {
    for (int32_t id = 1; id <= foods->GetAllCount(); ++id) {
      auto record = std::make_shared<FoodRowCellData>();
      record->unlockStateId = foods->GetLockedStateId(id);
      record->unlockCoin = foods->GetCoinValue(id);
      record->icon = foods->GetIcon(id);
      record->name = FoodDisplayName(foods->GetName(id));
      record->priceText = LongExtension::ToSimpleString(record->unlockCoin);
      dataGroup.push_back(std::move(record));
    }
  }
  // The records must be complete before the reload, because the list's row count comes from
  // RecordCount. Selection follows, since the new records have not been marked yet.
  ReloadList();
  SelectDefault();
}

void FoodScrollerController::SelectDefault() {
  const FoodComponent* foods = GameEntry::Food();
  // Without a food component the id is 0, which matches no record: the ids compared below start at
  // 1.
  const int32_t current = foods != nullptr ? foods->GetCurrentFoodId() : 0;
  for (size_t i = 0; i < dataGroup.size(); ++i)
    dataGroup[i]->SetSelected(static_cast<int32_t>(i) + 1 == current);
}

void FoodScrollerController::BindRow(platform::GameObject& row, int firstIndex) {
  const FoodCellView* cells = row.GetComponent<FoodCellView>();
  if (cells == nullptr) return;
  // The cells are given callbacks that hold a handle, not a bare pointer, so a press after the
  // controller is gone does nothing.
  const platform::ComponentHandle<FoodScrollerController> self(this);
  for (size_t i = 0; i < cells->rowCellViews.size(); ++i) {
    platform::GameObject* object = cells->rowCellViews[i].Get();
    FoodRowCellView* cell = object != nullptr ? object->GetComponent<FoodRowCellView>() : nullptr;
    if (cell == nullptr) continue;
    const int index = firstIndex + static_cast<int>(i);
    std::shared_ptr<FoodRowCellData> record =
        index < RecordCount() ? dataGroup[static_cast<size_t>(index)] : nullptr;
    cell->SetData(
        index, std::move(record),
        [self](FoodRowCellView& c) {
          if (FoodScrollerController* controller = self.Get()) controller->CellViewSelected(c);
        },
        [self](FoodRowCellView& c) {
          if (FoodScrollerController* controller = self.Get()) controller->CellViewUnlocked(c);
        });
  }
}

void FoodScrollerController::CellViewSelected(FoodRowCellView& cell) {
  for (size_t i = 0; i < dataGroup.size(); ++i)
    dataGroup[i]->SetSelected(static_cast<int32_t>(i) == cell.DataIndex);
  const int32_t id = cell.DataIndex + 1;
  if (FoodComponent* foods = GameEntry::Food()) foods->SetCurrentFoodId(id);
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::FoodChange, id);
}

void FoodScrollerController::SetRecordState(size_t index, int32_t state) {
  if (index >= dataGroup.size()) return;
  FoodRowCellData& record = *dataGroup[index];
  record.unlockStateId = state;
  // Rows are recycled, so the view noted in the record may show another food by now; it is redrawn
  // only if its index still matches.
  if (FoodRowCellView* view = record.view.Get();
      view != nullptr && view->DataIndex == static_cast<int32_t>(index))
    view->Refresh();
}

void FoodScrollerController::CellViewUnlocked(FoodRowCellView& cell) {
  FoodComponent* foods = GameEntry::Food();
  CoinComponent* coins = GameEntry::Coin();
  const int32_t id = cell.DataIndex + 1;
  if (foods == nullptr || coins == nullptr || id < 1 || id > RecordCount()) return;
  // Only a food for sale now: a press after the purchase (or on a masked food) pays nothing.
  if (foods->GetLockedStateId(id) != 2) return;
  const int64_t price = foods->GetCoinValue(id);
  // A balance equal to the price is enough. All checks come before SubCoin, so a refused press
  // changes nothing.
  if (coins->GetAllCoin() < price) return;
  coins->SubCoin(price);
  foods->UnlockFood(id);
  foods->SetCurrentFoodId(id);
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::FoodChange, id);
  SetRecordState(static_cast<size_t>(id - 1), 1);
  // The bought food's id is also the index of the food after it: buying food 4 (index 3) looks at
  // index 4, food 5. After the last food the index equals the size and the step is skipped.
  const auto next = static_cast<size_t>(id);
  if (next < dataGroup.size() && dataGroup[next]->unlockStateId == 3) SetRecordState(next, 2);
  SelectDefaultNextFrame(platform::ComponentHandle<FoodScrollerController>(this)).Forget();
}

platform::Task<> FoodScrollerController::SelectDefaultNextFrame(
    platform::ComponentHandle<FoodScrollerController> self) {
  co_await platform::NextFrame();
  // The handle is resolved only after the wait, as the controller may have gone during that frame.
  if (FoodScrollerController* controller = self.Get()) controller->SelectDefault();
}

}  // namespace gobble
