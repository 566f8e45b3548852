// Transforms: world placement through chains, caching, reparenting, conversions, Euler angles.
#include "SceneTestSupport.h"

#include "platform/engine/scene/EulerAngles.h"
#include "platform/engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

using platform::GameObject;
using platform::QuatFromEuler;
using platform::Scene;

// Checks transforms against results worked out separately, either with plain glm matrices or by
// hand. The tests place objects in parent chains, read world values, then change an ancestor, a
// parent or a scale and read again, so that cached results have a chance to be stale. Helpers
// compare vectors component by component and rotations as turns, because the same turn can be
// written in more than one way. All tests share a fixture with one empty scene, and this tolerance
// covers the float error that builds up along a chain.
constexpr float kEps = 1e-4f;

// Copies both arguments into locals first, so an expression with several calls runs once and not
// once per component. The do-while wrapper makes the macro behave as a single statement, and #a
// puts the tested expression into the failure text.
#define EXPECT_VEC3_NEAR(a, b)             \
  do {                                     \
    const glm::vec3 va_ = (a), vb_ = (b);  \
    EXPECT_NEAR(va_.x, vb_.x, kEps) << #a; \
    EXPECT_NEAR(va_.y, vb_.y, kEps) << #a; \
    EXPECT_NEAR(va_.z, vb_.z, kEps) << #a; \
  } while (false)

// Same rotation: q and -q are the same turn.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is the cosine of half the angle between the two turns,
  // and abs folds the two signs together. The tolerance of 1e-4 lets through a difference of about
  // 1.6 degrees, so this is a looser check than the one for vectors.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kEps);
}

// Builds the reference matrix without the transform class. The rightmost factor acts first: a
// point is scaled, then rotated, then moved.
glm::mat4 Trs(const glm::vec3& t, const glm::vec3& eulerDegrees, const glm::vec3& s) {
  return glm::translate(glm::mat4(1), t) * glm::mat4_cast(QuatFromEuler(eulerDegrees)) *
         glm::scale(glm::mat4(1), s);
}

class TransformTest : public scenetest::SceneTest {
 protected:
  Scene scene{"Test"};
};

TEST_F(TransformTest, WorldPlacementFollowsAChainOfParents) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = a->CreateChild("b");
  GameObject* c = b->CreateChild("c");
  a->GetTransform().SetLocalPlacement({1, 2, 3}, QuatFromEuler({0, 90, 0}), {2, 2, 2});
  b->GetTransform().SetLocalPlacement({0, 1, 0}, QuatFromEuler({30, 0, 0}), {1, 0.5f, 1});
  c->GetTransform().SetLocalPlacement({4, 0, -1}, QuatFromEuler({0, 0, 45}), {1, 1, 3});

  // The outermost parent stands on the left, so a point in c's space passes through c, then b,
  // then a.
  const glm::mat4 expected = Trs({1, 2, 3}, {0, 90, 0}, {2, 2, 2}) *
                             Trs({0, 1, 0}, {30, 0, 0}, {1, 0.5f, 1}) *
                             Trs({4, 0, -1}, {0, 0, 45}, {1, 1, 3});
  const glm::mat4& world = c->GetTransform().LocalToWorldMatrix();
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(world[col][row], expected[col][row], kEps);
  // glm stores matrices by column, so expected[3] is the translation.
  EXPECT_VEC3_NEAR(c->GetTransform().Position(), glm::vec3(expected[3]));
  // The rotation is expected to be the product of the local rotations alone. It could not be read
  // back reliably from the matrix, because b's uneven scale combined with c's turn of 45 degrees
  // shears it.
  ExpectSameRotation(
      c->GetTransform().Rotation(),
      QuatFromEuler({0, 90, 0}) * QuatFromEuler({30, 0, 0}) * QuatFromEuler({0, 0, 45}));

  // Points and vectors go there and back.
  const glm::vec3 p(0.3f, -2.0f, 5.0f);
  EXPECT_VEC3_NEAR(c->GetTransform().TransformPoint(p), glm::vec3(expected * glm::vec4(p, 1)));
  EXPECT_VEC3_NEAR(c->GetTransform().InverseTransformPoint(c->GetTransform().TransformPoint(p)), p);
  EXPECT_VEC3_NEAR(c->GetTransform().InverseTransformVector(c->GetTransform().TransformVector(p)),
                   p);
  // A direction takes the rotation but not the scale, so it keeps length 1 even though the chain
  // scales by 2, 0.5 and 3 on various axes.
  const glm::vec3 dir = c->GetTransform().TransformDirection({0, 0, 1});
  EXPECT_NEAR(glm::length(dir), 1.0f, kEps);
  EXPECT_VEC3_NEAR(c->GetTransform().InverseTransformDirection(dir), glm::vec3(0, 0, 1));
}

TEST_F(TransformTest, ChangingAnAncestorReachesCachedDescendants) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = a->CreateChild("b");
  GameObject* c = b->CreateChild("c");
  c->GetTransform().SetLocalPosition({0, 0, 1});
  // This read comes before the changes on purpose: it lets c compute and keep a world value that
  // the later changes must invalidate.
  EXPECT_VEC3_NEAR(c->GetTransform().Position(), glm::vec3(0, 0, 1));

  // b is made dirty and left unread; a later change of a must still reach c.
  b->GetTransform().SetLocalPosition({0, 1, 0});
  a->GetTransform().SetLocalPosition({10, 0, 0});
  // The three offsets add up: (10, 0, 0) from a, (0, 1, 0) from b and (0, 0, 1) from c.
  EXPECT_VEC3_NEAR(c->GetTransform().Position(), glm::vec3(10, 1, 1));

  a->GetTransform().SetLocalRotation(QuatFromEuler({0, 90, 0}));
  // A heading of 90 turns c's offset from +Z to +X, so x becomes 10 + 1 and z becomes 0. The
  // offset of b lies on the turning axis and stays as it was.
  EXPECT_VEC3_NEAR(c->GetTransform().Position(), glm::vec3(11, 1, 0));
  EXPECT_VEC3_NEAR(b->GetTransform().Position(), glm::vec3(10, 1, 0));

  // World setters under a moved parent land where asked.
  c->GetTransform().SetPosition({3, 4, 5});
  EXPECT_VEC3_NEAR(c->GetTransform().Position(), glm::vec3(3, 4, 5));
  c->GetTransform().SetRotation(QuatFromEuler({10, 20, 30}));
  ExpectSameRotation(c->GetTransform().Rotation(), QuatFromEuler({10, 20, 30}));
}

TEST_F(TransformTest, LossyScaleUnderANonUniformParent) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = parent->CreateChild("child");
  parent->GetTransform().SetLocalScale({2, 1, 1});
  child->GetTransform().SetLocalScale({1, 3, 1});
  EXPECT_VEC3_NEAR(child->GetTransform().LossyScale(), glm::vec3(2, 3, 1));

  // Turned a quarter about Z, the child's own y axis lies along the parent's stretched x.
  child->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // The y scale of 3 meets the parent's 2 and gives 6, while the child's x axis now lies along the
  // parent's unstretched y and stays 1.
  EXPECT_VEC3_NEAR(child->GetTransform().LossyScale(), glm::vec3(1, 6, 1));
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
  GameObject* from = scene.CreateObject("from");
  GameObject* to = scene.CreateObject("to");
  GameObject* item = from->CreateChild("item");
  from->GetTransform().SetLocalPlacement({1, 0, 0}, QuatFromEuler({0, 45, 0}), {2, 2, 2});
  to->GetTransform().SetLocalPlacement({0, 5, -3}, QuatFromEuler({20, -70, 10}), {0.5f, 4, 1});
  item->GetTransform().SetLocalPlacement({0, 1, 2}, QuatFromEuler({0, 0, 30}), {1, 1, 1});

  const glm::vec3 position = item->GetTransform().Position();
  const glm::quat rotation = item->GetTransform().Rotation();
  const glm::vec3 lossy = item->GetTransform().LossyScale();
  // With true the world placement is kept. The new parent is turned, moved and unevenly scaled, so
  // the item's local values have to be recomputed for the world ones to hold.
  ASSERT_TRUE(item->SetParent(to, true));
  EXPECT_EQ(item->Parent(), to);
  EXPECT_VEC3_NEAR(item->GetTransform().Position(), position);
  ExpectSameRotation(item->GetTransform().Rotation(), rotation);
  EXPECT_VEC3_NEAR(item->GetTransform().LossyScale(), lossy);

  // To a root and back again, keeping the local values.
  ASSERT_TRUE(item->SetParent(nullptr, true));
  EXPECT_VEC3_NEAR(item->GetTransform().Position(), position);
  // A root has nothing above it, so its local scale must now equal the lossy scale it had under
  // the parent.
  EXPECT_VEC3_NEAR(item->GetTransform().LocalScale(), lossy);
  const glm::vec3 local = item->GetTransform().LocalPosition();
  ASSERT_TRUE(item->SetParent(from, false));
  EXPECT_VEC3_NEAR(item->GetTransform().LocalPosition(), local);
  // With false the local values are kept instead, and the world position becomes whatever the new
  // parent makes of them.
  EXPECT_VEC3_NEAR(item->GetTransform().Position(), from->GetTransform().TransformPoint(local));
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
  GameObject* eye = scene.CreateObject("eye");
  eye->GetTransform().SetPosition({1, 1, 1});
  eye->GetTransform().LookAt(glm::vec3(4, 5, 1));
  // The target is (3, 4, 0) away at distance 5, which gives (0.6, 0.8, 0).
  EXPECT_VEC3_NEAR(eye->GetTransform().Forward(), glm::vec3(0.6f, 0.8f, 0));
  // A level right axis together with an up axis pointing upward means that the turn added no roll.
  EXPECT_NEAR(glm::dot(eye->GetTransform().Right(), glm::vec3(0, 1, 0)), 0.0f, kEps);
  EXPECT_GT(eye->GetTransform().Up().y, 0.0f);

  // Straight up along worldUp, and at its own position: still a proper rotation / no change.
  eye->GetTransform().LookAt(glm::vec3(1, 9, 1));
  EXPECT_VEC3_NEAR(eye->GetTransform().Forward(), glm::vec3(0, 1, 0));
  // Looking along worldUp, the cross product of the two is zero and yields no right axis. Unit
  // length and a right angle to forward show that a usable axis was found anyway.
  EXPECT_NEAR(glm::length(eye->GetTransform().Right()), 1.0f, kEps);
  EXPECT_NEAR(glm::dot(eye->GetTransform().Right(), eye->GetTransform().Forward()), 0.0f, kEps);
  const glm::quat before = eye->GetTransform().Rotation();
  // A target at the eye's own position gives no direction to look in, so the old rotation has to
  // stay.
  eye->GetTransform().LookAt(glm::vec3(1, 1, 1));
  ExpectSameRotation(eye->GetTransform().Rotation(), before);
}

TEST_F(TransformTest, AxesAndEulerConventions) {
  // Heading 90 turns forward (+Z) to +X; pitch 90 tips it down to -Y.
  EXPECT_VEC3_NEAR(QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0));
  EXPECT_VEC3_NEAR(QuatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0));

  // At a pitch of 90 or 270, heading and roll turn about the same axis, so many angle triples
  // describe one rotation; 89.9 lies just short of that. The angles need not come back as given,
  // and -90 cannot, since results must lie from 0 up to but not including 360. That is why the
  // loop compares rotations and not numbers.
  const glm::vec3 cases[] = {{0, 0, 0},      {10, 20, 30},  {350, 0, 0},   {0, 270, 0},
                             {45, 135, 225}, {89.9f, 0, 5}, {90, 30, 0},   {270, 40, 0},
                             {90, 30, 60},   {-90, 0, 15},  {180, 180, 0}, {0, 0, 359}};
  for (const glm::vec3& angles : cases) {
    SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
    const glm::quat q = QuatFromEuler(angles);
    const glm::vec3 back = platform::EulerFromQuat(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    ExpectSameRotation(QuatFromEuler(back), q);
  }
}

TEST_F(TransformTest, ZeroScaledParentKeepsChildValuesFinite) {
  GameObject* parent = scene.CreateObject("popup");
  GameObject* child = parent->CreateChild("label");
  // A zero scale has no inverse, so no local position can produce the world position asked for
  // below. The test demands only finite numbers, since an infinity or NaN stored now would outlast
  // the zero scale and spoil the position once the scale is restored.
  parent->GetTransform().SetLocalScale({0, 0, 0});
  child->GetTransform().SetPosition({1, 2, 3});
  const glm::vec3 local = child->GetTransform().LocalPosition();
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
  parent->GetTransform().SetLocalScale({1, 1, 1});
  EXPECT_TRUE(std::isfinite(child->GetTransform().Position().x));
}

}  // namespace
