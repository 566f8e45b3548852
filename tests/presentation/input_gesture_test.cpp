// The input components inside a booted game: the vibration switch, the swipe component of a
// scene and its event, the joystick registered by a scene object.
#include "core/GameEntry.h"
#include "game/GameTestSupport.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/EventPool.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchState.h"
#include "presentation/GestureComponent.h"
#include "presentation/InputComponent.h"
#include "presentation/JoystickComponent.h"
#include "presentation/JoystickLogin.h"
#include "presentation/SwipeEndEventArgs.h"
#include "presentation/SwipeGestureComponent.h"
#include "presentation/VibrationComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;

class InputInGameTest : public GameFixture {
 public:
  void OnSwipeEnd(const void*, const platform::GameEventArgs& e) {
    angles.push_back(static_cast<const gobble::SwipeEndEventArgs&>(e).Angle);
  }

 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Launch(2);
    // The game's own touch state, fed by the script through the app's input phase.
    GameEntry::Input()->SetTouchState(&game_->Touches());
    game_->SetTouchSource([this](platform::TouchState& touches) { script.Pump(touches); });
  }
  void TearDown() override {
    GameEntry::Input()->SetTouchState(nullptr);
    GameFixture::TearDown();
  }

  platform::ScriptedTouchSource script;
  std::vector<float> angles;
};

TEST_F(InputInGameTest, VibrationPlaysOnlyWhileSwitchedOnAndTheSwitchIsStored) {
  gobble::VibrationComponent& vibration = *GameEntry::Vibration();
  const platform::Haptics& haptics = vibration.GetHaptics();
  ASSERT_TRUE(vibration.SwitchOn());
  vibration.SetSwitch(false);
  EXPECT_EQ(Settings()["Setting.Vibration"], false);
  for (auto type : {platform::HapticType::Selection, platform::HapticType::LightImpact,
                    platform::HapticType::Success})
    vibration.PlayVibration(type);
  EXPECT_EQ(haptics.PlayCount(), 0u);
  EXPECT_FLOAT_EQ(haptics.Pulse(), 0.0f);

  vibration.SetSwitch(true);
  EXPECT_EQ(Settings()["Setting.Vibration"], true);
  vibration.PlayVibration(platform::HapticType::LightImpact);
  EXPECT_EQ(haptics.PlayCount(), 1u);
  EXPECT_GT(haptics.Pulse(), 0.0f);
  // The pulse fades with the frames.
  game_->RunFrames(30);
  EXPECT_FLOAT_EQ(haptics.Pulse(), 0.0f);

  // Kept over a relaunch.
  vibration.SetSwitch(false);
  Relaunch(2);
  EXPECT_FALSE(GameEntry::Vibration()->SwitchOn());
}

TEST_F(InputInGameTest, ASceneSwipeFiresItsAngleAndStopsWhenItsObjectGoes) {
  GameEntry::Event()->Subscribe(gobble::SwipeEndEventArgs::EventId(), this,
                                &InputInGameTest::OnSwipeEnd);
  platform::Scene scene("Level");
  platform::GameObject* object = scene.CreateObject("Swipe");
  auto* swipe = object->AddComponent<gobble::SwipeGestureComponent>();
  ASSERT_EQ(GameEntry::Gesture()->Swipe(), swipe);

  // 0.2 design units of the 720-pixel screen are 144 pixels.
  script.Drag(0, {100, 600}, {400, 600}, 4);  // right
  script.Wait(2);
  script.Drag(0, {360, 900}, {360, 500}, 4);  // down
  script.Wait(2);
  script.Drag(0, {100, 600}, {150, 600}, 4);  // too short
  game_->RunFrames(30);
  ASSERT_TRUE(swipe->HasRecognizer());
  EXPECT_FLOAT_EQ(swipe->Swipe().GetSettings().minimumDistancePixels, 144.0f);
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_NEAR(angles[0], 0.0f, 1e-4f);
  EXPECT_NEAR(angles[1], 90.0f, 1e-4f);

  // A touch count changed at run time is applied on the next tick.
  swipe->swipeTouchCount = 2;
  script.Drag(0, {100, 600}, {400, 600}, 4);
  game_->RunFrames(10);
  EXPECT_EQ(swipe->Swipe().TouchCount(), 2);
  EXPECT_EQ(angles.size(), 2u);

  object->Destroy();
  EXPECT_EQ(GameEntry::Gesture()->Swipe(), nullptr);
  swipe->swipeTouchCount = 1;
  script.Drag(0, {100, 600}, {400, 600}, 4);
  game_->RunFrames(10);
  EXPECT_EQ(angles.size(), 2u);
  scene.CollectDestroyed();
  GameEntry::Event()->Unsubscribe(gobble::SwipeEndEventArgs::EventId(), this,
                                  &InputInGameTest::OnSwipeEnd);
}

TEST_F(InputInGameTest, TheJoystickOfASceneObjectPublishesValueAndAngle) {
  gobble::JoystickComponent& joystick = *GameEntry::Joystick();
  platform::Scene scene("Level");
  platform::GameObject* object = scene.CreateObject("Stick");
  auto* login = object->AddComponent<gobble::JoystickLogin>();
  (void)login;
  ASSERT_TRUE(joystick.HasJoystick());

  // The default circle: centre (160, 240), radius 120 design pixels (= screen pixels here).
  script.Down(0, {100, 240});
  game_->RunFrames(1);
  EXPECT_FLOAT_EQ(joystick.JoystickValue().x, -0.5f);
  EXPECT_FLOAT_EQ(joystick.JoystickRotateAngleWithUp(), -90.0f);
  const glm::vec3 turned = joystick.JoystickRotation() * glm::vec3{0.0f, 0.0f, 1.0f};
  EXPECT_NEAR(turned.x, -1.0f, 1e-5f);  // forward turned to the left

  script.Up(0, {100, 240});
  game_->RunFrames(2);
  EXPECT_EQ(joystick.JoystickValue(), glm::vec2(0.0f));

  object->SetActive(false);
  EXPECT_FALSE(joystick.HasJoystick());
  object->Destroy();
  scene.CollectDestroyed();
}

}  // namespace
}  // namespace gobble_test
