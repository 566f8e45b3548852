#pragma once
// A timeline of finger events for scripted play (the QA driver, tests): push down / move / up
// now or some frames ahead, then call Pump once per frame, before TouchState::BeginFrame, to
// hand the events that are due to the touch state.
//
// Promises:
// - events come out in the order they were pushed for the same frame, earlier frames first;
// - Wait(n) moves the point where the next pushes land n frames later; Pump moves "now" one
//   frame on; pushes land no earlier than the next Pump (the cursor never lags behind);
// - Drag spreads its moves evenly over its frames and lifts the finger at the end;
// - nothing is checked here: a move for a finger that is not down reaches the touch state,
//   which drops it with its own log line, just as for a real device.
#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>

#include "platform/input/Touch.h"

namespace platform {

class TouchState;

class ScriptedTouchSource {
 public:
  using FingerId = Touch::FingerId;

  void Down(FingerId finger, glm::vec2 position);
  void Move(FingerId finger, glm::vec2 position);
  void Up(FingerId finger, glm::vec2 position);
  void Cancel(FingerId finger);
  // Down and up at one point (the touch state still shows them in two frames).
  void Tap(glm::vec2 position, FingerId finger = 0);
  // Down at `from` now, one move per frame for `frames` frames to reach `to`, then up there.
  // Leaves the cursor after the up.
  void Drag(FingerId finger, glm::vec2 from, glm::vec2 to, int frames);
  // Later pushes happen `frames` frames after the current cursor (negative counts as 0).
  void Wait(int frames);

  // Hands every event due by this frame to `touches`, then moves on one frame.
  void Pump(TouchState& touches);

  bool Idle() const { return events_.empty(); }
  size_t PendingCount() const { return events_.size(); }
  int64_t Frame() const { return frame_; }

 private:
  enum class Kind : uint8_t { Down, Move, Up, Cancel };
  struct Event {
    int64_t frame;
    Kind kind;
    FingerId finger;
    glm::vec2 position;
  };
  void Push(Kind kind, FingerId finger, glm::vec2 position);

  std::deque<Event> events_;  // kept in frame order
  int64_t frame_ = 0;         // the frame the next Pump serves
  int64_t cursor_ = 0;        // the frame new pushes land in
};

}  // namespace platform
