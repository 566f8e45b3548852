// The on-screen stick: grabbing, the clamped value, the angle from up, letting go.
#include "platform/input/VirtualJoystick.h"

#include "platform/input/TouchState.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class VirtualJoystickTest : public ::testing::Test {
 protected:
  void Frame() {
    touches.BeginFrame();
    stick.Update(touches);
  }
  TouchState touches;
  VirtualJoystick stick{VirtualJoystick::Area{{200.0f, 200.0f}, 100.0f}};
};

TEST_F(VirtualJoystickTest, AFingerDownInsideHoldsTheStickUntilItLifts) {
  touches.PushDown(1, {250.0f, 200.0f});
  Frame();
  EXPECT_TRUE(stick.IsHeld());
  EXPECT_FLOAT_EQ(stick.Value().x, 0.5f);
  EXPECT_FLOAT_EQ(stick.AngleWithUp(), 90.0f);

  // Outside the circle the value points at the finger with length 1.
  touches.PushMove(1, {200.0f, 600.0f});
  Frame();
  EXPECT_FLOAT_EQ(stick.Value().x, 0.0f);
  EXPECT_FLOAT_EQ(stick.Value().y, 1.0f);
  EXPECT_FLOAT_EQ(stick.AngleWithUp(), 0.0f);

  // A second finger inside the circle does not take it over.
  touches.PushDown(2, {150.0f, 200.0f});
  touches.PushMove(1, {100.0f, 100.0f});
  Frame();
  EXPECT_NEAR(stick.AngleWithUp(), -135.0f, 1e-3f);

  touches.PushUp(1, {100.0f, 100.0f});
  Frame();
  Frame();
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_EQ(stick.Value(), glm::vec2(0.0f));
}

TEST_F(VirtualJoystickTest, AFingerDownOutsideIsIgnored) {
  touches.PushDown(1, {400.0f, 400.0f});
  Frame();
  touches.PushMove(1, {200.0f, 200.0f});
  Frame();
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_EQ(stick.Value(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(VirtualJoystick::AngleWithUp({-1.0f, 0.0f}), -90.0f);
}

}  // namespace
}  // namespace platform
