#pragma once
// Plays a recording (SessionRecorder) back in a headless session: the data folder as it was,
// the same seed, language and wall clock, and every frame with its recorded length and
// touches, restarts and kills included. The game ends in the state the recorded one ended in.
//
// Promises: a recording that cannot be read (no header, a broken line, a file name that would
// leave the data folder, a frame longer than a week, a clock the wall clock cannot hold) is
// refused with one Error line naming the line, and nothing runs; the replay never throws.
#include "app/lib/GameSession.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace gobble {

class SessionReplay {
 public:
  // Reads the recording and lays its data folder out in `dataFolder`, which must be empty or
  // missing. False with an Error line.
  bool Load(const std::string& path, const std::string& dataFolder);
  // Boots and plays every recorded frame. False when the game could not boot.
  bool Run(const std::string& assetRoot);

  GameSession* Session() { return session_.get(); }
  size_t FrameCount() const { return frames_; }

 private:
  enum class StepKind : uint8_t {
    Frame,
    Restart,
    Kill,
    Press,
    Type,
    Ads,
    AdsReset,
    Net,
    KillAfter
  };
  struct Step {
    StepKind kind = StepKind::Frame;
    double dt = 0.0;
    int64_t clock = 0;
    std::vector<platform::Touch> touches;
    std::string path;  // press, type
    std::string text;  // type
    platform::AdUnitKind adKind = platform::AdUnitKind::Rewarded;
    platform::AdOutcome adOutcome = platform::AdOutcome::Complete;
    bool reachable = false;  // net
    int saves = 0;           // killAfter
  };

  // One line after the header; false with the reason.
  static bool ReadStep(const nlohmann::json& entry, Step& step, std::string& why);
  bool RunStep(const Step& step);

  std::string dataFolder_;
  nlohmann::json header_;
  std::vector<Step> steps_;
  size_t frames_ = 0;
  const std::vector<platform::Touch>* current_ = nullptr;
  std::unique_ptr<GameSession> session_;
};

}  // namespace gobble
