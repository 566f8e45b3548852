// The game's entity base and EntityExtension: serial ids, table lookups and their failures,
// placement and subscriptions on show, the waits, HideSelf and the bulletin board choice.
#include "EntityWorld.h"
#include "presentation/entity/BulletinBoard.h"
#include "presentation/entity/Entity.h"
#include "presentation/entity/NameBulletinBoard.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

using gobble::Entity;
using gobble::EntityData;
using platform::Log;
using platform::LogLevel;
namespace Ext = gobble::EntityExtension;

// The task's result, or nothing while it has none.
std::optional<bool> Outcome(const platform::Task<bool>& task) {
  // Result() is null until the task finishes, so an empty optional means pending and false means
  // it finished without success; a plain bool could not tell the two apart.
  const bool* result = task.Result();
  if (result == nullptr) return std::nullopt;
  return *result;
}

// Globals, because the manager creates the entity objects itself and a test cannot hand them a
// counter.
int subscribes = 0;
int unsubscribes = 0;

class CountingEntity : public Entity {
 public:
  static constexpr std::string_view kLogicName = "CountingEntity";
  void SubscribeEvent() override { ++subscribes; }
  void UnsubscribeEvent() override { ++unsubscribes; }
};

class EntityTest : public entity_world::EntityWorld {
 protected:
  void SetUp() override {
    EntityWorld::SetUp();
    // Shows by name below need it registered whatever ran before.
    platform::EntityLogicRegistry::Instance().Register<CountingEntity>(CountingEntity::kLogicName);
    // The counters outlive a test, so each test starts them again from zero.
    subscribes = 0;
    unsubscribes = 0;
  }
  // Shows a CountingEntity of the given table row; returns its id.
  int ShowCounting(int typeId, glm::vec3 position = glm::vec3(0.0f)) {
    const int id = Ext::GenerateSerialId();
    auto data = std::make_shared<EntityData>(id, typeId);
    data->Position = position;
    data->Rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    data->Scale = glm::vec3(2.0f);
    // On a first show this starts the load and returns; the entity and its subscription come with
    // the next Frame().
    Ext::ShowEntity<CountingEntity>(manager, "Base", 100, data);
    return id;
  }
};

TEST_F(EntityTest, SerialIdsRunNegativeFromTheStartOfARun) {
  EXPECT_EQ(Ext::GenerateSerialId(), -1);
  EXPECT_EQ(Ext::GenerateSerialId(), -2);
  EXPECT_EQ(Ext::GenerateSerialId(), -3);
}

TEST_F(EntityTest, ShowPlacesAndNamesTheEntityThenSubscribes) {
  const int id = ShowCounting(1, glm::vec3(5, 6, 7));
  // The wait can begin before the load is done; the one frame below completes both.
  platform::Task<bool> loaded = Ext::IsLoadEntitySuccess(manager, id);
  EXPECT_TRUE(loaded.IsPending());
  Frame();
  EXPECT_EQ(Outcome(loaded), true);

  Entity* entity = Ext::GetGameEntity(manager, id);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->Id(), id);
  EXPECT_EQ(entity->ResId(), 1);
  // The path is built from the asset name Box in table row 1.
  EXPECT_EQ(entity->EntityAssetName(),
            "Assets/GameMain/Resources_Release/Entities/Box.prefab.json");
  EXPECT_EQ(entity->EntityGroupName(), "Base");
  platform::Transform& t = entity->CachedTransform();
  // The object is renamed after its id, which is -1 because SetUp() restarts the serial ids.
  EXPECT_EQ(entity->CachedObject().Name(), "[Entity -1]");
  // The data's position replaces the (1, 2, 3) of the Box template.
  EXPECT_EQ(t.LocalPosition(), glm::vec3(5, 6, 7));
  EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
  EXPECT_EQ(subscribes, 1);

  // Hiding acts at once: the checks below need no further frame.
  Ext::HideEntity(manager, *entity);
  EXPECT_EQ(unsubscribes, 1);
  EXPECT_EQ(Ext::GetGameEntity(manager, id), nullptr);
}

TEST_F(EntityTest, AMissingRowOrNoDataShowsNothingAndTheWaitGivesUpAfter100Frames) {
  Log::StartCapture();
  const int id = Ext::GenerateSerialId();
  // Row 999 is not in kEntityTable. Both bad shows are reported within the call, before any frame
  // runs, and leave nothing loading.
  Ext::ShowEntity<CountingEntity>(manager, "Base", 100, std::make_shared<EntityData>(id, 999));
  Ext::ShowEntity<CountingEntity>(manager, "Base", 100, nullptr);
  EXPECT_TRUE(
      Log::CapturedContains(LogLevel::Warning, "Can not load entity id '999' from data table."));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Data is invalid."));
  Log::StopCapture();
  EXPECT_FALSE(manager.IsLoadingEntity(id));

  // The wait goes by the id and does not learn that the show failed, so it is still pending after
  // 99 frames and answers false on the 100th.
  platform::Task<bool> loaded = Ext::IsLoadEntitySuccess(manager, id);
  Frame(99);
  EXPECT_TRUE(loaded.IsPending());
  Frame();
  EXPECT_EQ(Outcome(loaded), false);
}

TEST_F(EntityTest, UserDataThatIsNoEntityDataKeepsTheAssetPlacementAndSubscribesNothing) {
  Log::StartCapture();
  // Goes straight to the manager to pass user data of another type. The logic is found by its
  // registered name, and the id is picked by hand.
  manager.ShowEntity(-5, "CountingEntity",
                     "Assets/GameMain/Resources_Release/Entities/Box.prefab.json", "Base", 100,
                     platform::UserData(42));
  Frame();
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Entity data is invalid."));
  Log::StopCapture();
  platform::GameObject* box = ObjectOf(-5);
  ASSERT_NE(box, nullptr);
  // Without entity data the object is neither renamed to "[Entity -5]" nor placed, yet the entity
  // is shown and can be fetched below.
  EXPECT_EQ(box->Name(), "Box");
  EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(subscribes, 0);
  Entity* entity = Ext::GetGameEntity(manager, -5);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->Data(), nullptr);
}

TEST_F(EntityTest, HideSelfOnAHiddenEntityHasNoEffect) {
  const int id = ShowCounting(1);
  Frame();
  Entity* entity = Ext::GetGameEntity(manager, id);
  ASSERT_NE(entity, nullptr);
  entity->HideSelf();
  EXPECT_FALSE(manager.HasEntity(id));
  Log::StartCapture();
  // `entity` still points to a live object, because the hidden instance stays in its group as an
  // unused one, as the last check shows.
  entity->HideSelf();
  EXPECT_EQ(platform::Log::Captured().size(), 0u) << "not even a warning";
  Log::StopCapture();
  EXPECT_EQ(unsubscribes, 1);
  EXPECT_EQ(manager.GetEntityGroup("Base")->UnusedInstanceCount(), 1u);
}

TEST_F(EntityTest, ABulletinBoardWithANameGetsTheNamedLogic) {
  const int plain = Ext::GenerateSerialId();
  const int named = Ext::GenerateSerialId();
  Ext::ShowBulletinBoard(manager, std::make_shared<gobble::BulletinBoardData>(plain, 1));
  // The call and the table row are the same as above; the type of the data object decides the
  // logic.
  Ext::ShowBulletinBoard(manager, std::make_shared<gobble::NameBulletinBoardData>(named, 1, "Mia"));
  Frame();
  EXPECT_EQ(manager.GetEntity(plain)->TypeName(), "BulletinBoard");
  EXPECT_EQ(dynamic_cast<gobble::NameBulletinBoard*>(manager.GetEntity(plain)), nullptr);
  EXPECT_NE(dynamic_cast<gobble::NameBulletinBoard*>(manager.GetEntity(named)), nullptr);
  EXPECT_EQ(manager.GetEntity(named)->EntityGroupName(), "BulletinBoard");
}

TEST_F(EntityTest, HideEntityAsyncCatchesAnEntityThatWasStillLoading) {
  const int id = ShowCounting(1);
  EXPECT_TRUE(manager.IsLoadingEntity(id));
  platform::Task<> hiding = Ext::HideEntityAsync(manager, id);
  // The entity is first shown, so it does subscribe, and it is hidden again by the end of the
  // second frame.
  Frame(2);
  EXPECT_FALSE(manager.HasEntity(id));
  EXPECT_EQ(subscribes, 1);
  EXPECT_EQ(unsubscribes, 1);
  // 2 + 97 makes 99 frames: the task runs on to its 100th frame although the entity is already
  // gone.
  Frame(97);
  EXPECT_TRUE(hiding.IsPending());
  Frame();
  EXPECT_TRUE(hiding.IsCompleted());
}

}  // namespace
