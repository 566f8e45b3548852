// Haptics without a motor: the log line, the pulse a renderer reads, and the rumble callback.
#include "platform/input/Haptics.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Plays three types on one Haptics object and checks each output in turn: the log, the rumble
// callback and the pulse, which fades as Update is given time.
TEST(Haptics, EachPlayLogsPulsesAndRumblesByItsPattern) {
  Haptics haptics;
  struct Rumble {
    float low, high, seconds;
  };
  std::vector<Rumble> rumbles;
  haptics.SetRumble([&](float low, float high, float seconds) {
    rumbles.push_back({low, high, seconds});
  });
  // Capture has to be on before the first Play, or its line is missed.
  Log::StartCapture();
  haptics.Play(HapticType::Selection);
  haptics.Play(HapticType::Success);
  haptics.Play(HapticType::LightImpact);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Debug, "Haptics: Selection"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Debug, "Haptics: Success"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Debug, "Haptics: LightImpact"));
  Log::StopCapture();

  ASSERT_EQ(rumbles.size(), 3u);
  // Indexes follow the play order, 0 Selection, 1 Success, 2 LightImpact, so the low motor must
  // rise from Selection through LightImpact to Success.
  EXPECT_LT(rumbles[0].low, rumbles[2].low);
  EXPECT_LT(rumbles[2].low, rumbles[1].low);
  EXPECT_LT(rumbles[0].seconds, rumbles[1].seconds);
  EXPECT_EQ(haptics.PlayCount(), 3u);

  // The light impact did not cut the stronger success pulse short.
  EXPECT_FLOAT_EQ(haptics.Pulse(), Haptics::PatternOf(HapticType::Success).strength);
  const float seconds = Haptics::PatternOf(HapticType::Success).seconds;
  haptics.Update(seconds / 2.0f);
  // The pulse fades linearly: half the time leaves half the strength.
  EXPECT_NEAR(haptics.Pulse(), 0.5f * Haptics::PatternOf(HapticType::Success).strength, 1e-4f);
  // A negative step must not end the pulse.
  haptics.Update(-1.0f);
  EXPECT_GT(haptics.Pulse(), 0.0f);
  // Half the duration had gone already, so this overshoots the end; the pulse must stop at exactly
  // zero.
  haptics.Update(seconds);
  EXPECT_FLOAT_EQ(haptics.Pulse(), 0.0f);
}

// Play with no callback set must neither fail nor skip the pulse.
TEST(Haptics, WithoutRumbleOnlyThePulseShows) {
  Haptics haptics;
  EXPECT_FALSE(haptics.HasRumble());
  haptics.Play(HapticType::Selection);
  EXPECT_GT(haptics.Pulse(), 0.0f);
}

}  // namespace
}  // namespace platform
