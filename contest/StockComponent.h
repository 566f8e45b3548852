#pragma once
// The hint stock, persisted as "Setting.StockHint". InitHintCount (launch) stores the loaded
// count and writes it back, so a first launch leaves the default of 1 in the store.
#include "platform/framework/ServiceComponent.h"

#include <cstdint>

namespace gobble {

class StockComponent : public platform::ServiceComponent {
 public:
  int32_t GetHintCount() const { return hintCount; }
  // Stores the count, writes "Setting.StockHint" and saves.
  void InitHintCount(int32_t count);
  // Change the count, write "Setting.StockHint" and save.
  void AddHintCount(int32_t count);
  void SubHintCount(int32_t count);

 private:
  void SaveHintCount();

  int32_t hintCount = 0;
};

}  // namespace gobble
