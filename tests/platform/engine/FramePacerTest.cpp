// The frame pacer: capping at the display's rate without vsync, trusting a vsync that waits,
// and taking over from one that does not.
#include "platform/engine/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacer;

// Runs frames that each take `work` seconds (drawing and swapping), sleeping as the pacer
// asks; answers the frames per second over `seconds`.
double Rate(FramePacer& pacer, double work, double seconds, double& clock) {
  const double start = clock;
  int frames = 0;
  while (clock - start < seconds) {
    clock += work;
    clock += pacer.AfterFrame(clock);
    ++frames;
  }
  return frames / (clock - start);
}

TEST(FramePacer, WithoutVsyncAFastLoopIsCappedAtTheDisplayRate) {
  for (const auto& [hz, expected] : {std::pair{60.0, 60.0}, std::pair{144.0, 144.0},
                                     std::pair{0.0, 60.0}, std::pair{-5.0, 60.0}}) {
    FramePacer pacer(hz, false);
    double clock = 100.0;
    EXPECT_TRUE(pacer.Capping());
    EXPECT_NEAR(Rate(pacer, 0.0034, 5.0, clock), expected, expected * 0.02) << hz;
    EXPECT_DOUBLE_EQ(pacer.DisplayHz(), expected);
  }
}

TEST(FramePacer, ASlowFrameRestartsTheScheduleInsteadOfRushing) {
  FramePacer pacer(60.0, false);
  double clock = 0.0;
  Rate(pacer, 0.002, 1.0, clock);
  clock += 0.5;  // a stall
  EXPECT_EQ(pacer.AfterFrame(clock), 0.0) << "the next frame starts at once";
  EXPECT_NEAR(Rate(pacer, 0.002, 1.0, clock), 60.0, 1.2) << "and no burst catches up";
  // A loop slower than the display is never slowed further.
  EXPECT_NEAR(Rate(pacer, 0.025, 2.0, clock), 40.0, 1.0);
}

TEST(FramePacer, AVsyncThatWaitsIsLeftAloneAndOneThatDoesNotIsCapped) {
  FramePacer waits(60.0, true);
  double clock = 0.0;
  // The swap itself waits for the display: the frames come at 60 Hz with no sleep.
  for (int i = 0; i < 300; ++i) {
    clock += 1.0 / 60.0;
    EXPECT_EQ(waits.AfterFrame(clock), 0.0);
  }
  EXPECT_FALSE(waits.Capping());
  EXPECT_EQ(waits.Describe(), "vsync at 60 Hz");

  FramePacer ignored(60.0, true);
  clock = 0.0;
  Rate(ignored, 0.0034, 1.5, clock);  // about 290 frames a second for the first second
  EXPECT_TRUE(ignored.Capping());
  EXPECT_EQ(ignored.Describe(), "capped at 60 Hz");
  EXPECT_NEAR(Rate(ignored, 0.0034, 5.0, clock), 60.0, 1.2);
}

}  // namespace
