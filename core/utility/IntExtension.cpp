#include "core/utility/IntExtension.h"

#include <fmt/format.h>

namespace gobble::IntExtension {

std::string ToLevelString(int level) {
  // Padding the text (not the number) keeps the label the same for every value: the same
  // five-character field the analytics "Level" parameter uses.
  return fmt::format("Level_{:0>5}", fmt::format("{}", level));
}

}  // namespace gobble::IntExtension
