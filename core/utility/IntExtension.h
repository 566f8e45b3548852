#pragma once
// Level labels.
#include <string>

namespace gobble::IntExtension {

// "Level_" and the decimal level left-padded with "0" to five characters: 7 -> "Level_00007".
// Longer numbers are not cut (123456 -> "Level_123456"); the padding goes before a minus sign.
std::string ToLevelString(int level);

}  // namespace gobble::IntExtension
