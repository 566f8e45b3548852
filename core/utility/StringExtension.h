#pragma once
// Text helpers of the UI: colours written as HTML colour texts.
#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace gobble::StringExtension {

// The colour (r, g, b, a in 0..1) of "#RRGGBB", "#RRGGBBAA", the short "#RGB" / "#RGBA", or a
// colour name such as "red" or "orange" (any letter case). Alpha is 1 when not written.
// Empty for anything else.
std::optional<glm::vec4> ToColor(std::string_view text);

}  // namespace gobble::StringExtension
