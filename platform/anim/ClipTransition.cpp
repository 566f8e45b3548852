/*
 * Turns one JSON value, a bare state name or an object, into a checked transition. Faults found
 * along the way are raised as exceptions, and a single catch turns them into the caller's error
 * text and an empty result.
 */
#include "platform/anim/ClipTransition.h"

#include <nlohmann/json.hpp>
#include "platform/anim/AnimJson.h"

namespace platform {

std::optional<ClipTransition> ClipTransition::FromJson(const nlohmann::json& json,
                                                       std::string& error) {
  using namespace AnimJson;
  try {
    ClipTransition transition;
    // The short form fills in the name alone: "Idle" gives state "Idle" with the struct's 0.25 s
    // fade, FixedSpeed and neither speed nor start time.
    if (json.is_string()) {
      transition.state = json.get<std::string>();
    } else {
      if (!json.is_object()) Fail("", "a transition is a state name or an object");
      transition.state = String(Required(json, "state", ""), "state");
      transition.fadeSeconds = NumberOr(json, "fade", kDefaultFadeSeconds, "");
      if (transition.fadeSeconds < 0.0f) Fail("fade", "can not be negative");
      // Stays unset when the key is absent, so "speed": 1 remains distinct from no speed at all.
      if (const nlohmann::json* speed = Optional(json, "speed"))
        transition.speed = Number(*speed, "speed");
      if (const nlohmann::json* time = Optional(json, "normalizedTime"))
        transition.normalizedTime = Number(*time, "normalizedTime");
      const std::string mode = StringOr(json, "mode", "FixedSpeed", "");
      if (mode == "FixedSpeed") {
        transition.mode = FadeMode::FixedSpeed;
      } else if (mode == "FixedDuration") {
        transition.mode = FadeMode::FixedDuration;
      } else if (mode == "FromStart") {
        transition.mode = FadeMode::FromStart;
      } else {
        Fail("mode", "expected \"FixedSpeed\", \"FixedDuration\" or \"FromStart\"");
      }
    }
    // Sits after both branches so that "" and {"state": ""} are refused alike.
    if (transition.state.empty()) Fail("state", "a transition needs a state name");
    return transition;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace platform
