// The swipe recognizer over scripted fingers: recognised swipes, the ones that fail, and the
// end modes.
#include "platform/input/SwipeRecognizer.h"

#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The time step given to the recognizer, so a limit of 0.1 s is about six frames.
constexpr float kFrame = 1.0f / 60.0f;

// Runs the script through the recognizer for `frames` frames, writing each state change.
std::vector<std::string> RunSwipe(SwipeRecognizer& swipe, ScriptedTouchSource& script, int frames,
                                  glm::vec2* endDistance = nullptr) {
  TouchState touches;
  std::vector<std::string> states;
  // Starting from the current state keeps the initial Possible out of the list. A state that lasts
  // several frames is written once, and one passed through inside a single Update is not seen.
  GestureState last = swipe.State();
  for (int i = 0; i < frames; ++i) {
    script.Pump(touches);
    touches.BeginFrame();
    swipe.Update(touches, kFrame);
    if (swipe.State() != last) states.emplace_back(GestureStateName(swipe.State()));
    // The distance is read while the state is Ended, before the recognizer goes back to Possible.
    if (swipe.State() == GestureState::Ended && endDistance != nullptr)
      *endDistance = {swipe.DistanceX(), swipe.DistanceY()};
    last = swipe.State();
  }
  return states;
}

// Zero seconds means no time limit.
SwipeRecognizer::Settings Swipe(
    float minimum, float seconds = 0.0f,
    SwipeRecognizer::EndMode mode = SwipeRecognizer::EndMode::Immediately, int fingers = 1) {
  SwipeRecognizer::Settings s;
  s.minimumDistancePixels = minimum;
  s.timeThresholdSeconds = seconds;
  s.endMode = mode;
  s.touchCount = fingers;
  return s;
}

TEST(SwipeRecognizer, RecognisesSwipesAndFailsTheOnesThatAreNot) {
  using Mode = SwipeRecognizer::EndMode;
  struct Case {
    const char* what;
    SwipeRecognizer::Settings settings;
    glm::vec2 to;
    int dragFrames;
    std::vector<std::string> states;
  };
  // The 150-pixel drags over 3 frames move 50 a frame and reach 100 on the second move. Over 30
  // frames they move 5 a frame and need 20 frames, about 0.33 s, well past the 0.1 s limit. One
  // finger where two are wanted never leaves Possible, hence the empty list.
  const std::vector<Case> cases = {
      {"far enough, at once", Swipe(100), {150, 0}, 3, {"Began", "Executing", "Ended", "Possible"}},
      {"too short", Swipe(100), {50, 0}, 3, {"Began", "Executing", "Failed", "Possible"}},
      {"too slow", Swipe(100, 0.1f), {150, 0}, 30, {"Began", "Executing", "Failed", "Possible"}},
      {"on release",
       Swipe(100, 0.0f, Mode::OnRelease),
       {150, 0},
       3,
       {"Began", "Executing", "Ended", "Possible"}},
      {"two fingers wanted", Swipe(100, 0.0f, Mode::Immediately, 2), {150, 0}, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwipeRecognizer swipe(c.settings);
    ScriptedTouchSource script;
    // Starts away from the origin, so that only the distance travelled can count, not the
    // position.
    script.Drag(1, {100, 100}, glm::vec2{100, 100} + c.to, c.dragFrames);
    // The drag takes two frames more than its moves, which leaves three for the return to
    // Possible.
    EXPECT_EQ(RunSwipe(swipe, script, c.dragFrames + 5), c.states);
  }
}

TEST(SwipeRecognizer, ReleaseModeWaitsForTheLiftAndImmediateModeDoesNot) {
  for (auto mode : {SwipeRecognizer::EndMode::Immediately, SwipeRecognizer::EndMode::OnRelease}) {
    SwipeRecognizer swipe(Swipe(50, 0.0f, mode));
    ScriptedTouchSource script;
    TouchState touches;
    script.Down(1, {0, 0});
    script.Wait(1);
    script.Move(1, {0, -80});  // far enough in the second frame, lifted in the fifth
    script.Wait(3);
    script.Up(1, {0, -80});
    // Stays -1 if the swipe never ends, which matches neither expected frame.
    int endedAt = -1;
    for (int frame = 0; frame < 8; ++frame) {
      script.Pump(touches);
      touches.BeginFrame();
      swipe.Update(touches, kFrame);
      if (swipe.State() == GestureState::Ended) {
        endedAt = frame;
        // Distances keep their sign: a move towards smaller y is negative.
        EXPECT_FLOAT_EQ(swipe.DistanceX(), 0.0f);
        EXPECT_FLOAT_EQ(swipe.DistanceY(), -80.0f);
      }
    }
    // Frames count from zero: the move comes in frame 1, and the lift three frames later in frame
    // 4.
    EXPECT_EQ(endedAt, mode == SwipeRecognizer::EndMode::Immediately ? 1 : 4);
  }
}

TEST(SwipeRecognizer, TwoFingersSwipeAsOneAndAThirdSpoilsIt) {
  {
    SwipeRecognizer swipe(Swipe(100, 0.0f, SwipeRecognizer::EndMode::Immediately, 2));
    ScriptedTouchSource script;
    script.Down(1, {100, 100});
    script.Down(2, {200, 100});
    for (int i = 1; i <= 3; ++i) {
      script.Wait(1);
      script.Move(1, {100, 100.0f + 50.0f * i});
      script.Move(2, {200, 100.0f + 50.0f * i});
    }
    glm::vec2 distance{0.0f};
    EXPECT_EQ(RunSwipe(swipe, script, 6, &distance),
              (std::vector<std::string>{"Began", "Executing", "Ended", "Possible"}));
    // The fingers have moved 50, 100 and 150 by frames 1, 2 and 3. The swipe ends on exactly the
    // minimum, 100, so reaching it is enough, and the two fingers' distances are not added up to
    // 200.
    EXPECT_FLOAT_EQ(distance.y, 100.0f);
  }
  {
    // One finger is wanted here, so the second one fails the gesture in frame 1. The first
    // finger's later 200 pixels must not start another swipe, as neither finger has lifted.
    SwipeRecognizer swipe(Swipe(100));
    ScriptedTouchSource script;
    script.Down(1, {100, 100});
    script.Wait(1);
    script.Down(2, {300, 300});
    script.Move(1, {120, 100});
    script.Wait(1);
    script.Move(1, {300, 100});
    EXPECT_EQ(RunSwipe(swipe, script, 5),
              (std::vector<std::string>{"Began", "Failed", "Possible"}));
  }
}

// Finger 1 ends its swipe in frame 1 and lifts in frame 3. Finger 2 lands in frame 4 and reaches
// the 50 pixels in frame 5.
TEST(SwipeRecognizer, AFingerHeldAfterASwipeMustLiftBeforeTheNextOne) {
  SwipeRecognizer swipe(Swipe(50));
  ScriptedTouchSource script;
  script.Down(1, {0, 0});
  script.Wait(1);
  script.Move(1, {100, 0});  // ends here
  script.Wait(1);
  script.Move(1, {300, 0});  // still the same finger: no second swipe
  script.Wait(1);
  script.Up(1, {300, 0});
  script.Wait(1);
  script.Drag(2, {0, 0}, {0, 100}, 2);  // a new finger swipes again
  int ended = 0;
  TouchState touches;
  for (int frame = 0; frame < 12; ++frame) {
    script.Pump(touches);
    touches.BeginFrame();
    swipe.Update(touches, kFrame);
    // Counts frames, not changes, so a total of two also shows that each Ended lasts a single
    // frame.
    ended += swipe.State() == GestureState::Ended ? 1 : 0;
  }
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace platform
