#pragma once
// The texts of analytics parameter values: decimal numbers padded on the left with "0"
// ("Level" 12 as 00012, or as 0012 for the restart button). Longer numbers are not cut, and
// the padding goes before a minus sign (-1 as 000-1), as the dashboards have always seen it.
#include <cstdint>
#include <string>

namespace gobble::AnalyticsFormat {

std::string PadLeft(int64_t value, size_t width);
inline std::string Level5(int64_t level) {
  return PadLeft(level, 5);
}
inline std::string Level4(int64_t level) {
  return PadLeft(level, 4);
}

}  // namespace gobble::AnalyticsFormat
