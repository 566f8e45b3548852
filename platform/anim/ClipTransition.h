#pragma once
// How to start a state, as one value that assets can hold (a list of clips of a model, a
// clip a widget plays when it shows): the state, the fade, and optionally a speed and a start.
//
// In object-tree JSON a transition is either the state's name ("Idle") or an object:
//   {"state": "Idle", "fade": 0.25, "speed": 1, "normalizedTime": 0, "mode": "FixedSpeed"}
// "fade" defaults to 0.25 s (0: no fade), "mode" to "FixedSpeed" ("FixedDuration",
// "FromStart"); without "speed" the state keeps its speed, without "normalizedTime" its time.
#include "platform/anim/AnimationState.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace platform {

struct ClipTransition {
  static constexpr float kDefaultFadeSeconds = 0.25f;

  std::string state;
  float fadeSeconds = kDefaultFadeSeconds;
  std::optional<float> speed;
  std::optional<float> normalizedTime;
  FadeMode mode = FadeMode::FixedSpeed;

  // Nothing, with the reason in `error`, when the JSON has the wrong shape.
  static std::optional<ClipTransition> FromJson(const nlohmann::json& json, std::string& error);
};

}  // namespace platform
