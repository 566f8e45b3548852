#pragma once
// The touch screen as the game reads it: the fingers of the current frame, in the order they
// went down. A backend (the SDL window, a script) pushes raw finger events at any time; they
// take effect at the next BeginFrame, so every reader in a frame sees the same fingers.
//
// Promises:
// - a finger's life is Began, then Moved/Stationary frames, then one Ended or Canceled frame,
//   after which it is gone; each of these frames is seen, even when its events all arrived
//   within one pump (a quick tap gives a Began frame and then an Ended frame);
// - deltaPosition is the movement since the previous frame (zero in the Began frame);
// - GetTouch(0) is the finger that went down first among those listed; a finger that goes
//   down later never takes its place while it is listed;
// - events that make no sense (a move or up for an unknown finger, a non-finite position) are
//   dropped with a log line; nothing throws.
#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/input/Touch.h"

namespace platform {

class TouchState {
 public:
  using FingerId = Touch::FingerId;

  // Raw events, positions in screen pixels (origin bottom-left).
  void PushDown(FingerId finger, glm::vec2 position);
  void PushMove(FingerId finger, glm::vec2 position);
  void PushUp(FingerId finger, glm::vec2 position);
  void PushCancel(FingerId finger);

  // Starts a frame: fingers that ended or were lost last frame leave, the others become
  // Stationary, then the events pushed since the previous BeginFrame apply.
  void BeginFrame();

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The index-th finger of this frame; an index out of range logs a warning and gives a
  // Canceled touch at the origin.
  const Touch& GetTouch(int index) const;
  // The finger with this id in this frame, or null.
  const Touch* FindTouch(FingerId finger) const;
  std::span<const Touch> Touches() const { return touches_; }

  // Events waiting for a later frame (pushed since BeginFrame, or held back by it).
  bool HasPendingEvents() const { return !pending_.empty(); }

 private:
  enum class EventKind : uint8_t { Down, Move, Up, Cancel };
  struct Event {
    EventKind kind;
    FingerId finger;
    glm::vec2 position;
  };

  void Push(EventKind kind, FingerId finger, glm::vec2 position);
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const Event& event);
  Touch* Find(FingerId finger);

  std::vector<Touch> touches_;
  std::vector<Event> pending_;
};

}  // namespace platform
