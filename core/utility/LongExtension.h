#pragma once
// The short notation of the 64-bit amounts shown on screen (kcal, coins).
#include <cstdint>
#include <string>

namespace gobble::LongExtension {

// Three leading characters of the decimal text and a suffix by its length L (a leading minus
// counts): L 4-6 "K", 7-9 "M", 10-12 "B", 13-15 "T", the point placed by L mod 3, digits
// truncated, never rounded: 1999 -> "1.99K", 12345 -> "12.3K", 1000000 -> "1.00M". Texts
// shorter than 4 or longer than 15 characters come back unchanged.
std::string ToSimpleString(int64_t value);

}  // namespace gobble::LongExtension
