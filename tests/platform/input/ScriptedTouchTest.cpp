// Scripted fingers reach the touch state frame by frame, as a device's would.
#include "platform/input/ScriptedTouchSource.h"

#include "platform/input/TouchState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Runs `frames` frames and writes each one's fingers as "id:Phase@x,y" (empty frame: "-").
std::vector<std::string> RunScript(ScriptedTouchSource& script, TouchState& touches, int frames) {
  std::vector<std::string> out;
  for (int i = 0; i < frames; ++i) {
    // Pump delivers the events due in this frame, and BeginFrame then makes them the frame's
    // touches, so the list is read only after both.
    script.Pump(touches);
    touches.BeginFrame();
    std::string frame;
    for (const Touch& t : touches.Touches()) {
      if (!frame.empty()) frame += " ";
      // The cast cuts off fractions, so scripts should use positions that come out as whole
      // numbers.
      frame += std::to_string(t.fingerId) + ":" + std::string(TouchPhaseName(t.phase)) + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y));
    }
    // An empty frame still takes an entry, which keeps an entry's index equal to its frame number.
    out.push_back(frame.empty() ? "-" : frame);
  }
  return out;
}

// Tap puts its lift one frame after its touch but leaves the script's position where it was.
// Wait(2) therefore counts from frame 0, and both Downs land in frame 2. The cancel names no
// position and reports the finger's last one, 110,100.
TEST(ScriptedTouchSource, EventsLandInTheFramesTheScriptNames) {
  ScriptedTouchSource script;
  TouchState touches;
  script.Tap({10, 20});
  script.Wait(2);
  script.Down(1, {100, 100});
  script.Down(2, {300, 300});
  script.Wait(1);
  script.Move(1, {110, 100});
  script.Up(2, {300, 300});
  script.Wait(1);
  script.Cancel(1);
  EXPECT_EQ(RunScript(script, touches, 7), (std::vector<std::string>{
                                               "0:Began@10,20",
                                               "0:Ended@10,20",
                                               "1:Began@100,100 2:Began@300,300",
                                               "1:Moved@110,100 2:Ended@300,300",
                                               "1:Canceled@110,100",
                                               "-",
                                               "-",
                                           }));
  // The last event went out in frame 4, so nothing is left waiting.
  EXPECT_TRUE(script.Idle());
}

// The drag starts in frame 1 after the wait. Its three moves each cover a third of the way, (10,
// 20), and the lift follows one frame after the last move, at the same place. A drag of n moves
// thus fills n + 2 frames.
TEST(ScriptedTouchSource, ADragMovesEvenlyAndLifts) {
  ScriptedTouchSource script;
  TouchState touches;
  script.Wait(1);
  script.Drag(7, {0, 0}, {30, 60}, 3);
  EXPECT_EQ(RunScript(script, touches, 7), (std::vector<std::string>{
                                               "-",
                                               "7:Began@0,0",
                                               "7:Moved@10,20",
                                               "7:Moved@20,40",
                                               "7:Moved@30,60",
                                               "7:Ended@30,60",
                                               "-",
                                           }));
  // Pushing after the frames went by lands in the next frame, not in the past.
  script.Tap({5, 5}, 3);
  EXPECT_EQ(RunScript(script, touches, 1), (std::vector<std::string>{"3:Began@5,5"}));
}

}  // namespace
}  // namespace platform
