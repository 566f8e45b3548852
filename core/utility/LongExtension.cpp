#include "core/utility/LongExtension.h"

#include <fmt/format.h>

namespace gobble::LongExtension {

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
