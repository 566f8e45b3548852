// ResetToLocal puts an object back on its parent's origin, whatever its placement and its
// parent's: the local placement is the identity, the world placement the parent's, and the
// object's own children keep their local placement.
#include "core/utility/TransformExtension.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace gobble {
namespace {

using platform::GameObject;

struct Placement {
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};
  glm::vec3 scale{1.0f};
};

struct ResetCase {
  const char* name;
  Placement object;
  std::optional<Placement> parent;  // none: the object is a root
};

void Place(platform::Transform& t, const Placement& p) {
  t.SetLocalPosition(p.position);
  t.SetLocalEulerAngles(p.euler);
  t.SetLocalScale(p.scale);
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}

// Same rotation, either sign of the quaternion.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

TEST(TransformExtension, ResetToLocalPutsTheObjectOnItsParentsOrigin) {
  const ResetCase cases[] = {
      {"already reset root", {}, std::nullopt},
      {"moved, turned and scaled root", {{3, -2, 7}, {30, 45, 10}, {2, 0.5f, 4}}, std::nullopt},
      {"negative scale, upside down", {{0, 1, 0}, {180, 0, 0}, {-1, 1, 1}}, std::nullopt},
      {"child of a plain parent", {{1, 1, 1}, {0, 90, 0}, {3, 3, 3}}, Placement{}},
      {"child of a moved, turned, scaled parent",
       {{-4, 0.25f, 2}, {10, 20, 30}, {0.1f, 2, 1}},
       Placement{{5, 6, -7}, {0, -60, 15}, {2, 2, 0.5f}}},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Scene scene("Reset");
    GameObject* parent = c.parent ? scene.CreateObject("Parent") : nullptr;
    GameObject* object =
        parent != nullptr ? parent->CreateChild("Object") : scene.CreateObject("Object");
    ASSERT_NE(object, nullptr);
    if (parent != nullptr) Place(parent->GetTransform(), *c.parent);
    Place(object->GetTransform(), c.object);
    GameObject* grandchild = object->CreateChild("Grandchild");
    grandchild->GetTransform().SetLocalPosition({0, 0, 1});

    platform::Transform& t = object->GetTransform();
    TransformExtension::ResetToLocal(t);

    EXPECT_TRUE(Near(t.LocalPosition(), glm::vec3(0.0f)));
    EXPECT_TRUE(SameRotation(t.LocalRotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(Near(t.LocalScale(), glm::vec3(1.0f)));
    EXPECT_EQ(object->Parent(), parent);  // reset in place, never reparented
    // The world placement is now the parent's (the origin for a root), and so is the
    // grandchild's frame: one unit along the parent's forward axis.
    const platform::Transform* frame = parent != nullptr ? &parent->GetTransform() : nullptr;
    const glm::vec3 origin = frame != nullptr ? frame->Position() : glm::vec3(0.0f);
    const glm::quat rotation = frame != nullptr ? frame->Rotation() : glm::quat(1, 0, 0, 0);
    EXPECT_TRUE(Near(t.Position(), origin));
    EXPECT_TRUE(SameRotation(t.Rotation(), rotation));
    const glm::vec3 ahead =
        frame != nullptr ? frame->TransformPoint({0, 0, 1}) : glm::vec3(0, 0, 1);
    EXPECT_TRUE(Near(grandchild->GetTransform().Position(), ahead));
    EXPECT_TRUE(Near(grandchild->GetTransform().LocalPosition(), {0, 0, 1}));
  }
}

}  // namespace
}  // namespace gobble
