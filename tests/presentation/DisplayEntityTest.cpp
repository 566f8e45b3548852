// The display entities: timed effects, effects and models attached to an owner, decorations
// and their layers.
#include "EntityWorld.h"
#include "core/constant/Constant.h"
#include "presentation/entity/AccessoryEffect.h"
#include "presentation/entity/Decorations.h"
#include "presentation/entity/Effect.h"
#include "presentation/entity/Entity.h"
#include "presentation/entity/ObjectModel.h"

#include <glm/gtc/epsilon.hpp>

#include <memory>

namespace {

using gobble::EntityData;
using platform::Log;
using platform::LogLevel;
namespace Ext = gobble::EntityExtension;

// Adds no behaviour of its own; it serves as the parent that effects and models attach to.
class OwnerEntity : public gobble::Entity {
 public:
  static constexpr std::string_view kLogicName = "TestOwner";
};

class DisplayEntityTest : public entity_world::EntityWorld {
 protected:
  // An owner entity (table row 20001) moved, turned and scaled away from the origin.
  int ShowOwner() {
    const int id = Ext::GenerateSerialId();
    auto data = std::make_shared<EntityData>(id, 20001);
    // With the Owner template, Arm/Effect then lies at (6, 2.598, -0.5) in the space of the
    // owner's parent: its offset (2, 2, 0) grows by 1.5 to (3, 3, 0), turns about x to (3, 2.598,
    // 1.5) and shifts by (3, 0, -2). An attached object that kept some other placement would not
    // match this by chance.
    data->Position = glm::vec3(3, 0, -2);
    data->Rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    data->Scale = glm::vec3(1.5f);
    // On a first show this starts the load; callers must run a Frame() before they look up the
    // object or its children.
    Ext::ShowEntity<OwnerEntity>(manager, "Base", 100, data);
    return id;
  }
  // Runs `updates` entity updates of `seconds` each; returns how many ran before `id` was
  // hidden (updates + 1 when it never was).
  int UpdatesUntilHidden(int id, float seconds, int updates) {
    for (int i = 1; i <= updates; ++i) {
      // Updates the manager directly and not through Frame(), so a step can have any length and
      // the loader stands still. The entity must therefore be shown before this is called.
      manager.Update(seconds, seconds);
      if (!manager.HasEntity(id)) return i;
    }
    return updates + 1;
  }
};

void ExpectSamePlacement(const platform::Transform& a, const platform::Transform& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a.Position(), b.Position(), 1e-4f)));
  // q and -q are the same rotation, so the sign of the dot product is dropped. The dot is the
  // cosine of half the angle between the two, so 1e-5 lets about half a degree pass.
  EXPECT_NEAR(glm::abs(glm::dot(a.Rotation(), b.Rotation())), 1.0f, 1e-5f);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a.LossyScale(), b.LossyScale(), 1e-4f)));
}

struct KeepCase {
  float keepTime;
  int hiddenAtUpdate;  // of 0.5 s each; 41 = never within 40 (20 s)
};

class EffectLifeTest : public DisplayEntityTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(EffectLifeTest, AnEffectHidesOnTheUpdateThatReachesItsKeepTime) {
  const int id = Ext::GenerateSerialId();
  Ext::ShowEffect(manager, std::make_shared<gobble::EffectData>(id, 50001, GetParam().keepTime));
  // The load completes after this frame's entity update, so the effect has not aged when the
  // counting starts.
  Frame();
  ASSERT_TRUE(manager.HasEntity(id));
  EXPECT_EQ(UpdatesUntilHidden(id, 0.5f, 40), GetParam().hiddenAtUpdate);
}

// At 0.5 s an update, 5.0 is reached on update 10 and 0.5 on update 1. A keep time close to -1
// means no limit: -1.005 still counts as that, while -0.98 is an ordinary time already past, so
// the first update hides it.
INSTANTIATE_TEST_SUITE_P(KeepTimes, EffectLifeTest,
                         ::testing::Values(KeepCase{5.0f, 10}, KeepCase{0.5f, 1},
                                           KeepCase{-1.0f, 41}, KeepCase{-1.005f, 41},
                                           KeepCase{-0.98f, 1}));

TEST_F(DisplayEntityTest, AReusedEffectCountsItsLifeAfresh) {
  const int first = Ext::GenerateSerialId();
  Ext::ShowEffect(manager, std::make_shared<gobble::EffectData>(first, 50001, 1.0f));
  Frame();
  EXPECT_EQ(UpdatesUntilHidden(first, 0.25f, 10), 4);
  const int second = Ext::GenerateSerialId();
  Ext::ShowEffect(manager, std::make_shared<gobble::EffectData>(second, 50001, 1.0f));
  ASSERT_TRUE(manager.HasEntity(second)) << "the pooled effect shows at once";
  // Had the 1.0 s of the first life been kept, this would give 1 and not 4.
  EXPECT_EQ(UpdatesUntilHidden(second, 0.25f, 10), 4);
}

TEST_F(DisplayEntityTest, AnAccessoryEffectSitsExactlyOnItsOwnersChildPath) {
  const int owner = ShowOwner();
  const int id = Ext::GenerateSerialId();
  auto data = std::make_shared<gobble::AccessoryEffectData>(id, 50001, owner, "Arm/Effect", 60.0f);
  // This position must not count: the local position ends as zero, neither this nor the (4, 4, 4)
  // of the Fx template.
  data->Position = glm::vec3(9, 9, 9);
  Ext::ShowAccessoryEffect(manager, data);
  Frame();
  platform::GameObject* effect = ObjectOf(id);
  platform::GameObject* point = ChildOf(owner, "Arm/Effect");
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(ParentOf(id), point);
  EXPECT_EQ(effect->GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(effect->GetTransform().LocalScale(), glm::vec3(1.0f));
  ExpectSamePlacement(effect->GetTransform(), point->GetTransform());
  EXPECT_EQ(manager.GetParentEntityId(id), owner);
  // Two updates of 30 s make up the keep time of 60 s; being attached does not stop the clock.
  EXPECT_EQ(UpdatesUntilHidden(id, 30.0f, 3), 2);
}

TEST_F(DisplayEntityTest, AModelTakesItsAttachPointsWorldPlacementExactly) {
  const int owner = ShowOwner();
  // The owner must be loaded first, because the model's data carries a handle to the attach point
  // and not a path.
  Frame();
  platform::GameObject* point = ChildOf(owner, "Arm/Effect");
  ASSERT_NE(point, nullptr);
  const int id = Ext::GenerateSerialId();
  Ext::ShowObjectModel(
      manager, std::make_shared<gobble::ObjectModelData>(id, 10001, owner, point->Handle(), 3));
  Frame();
  auto* model = dynamic_cast<gobble::ObjectModel*>(manager.GetEntity(id));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetMark(), 3);
  EXPECT_EQ(ParentOf(id), point);
  ExpectSamePlacement(model->CachedTransform(), point->GetTransform());
  EXPECT_EQ(model->EntityGroupName(), "Model");

  // Without an attach point it sits on the owner's root.
  const int bare = Ext::GenerateSerialId();
  Ext::ShowObjectModel(manager, std::make_shared<gobble::ObjectModelData>(
                                    bare, 10001, owner, platform::ObjectHandle()));
  Frame();
  EXPECT_EQ(ParentOf(bare), ObjectOf(owner));
}

TEST_F(DisplayEntityTest, DecorationsTakeTheirLayerAndGiveItBackWhenHidden) {
  const int first = Ext::GenerateSerialId();
  Ext::ShowDecorations(manager, std::make_shared<gobble::DecorationsData>(first, 60001, 5));
  Frame();
  platform::GameObject* decor = ObjectOf(first);
  ASSERT_NE(decor, nullptr);
  platform::GameObject* foot = decor->Find("Leg/Foot");
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(decor->Layer(), 5);
  // Foot is two levels below the root, so this shows that the layer goes down the tree.
  EXPECT_EQ(foot->Layer(), 5);

  // Hiding returns the object to the pool without destroying it, so `decor` and `foot` can still
  // be read. The layer is given back inside this call, with no frame needed.
  manager.HideEntity(first);
  const int defaultLayer = gobble::Constant::Layer::DefaultLayerId();
  EXPECT_EQ(decor->Layer(), defaultLayer);
  EXPECT_EQ(foot->Layer(), defaultLayer);

  const int second = Ext::GenerateSerialId();
  Ext::ShowDecorations(manager, std::make_shared<gobble::DecorationsData>(second, 60001, 6));
  ASSERT_EQ(ObjectOf(second), decor) << "the pooled decoration is reused";
  EXPECT_EQ(foot->Layer(), 6);
}

struct InvalidCase {
  const char* logic;
  const char* group;
  const char* logged;
};

class InvalidDisplayDataTest : public DisplayEntityTest,
                               public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidDisplayDataTest, PlainEntityDataIsLoggedAndTheEntityStaysPut) {
  // The show below names its logic by string, so the four classes are registered here and the test
  // does not depend on what ran before.
  platform::EntityLogicRegistry::Instance().Register<gobble::Effect>(gobble::Effect::kLogicName);
  platform::EntityLogicRegistry::Instance().Register<gobble::AccessoryEffect>(
      gobble::AccessoryEffect::kLogicName);
  platform::EntityLogicRegistry::Instance().Register<gobble::Decorations>(
      gobble::Decorations::kLogicName);
  platform::EntityLogicRegistry::Instance().Register<gobble::ObjectModel>(
      gobble::ObjectModel::kLogicName);
  const int id = Ext::GenerateSerialId();
  // Row 50001 serves all four kinds, since what matters here is the type of the data: the base
  // EntityData and not the kind's own.
  Ext::ShowEntity(manager, GetParam().logic, GetParam().group, 10,
                  std::make_shared<EntityData>(id, 50001));
  // The data is checked when the load completes, inside Frame(), so the capture must be open
  // around it.
  Log::StartCapture();
  Frame();
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, GetParam().logged));
  Log::StopCapture();
  ASSERT_TRUE(manager.HasEntity(id));
  EXPECT_EQ(manager.GetParentEntityId(id), std::nullopt);
  // 3 is updates + 1, the answer for an entity that is still there, here after 200 s.
  EXPECT_EQ(UpdatesUntilHidden(id, 100.0f, 2), 3) << "without data nothing times it out";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InvalidDisplayDataTest,
    ::testing::Values(InvalidCase{"Effect", "Effect", "Effect data is invalid."},
                      InvalidCase{"AccessoryEffect", "Effect", "AccessoryEffect Data is Invalid "},
                      InvalidCase{"Decorations", "Misc", "AAA"},
                      InvalidCase{"ObjectModel", "Model", "ObjectModel data is invalid."}));

}  // namespace
