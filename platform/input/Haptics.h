#pragma once
// Haptic feedback without a phone's motor: each played pattern writes a Debug log line, starts
// a short visual pulse that a renderer may read (Pulse(), 1 right after a play, falling to 0),
// and, when a backend set a rumble callback (a gamepad), asks it to rumble.
//
// Promises:
// - the three patterns differ in strength and length: Selection is the lightest and shortest,
//   LightImpact a little stronger, Success the strongest and longest;
// - a new play restarts the pulse at the stronger of the current and the new pattern;
// - Update advances the pulse by real (unscaled) seconds; bad or negative time does nothing.
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace platform {

enum class HapticType : uint8_t { Selection, LightImpact, Success };

std::string_view HapticTypeName(HapticType type);

struct HapticPattern {
  float strength;  // 0..1: pulse peak and rumble motor level
  float seconds;   // how long the pulse and the rumble last
};

class Haptics {
 public:
  // lowFrequency, highFrequency motor levels 0..1, for `seconds`.
  using RumbleFn = std::function<void(float lowFrequency, float highFrequency, float seconds)>;

  static HapticPattern PatternOf(HapticType type);

  void Play(HapticType type);
  void SetRumble(RumbleFn rumble) { rumble_ = std::move(rumble); }
  bool HasRumble() const { return static_cast<bool>(rumble_); }

  void Update(float realElapsed);

  // The visual pulse now, 0..1.
  float Pulse() const;
  uint64_t PlayCount() const { return plays_; }

 private:
  RumbleFn rumble_;
  float peak_ = 0.0f;
  float length_ = 0.0f;
  float left_ = 0.0f;  // seconds of pulse left
  uint64_t plays_ = 0;
};

}  // namespace platform
