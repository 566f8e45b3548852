#pragma once
// The largest amounts of play the command line, the QA driver and the replay accept. A run is
// frames of 1/60 s played without sleeping; a week of game time is far past any script, bot
// run or recording anyone needs, and still ends in hours, so a typo (`frames 999999999999`,
// `--bot 1e300`) is refused with a clear line instead of running for years or wrapping round.
#include <cstdint>

namespace gobble {

constexpr double kMaxRunSeconds = 7.0 * 24.0 * 3600.0;
constexpr int64_t kMaxRunFrames = static_cast<int64_t>(kMaxRunSeconds * 60.0);
constexpr double kMaxRunHours = kMaxRunSeconds / 3600.0;
// The wall clock moves by at most this much at once (`clock +N`): a thousand years.
constexpr double kMaxClockStepSeconds = 1000.0 * 365.25 * 86400.0;

}  // namespace gobble
