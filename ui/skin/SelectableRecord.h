#pragma once
// The records behind the chooser's cells: one per table row, in id order, each with a
// Selected property that calls its changed delegates when the value changes. A cell showing a
// record attaches one delegate and detaches it (by the id Add gave) when it shows another.
#include "platform/engine/scene/ComponentHandle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gobble {

class RoleRowCellView;
class FoodRowCellView;

class SelectableRecord {
 public:
  using SelectedChangedDelegate = std::function<void(bool selected)>;

  bool Selected() const { return selected; }
  void SetSelected(bool value) {
    if (value == selected) return;
    selected = value;
    // A delegate may detach itself or others while running: call a copy.
    const auto delegates = selectedChanged;
    for (const auto& entry : delegates) entry.second(value);
  }
  int AddSelectedChanged(SelectedChangedDelegate delegate) {
    selectedChanged.emplace_back(++lastId, std::move(delegate));
    return lastId;
  }
  void RemoveSelectedChanged(int id) {
    for (size_t i = 0; i < selectedChanged.size(); ++i) {
      if (selectedChanged[i].first == id) {
        selectedChanged.erase(selectedChanged.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  size_t SelectedChangedCount() const { return selectedChanged.size(); }

 private:
  bool selected = false;
  int lastId = 0;
  std::vector<std::pair<int, SelectedChangedDelegate>> selectedChanged;
};

// A role: its lock state (2 current, 1 owned, 0 coins, -n ads still to watch), the table's
// Value (a price, or minus the ads needed) and whether enough foods are unlocked for it.
// The texts a cell shows are made with the record, so that a row re-bound as the list
// scrolls only copies them into its labels' buffers.
struct RoleRowCellData : SelectableRecord {
  int32_t unlockStateId = 0;
  int64_t value = 0;
  bool couldUnlock = false;
  platform::ComponentHandle<RoleRowCellView> view;
  std::string icon;       // the sprite's name in the normal UI atlas
  std::string priceText;  // the short number text of value
  std::string needsText;  // the foods still needed, for the mask
};

// A food: its lock state (1 owned, 2 buyable, 3 out of reach) and its price, with the texts
// its cell shows (see above).
struct FoodRowCellData : SelectableRecord {
  int32_t unlockStateId = 0;
  int64_t unlockCoin = 0;
  platform::ComponentHandle<FoodRowCellView> view;
  std::string icon;
  std::string name;       // in the player's language
  std::string priceText;  // the short number text of unlockCoin
};

// Shows `record` in the cell `view` (the record points back at the view) and keeps the view
// following the record's Selected property; returns the id that ends the following. The two
// cell views share this so that a recycled row re-binds the same way in both lists.
template <class View, class Record>
int ShowRecord(View& view, Record& record) {
  record.view = platform::ComponentHandle<View>(&view);
  view.Refresh();
  const platform::ComponentHandle<View> self(&view);
  const int id = record.AddSelectedChanged([self](bool selected) {
    if (View* cell = self.Get()) cell->SelectedChanged(selected);
  });
  view.SelectedChanged(record.Selected());
  return id;
}

}  // namespace gobble
