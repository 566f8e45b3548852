#pragma once
// What the main HUD hands the sale pop-up: the kcal balance when it opened it (the amount the
// sale pays, once or doubled) and the world position of the HUD's coin counter, where the coin
// flight ends.
#include <glm/vec3.hpp>

#include <cstdint>

namespace gobble {

struct SoldFormData {
  int64_t kcal = 0;
  glm::vec3 endPos{0.0f};
};

}  // namespace gobble
