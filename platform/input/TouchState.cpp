#include "platform/input/TouchState.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace platform {
namespace {

bool IsFinite(glm::vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void TouchState::PushDown(FingerId finger, glm::vec2 position) {
  Push(EventKind::Down, finger, position);
}

void TouchState::PushMove(FingerId finger, glm::vec2 position) {
  Push(EventKind::Move, finger, position);
}

void TouchState::PushUp(FingerId finger, glm::vec2 position) {
  Push(EventKind::Up, finger, position);
}

void TouchState::PushCancel(FingerId finger) {
  Push(EventKind::Cancel, finger, glm::vec2{0.0f});
}

void TouchState::Push(EventKind kind, FingerId finger, glm::vec2 position) {
  if (!IsFinite(position)) {
    Log::Warning("Touch: dropped an event of finger {} at a non-finite position", finger);
    return;
  }
  pending_.push_back(Event{kind, finger, position});
}

void TouchState::BeginFrame() {
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return !t.IsDown(); }),
      touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2{0.0f};
  }

  // A finger can show only one phase per frame. When its events in this pump need two (down
  // and up, or up and down again), the rest of that finger's events wait for the next frame,
  // in their order; other fingers go on. Every frame moves each finger on by at least one
  // event, so the queue always drains.
  std::vector<Event> events;
  events.swap(pending_);
  std::vector<FingerId> heldBack;
  for (const Event& event : events) {
    const bool waiting =
        std::find(heldBack.begin(), heldBack.end(), event.finger) != heldBack.end();
    if (waiting || !Apply(event)) {
      if (!waiting) heldBack.push_back(event.finger);
      pending_.push_back(event);
    }
  }
}

bool TouchState::Apply(const Event& event) {
  Touch* touch = Find(event.finger);
  switch (event.kind) {
    case EventKind::Down:
      if (touch == nullptr) {
        touches_.push_back(Touch{event.finger, TouchPhase::Began, event.position, glm::vec2{0.0f}});
        return true;
      }
      // Lifted in this pump and down again: the lift must be seen first.
      if (!touch->IsDown()) return false;
      // The backend lost an up; keep the finger and follow it.
      Log::Warning("Touch: finger {} went down while already down; taken as a move", event.finger);
      break;
    case EventKind::Move:
      if (touch == nullptr || !touch->IsDown()) {
        Log::Debug("Touch: dropped a move of finger {}, which is not down", event.finger);
        return true;
      }
      break;
    case EventKind::Up:
    case EventKind::Cancel:
      if (touch == nullptr || !touch->IsDown()) {
        Log::Debug("Touch: dropped an up or cancel of finger {}, which is not down", event.finger);
        return true;
      }
      // A finger that went down in this frame shows its Began frame first.
      if (touch->phase == TouchPhase::Began) return false;
      break;
  }

  if (event.kind == EventKind::Cancel) {
    touch->phase = TouchPhase::Canceled;
    return true;
  }
  // A Began frame keeps a zero delta: where the finger went in the same pump is simply where
  // it went down.
  if (touch->phase != TouchPhase::Began) {
    touch->deltaPosition += event.position - touch->position;
    if (event.kind == EventKind::Up)
      touch->phase = TouchPhase::Ended;
    else if (touch->deltaPosition != glm::vec2{0.0f})
      touch->phase = TouchPhase::Moved;
  }
  touch->position = event.position;
  return true;
}

const Touch& TouchState::GetTouch(int index) const {
  if (index >= 0 && index < TouchCount()) return touches_[static_cast<size_t>(index)];
  Log::Warning("Touch: no touch {} (this frame has {})", index, TouchCount());
  static const Touch kNone{};
  return kNone;
}

const Touch* TouchState::FindTouch(FingerId finger) const {
  for (const Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

Touch* TouchState::Find(FingerId finger) {
  return const_cast<Touch*>(static_cast<const TouchState*>(this)->FindTouch(finger));
}

}  // namespace platform
