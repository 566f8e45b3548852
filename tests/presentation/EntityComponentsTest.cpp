// The scene components of entity assets: the id-indexed lists read from an object tree, their
// out-of-range answer, and the ForceFollow and AutoHide widgets.
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/RenderComponents.h"
#include "presentation/entity/AnimationCurveCollection.h"
#include "presentation/entity/AutoHide.h"
#include "presentation/entity/ClipCollection.h"
#include "presentation/entity/EntityComponents.h"
#include "presentation/entity/ForceFollow.h"
#include "presentation/entity/GradientCollection.h"
#include "presentation/entity/RendererCollection.h"
#include "presentation/entity/StringCollection.h"
#include "presentation/entity/TransformCollection.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

using platform::Log;
using platform::LogLevel;

// The element `id` of a list as a value, or `fallback` when the list has none.
template <class List, class F>
auto At(const List& list, int id, F read, decltype(read(*list.GetWithId(0))) fallback) {
  const auto* item = list.GetWithId(id);
  return item != nullptr ? read(*item) : fallback;
}

class EntityComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader finds component types by name in the factory, so both sets must be registered
    // before Build().
    platform::RegisterRenderComponents(factory);
    gobble::RegisterEntityComponents(factory);
  }
  platform::GameObject* Build(const char* text) {
    // The tree is kept in a member until the next Build() replaces it. A text that does not parse
    // gives null, so tests assert on the result before using it.
    tree = platform::ObjectTreeLoader(factory).Parse("Test.prefab.json", text);
    return tree != nullptr ? tree->Instantiate(*scenes.CreateScene("S")) : nullptr;
  }

  // Declared first and so destroyed last, after the scenes whose components it made.
  platform::ComponentFactory factory;
  platform::SceneManager scenes;
  std::shared_ptr<const platform::ObjectTree> tree;
};

TEST_F(EntityComponentsTest, AssetListsReadTheirArraysAndKeepIndexesOfBadElements) {
  Log::StartCapture();
  platform::GameObject* root = Build(R"({"name": "Model", "components": [
      {"type": "ClipCollection", "clipGroup": ["Idle", {"state": "BiteL", "fade": 0.1}, 7]},
      {"type": "StringCollection", "stringGroup": ["a", "b"]},
      {"type": "AnimationCurveCollection", "curveGroup": [[[0, 0], [1, 10]], [[0, 5]]]},
      {"type": "GradientCollection", "gradientGroup": [{"colorKeys": [[1, 0, 0, 0], [0, 0, 1, 1]]}]},
      {"type": "TransformCollection", "transformGroup": ["Arm", null, "Nope"]},
      {"type": "RendererCollection", "rendererGroup": ["Arm"]}],
    "children": [{"name": "Arm", "components": [{"type": "MeshRenderer"}]}]})");
  // Read into a local and checked after the capture has stopped: a failing ASSERT leaves the test
  // at once and would leave the capture on.
  const bool warnedClip = Log::CapturedContains(LogLevel::Warning, "clipGroup[2]");
  Log::StopCapture();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(warnedClip);

  auto* clips = root->GetComponent<gobble::ClipCollection>();
  ASSERT_NE(clips, nullptr);
  // The bad element, 7, keeps its slot as an empty transition, so elements after it would keep
  // their ids. That is why id 2 below reads "" and not the fallback.
  ASSERT_EQ(clips->AllCount(), 3);
  const auto state = [](const platform::ClipTransition& c) { return c.state; };
  // A clip can be given as a bare state name, as here, or as an object that also sets the fade.
  EXPECT_EQ(At(*clips, 0, state, "<none>"), "Idle");
  EXPECT_EQ(At(*clips, 1, state, "<none>"), "BiteL");
  EXPECT_FLOAT_EQ(
      At(
          *clips, 1, [](const platform::ClipTransition& c) { return c.fadeSeconds; }, -1.0f),
      0.1f);
  EXPECT_EQ(At(*clips, 2, state, "<none>"), "");

  auto* strings = root->GetComponent<gobble::StringCollection>();
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(At(
                *strings, 1, [](const std::string& t) { return t; }, "<none>"),
            "b");

  auto* curves = root->GetComponent<gobble::AnimationCurveCollection>();
  ASSERT_NE(curves, nullptr);
  // A quarter of the way from (0, 0) to (1, 10) gives 0.25 x 10 = 2.5.
  EXPECT_FLOAT_EQ(
      At(
          *curves, 0, [](const gobble::AnimationCurve& c) { return c.Evaluate(0.25f); }, -1.0f),
      2.5f);
  // The curve's one key, at time 0, holds its value for later times.
  EXPECT_FLOAT_EQ(
      At(
          *curves, 1, [](const gobble::AnimationCurve& c) { return c.Evaluate(9.0f); }, -1.0f),
      5.0f);

  auto* gradients = root->GetComponent<gobble::GradientCollection>();
  ASSERT_NE(gradients, nullptr);
  // A colour key is red, green, blue, then time: red at 0 and blue at 1 mix to (0.5, 0, 0.5) half
  // way. With no alpha keys given, alpha is 1.
  const glm::vec4 middle = At(
      *gradients, 0, [](const platform::Gradient& g) { return g.Evaluate(0.5f); }, glm::vec4(-1));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(middle, glm::vec4(0.5f, 0.0f, 0.5f, 1.0f), 1e-5f)));

  auto* transforms = root->GetComponent<gobble::TransformCollection>();
  ASSERT_NE(transforms, nullptr);
  // At() gives nullptr below both for a missing slot and for an empty handle, so the count is
  // needed to show that null and the unknown name "Nope" still hold their slots.
  ASSERT_EQ(transforms->AllCount(), 3);
  const auto object = [](const platform::ObjectHandle& h) { return h.Get(); };
  EXPECT_EQ(At(*transforms, 0, object, nullptr), root->FindChild("Arm"));
  EXPECT_EQ(At(*transforms, 1, object, nullptr), nullptr);
  EXPECT_EQ(At(*transforms, 2, object, nullptr), nullptr);

  auto* renderers = root->GetComponent<gobble::RendererCollection>();
  ASSERT_NE(renderers, nullptr);
  // The list entry names an object, and the handle leads to the MeshRenderer on it.
  EXPECT_TRUE(At(
      *renderers, 0,
      [](const platform::ComponentHandle<platform::MeshRenderer>& h) { return h.IsValid(); },
      false));

  Log::StartCapture();
  // Two elements make 0 and 1 the valid ids, so 2 is the first past the end.
  EXPECT_EQ(strings->GetWithId(2), nullptr);
  EXPECT_EQ(strings->GetWithId(-1), nullptr);
  EXPECT_TRUE(
      Log::CapturedContains(LogLevel::Warning, "StringCollection has no element with id 2"));
  Log::StopCapture();
}

TEST_F(EntityComponentsTest, ForceFollowMovesPartWayTowardTheOffsetTarget) {
  platform::GameObject* root = Build(R"({"name": "Root", "children": [
      {"name": "Target", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 3},
      {"name": "Follower", "components": [{"type": "ForceFollow", "followTrans": "Target",
       "followLerp": 0.5, "followOffset": [0, 0, 2], "rotateOffset": [0, 0, 0]}]}]})");
  ASSERT_NE(root, nullptr);
  platform::GameObject* follower = root->FindChild("Follower");
  ASSERT_NE(follower, nullptr);
  auto* follow = follower->GetComponent<gobble::ForceFollow>();
  ASSERT_NE(follow, nullptr);

  // Target turned 90 degrees about y: its local +z is world +x; the offset does not scale.
  follow->Follow();
  // The offset (0, 0, 2) turns into (2, 0, 0), so the goal is x = 12 and half the way from 0 is 6.
  // Scaled by 3, the offset would put the goal at 16 and the follower at 8. The turn is halved in
  // the same way, from 90 degrees to 45.
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(follower->GetTransform().Position(), glm::vec3(6, 0, 0), 1e-4f)));
  EXPECT_NEAR(follower->GetTransform().EulerAngles().y, 45.0f, 1e-3f);

  // A lerp beyond 1 is clamped: one step lands on the target.
  follow->Init(2.0f);
  follow->Follow();
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(follower->GetTransform().Position(), glm::vec3(12, 0, 0), 1e-4f)));
}

TEST_F(EntityComponentsTest, AutoHideHidesItsObjectOnceWhenItWakes) {
  platform::GameObject* root = Build(R"({"name": "Root", "children": [
      {"name": "Hint", "components": [{"type": "AutoHide"}]}]})");
  ASSERT_NE(root, nullptr);
  platform::GameObject* hint = root->FindChild("Hint");
  ASSERT_NE(hint, nullptr);
  // The component woke while Build() instantiated the tree, so the object is hidden before any
  // frame runs.
  EXPECT_FALSE(hint->ActiveSelf());
  hint->SetActive(true);
  EXPECT_TRUE(hint->ActiveSelf()) << "shown by code, it stays shown";
}

}  // namespace
