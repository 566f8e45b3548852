#pragma once
// Easing curves for tweens: the usual set (Robert Penner's equations). Every curve maps 0 to 0
// and 1 to 1 exactly; Back and Elastic overshoot in between.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress for progress t in [0, 1] (t outside is clamped).
float EvaluateEase(Ease ease, float t);

// "OutQuad" and so on, as layouts and tables name them.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace platform
