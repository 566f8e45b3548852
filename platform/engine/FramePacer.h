#pragma once
// Keeps a windowed game from drawing faster than the display shows: with vsync the swap waits
// for the display, and nothing else is needed; without it (the driver refused, or accepted and
// does not wait, as software GL does) the pacer asks the loop to sleep until the next frame's
// time at the display's rate. A driver that claims vsync is watched for a second: drawing much
// faster than the display means it does not wait, and the pacer takes over.
//
// Pure arithmetic on the times it is given (seconds of a steady clock), so tests drive it.
#include <string>

namespace platform {

class FramePacer {
 public:
  static constexpr double kDefaultHz = 60.0;

  // `displayHz` not positive and finite means the default; `vsync` whether the swap was asked
  // to wait and the driver said yes.
  FramePacer(double displayHz, bool vsync);

  // Called once a frame has been presented, at `now`; answers how many seconds to sleep
  // before the next frame starts (0 while vsync paces the frames).
  double AfterFrame(double now);

  bool Capping() const { return !vsync_; }
  double DisplayHz() const { return hz_; }
  // "vsync at 60 Hz" or "capped at 60 Hz", for the debug console.
  std::string Describe() const;

 private:
  double hz_;
  double period_;
  bool vsync_;
  double next_ = -1.0;  // when the next frame is due (capping)
  double windowStart_ = -1.0;
  int windowFrames_ = 0;
};

}  // namespace platform
