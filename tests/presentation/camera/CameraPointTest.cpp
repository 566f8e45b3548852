// The camera point as the game shows it: an entity of type 40001 built from its template by the
// EntityManager, trailing a moving target one fixed step at a time, the live virtual camera
// following it, and hiding and showing again from the pool. The game's Entity table and the
// entity template are the shipped ones.
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/datatable/DREntity.h"
#include "core/datatable/DataTableExtension.h"
#include "core/events/Variable.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "presentation/CameraPoint.h"
#include "presentation/CameraRigAnchor.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/entity/EntityComponents.h"
#include "presentation/entity/EntityExtension.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace gobble;
using platform::GameObject;
using platform::LogLevel;
using platform::VirtualCamera;

constexpr const char* kScene = R"({"objects": [
  {"name": "Hero", "position": [2, 1, 0]},
  {"name": "Other", "position": [-5, 0, 3]},
  {"name": "Main", "id": "main", "components": [
    {"type": "Camera"}, {"type": "CameraBrain", "defaultBlend": 2, "ease": "Linear"}]},
  {"name": "UiCamera", "id": "ui", "components": [{"type": "Camera", "depth": 10}]},
  {"name": "Rig", "components": [{"type": "CameraRig", "mainCamera": "#main", "uiCamera": "#ui"}],
   "children": [
    {"name": "MenuDefault", "components": [{"type": "VirtualCamera"}]},
    {"name": "MainDefault", "rotation": [20, 0, 0], "components": [
      {"type": "VirtualCamera", "distance": 6}]},
    {"name": "MainSuccess", "components": [{"type": "VirtualCamera"}]},
    {"name": "MainFail", "components": [{"type": "VirtualCamera"}]},
    {"name": "MenuShow", "components": [{"type": "VirtualCamera"}]}
  ]}
]})";

// The errors logged so far, one a line; empty when there were none.
std::string CapturedErrors() {
  std::string errors;
  for (const platform::LogLine& line : platform::Log::Captured())
    if (line.level == LogLevel::Error) errors += line.text + "\n";
  return errors;
}

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-5f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

class CameraPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::StartCapture();
    DataTableExtension::RegisterDataRows();
    auto& tables = registry.Add<platform::DataTableManager>();
    node = &registry.Add<platform::DataNodeTree>();
    rig = &registry.Add<CameraRigComponent>();
    std::string text;
    std::string error;
    const std::string assets = std::string(GOBBLE_SOURCE_DIR) + "/assets";
    ASSERT_TRUE(platform::FileSystem::Local().ReadFile(assets + "/GameMain/DataTables/Entity.txt",
                                                       text, error))
        << error;
    ASSERT_TRUE(tables.CreateDataTable<DREntity>()->ParseData(
        text, platform::DataTableEncoding::Text, {}, error))
        << error;
    GameEntry::InitBuiltinComponents(registry);
    GameEntry::InitCustomComponents(registry);
    // What launch leaves in the data node: an empty holder for the camera point.
    holder = std::make_shared<ObjectVariable>();
    node->SetData(Constant::DataNode::CameraPointEntityLogic, std::any(holder));

    platform::RegisterRenderComponents(factory);
    RegisterCameraRigComponents(factory);
    RegisterEntityComponents(factory);
    loader.SetAssetRoot(assets);
    manager.SetSceneManager(&scenes);
    manager.SetResourceLoader(&loader);
    manager.SetComponentFactory(&factory);
    manager.SetEventPool(&events);
    EntityExtension::ResetSerialId();

    loop.MakeCurrent();
    loop.Hooks().fixedStep = [this](float dt) {
      ++fixedSteps;
      system.FixedStep(scenes, dt);
    };
    loop.Hooks().events = [this] { events.Update(); };
    loop.Hooks().update = [this](float elapsed, float real) {
      registry.UpdateAll(elapsed, real);
      manager.Update(elapsed, real);
      loader.Update(elapsed, real);
      if (move) move(elapsed);
      system.Update(scenes, elapsed, real);
    };

    registry.StartAll();
    auto tree = platform::ObjectTreeLoader(factory).Parse("Rig.scene.json", kScene);
    ASSERT_NE(tree, nullptr);
    scene = scenes.CreateScene("Rig");
    tree->Instantiate(*scene);
  }
  void TearDown() override {
    manager.Shutdown();
    registry.ShutdownAll();
    loop.Shutdown();
    GameEntry::Clear();
    platform::Log::StopCapture();
  }

  GameObject& Object(const char* path) {
    GameObject* o = scene->Find(path);
    if (o == nullptr) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }
  VirtualCamera& MainDefault() {
    VirtualCamera* v = rig->GetCamera(CameraType::MainDefault);
    if (v == nullptr) throw std::runtime_error("no virtual camera");
    return *v;
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) loop.RunFrame(dt);
  }
  // The usual flow: a new serial id, the data, the show, then waiting for the load.
  platform::ComponentHandle<CameraPoint> Show(const char* target, glm::vec3 offset = {}) {
    const int id = EntityExtension::GenerateSerialId();
    auto data =
        std::make_shared<CameraPointData>(id, CameraPointData::kTypeId, Object(target).Handle());
    data->followPosOffset = offset;
    EntityExtension::ShowCameraPoint(manager, data);
    platform::Task<bool> loaded = EntityExtension::IsLoadEntitySuccess(manager, id);
    for (int i = 0; i < 10 && !loaded.IsDone(); ++i) Frames(1);
    EXPECT_TRUE(loaded.Result() != nullptr && *loaded.Result()) << "camera point " << id;
    return manager.GetEntityHandle<CameraPoint>(id);
  }
  glm::vec3 PointPosition(const platform::ComponentHandle<CameraPoint>& point) {
    const CameraPoint* logic = point.Get();
    if (logic == nullptr || logic->Owner() == nullptr)
      throw std::runtime_error("the camera point is gone");
    return logic->Owner()->GetTransform().Position();
  }
  glm::vec3 MainPosition() { return Object("Main").GetTransform().Position(); }

  platform::ComponentRegistry registry;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ResourceLoader loader;
  platform::EventPool events;
  platform::EntityManager manager;
  platform::RenderSystem system;
  platform::FrameLoop loop;
  platform::Scene* scene = nullptr;
  platform::DataNodeTree* node = nullptr;
  CameraRigComponent* rig = nullptr;
  std::shared_ptr<ObjectVariable> holder;
  std::function<void(float)> move;  // moves the targets in the frame's update
  int fixedSteps = 0;               // fixed steps the frame loop has run
};

TEST_F(CameraPointTest, ShowsFromItsTemplateOnItsTargetAndTakesTheMainView) {
  const auto point = Show("Hero", {0.0f, 0.5f, 0.0f});
  ASSERT_TRUE(point.IsValid());
  EXPECT_EQ(point->Id(), -1);
  EXPECT_EQ(point->ResId(), 40001);
  EXPECT_EQ(point->EntityGroupName(), "Misc");
  EXPECT_EQ(point->EntityAssetName(),
            "Assets/GameMain/Resources_Release/Entities/CameraPoint.prefab.json");
  EXPECT_EQ(point->CachedObject().Name(), "[Entity -1]");
  ASSERT_NE(point->data, nullptr);
  EXPECT_FALSE(point->data->isFree);
  // The template's curve collection is found at show.
  const AnimationCurveCollection* curves = point->data->animationCurveCollection.Get();
  ASSERT_NE(curves, nullptr);
  EXPECT_EQ(curves->AllCount(), 1);

  // Placed on the target at once; the launch holder in the data node now names it.
  EXPECT_TRUE(Near(PointPosition(point), {2.0f, 1.5f, 0.0f}));
  const auto* held = holder->As<platform::ComponentHandle<CameraPoint>>();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(*held, point);
  EXPECT_EQ(CameraPoint::Latest(*node), point);

  // The main default camera follows and looks at the point, and the view cut to it.
  EXPECT_EQ(rig->CurrentCamera().Get(), &MainDefault());
  EXPECT_EQ(MainDefault().follow, point->CachedObject().Handle());
  EXPECT_EQ(MainDefault().lookAt, point->CachedObject().Handle());
  const platform::CameraBrain* brain = rig->CameraBrain();
  ASSERT_NE(brain, nullptr);
  EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 0.0f);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), &MainDefault());
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(Near(MainPosition(), MainDefault().State().position));
  EXPECT_NEAR(glm::length(MainPosition() - PointPosition(point)), 6.0f, 1e-4f);
  EXPECT_EQ(CapturedErrors(), "");
}

TEST_F(CameraPointTest, TrailsATargetThatJumpsByATenthOfTheGapPerFixedStepAtAnyFrameRate) {
  const auto point = Show("Hero");
  ASSERT_TRUE(point.IsValid());
  GameObject& hero = Object("Hero");

  // The hero moves 1 unit at once: 0.9 behind after one step, 0.9^10 (about 0.35) after ten.
  hero.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
  const auto gap = [&] { return 3.0f - PointPosition(point).x; };
  system.FixedStep(scenes, 0.02f);
  EXPECT_NEAR(gap(), 0.9f, 1e-5f);
  for (int i = 1; i < 10; ++i) system.FixedStep(scenes, 0.02f);
  EXPECT_NEAR(gap(), std::pow(0.9f, 10.0f), 1e-4f);
  EXPECT_NEAR(gap(), 0.35f, 0.01f);

  // Through the frame loop the point moves once per fixed step, and the steps follow game
  // time, not frames: 0.533 s is 26 or 27 steps (with what the last frames left over) at 30,
  // 60 or 120 frames a second.
  struct Rate {
    int frames;
    double dt;
  };
  for (const Rate rate : {Rate{16, 1.0 / 30.0}, Rate{32, 1.0 / 60.0}, Rate{64, 1.0 / 120.0}}) {
    SCOPED_TRACE(rate.frames);
    hero.GetTransform().SetPosition({PointPosition(point).x + 1.0f, 1.0f, 0.0f});
    const float target = hero.GetTransform().Position().x;
    const int stepsBefore = fixedSteps;
    Frames(rate.frames, rate.dt);
    const int steps = fixedSteps - stepsBefore;
    EXPECT_TRUE(steps == 26 || steps == 27) << steps;
    EXPECT_NEAR(target - PointPosition(point).x, std::pow(0.9f, static_cast<float>(steps)), 1e-4f);
  }
}

TEST_F(CameraPointTest, FollowsAMovingTargetAndTheLiveCameraFollowsThePoint) {
  const auto point = Show("Hero", {0.0f, 0.5f, 0.0f});
  ASSERT_TRUE(point.IsValid());
  Frames(1);
  const glm::vec3 framing = MainPosition() - PointPosition(point);

  // The hero walks at 3 units a second along x for two seconds.
  GameObject& hero = Object("Hero");
  move = [&hero](float elapsed) {
    hero.GetTransform().SetPosition(hero.GetTransform().Position() +
                                    glm::vec3(3.0f * elapsed, 0.0f, 0.0f));
  };
  float lastX = PointPosition(point).x;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const glm::vec3 p = PointPosition(point);
    // Never ahead of the hero, never off its line, and the main camera keeps its framing.
    ASSERT_GE(p.x, lastX) << "frame " << frame;
    ASSERT_LT(p.x, hero.GetTransform().Position().x) << "frame " << frame;
    ASSERT_NEAR(p.y, 1.5f, 1e-5f);
    ASSERT_TRUE(Near(MainPosition() - p, framing, 1e-4f)) << "frame " << frame;
    lastX = p.x;
  }
  // A steady lag: 0.06 units of walk per step with 90 % of the gap kept settles at 0.54 right
  // after a step; the frames since the last step (at most two, 0.05 each) add their walk.
  const float lag = hero.GetTransform().Position().x - PointPosition(point).x;
  EXPECT_GT(lag, 0.53f);
  EXPECT_LT(lag, 0.65f);
  EXPECT_GT(PointPosition(point).x, 2.0f + 5.0f);
}

TEST_F(CameraPointTest, DampingIsClampedAFreePointStandsAndAGoneTargetLeavesItWhereItIs) {
  const auto point = Show("Hero");
  ASSERT_TRUE(point.IsValid());
  GameObject& hero = Object("Hero");
  hero.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});

  point->data->posDamp = 3.0f;  // lands, never overshoots
  system.FixedStep(scenes, 0.02f);
  EXPECT_TRUE(Near(PointPosition(point), {3.0f, 1.0f, 0.0f}));
  point->data->posDamp = -1.0f;  // stands
  hero.GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
  system.FixedStep(scenes, 0.02f);
  EXPECT_TRUE(Near(PointPosition(point), {3.0f, 1.0f, 0.0f}));

  point->data->posDamp = 0.1f;
  point->data->isFree = true;
  Frames(30);
  EXPECT_TRUE(Near(PointPosition(point), {3.0f, 1.0f, 0.0f}));

  point->data->isFree = false;
  Frames(3);
  const glm::vec3 here = PointPosition(point);
  EXPECT_GT(here.x, 3.0f);
  hero.Destroy();
  Frames(10);
  EXPECT_TRUE(Near(PointPosition(point), here));
}

TEST_F(CameraPointTest, HidingStopsItAndTheNextShowReusesTheObjectWithFreshData) {
  const auto first = Show("Hero");
  ASSERT_TRUE(first.IsValid());
  GameObject* object = &first->CachedObject();
  const std::shared_ptr<CameraPointData> firstData = first->data;
  Frames(5);

  first->HideSelf();
  EXPECT_FALSE(manager.HasEntity(-1));
  // Every handle to the hidden point reads as gone: the logic, the data node's, the cameras'.
  EXPECT_FALSE(first.IsValid());
  EXPECT_FALSE(CameraPoint::Latest(*node).IsValid());
  EXPECT_FALSE(MainDefault().follow.IsValid());
  EXPECT_FALSE(MainDefault().lookAt.IsValid());
  EXPECT_FALSE(object->ActiveSelf());

  // The pooled object no longer trails, however the old target moves.
  const glm::vec3 pooledAt = object->GetTransform().Position();
  Object("Hero").GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
  system.FixedStep(scenes, 0.02f);
  Frames(20);
  EXPECT_TRUE(Near(object->GetTransform().Position(), pooledAt));
  EXPECT_EQ(CapturedErrors(), "");

  // Shown again (from the pool, so within the call) for another target: the same object with
  // fresh data, trailing the new target only.
  const auto second = Show("Other");
  ASSERT_TRUE(second.IsValid());
  EXPECT_EQ(second->Id(), -2);
  EXPECT_EQ(&second->CachedObject(), object);
  EXPECT_NE(second->data, firstData);
  EXPECT_TRUE(Near(PointPosition(second), {-5.0f, 0.0f, 3.0f}));
  EXPECT_EQ(CameraPoint::Latest(*node), second);
  EXPECT_EQ(MainDefault().follow, object->Handle());
  Object("Other").GetTransform().SetPosition({-4.0f, 0.0f, 3.0f});
  system.FixedStep(scenes, 0.02f);
  EXPECT_NEAR(PointPosition(second).x, -4.9f, 1e-5f);
}

TEST_F(CameraPointTest, ShownWithDataThatIsNotACameraPointsItReportsItAndDoesNothing) {
  const int id = EntityExtension::GenerateSerialId();
  auto data = std::make_shared<EntityData>(id, CameraPointData::kTypeId);
  data->Position = {1.0f, 2.0f, 3.0f};
  EntityExtension::ShowCameraPoint(manager, data);
  Frames(3);
  const auto point = manager.GetEntityHandle<CameraPoint>(id);
  ASSERT_TRUE(point.IsValid());
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "AAA"));
  EXPECT_EQ(point->data, nullptr);
  EXPECT_FALSE(rig->CurrentCamera().IsValid());
  EXPECT_FALSE(holder->HasValue());
  Object("Hero").GetTransform().SetPosition({7.0f, 0.0f, 0.0f});
  Frames(10);
  EXPECT_TRUE(Near(PointPosition(point), {1.0f, 2.0f, 3.0f}));
}

}  // namespace
