/*
 * Feeds the role list and carries out choosing a role, buying one with coins and unlocking one
 * through rewarded ads. UpdateData copies each role into dataGroup and BindRow connects cells to
 * records; presses come back through CellViewSelected and CellViewUnlocked. Role ids start at 1
 * and indexes at 0, so record i is role i + 1. Unlocks check RoleComponent's live state rather
 * than the record, then update the record and its cell. An ad's answer may come after the list or
 * its form has gone, so its callback looks up everything again through handles.
 */
#include "ui/skin/RoleScrollerController.h"

#include "ads/AdState.h"
#include "ads/AdsComponent.h"
#include "ads/AdsPlacement.h"
#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/LocalizationManager.h"
#include "ui/skin/ChooserRows.h"

namespace gobble {

void RoleScrollerController::UpdateData() {
  dataGroup.clear();
  const RoleComponent* roles = GameEntry::Role();
  const FoodComponent* foods = GameEntry::Food();
  if (roles != nullptr) {
    // Without a food component no food counts as unlocked, so every role that needs at least one
    // is masked.
    const int32_t unlockedFoods = foods != nullptr ? foods->GetAllUnlockCount() : 0;
    const platform::LocalizationManager* localization = GameEntry::Localization();
    for (int32_t id = 1; id <= roles->GetAllCount(); ++id) {
      auto record = std::make_shared<RoleRowCellData>();
      record->unlockStateId = roles->GetLockedStateId(id);
      record->value = roles->GetValue(id);
      record->couldUnlock = unlockedFoods >= roles->GetUnlockFoodCount(id);
      record->icon = roles->GetIcon(id);
      // Filled for all roles, but the cell shows it only in the coin state; for an ad role the
      // value is the negated number of ads.
      record->priceText = LongExtension::ToSimpleString(record->value);
      const int32_t needs = roles->GetUnlockFoodCount(id);
      // Without localisation the bare number of foods is shown.
      record->needsText = localization != nullptr
                              ? localization->GetString("Chooser.NeedFoods", needs)
                              : std::to_string(needs);
      dataGroup.push_back(std::move(record));
    }
  }
  ReloadList();
  SelectDefault();
}

void RoleScrollerController::SelectDefault() {
  const RoleComponent* roles = GameEntry::Role();
  // The fallback 0 matches no record, so nothing is selected.
  const int32_t current = roles != nullptr ? roles->GetCurrentRoleId() : 0;
  for (size_t i = 0; i < dataGroup.size(); ++i)
    dataGroup[i]->SetSelected(static_cast<int32_t>(i) + 1 == current);
}

void RoleScrollerController::BindRow(platform::GameObject& row, int firstIndex) {
  const RoleCellView* cells = row.GetComponent<RoleCellView>();
  if (cells == nullptr) return;
  const platform::ComponentHandle<RoleScrollerController> self(this);
  for (size_t i = 0; i < cells->rowCellViews.size(); ++i) {
    platform::GameObject* object = cells->rowCellViews[i].Get();
    RoleRowCellView* cell = object != nullptr ? object->GetComponent<RoleRowCellView>() : nullptr;
    if (cell == nullptr) continue;
    const int index = firstIndex + static_cast<int>(i);
    // Cells past the end are bound to null, which hides them. With 7 records, the row starting at
    // 6 gives its first cell record 6 and its other cells null.
    std::shared_ptr<RoleRowCellData> record =
        index < RecordCount() ? dataGroup[static_cast<size_t>(index)] : nullptr;
    cell->SetData(
        index, std::move(record),
        [self](RoleRowCellView& c) {
          if (RoleScrollerController* controller = self.Get()) controller->CellViewSelected(c);
        },
        [self](RoleRowCellView& c) {
          if (RoleScrollerController* controller = self.Get()) controller->CellViewUnlocked(c);
        });
  }
}

// Sets the current role first, then the hero's model, then sends the event, so RoleChange is sent
// only when both are up to date. A missing game or hero skips only the model step.
void RoleScrollerController::MakeCurrent(int32_t id) {
  if (RoleComponent* roles = GameEntry::Role()) roles->SetCurrentRoleId(id);
  const GameComponent* game = GameEntry::Game();
  if (Hero* hero = game != nullptr ? game->GetHero() : nullptr) hero->RecreateModel(id);
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::RoleChange, id);
}

void RoleScrollerController::CellViewSelected(RoleRowCellView& cell) {
  // Goes through all records, so the earlier choice is cleared in the same pass.
  for (size_t i = 0; i < dataGroup.size(); ++i)
    dataGroup[i]->SetSelected(static_cast<int32_t>(i) == cell.DataIndex);
  MakeCurrent(cell.DataIndex + 1);
}

void RoleScrollerController::CellViewUnlocked(RoleRowCellView& cell) {
  const int32_t id = cell.DataIndex + 1;
  if (id < 1 || id > RecordCount()) return;
  // The type was set by the cell's last Refresh; 0, for a masked or owned role, falls through to
  // default and does nothing.
  switch (cell.GetUnlockTypeId()) {
    case 1:
      UnlockWithCoins(id);
      break;
    case 2:
      UnlockWithAds(cell, id);
      break;
    default:
      break;
  }
}

void RoleScrollerController::SetRecordState(int32_t id, int32_t state) {
  if (id < 1 || id > RecordCount()) return;
  RoleRowCellData& record = *dataGroup[static_cast<size_t>(id - 1)];
  record.unlockStateId = state;
  // The cell showing it now, if it still shows it.
  if (RoleRowCellView* view = record.view.Get(); view != nullptr && view->DataIndex == id - 1)
    view->Refresh();
}

void RoleScrollerController::UnlockWithCoins(int32_t id) {
  RoleComponent* roles = GameEntry::Role();
  CoinComponent* coins = GameEntry::Coin();
  if (roles == nullptr || coins == nullptr) return;
  // Only a role still for sale: a press that comes after the purchase pays nothing.
  if (roles->GetLockedStateId(id) != 0) return;
  const int64_t price = roles->GetValue(id);
  // Having exactly the price is enough. Nothing has been changed up to here, so a refusal needs no
  // undoing.
  if (coins->GetAllCoin() < price) return;
  coins->SubCoin(price);
  roles->UnlockRole(id);
  MakeCurrent(id);
  // The record is a snapshot and must be told of the purchase. The cell draws states 1 and 2
  // alike, so the other records need no redraw.
  SetRecordState(id, 2);
  // The refresh just done switched the choose mark off; this sets the selection again on the next
  // frame.
  SelectDefaultNextFrame(platform::ComponentHandle<RoleScrollerController>(this)).Forget();
}

void RoleScrollerController::UnlockWithAds(RoleRowCellView& cell, int32_t id) {
  AdsComponent* ads = GameEntry::Ads();
  const RoleComponent* roles = GameEntry::Role();
  if (ads == nullptr || roles == nullptr) return;
  if (pendingAdRoleId != 0) return;  // one ad at a time
  cacheView = platform::ComponentHandle<RoleRowCellView>(&cell);
  // Set before the ad is opened because the callback clears it; set afterwards, it would stay
  // stuck if the answer came at once, and block further ads.
  pendingAdRoleId = id;
  AdsEventInfo info;
  info.Location = AdsPlacement::RewUnlockRole;
  info.Level = roles->GetUnlockingRole();
  const platform::ComponentHandle<RoleScrollerController> self(this);
  const platform::FormLogic* form = OwningForm();
  const platform::ComponentHandle<platform::FormLogic> formHandle(
      const_cast<platform::FormLogic*>(form));
  // Taken at the press and compared in the callback, so a form object that has since been given
  // another serial counts as closed.
  const int serial = form != nullptr ? form->SerialId() : 0;
  ads->OpenRewardAd(info, [self, formHandle, serial, id](AdState state) {
    const platform::FormLogic* owner = formHandle.Get();
    const bool open = owner != nullptr && owner->Available() && owner->SerialId() == serial;
    RoleScrollerController* controller = self.Get();
    if (controller != nullptr) {
      // Cleared whatever the ad's result, so that a failed or cancelled ad does not block the next
      // press.
      controller->pendingAdRoleId = 0;
      controller->cacheView = {};
      controller->OnUnlockRoleCallback(state, id, open);
      return;
    }
    if (state != AdState::PlayComplete) return;
    // The list is gone: the ad still counts for the role it was watched for.
    RoleComponent* catalogue = GameEntry::Role();
    // Checked again because the role may have been unlocked while the ad played; a state of 0 or
    // more owes no ads.
    if (catalogue == nullptr || catalogue->GetLockedStateId(id) >= 0) return;
    // True only when this ad completed the unlock. The model and the event are then handled here,
    // with a null sender, since there is no controller left to call MakeCurrent on.
    if (catalogue->UnlockRoleWithAdsAndReturnSuccessState(id)) {
      const GameComponent* game = GameEntry::Game();
      if (Hero* hero = game != nullptr ? game->GetHero() : nullptr) hero->RecreateModel(id);
      if (platform::EventPool* events = GameEntry::Event())
        FireCustom(*events, nullptr, CustomEventId::RoleChange, id);
    }
  });
}

void RoleScrollerController::OnUnlockRoleCallback(AdState adState, int32_t id, bool formOpen) {
  if (adState != AdState::PlayComplete) return;
  RoleComponent* roles = GameEntry::Role();
  if (roles == nullptr) return;
  if (roles->GetLockedStateId(id) >= 0) {
    platform::Log::Info("Role {} needs no more ads; the ad is not counted.", id);
    return;
  }
  // The ad is counted before formOpen is looked at, so closing the form does not lose it.
  // MakeCurrent also runs either way, as it touches the hero and the event but no cell.
  const bool unlocked = roles->UnlockRoleWithAdsAndReturnSuccessState(id);
  if (unlocked) MakeCurrent(id);
  if (!formOpen) return;
  if (unlocked) {
    SetRecordState(id, 2);
  } else {
    // Read back from the catalogue after counting: with a value of -3, going from -2 to -1 changes
    // the caption from "1/3" to "2/3".
    SetRecordState(id, roles->GetLockedStateId(id));  // the caption shows the new count
  }
  SelectDefaultNextFrame(platform::ComponentHandle<RoleScrollerController>(this)).Forget();
}

platform::Task<> RoleScrollerController::SelectDefaultNextFrame(
    platform::ComponentHandle<RoleScrollerController> self) {
  co_await platform::NextFrame();
  // Looked up after the wait, since the controller may be destroyed during that frame; the static
  // function holds no bare pointer to it.
  if (RoleScrollerController* controller = self.Get()) controller->SelectDefault();
}

}  // namespace gobble
