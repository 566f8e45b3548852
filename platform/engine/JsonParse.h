#pragma once
// Reading JSON from outside the program (the player's settings, assets, scripts, recordings)
// without trusting its shape: nesting deeper than a limit is refused while parsing, before any
// deep tree exists (a tree nested 100,000 levels deep would overflow the stack when it is
// written or compared later), and no error of any kind escapes as an exception.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform {

// Deep enough for every document the game writes or ships (object trees nest a few levels per
// child), far from what the stack can take.
constexpr int kDefaultJsonDepthLimit = 128;

// Parses `text` into `out`. False with a readable reason in `error` when the text is not one
// JSON value, a number lies outside the range of a double, or arrays and objects nest deeper
// than `maxDepth`.
bool ParseJsonBounded(std::string_view text, nlohmann::json& out, std::string& error,
                      int maxDepth = kDefaultJsonDepthLimit);

// The same, for callers that need only the value: a discarded json on any failure.
nlohmann::json ParseJsonOrDiscarded(std::string_view text, int maxDepth = kDefaultJsonDepthLimit);

}  // namespace platform
