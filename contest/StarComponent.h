#pragma once
// The stars earned per level (one entry per Level row, -1 for a level never rated), persisted
// as "Setting.StarGroup", and the star totals at which rewards open.
//
// InitStarGroup (launch) takes the stored list and writes it back. On its start hook the
// component subscribes to data-table loads; at the first load whose asset name contains
// "Level" it unsubscribes and, 10 ms of game time later (when the level component has taken
// the table's row count), appends -1 until the list has WholeResLevel entries, then writes
// it. The star queries come with the level work.
#include "platform/engine/Task.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gobble {

class StarComponent : public platform::ServiceComponent {
 public:
  static constexpr double kPadDelaySeconds = 0.01;

  void Start() override;
  void Shutdown() override;

  // Takes the list, writes "Setting.StarGroup" and saves.
  void InitStarGroup(std::vector<int32_t> list);
  const std::vector<int32_t>& GetStarGroup() const { return starGroup; }
  // Three stars a level.
  int32_t GetAllStarCount() const { return 3 * static_cast<int32_t>(starGroup.size()); }
  // The stars earned so far (entries of -1 are levels never rated).
  int32_t GetCurrentHaveAllStarCount() const;
  // The entry of the current level's row (-1 when the list has none).
  int32_t GetCurrentLevelStar() const;
  const std::array<int32_t, 9>& GetStarUnlockCountGroup() const { return starUnlockCountGroup; }

  // Writes "Setting.StarGroup" and saves.
  void SaveStarGroup();

 private:
  platform::Task<> PadStarGroup();
  void OnLoadDataTableSuccess(const void* sender, const platform::GameEventArgs& e);

  std::vector<int32_t> starGroup;
  std::array<int32_t, 9> starUnlockCountGroup{0, 10, 20, 30, 40, 50, 60, 70, 80};
  platform::Task<> padding;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
