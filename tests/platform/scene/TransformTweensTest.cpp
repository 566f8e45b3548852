// Move, rotate and scale tweens of scene objects.
#include "SceneTestSupport.h"

#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/TransformTweens.h"

namespace {

using platform::Ease;
using platform::GameObject;
using platform::TransformTweens;
using platform::TweenOptions;

// Runs tweens on scene objects by stepping a tween manager by hand, so that the state at any
// moment can be calculated. Linear easing makes the value at half time the exact midpoint between
// start and end. The tests start tweens, update in chosen steps and read the transforms, then
// cover ending tweens early and destroying an object while its tweens are still active.
TweenOptions Linear() {
  TweenOptions options;
  options.ease = Ease::Linear;
  return options;
}

class TransformTweensTest : public scenetest::SceneTest {
 protected:
  platform::TweenManager tweens;
  platform::Scene scene{"Test"};
};

TEST_F(TransformTweensTest, MoveRotateAndScaleReachTheirEnds) {
  GameObject* parent = scene.CreateObject("parent");
  // The glm quaternion constructor takes w first, so this is no rotation. The coin starts at world
  // (0, 10, 0), and the move to (4, 10, 0) changes only x.
  parent->GetTransform().SetLocalPlacement({0, 10, 0}, glm::quat(1, 0, 0, 0), glm::vec3(2));
  GameObject* coin = parent->CreateChild("coin");
  bool done = false;
  TweenOptions moveOptions = Linear();
  moveOptions.onComplete = [&done] { done = true; };
  TransformTweens::Move(tweens, *coin, {4, 10, 0}, 1.0f, moveOptions);
  TransformTweens::Scale(tweens, *coin, 3.0f, 1.0f, Linear());
  TransformTweens::RotateLocal(tweens, *coin, platform::QuatFromEuler({0, 90, 0}), 1.0f, Linear());

  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(coin->GetTransform().Position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(coin->GetTransform().LocalPosition().x, 1.0f, 1e-4f);  // world, under scale 2
  // Halfway from 1 to 3.
  EXPECT_NEAR(coin->GetTransform().LocalScale().y, 2.0f, 1e-4f);
  EXPECT_NEAR(coin->GetTransform().LocalEulerAngles().y, 45.0f, 1e-2f);
  EXPECT_FALSE(done);

  tweens.Update(0.5f, 0.5f);
  EXPECT_NEAR(coin->GetTransform().Position().x, 4.0f, 1e-4f);
  // Compared exactly, unlike the midpoint: the last step must land on the end value itself.
  EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(3));
  EXPECT_NEAR(coin->GetTransform().LocalEulerAngles().y, 90.0f, 1e-2f);
  EXPECT_TRUE(done);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TransformTweensTest, KillStopsTheObjectsTweensAndADestroyedObjectIsLeftAlone) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  TransformTweens::MoveLocal(tweens, *a, {10, 0, 0}, 1.0f, Linear());
  TransformTweens::Scale(tweens, *a, 0.0f, 1.0f, Linear());
  TransformTweens::MoveLocal(tweens, *b, {10, 0, 0}, 1.0f, Linear());
  // With true the killed tweens jump to their ends first, so a stands at x = 10 without an update.
  // Two were a's own, and b's move keeps running.
  EXPECT_EQ(TransformTweens::Kill(tweens, *a, true), 2);
  EXPECT_EQ(a->GetTransform().LocalPosition(), glm::vec3(10, 0, 0));
  EXPECT_EQ(tweens.ActiveCount(), 1u);

  int completions = 0;
  TweenOptions options = Linear();
  options.onComplete = [&completions] { ++completions; };
  TransformTweens::Rotate(tweens, *b, platform::QuatFromEuler({0, 0, 90}), 1.0f, options);
  tweens.Update(0.25f, 0.25f);
  b->Destroy();
  scene.CollectDestroyed();  // the memory is gone; the tweens must not touch it
  tweens.Update(1.0f, 1.0f);
  // The completion callback still arrives, once, although the object is gone, so code waiting for
  // it is not left hanging.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
