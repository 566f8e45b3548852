#pragma once
// Plays a recording (SessionRecorder) back in a headless session: the data folder as it was,
// the same seed, language and wall clock, and every frame with its recorded length and
// touches, restarts and kills included. The game ends in the state the recorded one ended in.
//
// Promises: a recording that cannot be read (RecordingReader), or whose data folder holds a file
// name that would leave the folder, is refused with one Error line, and nothing runs; the
// replay never throws.
#include "app/lib/GameSession.h"
#include "app/lib/RecordingReader.h"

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
  bool RunStep(const RecordedStep& step);

  std::string dataFolder_;
  nlohmann::json header_;
  std::vector<RecordedStep> steps_;
  size_t frames_ = 0;
  const std::vector<platform::Touch>* current_ = nullptr;
  std::unique_ptr<GameSession> session_;
};

}  // namespace gobble
