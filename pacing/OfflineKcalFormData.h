#pragma once
// What the offline-income offer hands its form: the kcal offered and how long the player was
// away, in minutes.
#include <cstdint>

namespace gobble {

struct OfflineKcalFormData {
  int64_t kcal = 0;
  double minutes = 0.0;
};

}  // namespace gobble
