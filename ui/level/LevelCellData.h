#pragma once
// One page of the level chooser: ten levels (fewer on a short last page), their star values
// (-1 never rated, 0 to 3 stars) and the star total that opens the page.
#include <cstdint>
#include <vector>

namespace gobble {

struct LevelCellData {
  std::vector<int32_t> levelGroup;
  std::vector<int32_t> starIdGroup;
  int32_t unlockedCount = 0;
};

}  // namespace gobble
