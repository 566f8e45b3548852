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

// A product of floats (earning x kcal) as a whole amount, truncated toward zero; past the 64-bit
// range it stops at the largest or smallest value (a cast would be undefined), NaN gives 0.
int64_t FromReal(double value);
// a x b, stopping at the 64-bit limits instead of wrapping round.
int64_t SaturatingMul(int64_t a, int64_t b);

}  // namespace gobble::LongExtension
