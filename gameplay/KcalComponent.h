#pragma once
// The kcal balance (calories eaten and not yet sold) and the highest balance ever reached.
// Both persist as decimal texts ("Setting.Kcal", "Setting.MaxKcal"). At launch they are set
// directly, without saving or announcing; every later change is saved and announced as the
// Kcal event (64-bit channel).
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class KcalComponent : public platform::ServiceComponent {
 public:
  int64_t GetAllKcal() const { return allKcal; }
  // Set the field only (launch): no save, no event.
  void InitKcal(int64_t value) { allKcal = value; }
  void InitMaxKcal(int64_t value) { maxKcal = value; }

  // Write the key, then save the store.
  void SaveAllKcal();
  void SaveMaxKcal();
  // Announces the balance as the Kcal event.
  void UpdateAllKcalUI();

 private:
  int64_t allKcal = 0;
  int64_t maxKcal = 0;
};

}  // namespace gobble
