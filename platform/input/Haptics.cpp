#include "platform/input/Haptics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace platform {

std::string_view HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection:
      return "Selection";
    case HapticType::LightImpact:
      return "LightImpact";
    case HapticType::Success:
      return "Success";
  }
  return "Unknown";
}

HapticPattern Haptics::PatternOf(HapticType type) {
  switch (type) {
    case HapticType::Selection:
      return {0.35f, 0.06f};
    case HapticType::LightImpact:
      return {0.6f, 0.1f};
    case HapticType::Success:
      return {1.0f, 0.25f};
  }
  return {0.0f, 0.0f};
}

void Haptics::Play(HapticType type) {
  const HapticPattern pattern = PatternOf(type);
  ++plays_;
  Log::Debug("Haptics: {}", HapticTypeName(type));
  // A pulse still running stronger than the new one is not cut short by it.
  if (pattern.strength >= Pulse()) {
    peak_ = pattern.strength;
    length_ = pattern.seconds;
    left_ = pattern.seconds;
  }
  // The low motor carries the weight, the high one the click.
  if (rumble_) rumble_(pattern.strength, std::min(1.0f, pattern.strength + 0.3f), pattern.seconds);
}

void Haptics::Update(float realElapsed) {
  if (!(realElapsed > 0.0f) || !std::isfinite(realElapsed)) return;
  left_ = std::max(0.0f, left_ - realElapsed);
}

float Haptics::Pulse() const {
  if (left_ <= 0.0f || length_ <= 0.0f) return 0.0f;
  return peak_ * (left_ / length_);
}

}  // namespace platform
