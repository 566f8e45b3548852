#include "core/utility/LongExtension.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace gobble::LongExtension {

int64_t FromReal(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact in a double; everything at or above it, or below -2^63, does not fit.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max()
                            : std::numeric_limits<int64_t>::min();
}

std::string ToSimpleString(int64_t value) {
  std::string text = fmt::format("{}", value);
  const size_t length = text.size();
  if (length < 4 || length > 15) return text;

  const char* suffix = length <= 6 ? "K" : length <= 9 ? "M" : length <= 12 ? "B" : "T";
  // The minus sign takes the place of a digit, so -1234 reads "-1.2K" and -123 "-.12K".
  std::string out;
  out.reserve(5);
  switch (length % 3) {
    case 1:
      out = {text[0], '.', text[1], text[2]};
      break;
    case 2:
      out = {text[0], text[1], '.', text[2]};
      break;
    default:
      out = {text[0], text[1], text[2]};
      break;
  }
  return out + suffix;
}

}  // namespace gobble::LongExtension
