/*
 * Turns the JSON lines of a recording into one header object and a list of steps. Read cuts the
 * text at its newlines and parses a line at a time with a bounded JSON parser; the first line has
 * to pass as the header, and later ones go through ReadStep, which picks the step's kind by the
 * key it finds and hands finger entries to ReadTouch. The first bad line stops the reading with a
 * logged reason, so the header and the steps count only after Read has returned true.
 */
#include "app/lib/RecordingReader.h"

#include "app/lib/RunLimits.h"
#include "platform/engine/JsonParse.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace gobble {

namespace {

using nlohmann::json;
using platform::Log;

bool ReadTouch(const json& entry, platform::Touch& out) {
  if (!entry.is_array() || entry.size() != 4 || !entry[0].is_number_integer() ||
      !entry[1].is_number_integer() || !entry[2].is_number() || !entry[3].is_number())
    return false;
  const int64_t phase = entry[1].get<int64_t>();
  // Canceled is taken as the highest phase: one added after it would be refused here until this
  // bound moves.
  if (phase < 0 || phase > static_cast<int64_t>(platform::TouchPhase::Canceled)) return false;
  // Read as doubles: a position past the float range would make the conversion undefined.
  const double x = entry[2].get<double>();
  const double y = entry[3].get<double>();
  constexpr double kFar = 1e9;  // far outside any screen, well inside a float
  // Written as a negated "within" test so that a NaN is refused too: it fails every <= comparison,
  // where a plain "> kFar" would let it through.
  if (!(std::fabs(x) <= kFar && std::fabs(y) <= kFar)) return false;
  out.fingerId = entry[0].get<int64_t>();
  out.phase = static_cast<platform::TouchPhase>(phase);
  out.position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
  return true;
}

int64_t Nanos(platform::WallTime time) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

bool InClockRange(int64_t nanos) {
  return nanos >= Nanos(platform::EarliestWallTime()) && nanos <= Nanos(platform::LatestWallTime());
}

std::string ClockRangeText() {
  return "the clock lies outside " + platform::FormatClockTime(platform::EarliestWallTime()) +
         " to " + platform::FormatClockTime(platform::LatestWallTime());
}

// Fills step from one line after the header, or puts the reason in why. The keys are tried in a
// fixed order and the first one found decides the kind, so a line with both "reboot" and "dt" is a
// reboot and its dt is not looked at. A line with none of the action keys has to be a frame.
bool ReadStep(const json& entry, RecordedStep& step, std::string& why) {
  const auto fail = [&why](std::string reason) {
    why = std::move(reason);
    return false;
  };
  // Null both for a missing key and for a value that is not a string, so one check covers the two
  // cases. Otherwise it points into entry, which must outlive the use.
  const auto text = [&entry](const char* key) -> const std::string* {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
  };
  if (entry.contains("reboot")) {
    const std::string* kind = text("reboot");
    if (kind == nullptr || (*kind != "restart" && *kind != "kill")) {
      // A value that is not a string has no text to quote, so its JSON is shown instead:
      // {"reboot": 5} gives "unknown reboot '5'".
      why = "unknown reboot '" + (kind != nullptr ? *kind : entry["reboot"].dump()) + "'";
      return false;
    }
    step.kind = *kind == "kill" ? RecordedStep::Kind::Kill : RecordedStep::Kind::Restart;
    return true;
  }
  if (entry.contains("type")) {
    if (text("type") == nullptr || text("text") == nullptr)
      return fail("a type needs a path and a text");
    step.kind = RecordedStep::Kind::Type;
    step.path = *text("type");
    step.text = *text("text");
    return true;
  }
  if (entry.contains("ads")) {
    const std::string* kind = text("ads");
    // Tested before the outcome is looked up, because a reset has none and would fail the check
    // below.
    if (kind != nullptr && *kind == "reset") {
      step.kind = RecordedStep::Kind::AdsReset;
      return true;
    }
    const std::string* outcome = text("outcome");
    const auto unit = kind != nullptr ? platform::ParseAdUnitKind(*kind) : std::nullopt;
    const auto end = outcome != nullptr ? platform::ParseAdOutcome(*outcome) : std::nullopt;
    if (!unit || !end) return fail("not an ad kind and outcome");
    step.kind = RecordedStep::Kind::Ads;
    step.adKind = *unit;
    step.adOutcome = *end;
    return true;
  }
  if (entry.contains("net")) {
    if (!entry["net"].is_boolean()) return fail("net is true or false");
    step.kind = RecordedStep::Kind::Net;
    step.reachable = entry["net"].get<bool>();
    return true;
  }
  if (entry.contains("killAfter")) {
    const json& saves = entry["killAfter"];
    // Compared as 64 bits first, so the value is known to fit when it is read as an int below:
    // 4294967297 is refused here instead of being cut down to 1.
    if (!saves.is_number_integer() || saves.get<int64_t>() < 0 || saves.get<int64_t>() > 1000)
      return fail("killAfter needs 0 to 1000 saves");
    step.kind = RecordedStep::Kind::KillAfter;
    step.saves = saves.get<int>();
    return true;
  }
  step.kind = RecordedStep::Kind::Frame;
  const bool good = entry.contains("dt") && entry["dt"].is_number() && entry.contains("clock") &&
                    entry["clock"].is_number_integer() && entry.contains("touches") &&
                    entry["touches"].is_array();
  if (good) {
    step.dt = entry["dt"].get<double>();
    step.clock = entry["clock"].get<int64_t>();
  }
  // dt was read only if good is true, hence the order of the tests. Both ends are allowed: 0 and
  // exactly 604800 seconds.
  if (!good || !(step.dt >= 0.0 && step.dt <= kMaxRunSeconds)) {
    why = "is not a frame (dt of 0 to a week, clock, touches)";
    return false;
  }
  if (!InClockRange(step.clock)) return fail(ClockRangeText());
  for (const json& t : entry["touches"]) {
    platform::Touch touch;
    if (!ReadTouch(t, touch)) return fail("is not a frame (dt, clock, touches)");
    step.touches.push_back(touch);
  }
  return true;
}

}  // namespace

bool RecordingReader::Read(std::string_view text, const std::string& name) {
  steps_.clear();
  header_ = json();
  int number = 0;
  while (!text.empty()) {
    // Blank lines are counted as well, so the number in an Error line is the one a text editor
    // shows.
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A final newline adds no extra line: "a\nb\n" leaves an empty rest after b and the loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    json entry;
    std::string why;
    if (!platform::ParseJsonBounded(line, entry, why) || !entry.is_object()) {
      Log::Error("Recording '{}' line {} is not a JSON object{}.", name, number,
                 why.empty() ? std::string() : ": " + why);
      return false;
    }
    if (number == 1) {
      const auto version = entry.find("gobbleRecording");
      if (version == entry.end() || !version->is_number_integer() ||
          version->get<int64_t>() != kRecordingFormatVersion || !entry.contains("seed") ||
          !entry["seed"].is_number_unsigned() || !entry.contains("clock") ||
          !entry["clock"].is_number_integer()) {
        Log::Error("Recording '{}' does not start with a recording header of version {}.", name,
                   kRecordingFormatVersion);
        return false;
      }
      if (!InClockRange(entry["clock"].get<int64_t>())) {
        Log::Error("Recording '{}' line 1: {}.", name, ClockRangeText());
        return false;
      }
      header_ = std::move(entry);
      continue;
    }
    RecordedStep step;
    if (!ReadStep(entry, step, why)) {
      // A frame line's reason reads after its number ("line 3 is not a frame ...").
      Log::Error("Recording '{}' line {}{}{}.", name, number, why.rfind("is ", 0) == 0 ? " " : ": ",
                 why);
      return false;
    }
    steps_.push_back(std::move(step));
  }
  // A default json is null and only an accepted first line replaces it, so this catches a text
  // with no lines at all.
  if (header_.is_null()) {
    Log::Error("Recording '{}' is empty.", name);
    return false;
  }
  return true;
}

}  // namespace gobble
