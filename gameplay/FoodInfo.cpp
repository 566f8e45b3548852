/*
 * Teaches the component factory to build FoodInfo from object-tree JSON, reading its crumb
 * gradient as a pair of colours that ColorOf checks one by one.
 */
#include "gameplay/FoodInfo.h"

#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace gobble {
namespace {

// Three numbers leave alpha at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). Values are not clamped to
// 0..1.
std::optional<glm::vec4> ColorOf(const nlohmann::json& value) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
  glm::vec4 color(1.0f);
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) return std::nullopt;
    color[static_cast<glm::length_t>(i)] = value[i].get<float>();
  }
  return color;
}

}  // namespace

void RegisterFoodInfo(platform::ComponentFactory& factory) {
  if (factory.Find(FoodInfo::kTypeName) != nullptr) return;
  factory.Register<FoodInfo>([](FoodInfo& info, platform::ComponentFields& in) {
    const nlohmann::json* value = in.Field("gradient");
    // An absent field is allowed and gives no warning. A malformed one warns below, and one bad
    // colour rejects the pair, so the gradient is never half set.
    if (value == nullptr) return;
    if (value->is_array() && value->size() == 2) {
      const auto from = ColorOf((*value)[0]);
      const auto to = ColorOf((*value)[1]);
      if (from && to) {
        info.gradient = platform::Gradient(*from, *to);
        return;
      }
    }
    in.Warn("field 'gradient' should be [[r, g, b, a], [r, g, b, a]]; the crumbs are white.");
  });
}

}  // namespace gobble
