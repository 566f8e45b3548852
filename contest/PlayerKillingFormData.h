#pragma once
// What the matching form hands to the contest form: hero 1 is the player, hero 2 the opponent;
// the genders are role ids, the eat-second levels eat-speed upgrade levels. The colour ids are
// never set and stay 0.
#include <cstdint>

namespace gobble {

struct PlayerKillingFormData {
  int32_t hero1Gender = 1;
  int32_t hero1ColorId = 0;
  int32_t hero1FoodId = 1;
  int32_t hero2FoodId = 1;
  int32_t hero2Gender = 1;
  int32_t hero2ColorId = 0;
  int32_t hero1EatSecondLv = 1;
  int32_t hero2EatSecondLv = 1;
};

}  // namespace gobble
