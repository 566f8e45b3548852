/*
 * Turns the touches of each frame into one step of a swipe state machine. Summarise boils the
 * fingers down to counts, phase flags and a centroid; Update compares these with the settings and
 * moves state_ on, asking FarEnough and DirectionClear about distance_. Call Update once per touch
 * frame, because the Began and Ended phases it relies on are listed for a single frame.
 */
#include "platform/input/SwipeRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/TouchState.h"

namespace platform {
namespace {

// NaN and infinity become 0 as well, which for the time threshold means no limit.
float NonNegative(float v) {
  return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

struct FingerSummary {
  int listed = 0;  // every finger of the frame
  int down = 0;    // still down after this frame
  bool began = false;
  bool lifted = false;
  bool lost = false;
  glm::vec2 centroid{0.0f};
};

// Lifted and lost fingers still count in listed and in the centroid, so the position of a lift
// contributes to the final distance.
FingerSummary Summarise(const TouchState& touches) {
  FingerSummary s;
  for (const Touch& t : touches.Touches()) {
    ++s.listed;
    s.centroid += t.position;
    if (t.IsDown()) ++s.down;
    if (t.phase == TouchPhase::Began) s.began = true;
    if (t.phase == TouchPhase::Ended) s.lifted = true;
    if (t.phase == TouchPhase::Canceled) s.lost = true;
  }
  if (s.listed > 0) s.centroid /= static_cast<float>(s.listed);
  return s;
}

}  // namespace

std::string_view GestureStateName(GestureState state) {
  switch (state) {
    case GestureState::Possible:
      return "Possible";
    case GestureState::Began:
      return "Began";
    case GestureState::Executing:
      return "Executing";
    case GestureState::Ended:
      return "Ended";
    case GestureState::Failed:
      return "Failed";
  }
  return "Unknown";
}

void SwipeRecognizer::Configure(const Settings& settings) {
  settings_.touchCount = std::max(1, settings.touchCount);
  settings_.minimumDistancePixels = NonNegative(settings.minimumDistancePixels);
  settings_.timeThresholdSeconds = NonNegative(settings.timeThresholdSeconds);
  settings_.directionThreshold = std::min(1.0f, NonNegative(settings.directionThreshold));
  settings_.endMode = settings.endMode;
}

// Changing the count during a swipe fails it at the next Update if the listed fingers no longer
// match.
void SwipeRecognizer::SetTouchCount(int count) {
  settings_.touchCount = std::max(1, count);
}

bool SwipeRecognizer::FarEnough() const {
  const float length = std::hypot(distance_.x, distance_.y);
  // A swipe needs some movement even when no minimum is asked for.
  return length > 0.0f && length >= settings_.minimumDistancePixels;
}

// A movement of (30, 10) gives (30 - 10) / (30 + 10) = 0.5, so it passes a threshold of 0.5 but
// not 0.6. No movement at all would divide by zero, so it passes only when the threshold is 0.
bool SwipeRecognizer::DirectionClear() const {
  const float major = std::max(std::fabs(distance_.x), std::fabs(distance_.y));
  const float minor = std::min(std::fabs(distance_.x), std::fabs(distance_.y));
  if (major + minor <= 0.0f) return settings_.directionThreshold <= 0.0f;
  return (major - minor) / (major + minor) >= settings_.directionThreshold;
}

void SwipeRecognizer::Update(const TouchState& touches, float elapsed) {
  const FingerSummary fingers = Summarise(touches);
  const float dt = NonNegative(elapsed);

  // The result was readable since the previous Update; it is cleared before this frame's fingers
  // are looked at.
  if (state_ == GestureState::Ended || state_ == GestureState::Failed) {
    state_ = GestureState::Possible;
    waitForRelease_ = true;
  }
  if (state_ == GestureState::Possible) {
    if (waitForRelease_) {
      if (fingers.down > 0) return;
      waitForRelease_ = false;
    }
    // The fingers may land in different frames: for two, the second one's Began starts the swipe.
    // Requiring listed to match as well refuses a frame in which another finger is just leaving.
    if (fingers.began && fingers.listed == settings_.touchCount &&
        fingers.down == settings_.touchCount) {
      state_ = GestureState::Began;
      start_ = fingers.centroid;
      distance_ = glm::vec2{0.0f};
      elapsed_ = 0.0f;
    }
    return;
  }

  // Began or Executing.
  elapsed_ += dt;
  // A finger lifted in this frame is still listed, so a normal lift gets past this check and is
  // judged below.
  if (fingers.listed != settings_.touchCount || fingers.lost || fingers.began) {
    state_ = GestureState::Failed;
    return;
  }
  distance_ = fingers.centroid - start_;
  const bool inTime =
      settings_.timeThresholdSeconds <= 0.0f || elapsed_ <= settings_.timeThresholdSeconds;
  const bool reached = FarEnough() && DirectionClear();
  // Tested before the distance, so a swipe that gets there too late fails; hitting the limit
  // exactly still counts.
  if (!inTime) {
    state_ = GestureState::Failed;
    return;
  }
  // Reaching the distance in the very frame of the lift counts in either mode.
  if (fingers.lifted || (reached && settings_.endMode == EndMode::Immediately)) {
    state_ = reached ? GestureState::Ended : GestureState::Failed;
    return;
  }
  state_ = GestureState::Executing;
}

}  // namespace platform
