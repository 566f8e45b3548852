/*
 * Checks the easing curves as plain functions, then the tweens that use them, by running frames on
 * a loop. A tween reads its start value through a getter and, in each frame, writes the eased
 * value through a setter, which here stores into a float, vector or quaternion that the test
 * compares. Handles and targets are then used to stop tweens, also from inside callbacks while the
 * manager is updating. Deltas and durations are chosen so that the expected values can be worked
 * out by hand.
 */
#include "platform/engine/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Ease.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

// The ends are compared exactly because a finished tween must land on its end value. Near the ends
// the tolerance is as wide as 0.01 because some curves are very steep there: OutCirc at 1e-5 is
// already about 0.0045.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    // Relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);  // outside the unit interval: clamped
    EXPECT_EQ(EvaluateEase(ease, 2.0f), 1.0f);
    // Close to the ends the curves close in on them (no jump at the last frame).
    EXPECT_NEAR(EvaluateEase(ease, 1e-5f), 0.0f, 0.01f);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  // Names are matched with their case, so this spelling is not found.
  EXPECT_EQ(ParseEase("outquad"), std::nullopt);
}

TEST(EaseTest, EveryInOutCurvePassesThroughTheMiddle) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    const std::string_view name = EaseName(ease);
    // Choosing by name covers each InOut curve without a list to maintain. Linear joins in because
    // it passes through the middle too.
    if (name.substr(0, 5) != "InOut" && ease != Ease::Linear) continue;
    EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f) << name;
  }
}

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EasePointTest : public testing::TestWithParam<EasePoint> {};

TEST_P(EasePointTest, MatchesTheCurve) {
  const EasePoint& p = GetParam();
  // The cases have no names of their own, so the curve's name is printed on failure.
  EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease);
}

// Each value can be worked out from the usual formula. OutQuad at 0.25 is 1 - 0.75 * 0.75 =
// 0.4375, InExpo at 0.5 is 2 to the power of -5 = 0.03125, and the two bounces at 0.5 mirror each
// other and add up to 1.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, EasePointTest,
    testing::Values(
        EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
        EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::OutQuad, 0.25f, 0.4375f},
        EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
        EasePoint{Ease::InQuint, 0.5f, 0.03125f}, EasePoint{Ease::InSine, 0.5f, 0.29289322f},
        EasePoint{Ease::OutSine, 0.5f, 0.70710678f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
        EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
        EasePoint{Ease::InBack, 0.5f, -0.0876975f},  // pulls back first
        EasePoint{Ease::OutBack, 0.5f, 1.0876975f},  // overshoots
        EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
        EasePoint{Ease::OutElastic, 0.1f, 1.25f}));

// A frame loop and a value to tween, with a record of what was set.
class TweenTest : public testing::Test {
 protected:
  // Tweens the fixture's `value`. Both lambdas reach it through `this`, so callers can change it
  // between frames and the tween sees the change when it reads its start.
  TweenHandle TweenValue(float end, float duration, TweenOptions options = {}) {
    return tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration,
                       std::move(options));
  }
  TweenManager& tweens() { return loop.GetTweens(); }
  void RunFrames(int count, double delta = 1.0 / 60) {
    for (int i = 0; i < count; ++i) loop.RunFrame(delta);
  }

  FrameLoop loop;
  float value = 0.0f;
};

// 0.1 s is six frames of 1/60 s: three frames reach the middle, 5, and the sixth must finish the
// tween despite rounding. The ten extra frames show that the completion callback does not run
// again.
TEST_F(TweenTest, AValueTweenLandsExactlyOnItsEndAfterItsDuration) {
  int completions = 0;
  float valueAtCompletion = -1.0f;
  TweenHandle handle =
      TweenValue(10.0f, 0.1f, TweenOptions().WithEase(Ease::Linear).OnComplete([&] {
        ++completions;
        valueAtCompletion = value;
      }));
  RunFrames(3);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  EXPECT_TRUE(tweens().IsActive(handle));
  RunFrames(3);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(valueAtCompletion, 10.0f);  // the callback sees the end value
  EXPECT_FALSE(tweens().IsActive(handle));
  RunFrames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TheDefaultEasingIsOutQuad) {
  TweenValue(1.0f, 1.0f);
  RunFrames(1, 0.5);
  // Half-way in time gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-5f);
}

// Six frames of delay are followed by six of movement from 4 to 10, so frame 9 is half-way: 4 + 6
// * 0.5 = 7. Reading the start value when the tween is created would give 5 there.
TEST_F(TweenTest, ADelayedTweenStartsFromTheValueAtItsStart) {
  TweenValue(10.0f, 0.1f, TweenOptions().WithEase(Ease::Linear).WithDelay(0.1f));
  RunFrames(3);
  EXPECT_EQ(value, 0.0f);
  value = 4.0f;  // moved by someone else during the delay
  RunFrames(3);  // the delay ends at frame 6; the tween has just begun
  EXPECT_NEAR(value, 4.0f, 1e-3f);
  RunFrames(3);
  EXPECT_NEAR(value, 7.0f, 1e-3f);
  RunFrames(3);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, ScaledTweensPauseWithGameTimeAndUnscaledOnesDoNot) {
  float real = 0.0f;
  TweenValue(1.0f, 0.5f, TweenOptions().WithEase(Ease::Linear));
  tweens().To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f,
              TweenOptions().WithEase(Ease::Linear).Unscaled());
  loop.GetTime().SetTimeScale(0.0f);
  // 30 frames are 0.5 s, the full duration, so the unscaled tween ends while the scaled one has
  // not moved.
  RunFrames(30);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(real, 1.0f);
  loop.GetTime().SetTimeScale(1.0f);
  RunFrames(30);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, RelativeTweensAddToTheStartValue) {
  value = 5.0f;
  // With Relative the 3 is an offset from the start value, so the tween ends at 5 + 3 = 8.
  TweenValue(3.0f, 0.1f, TweenOptions().Relative());
  RunFrames(10);
  EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  float restart = 0.0f;
  float yoyo = 0.0f;
  float forever = 0.0f;
  int completions = 0;
  tweens().To(
      [&] { return restart; }, [&](float v) { restart = v; }, 1.0f, 0.5f,
      TweenOptions().WithEase(Ease::Linear).WithLoops(2).OnComplete([&] { ++completions; }));
  tweens().To([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 0.5f,
              TweenOptions().WithEase(Ease::Linear).WithLoops(2, LoopType::Yoyo));
  TweenHandle endless = tweens().To([&] { return forever; }, [&](float v) { forever = v; }, 1.0f,
                                    0.5f, TweenOptions().WithEase(Ease::Linear).WithLoops(-1));
  // Both tweens read 0.5 here, one on its way up and the other on its way down. Only the next
  // check, at 0.875 s, tells the two loop types apart.
  RunFrames(3, 0.25);  // 0.75 s: half-way through the second loop
  EXPECT_NEAR(restart, 0.5f, 1e-5f);
  EXPECT_NEAR(yoyo, 0.5f, 1e-5f);
  RunFrames(1, 0.125);  // 0.875 s
  EXPECT_NEAR(restart, 0.75f, 1e-5f);
  EXPECT_NEAR(yoyo, 0.25f, 1e-5f);  // on its way back
  RunFrames(1, 0.125);              // 1 s: both finite ones end
  // A restarting tween ends at its end value and does not wrap back to 0 when the last loop is
  // over.
  EXPECT_EQ(restart, 1.0f);
  EXPECT_EQ(yoyo, 0.0f);  // a yoyo with an even number of loops ends where it began
  // The callback runs once for the whole tween, not once per loop.
  EXPECT_EQ(completions, 1);
  // The total is now 1001.25 s, or 2002.5 loops of 0.5 s, which puts the value half-way through a
  // loop.
  RunFrames(1, 1000.25);  // an endless tween survives a long stall without looping per loop
  EXPECT_NEAR(forever, 0.5f, 1e-3f);
  EXPECT_TRUE(tweens().IsActive(endless));
}

TEST_F(TweenTest, VectorsInterpolatePerComponentAndRotationsSlerp) {
  glm::vec3 position(0.0f);
  // The constructor takes w first, so this is the identity rotation.
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  tweens().To([&] { return position; }, [&](glm::vec3 v) { position = v; },
              glm::vec3(2.0f, -4.0f, 8.0f), 1.0f, TweenOptions().WithEase(Ease::Linear));
  tweens().To([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarterTurn, 1.0f,
              TweenOptions().WithEase(Ease::Linear));
  RunFrames(1, 0.5);
  EXPECT_NEAR(position.x, 1.0f, 1e-5f);
  EXPECT_NEAR(position.y, -2.0f, 1e-5f);
  EXPECT_NEAR(position.z, 4.0f, 1e-5f);
  // Half of the quarter turn is 45 degrees, and the axis must still be z.
  EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
  const glm::vec3 axis = glm::axis(rotation);
  EXPECT_NEAR(axis.z, 1.0f, 1e-5f);
  RunFrames(1, 0.5);
  EXPECT_EQ(position, glm::vec3(2.0f, -4.0f, 8.0f));
  EXPECT_EQ(rotation, quarterTurn);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatObjectOnly) {
  int mine = 0;
  int other = 0;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  int completions = 0;
  // The targets serve only as addresses that group tweens; the values of the two ints play no
  // part.
  auto to = [&](float& v, const void* target) {
    return tweens().To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f,
                       TweenOptions().WithEase(Ease::Linear).WithTarget(target).OnComplete([&] {
                         ++completions;
                       }));
  };
  // The returned handle is dropped, which does not stop the tween: a and b still reach 0.25 below.
  to(a, &mine);
  to(b, &mine);
  TweenHandle kept = to(c, &other);
  RunFrames(1, 0.25);
  EXPECT_EQ(tweens().KillByTarget(&mine), 2);
  RunFrames(1, 0.25);
  EXPECT_NEAR(a, 0.25f, 1e-5f);  // left where they were
  EXPECT_NEAR(b, 0.25f, 1e-5f);
  EXPECT_NEAR(c, 0.5f, 1e-5f);
  EXPECT_EQ(completions, 0);  // killing does not complete
  EXPECT_TRUE(tweens().IsActive(kept));

  // Completing writes the end value and runs the callback, unlike the plain kill above.
  EXPECT_EQ(tweens().KillByTarget(&other, /*complete=*/true), 1);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens().KillByTarget(&other), 0);
}

TEST_F(TweenTest, AHandleNamesOnlyItsOwnTween) {
  TweenHandle first = TweenValue(1.0f, 1.0f);
  EXPECT_TRUE(tweens().Kill(first));
  // A second kill finds nothing to stop and answers false.
  EXPECT_FALSE(tweens().Kill(first));
  // A handle must stay dead even if a later tween takes over its storage; otherwise killing
  // `first` would stop `second`.
  TweenHandle second = TweenValue(2.0f, 1.0f);  // may reuse the first one's storage
  EXPECT_FALSE(tweens().IsActive(first));
  EXPECT_FALSE(tweens().Kill(first));
  EXPECT_TRUE(tweens().IsActive(second));
  EXPECT_FALSE(tweens().IsActive(TweenHandle()));

  EXPECT_TRUE(tweens().Kill(second, /*complete=*/true));  // completing jumps to the end
  EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheUpdate) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  TweenHandle ha;
  TweenHandle hb;
  TweenHandle hc;
  TweenHandle hd;
  int bCompletions = 0;
  TweenHandle started;
  // a finishes first; its callback kills itself again, completes b, kills c and starts a
  // new tween, all while b and c still wait for their turn in the same update pass.
  ha = tweens().To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f,
                   TweenOptions().OnComplete([&] {
                     // A tween no longer counts as active when its own completion callback runs.
                     EXPECT_FALSE(tweens().Kill(ha));
                     EXPECT_TRUE(tweens().Kill(hb, /*complete=*/true));
                     EXPECT_TRUE(tweens().Kill(hc));
                     started = TweenValue(5.0f, 1.0f);
                   }));
  hb = tweens().To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f,
                   TweenOptions().OnComplete([&] { ++bCompletions; }));
  hc = tweens().To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f);
  hd = tweens().To([&] { return d; },
                   [&](float v) {
                     d = v;
                     // hd is captured by reference because it gets its value only once To has
                     // returned.
                     tweens().Kill(hd);  // a setter that kills its own tween
                   },
                   1.0f, 1.0f);
  loop.RunFrame(0.05);
  const float cAfterOneFrame = c;
  const float dAfterOneFrame = d;
  EXPECT_GT(dAfterOneFrame, 0.0f);
  EXPECT_FALSE(tweens().IsActive(hd));
  // a reaches its 0.1 s in this second frame, so its callback runs now, ahead of the updates of b
  // and c.
  loop.RunFrame(0.05);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(bCompletions, 1);
  // c was killed before its turn in the second frame, so it keeps the value of the first.
  EXPECT_EQ(c, cAfterOneFrame);
  EXPECT_EQ(d, dAfterOneFrame);
  EXPECT_TRUE(tweens().IsActive(started));
  EXPECT_EQ(value, 0.0f);  // started during the pass: it moves from the next frame on
  loop.RunFrame(0.05);
  EXPECT_GT(value, 0.0f);
  EXPECT_EQ(tweens().ActiveCount(), 1u);
}

TEST_F(TweenTest, KillAllDuringACallbackIsSafe) {
  float a = 0.0f;
  tweens().To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.0f,
              TweenOptions().OnComplete([&] { tweens().KillAll(); }));
  // Created second, so its update comes after the callback that kills everything.
  TweenValue(1.0f, 1.0f);
  loop.RunFrame(0.1);
  EXPECT_EQ(a, 1.0f);      // a zero-length tween jumps to its end in its first frame
  EXPECT_EQ(value, 0.0f);  // killed before its turn
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, BrokenTweensAreLoggedNotRun) {
  Log::StartCapture();
  // An empty getter is refused at once: the error is logged and the returned handle is invalid.
  EXPECT_FALSE(tweens()
                   .To(
                       std::function<float()>(), [](float) {}, 1.0f, 1.0f)
                   .IsValid());
  TweenHandle throwing = tweens().To(
      [] { return 0.0f; }, [](float) { throw std::runtime_error("widget gone"); }, 1.0f, 1.0f);
  TweenHandle fine = TweenValue(1.0f, 1.0f);
  // The throwing setter ends only its own tween, and the one after it still moves in the same
  // frame.
  loop.RunFrame(0.1);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "getter and a setter"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "widget gone"));
  Log::StopCapture();
  EXPECT_FALSE(tweens().IsActive(throwing));
  EXPECT_TRUE(tweens().IsActive(fine));
  EXPECT_GT(value, 0.0f);
}

}  // namespace
}  // namespace platform
