#pragma once
// Text helpers of the UI: colours written as HTML colour texts.
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class GameObject;
}

namespace gobble::StringExtension {

// The colour (r, g, b, a in 0..1) of "#RRGGBB", "#RRGGBBAA", the short "#RGB" / "#RGBA", or a
// colour name such as "red" or "orange" (any letter case). Alpha is 1 when not written.
// Empty for anything else.
std::optional<glm::vec4> ToColor(std::string_view text);

// The first descendant of `root` named `name` (depth first); when there is none, the warning
// "错误:找不到子物体" and nullptr. For use within the call.
platform::GameObject* ToChildTransform(std::string_view name, const platform::GameObject& root);
// The path of that descendant below `root` ("Body/Head"), as attach-by-path takes it; empty
// (after the same warning) when there is none.
std::string ToChildPath(std::string_view name, const platform::GameObject& root);

}  // namespace gobble::StringExtension
