// EntityManager: asynchronous shows through the ResourceLoader, the logic lifecycle, pooled
// reuse, load priority, failures, attach and detach, pool limits and shutdown.
#include "entity_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <any>
#include <string>
#include <vector>

namespace {

using entity_test::EventRecorder;
using entity_test::MemoryFiles;
using platform::EntityLogic;
using platform::EntityManager;
using platform::Log;
using platform::LogLevel;
using platform::UserData;

// Drives an EntityManager through whole entity lives and compares two records of what happened.
// The logic classes write their callbacks into this shared journal at the moment they run, while
// the recorder collects events, which arrive only when the event pool is updated. ShowEntity
// either completes inside the call, when a pooled object or cached template is at hand, or waits
// for a later Frame to finish the load. Tests therefore clear the journal just before the step
// they check and run a Frame before reading events.
std::vector<std::string> journal;

// The pointer form of any_cast gives null instead of throwing when the data is empty or not an
// int, so a call without user data is written as "-" and one with 7 as "7".
std::string Tag(const UserData& data) {
  if (const int* n = std::any_cast<int>(&data)) return std::to_string(*n);
  return "-";
}

// Writes every lifecycle call into the journal: "Show -1 7" is OnShow of entity -1 with user
// data 7.
class JournalLogic : public EntityLogic {
 public:
  // Like the other overrides, it runs the base class first and notes the call afterwards, so the
  // line is written with the base's own work already done.
  void OnInit(const UserData& d) override {
    EntityLogic::OnInit(d);
    Note("Init", Tag(d));
  }
  // The line carries the id the logic last had, which is how the tests tell which pooled object
  // was released.
  void OnRecycle() override {
    EntityLogic::OnRecycle();
    Note("Recycle", "");
  }
  void OnShow(const UserData& d) override {
    EntityLogic::OnShow(d);
    Note("Show", Tag(d));
  }
  void OnHide(bool isShutdown, const UserData& d) override {
    EntityLogic::OnHide(isShutdown, d);
    Note(isShutdown ? "HideShutdown" : "Hide", "");
  }
  // Runs on the parent: "Attached -1 -2@Hand" means parent -1 received child -2 at the object
  // named Hand.
  void OnAttached(EntityLogic& child, platform::Transform& at, const UserData& d) override {
    EntityLogic::OnAttached(child, at, d);
    Note("Attached", std::to_string(child.EntityId()) + "@" + at.Owner().Name());
  }
  void OnDetached(EntityLogic& child, const UserData& d) override {
    EntityLogic::OnDetached(child, d);
    Note("Detached", std::to_string(child.EntityId()));
  }
  // The child's side of the same attachment, so the ids are the other way round: "AttachTo -2 -1"
  // is child -2 joining parent -1.
  void OnAttachTo(EntityLogic& parent, platform::Transform& at, const UserData& d) override {
    EntityLogic::OnAttachTo(parent, at, d);
    Note("AttachTo", std::to_string(parent.EntityId()));
  }
  void OnDetachFrom(EntityLogic& parent, const UserData& d) override {
    EntityLogic::OnDetachFrom(parent, d);
    Note("DetachFrom", std::to_string(parent.EntityId()));
  }
  void OnUpdate(float elapsed, float realElapsed) override {
    EntityLogic::OnUpdate(elapsed, realElapsed);
    Note("Update", "");
  }

 private:
  // An empty detail adds no trailing space, so the expected lines can be written plainly, as in
  // "Update -1".
  void Note(const char* what, const std::string& detail) {
    std::string line = fmt::format("{} {}", what, EntityId());
    if (!detail.empty()) line += " " + detail;
    journal.push_back(line);
  }
};

// Behaves the same but is a different type, which lets a test ask for another logic on a pooled
// object and confirm the swap with dynamic_cast.
class OtherLogic : public JournalLogic {};

constexpr const char* kBox = "Assets/Entities/Box.prefab.json";
constexpr const char* kBall = "Assets/Entities/Ball.prefab.json";
constexpr const char* kHand = "Assets/Entities/Hand.prefab.json";

class EntityManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is a global and outlives each fixture, so lines from an earlier test would
    // otherwise leak into this one.
    journal.clear();
    platform::EntityLogicRegistry::Instance().Register<JournalLogic>("Journal");
    platform::EntityLogicRegistry::Instance().Register<OtherLogic>("Other");
    files.Put(kBox, R"({"name": "Box", "position": [1, 2, 3]})");
    files.Put(kBall, R"({"name": "Ball"})");
    // The root is named Body although the asset is called Hand. Arm sits at (0, 1, 0) and Hand at
    // (0, 0, 2) below it, which puts Hand at (0, 1, 2) relative to Body.
    files.Put(kHand, R"({"name": "Body", "children": [{"name": "Arm", "position": [0, 1, 0],
                        "children": [{"name": "Hand", "position": [0, 0, 2]}]}]})");
    // Must match the prefix MemoryFiles puts on its keys: Assets/Entities/Box.prefab.json is
    // stored and read as /mem/Entities/Box.prefab.json.
    loader.SetAssetRoot("/mem");
    loader.SetFileAccess(files.Access());
    manager.SetSceneManager(&scenes);
    manager.SetResourceLoader(&loader);
    manager.SetComponentFactory(&factory);
    manager.SetEventPool(&events);
    manager.AddEntityGroup("G");
    // The three listeners share one list of lines, so the tests can check the order between shown,
    // failed and hidden events as well as their content.
    recorder.Listen<platform::ShowEntitySuccessEventArgs>(
        events, "Shown", [](const platform::ShowEntitySuccessEventArgs& e) {
          return fmt::format("{} {} {} {} {}", e.entityId, e.entityLogicType, e.entityAssetName,
                             e.entityGroupName, Tag(e.userData));
        });
    recorder.Listen<platform::ShowEntityFailureEventArgs>(
        events, "Failed", [](const platform::ShowEntityFailureEventArgs& e) {
          return fmt::format("{} {} {}", e.entityId, e.entityAssetName, Tag(e.userData));
        });
    recorder.Listen<platform::HideEntityCompleteEventArgs>(
        events, "Hidden", [](const platform::HideEntityCompleteEventArgs& e) {
          return fmt::format("{} {}", e.entityId, Tag(e.userData));
        });
  }

  // One frame in the game's order: loads complete, entities update, events go out.
  void Frame(float seconds = 1.0f / 60.0f) {
    // A load finished here lets the entity get its first update and its event delivered within the
    // same Frame. With the loader last, both would slip to the next one.
    loader.Update(seconds, seconds);
    manager.Update(seconds, seconds);
    events.Update();
  }

  // Gives nullptr for an id that is not shown, and the helpers below pass that on instead of
  // dereferencing it.
  platform::GameObject* ObjectOf(int id) {
    EntityLogic* logic = manager.GetEntity(id);
    return logic != nullptr ? logic->Owner() : nullptr;
  }
  // The object the entity's object hangs under; nullptr when the entity is not shown.
  platform::GameObject* ParentOf(int id) {
    platform::GameObject* object = ObjectOf(id);
    return object != nullptr ? object->Parent() : nullptr;
  }
  std::string NameOf(int id) {
    platform::GameObject* object = ObjectOf(id);
    return object != nullptr ? object->Name() : std::string("<none>");
  }

  MemoryFiles files;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ResourceLoader loader;
  platform::EventPool events;
  EventRecorder recorder;
  // Declared last so that it is destroyed first, while the scenes, loader, factory and event pool
  // it was given pointers to still exist.
  EntityManager manager;
};

TEST_F(EntityManagerTest, ShowCompletesOnALaterFrameWithTheLifecycleAndTheEvent) {
  // No template is cached yet, so the call only starts a load and no callback may run inside it.
  // The 7 is expected in OnInit, in OnShow and in the event.
  manager.ShowEntity(-1, "Journal", kBox, "G", 0, 7);
  EXPECT_FALSE(manager.HasEntity(-1));
  EXPECT_TRUE(manager.IsLoadingEntity(-1));
  EXPECT_TRUE(journal.empty());

  Frame();
  ASSERT_TRUE(manager.HasEntity(-1));
  EXPECT_FALSE(manager.IsLoadingEntity(-1));
  EXPECT_EQ(journal, (std::vector<std::string>{"Init -1 7", "Show -1 7", "Update -1"}));
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{fmt::format("Shown:-1 Journal {} G 7", kBox)}));

  // The entity lives in the persistent scene, under its group, with its template's placement.
  platform::GameObject* box = ObjectOf(-1);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetScene(), &scenes.Persistent());
  // The path leaves out the object it is measured from, so it starts at the group's object and not
  // at "Entity Instances".
  EXPECT_EQ(box->PathBelow(*scenes.Persistent().Find("Entity Instances")), "Entity Group - G/Box");
  EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(box->ActiveInHierarchy());
  EXPECT_EQ(manager.GetEntityGroup("G")->EntityCount(), 1u);
}

TEST_F(EntityManagerTest, AHiddenEntityIsPooledAndReusedWithFreshUserData) {
  manager.ShowEntity(-1, "Journal", kBox, "G", 0, 1);
  Frame();
  platform::GameObject* first = ObjectOf(-1);
  // Taken while the entity is shown, to prove below that pooling empties it even though the object
  // itself lives on.
  const auto handle = manager.GetEntityHandle<JournalLogic>(-1);
  ASSERT_TRUE(handle.IsValid());

  journal.clear();
  // The 5 does not show in the journal, since OnHide notes no user data; it is checked later in
  // the Hidden event.
  ASSERT_TRUE(manager.HideEntity(-1, 5));
  EXPECT_FALSE(manager.HasEntity(-1));
  EXPECT_EQ(journal, (std::vector<std::string>{"Hide -1"}));
  EXPECT_FALSE(handle.IsValid()) << "handles taken while shown go empty once pooled";
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(manager.GetEntityGroup("G")->UnusedInstanceCount(), 1u);

  // Same asset: the pooled object is shown again inside the call, without a second OnInit.
  journal.clear();
  // Comparing read counts shows that neither the pooled object nor the cached template causes
  // another file read.
  const int readsBefore = files.reads;
  manager.ShowEntity(-2, "Journal", kBox, "G", 0, 2);
  ASSERT_TRUE(manager.HasEntity(-2));
  EXPECT_EQ(ObjectOf(-2), first);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"Show -2 2"}));
  EXPECT_EQ(manager.GetEntity(-2)->EntityId(), -2);
  EXPECT_EQ(files.reads, readsBefore);

  // A second instance of a cached template is built at once, also without a read.
  manager.ShowEntity(-3, "Journal", kBox, "G", 0, 3);
  EXPECT_TRUE(manager.HasEntity(-3));
  EXPECT_NE(ObjectOf(-3), first);
  EXPECT_EQ(files.reads, readsBefore);

  // Another logic on a pooled object: the old one is recycled and the new one initialised.
  manager.HideEntity(-3);
  // The object first used by -1 is now shown as -2, so the only pooled one is the object just
  // hidden as -3. That is why the recycle line carries -3.
  journal.clear();
  manager.ShowEntity(-4, "Other", kBox, "G", 0, 4);
  EXPECT_EQ(journal, (std::vector<std::string>{"Recycle -3", "Init -4 4", "Show -4 4"}));
  EXPECT_NE(dynamic_cast<OtherLogic*>(manager.GetEntity(-4)), nullptr);

  Frame();
  EXPECT_EQ(recorder.lines[1], "Hidden:-1 5");
  EXPECT_EQ(recorder.lines[2], fmt::format("Shown:-2 Journal {} G 2", kBox));
}

// Box has priority 100 and overtakes the earlier Ball request at 10. Both Ball requests wait on
// the same read and are served in the order they were made, so three shows cost two reads.
TEST_F(EntityManagerTest, TemplatesLoadByPriorityAndOneReadServesEveryWaiter) {
  manager.ShowEntity(-1, "Journal", kBall, "G", 10);
  manager.ShowEntity(-2, "Journal", kBox, "G", 100);
  manager.ShowEntity(-3, "Journal", kBall, "G", 10);
  Frame();
  std::vector<std::string> shows;
  // Keeps the lines that begin with "Show", dropping the Init and Update lines that the same Frame
  // also wrote.
  for (const std::string& line : journal)
    if (line.rfind("Show", 0) == 0) shows.push_back(line);
  EXPECT_EQ(shows, (std::vector<std::string>{"Show -2 -", "Show -1 -", "Show -3 -"}));
  EXPECT_EQ(files.reads, 2);
}

// One row of the failure table: what is requested, what the file holds and what the error must
// mention. The name becomes part of the test's name, so it has to be unique and free of spaces.
struct FailureCase {
  const char* name;
  const char* logic;
  const char* asset;
  const char* group;
  const char* fileText;  // nullptr: no file
  const char* logged;    // a piece of the Error line
};

// Combines the entity fixture with a parameter, so each row runs against a freshly set up world.
class EntityShowFailureTest : public EntityManagerTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EntityShowFailureTest, FailsWithTheEventAndOneErrorAndShowsNothing) {
  const FailureCase& c = GetParam();
  // With a null text nothing is added. MissingFile then has no file at all, while the unknown
  // group and logic rows still find the Box file from SetUp, so the file cannot be the cause of
  // their failure.
  if (c.fileText != nullptr) files.Put(c.asset, c.fileText);
  Log::StartCapture();
  manager.ShowEntity(-9, c.logic, c.asset, c.group, 0, 3);
  // Some failures are found in the call and others only once the load completes. Several frames
  // cover both, and would also expose a failure that is reported twice.
  for (int i = 0; i < 3; ++i) Frame();
  const std::vector<platform::LogLine> lines = Log::StopCapture();

  EXPECT_FALSE(manager.HasEntity(-9));
  EXPECT_FALSE(manager.IsLoadingEntity(-9));
  // Comparing the whole list demands exactly one Failed event and no Shown event, with the user
  // data handed back.
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{fmt::format("Failed:-9 {} 3", c.asset)}));
  int errors = 0;
  bool named = false;
  for (const platform::LogLine& line : lines) {
    // Lines of other levels are ignored; the rule is a single Error line, and that line must
    // contain the expected piece.
    if (line.level != LogLevel::Error) continue;
    ++errors;
    named = named || line.text.find(c.logged) != std::string::npos;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(named) << c.logged;
  EXPECT_EQ(manager.EntityCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntityShowFailureTest,
    ::testing::Values(
        FailureCase{"MissingFile", "Journal", "Assets/Entities/None.prefab.json", "G", nullptr,
                    "Assets/Entities/None.prefab.json"},
        FailureCase{"EmptyFile", "Journal", "Assets/Entities/Empty.prefab.json", "G", "",
                    "Assets/Entities/Empty.prefab.json"},
        FailureCase{"Garbage", "Journal", "Assets/Entities/Junk.prefab.json", "G", "{ not json",
                    "Assets/Entities/Junk.prefab.json"},
        FailureCase{"NotAnObject", "Journal", "Assets/Entities/List.prefab.json", "G", "[1, 2]",
                    "Assets/Entities/List.prefab.json"},
        FailureCase{"TwoRoots", "Journal", "Assets/Entities/Two.prefab.json", "G",
                    R"({"objects": [{"name": "a"}, {"name": "b"}]})", "one root object"},
        FailureCase{"UnknownGroup", "Journal", kBox, "Nope", nullptr, "'Nope' does not exist"},
        FailureCase{"UnknownLogic", "Nobody", kBox, "G", nullptr, "'Nobody' is not registered"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

TEST_F(EntityManagerTest, ATakenIdIsRefusedAndTheFirstEntityStays) {
  manager.ShowEntity(-1, "Journal", kBox, "G", 0);
  manager.ShowEntity(-1, "Journal", kBall, "G", 0);  // still loading
  Frame();
  manager.ShowEntity(-1, "Journal", kBall, "G", 0);  // shown
  Frame();
  EXPECT_EQ(NameOf(-1), "Box");
  // The second request is refused at once, so its failure is queued ahead of the Shown event of
  // the first, which waits for the load. The third is refused in the next round, giving Failed,
  // Shown, Failed.
  ASSERT_EQ(recorder.lines.size(), 3u);
  EXPECT_EQ(recorder.lines[0].rfind("Failed:-1", 0), 0u);
  EXPECT_EQ(recorder.lines[2].rfind("Failed:-1", 0), 0u);
}

TEST_F(EntityManagerTest, HidingALoadingEntityCancelsItsShowQuietly) {
  manager.ShowEntity(-1, "Journal", kBox, "G", 0);
  // Hiding counts as a success here although nothing is shown yet: it withdraws the pending
  // request.
  EXPECT_TRUE(manager.HideEntity(-1));
  // Shown again from another asset before the first read completes: only the second counts.
  manager.ShowEntity(-2, "Journal", kBox, "G", 0);
  manager.HideEntity(-2);
  // Reuses the id while the Box read started for it may still finish. That late result must not
  // turn -2 into a Box.
  manager.ShowEntity(-2, "Journal", kBall, "G", 0);
  Frame();
  Frame();
  EXPECT_FALSE(manager.HasEntity(-1));
  ASSERT_TRUE(manager.HasEntity(-2));
  EXPECT_EQ(NameOf(-2), "Ball");
  // The cancelled shows leave neither a Hidden nor a Failed event, so the one Shown event is the
  // entire list.
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{fmt::format("Shown:-2 Journal {} G -", kBall)}));

  // By now -1 is neither loading nor shown, so the same call returns false and warns.
  Log::StartCapture();
  EXPECT_FALSE(manager.HideEntity(-1));
  entity_test::StopCapture();
  EXPECT_TRUE(entity_test::Captured(LogLevel::Warning, "Can not find entity '-1'."));
}

TEST_F(EntityManagerTest, AttachMovesTheChildUnderTheParentAndHidingTheParentHidesItFirst) {
  manager.ShowEntity(-1, "Journal", kHand, "G", 0);
  manager.ShowEntity(-2, "Journal", kBall, "G", 0);
  manager.ShowEntity(-3, "Journal", kBox, "G", 0);
  Frame();
  journal.clear();

  // A transform of another entity is not the parent's: the parent's root is used.
  platform::GameObject* other = ObjectOf(-2);
  ASSERT_NE(other, nullptr);
  Log::StartCapture();
  // The transform belongs to -2 while the parent is -1. The attachment still succeeds, with a
  // warning, which is why the return value is true.
  EXPECT_TRUE(manager.AttachEntity(-3, -1, other->GetTransform()));
  // Stores the captured lines that Captured searches, so it has to come before the checks.
  entity_test::StopCapture();
  EXPECT_TRUE(entity_test::Captured(LogLevel::Warning, "is not part of parent entity '-1'"));
  EXPECT_EQ(ParentOf(-3), ObjectOf(-1));
  journal.clear();

  // The path starts below the parent's root object, so Body is not part of it. The child is told
  // before the parent.
  ASSERT_TRUE(manager.AttachEntity(-2, -1, "Arm/Hand", 4));
  EXPECT_EQ(journal, (std::vector<std::string>{"AttachTo -2 -1", "Attached -1 -2@Hand"}));
  platform::GameObject* ball = ObjectOf(-2);
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(ball->Parent(), nullptr);
  EXPECT_EQ(ball->Parent()->Name(), "Hand");
  EXPECT_EQ(manager.GetParentEntityId(-2), -1);
  EXPECT_EQ(manager.GetChildEntityIds(-1), (std::vector<int>{-3, -2}));
  // World placement kept: the ball sat at the group's origin, so it is offset from the hand.
  EXPECT_EQ(ball->GetTransform().Position(), glm::vec3(0.0f));

  // Refusals: itself, below its own child, a missing entity; an unknown path uses the root.
  Log::StartCapture();
  EXPECT_FALSE(manager.AttachEntity(-1, -1));
  // Entity -2 already hangs under -1, so this would close a loop in the hierarchy.
  EXPECT_FALSE(manager.AttachEntity(-1, -2));
  EXPECT_FALSE(manager.AttachEntity(-2, -42));
  // Unlike the three refusals, a bad path still attaches. It also moves -2 from Hand to the root
  // and to the end of the child list.
  EXPECT_TRUE(manager.AttachEntity(-2, -1, "Arm/Nope"));
  entity_test::StopCapture();
  EXPECT_TRUE(entity_test::Captured(LogLevel::Warning, "Can not find parent entity '-42'."));
  EXPECT_TRUE(entity_test::Captured(LogLevel::Warning,
                                    "Can not find child transform 'Arm/Nope' from parent entity"));
  EXPECT_EQ(ParentOf(-2), ObjectOf(-1));

  journal.clear();
  manager.HideEntity(-1);
  // Children first (each detached, then hidden), in the order they were attached; the
  // re-attach above moved -2 behind -3.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"DetachFrom -3 -1", "Detached -1 -3", "Hide -3",
                                      "DetachFrom -2 -1", "Detached -1 -2", "Hide -2", "Hide -1"}));
  EXPECT_EQ(manager.EntityCount(), 0u);
  // The pooled child went back under its group, not into the pooled parent.
  EXPECT_EQ(ball->Parent(), manager.GetEntityGroup("G")->Root().Get());
}

TEST_F(EntityManagerTest, DetachPutsTheChildBackUnderItsGroup) {
  manager.ShowEntity(-1, "Journal", kHand, "G", 0);
  manager.ShowEntity(-2, "Journal", kBall, "G", 0);
  Frame();
  manager.AttachEntity(-2, -1, "Arm");
  journal.clear();
  EXPECT_TRUE(manager.DetachEntity(-2));
  EXPECT_EQ(journal, (std::vector<std::string>{"DetachFrom -2 -1", "Detached -1 -2"}));
  // Back under the group's root, the same place a newly shown entity gets, and with no parent
  // entity recorded.
  EXPECT_EQ(ParentOf(-2), manager.GetEntityGroup("G")->Root().Get());
  EXPECT_FALSE(manager.GetParentEntityId(-2).has_value());
  // Nothing is left to detach, so the second call reports false.
  EXPECT_FALSE(manager.DetachEntity(-2));

  manager.HideAllLoadedEntities();
  EXPECT_EQ(manager.EntityCount(), 0u);
  // Both entities end up in the pool, so being attached and detached earlier does not keep an
  // object from being pooled.
  EXPECT_EQ(manager.GetEntityGroup("G")->UnusedInstanceCount(), 2u);
}

TEST_F(EntityManagerTest, PoolsKeepAtMostTheirCapacityAndReleaseExpiredObjects) {
  manager.AddEntityGroup("Small", {/*interval*/ 0.5f, /*capacity*/ 1, /*expire*/ 2.0f});
  for (int id : {-1, -2}) manager.ShowEntity(id, "Journal", kBox, "Small", 0);
  Frame();
  journal.clear();
  manager.HideEntity(-1);
  manager.HideEntity(-2);
  // Capacity 1: the older pooled object goes.
  EXPECT_EQ(journal, (std::vector<std::string>{"Hide -1", "Hide -2", "Recycle -1"}));
  EXPECT_EQ(manager.GetEntityGroup("Small")->UnusedInstanceCount(), 1u);

  journal.clear();
  // Both steps are longer than the 0.5 s interval, so the age of the object decides. After this
  // one -2 has been pooled for about 1 s, and after the next for about 2.5 s, past the limit of 2.
  Frame(1.0f);
  EXPECT_TRUE(journal.empty()) << "pooled for about 1 s of 2";
  Frame(1.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"Recycle -2"}));
  EXPECT_EQ(manager.GetEntityGroup("Small")->UnusedInstanceCount(), 0u);
}

TEST_F(EntityManagerTest, ShutdownHidesEverythingAsShutdownAndReleasesThePools) {
  manager.ShowEntity(-1, "Journal", kBox, "G", 0);
  manager.ShowEntity(-2, "Journal", kBall, "G", 0);
  Frame();
  manager.HideEntity(-2);
  // Leaves one entity in each state before the shutdown: -1 shown, -2 pooled and -3 loading.
  manager.ShowEntity(-3, "Journal", kHand, "G", 0);  // still loading
  journal.clear();
  manager.Shutdown();
  // Shown entities are hidden with the shutdown flag first and only then are the pools emptied, so
  // -1 is recycled too. The loading -3 never had a logic and writes nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"HideShutdown -1", "Recycle -1", "Recycle -2"}));
  EXPECT_EQ(manager.EntityCount(), 0u);
  EXPECT_EQ(manager.LoadingEntityCount(), 0u);
  // Gives the loader a chance to finish the read that was still under way; its result must not
  // bring -3 to life.
  Frame();
  EXPECT_FALSE(manager.HasEntity(-3));
}

TEST_F(EntityManagerTest, AnEntityWhoseObjectWasDestroyedElsewhereIsDropped) {
  manager.ShowEntity(-1, "Journal", kBox, "G", 0);
  Frame();
  platform::GameObject* box = ObjectOf(-1);
  ASSERT_NE(box, nullptr);
  // Goes past the manager, which is not told. HasEntity notices at once, but the warning and the
  // removal from the counts come with the manager's update in the next Frame.
  box->Destroy();
  EXPECT_FALSE(manager.HasEntity(-1));
  Log::StartCapture();
  Frame();
  entity_test::StopCapture();
  EXPECT_TRUE(entity_test::Captured(LogLevel::Warning, "Entity '-1' lost its object"));
  EXPECT_EQ(manager.EntityCount(), 0u);
  EXPECT_EQ(manager.GetEntityGroup("G")->EntityCount(), 0u);
  scenes.EndOfFrame();
  manager.ShowEntity(-1, "Journal", kBox, "G", 0);
  // No Frame runs between the call and this check, so the show has to complete inside the call.
  EXPECT_TRUE(manager.HasEntity(-1)) << "the id is free again; the template is cached";
}

TEST_F(EntityManagerTest, WithoutItsServicesShowingFailsWithAnError) {
  // A separate manager with an event pool and a group but no scenes, loader or factory. The
  // fixture's recorder listens to the pool, so it hears this manager's events too.
  EntityManager bare;
  bare.SetEventPool(&events);
  bare.AddEntityGroup("G");
  Log::StartCapture();
  bare.ShowEntity(-1, "Journal", kBox, "G", 0);
  entity_test::StopCapture();
  EXPECT_TRUE(entity_test::Captured(LogLevel::Error, "has no scene manager"));
  // Updating the event pool alone is enough, since the failure was queued inside ShowEntity and no
  // load is pending.
  events.Update();
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{fmt::format("Failed:-1 {} -", kBox)}));
}

}  // namespace
