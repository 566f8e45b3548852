/*
 * Queues finger events stamped with a frame number and replays them into a TouchState. Each push
 * goes through Push, which stamps it with cursor_; Wait moves that cursor ahead, and Pump delivers
 * what is due at frame_ before counting the frame.
 */
#include "platform/input/ScriptedTouchSource.h"

#include <algorithm>

#include "platform/input/TouchState.h"

namespace platform {

void ScriptedTouchSource::Down(FingerId finger, glm::vec2 position) {
  Push(Kind::Down, finger, position);
}

void ScriptedTouchSource::Move(FingerId finger, glm::vec2 position) {
  Push(Kind::Move, finger, position);
}

void ScriptedTouchSource::Up(FingerId finger, glm::vec2 position) {
  Push(Kind::Up, finger, position);
}

void ScriptedTouchSource::Cancel(FingerId finger) {
  Push(Kind::Cancel, finger, glm::vec2{0.0f});
}

void ScriptedTouchSource::Tap(glm::vec2 position, FingerId finger) {
  Down(finger, position);
  Up(finger, position);
}

// With frames = 4 the down lands at the cursor, moves at 25, 50, 75 and 100% of the way land 1 to
// 4 frames later, and the up lands at 5. Zero or negative frames give one move.
void ScriptedTouchSource::Drag(FingerId finger, glm::vec2 from, glm::vec2 to, int frames) {
  Down(finger, from);
  const int steps = std::max(frames, 1);
  for (int i = 1; i <= steps; ++i) {
    Wait(1);
    Move(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  }
  Wait(1);
  Up(finger, to);
}

// Catches up with frame_ first, so after ten idle pumps Wait(3) gives 13, not 3.
void ScriptedTouchSource::Wait(int frames) {
  cursor_ = std::max(cursor_, frame_) + std::max(frames, 0);
}

void ScriptedTouchSource::Push(Kind kind, FingerId finger, glm::vec2 position) {
  cursor_ = std::max(cursor_, frame_);
  // Pushes land at the cursor, which never moves back, so appending keeps frame order.
  events_.push_back(Event{cursor_, kind, finger, position});
}

void ScriptedTouchSource::Pump(TouchState& touches) {
  while (!events_.empty() && events_.front().frame <= frame_) {
    // Copied because pop_front destroys the element.
    const Event e = events_.front();
    events_.pop_front();
    switch (e.kind) {
      case Kind::Down:
        touches.PushDown(e.finger, e.position);
        break;
      case Kind::Move:
        touches.PushMove(e.finger, e.position);
        break;
      case Kind::Up:
        touches.PushUp(e.finger, e.position);
        break;
      case Kind::Cancel:
        touches.PushCancel(e.finger);
        break;
    }
  }
  ++frame_;
}

}  // namespace platform
