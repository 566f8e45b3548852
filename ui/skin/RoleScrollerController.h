#pragma once
// Feeds the wardrobe's list: one record per Role row, and what selecting and unlocking a role
// cell do. Selecting makes the role current (saved), gives the hero its body and fires
// RoleChange. Unlocking pays the coin price, or plays a rewarded ad ("Rew_UnlockRole") that
// counts one ad for the role pressed; the last ad needed unlocks it and makes it current.
//
// Promises beyond the plain flow:
// - An unlock acts on the role whose cell was pressed, read when it was pressed: a cell
//   recycled to another role while an ad plays changes nothing.
// - One ad at a time: a press while an ad is on its way does nothing. An ad answer that comes
//   after the form closed still counts the ad (the player watched it) but touches no view.
// - A second press on a coin unlock (the role owned by then) never charges again.
#include "platform/engine/Task.h"
#include "ui/skin/GridScrollerController.h"
#include "ui/skin/RoleRowCellView.h"
#include "ui/skin/SelectableRecord.h"

#include <memory>
#include <string_view>
#include <vector>

namespace gobble {

enum class AdState : int32_t;

class RoleScrollerController : public GridScrollerController {
 public:
  static constexpr std::string_view kTypeName = "RoleScrollerController";
  std::string_view TypeName() const override { return kTypeName; }

  RoleScrollerController() = default;
  RoleScrollerController(const RoleScrollerController& other) : GridScrollerController(other) {}

  // Rebuilds the records, reloads the list from the top and selects the current role.
  void UpdateData();
  int RecordCount() const override { return static_cast<int>(dataGroup.size()); }
  const std::vector<std::shared_ptr<RoleRowCellData>>& DataGroup() const { return dataGroup; }
  // The role whose ad unlock is on its way (0: none).
  int32_t PendingAdRoleId() const { return pendingAdRoleId; }

  void CellViewSelected(RoleRowCellView& cell);
  void CellViewUnlocked(RoleRowCellView& cell);
  // Every record's Selected = (its role is the current one).
  void SelectDefault();

 protected:
  void BindRow(platform::GameObject& row, int firstIndex) override;

 private:
  void UnlockWithCoins(int32_t id);
  void UnlockWithAds(RoleRowCellView& cell, int32_t id);
  void OnUnlockRoleCallback(AdState adState, int32_t id, bool formOpen);
  // The record's state set again and the cell showing it (if any) refreshed.
  void SetRecordState(int32_t id, int32_t state);
  void MakeCurrent(int32_t id);
  static platform::Task<> SelectDefaultNextFrame(
      platform::ComponentHandle<RoleScrollerController> self);

  std::vector<std::shared_ptr<RoleRowCellData>> dataGroup;
  platform::ComponentHandle<RoleRowCellView> cacheView;
  int32_t pendingAdRoleId = 0;
};

}  // namespace gobble
