#pragma once
// Recognises a swipe: a set number of fingers put down together and moved, as one, far enough
// and quickly enough.
//
// Life of a swipe, read through State() after each Update:
//   Possible  -> waiting; a swipe starts in the frame where exactly TouchCount() fingers are
//                down and one of them just went down (Began);
//   Began     -> the start frame; Executing while the fingers move;
//   Ended     -> recognised, for one frame: with EndMode::Immediately as soon as the fingers
//                have gone the minimum distance, with EndMode::OnRelease when they lift after
//                going it;
//   Failed    -> for one frame: too slow (not ended within timeThresholdSeconds of the
//                start, 0 meaning no limit), lifted before the distance was reached or
//                without a clear enough direction, or a finger added or lost;
// after Ended or Failed it waits in Possible until the fingers are lifted before it can start
// again.
//
// Distances are in screen pixels along the fingers' centroid, y up, from the start point;
// the minimum distance is given in design units (see DesignSpace) and converted by the caller.
// Direction threshold 0..1: how much the movement must lean to one axis ((major - minor) /
// (major + minor)); 0 accepts every direction.
#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>

namespace platform {

class TouchState;

enum class GestureState : uint8_t { Possible, Began, Executing, Ended, Failed };
std::string_view GestureStateName(GestureState state);

class SwipeRecognizer {
 public:
  enum class EndMode : uint8_t { Immediately, OnRelease };

  struct Settings {
    int touchCount = 1;
    float minimumDistancePixels = 0.0f;
    float timeThresholdSeconds = 0.0f;
    float directionThreshold = 0.0f;
    EndMode endMode = EndMode::Immediately;
  };

  SwipeRecognizer() = default;
  explicit SwipeRecognizer(const Settings& settings) { Configure(settings); }

  // Values out of range are clamped (touch count at least 1, distances and times not
  // negative, direction 0..1). Takes effect from the next Update.
  void Configure(const Settings& settings);
  void SetTouchCount(int count);
  void SetEndMode(EndMode mode) { settings_.endMode = mode; }
  const Settings& GetSettings() const { return settings_; }
  int TouchCount() const { return settings_.touchCount; }

  // One frame: `elapsed` seconds since the previous Update.
  void Update(const TouchState& touches, float elapsed);

  GestureState State() const { return state_; }
  // Movement from the start point (while Began / Executing, and in the Ended or Failed frame).
  float DistanceX() const { return distance_.x; }
  float DistanceY() const { return distance_.y; }
  glm::vec2 StartPosition() const { return start_; }
  float ElapsedSeconds() const { return elapsed_; }

 private:
  bool FarEnough() const;
  bool DirectionClear() const;

  Settings settings_;
  GestureState state_ = GestureState::Possible;
  bool waitForRelease_ = false;
  glm::vec2 start_{0.0f};
  glm::vec2 distance_{0.0f};
  float elapsed_ = 0.0f;
};

}  // namespace platform
