#pragma once
// Reads the text of a session recording (SessionRecorder describes the format) into its header
// and its steps, trusting nothing in it: it is a file anyone can edit.
//
// Promises: a recording that cannot be read (no header of this version, a line that is not a
// JSON object or nests deeper than the JSON limit, a frame longer than a week, a clock the
// wall clock cannot hold, an unknown step) is refused with one Error line naming the line;
// reading never throws.
#include "platform/input/Touch.h"
#include "platform/sdk/AdMediationSdk.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gobble {

constexpr int kRecordingFormatVersion = 1;

struct RecordedStep {
  enum class Kind : uint8_t { Frame, Restart, Kill, Type, Ads, AdsReset, Net, KillAfter };
  Kind kind = Kind::Frame;
  double dt = 0.0;
  int64_t clock = 0;  // nanoseconds since the epoch
  std::vector<platform::Touch> touches;
  std::string path;  // type
  std::string text;  // type
  platform::AdUnitKind adKind = platform::AdUnitKind::Rewarded;
  platform::AdOutcome adOutcome = platform::AdOutcome::Complete;
  bool reachable = false;  // net
  int saves = 0;           // killAfter
};

class RecordingReader {
 public:
  // `name` names the recording in the Error line. False when it cannot be read.
  bool Read(std::string_view text, const std::string& name);

  // The header line (an object with "seed", "clock" and the rest) after a good Read.
  const nlohmann::json& Header() const { return header_; }
  const std::vector<RecordedStep>& Steps() const { return steps_; }

 private:
  nlohmann::json header_;
  std::vector<RecordedStep> steps_;
};

}  // namespace gobble
