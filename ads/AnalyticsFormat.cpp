#include "ads/AnalyticsFormat.h"

namespace gobble::AnalyticsFormat {

std::string PadLeft(int64_t value, size_t width) {
  std::string text = std::to_string(value);
  // Inserts only the missing zeros: 12 at width 5 gains three.
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace gobble::AnalyticsFormat
