// The camera rig on a small scene of its own: switching virtual cameras by type, the
// field-of-view adaptation after start and the culling mask reset. The camera point, an
// entity, has its own tests (CameraPointTest.cpp).
#include "core/GameEntry.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "presentation/CameraRigAnchor.h"
#include "presentation/CameraRigComponent.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include <stdexcept>

namespace {

using namespace gobble;
using platform::CameraBrain;
using platform::CameraComponent;
using platform::GameObject;
using platform::LogLevel;
using platform::VirtualCamera;

// The rig finds its two cameras by the "#main" and "#ui" ids, while the tests reach its virtual
// cameras through the CameraType values that match the children's names. The lens values differ
// where a test must tell results apart, and two children start inactive to show that they are
// still bound but not widened.
constexpr const char* kScene = R"({"objects": [
  {"name": "Hero", "position": [0, 0, 0]},
  {"name": "Main", "id": "main", "components": [
    {"type": "Camera", "cullingMask": ["Default", "UI3D"]},
    {"type": "CameraBrain", "defaultBlend": 2, "ease": "Linear"}]},
  {"name": "UiCamera", "id": "ui", "components": [{"type": "Camera", "depth": 10}]},
  {"name": "Rig", "components": [{"type": "CameraRig", "mainCamera": "#main", "uiCamera": "#ui"}],
   "children": [
    {"name": "MenuDefault", "components": [{"type": "VirtualCamera", "fov": 50}]},
    {"name": "MainDefault", "rotation": [20, 0, 0], "components": [
      {"type": "VirtualCamera", "fov": 60, "orthographicSize": 4, "distance": 6}]},
    {"name": "MainSuccess", "components": [{"type": "VirtualCamera", "fov": 45}]},
    {"name": "MainFail", "active": false, "components": [{"type": "VirtualCamera", "fov": 60}]},
    {"name": "MenuShow", "active": false, "components": [{"type": "VirtualCamera", "fov": 60}]}
  ]},
  {"name": "Point"}
]})";

// The registry owns the rig and the scene manager owns the scene, so the two raw pointers are only
// borrowed. A test calls StartAndLoad before Object, Vcam or Frames; what the rig needs at its
// start is set before that call.
class CameraRigTest : public ::testing::Test {
 protected:
  // The registry is filled here but not started, which leaves a test room to configure the rig
  // first. The factory must know the render and rig component types before the scene text is
  // parsed.
  void SetUp() override {
    platform::Log::StartCapture();
    loop.MakeCurrent();
    rig = &registry.Add<CameraRigComponent>();
    GameEntry::InitBuiltinComponents(registry);
    GameEntry::InitCustomComponents(registry);
    platform::RegisterRenderComponents(factory);
    RegisterCameraRigComponents(factory);
    loop.Hooks().fixedStep = [this](float dt) { system.FixedStep(scenes, dt); };
    // Components update before the render system, so a camera switch made by a component can show
    // in the same frame.
    loop.Hooks().update = [this](float elapsed, float real) {
      registry.UpdateAll(elapsed, real);
      system.Update(scenes, elapsed, real);
    };
  }
  // Components shut down first, while the loop and the GameEntry pointers they may use still
  // exist.
  void TearDown() override {
    registry.ShutdownAll();
    loop.Shutdown();
    GameEntry::Clear();
    platform::Log::StopCapture();
  }

  // The rig is started before the scene objects are created, so it is already running when the
  // scene binds to it.
  void StartAndLoad() {
    registry.StartAll();
    auto tree = platform::ObjectTreeLoader(factory).Parse("Rig.scene.json", kScene);
    ASSERT_NE(tree, nullptr);
    scene = scenes.CreateScene("Rig");
    tree->Instantiate(*scene);
  }
  // Throws on a wrong path, so the test fails with the path in its message instead of
  // dereferencing null.
  GameObject& Object(const char* path) {
    GameObject* o = scene->Find(path);
    if (o == nullptr) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }
  // For cameras that must exist; tests that expect null ask the rig directly.
  VirtualCamera& Vcam(CameraType type) {
    VirtualCamera* v = rig->GetCamera(type);
    if (v == nullptr) throw std::runtime_error("no virtual camera");
    return *v;
  }
  // Simulated time only: 18 frames are 0.3 s and 60 frames are one second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0 / 60.0);
  }

  platform::FrameLoop loop;
  platform::ComponentRegistry registry;
  platform::ComponentFactory factory;
  platform::SceneManager scenes;
  platform::RenderSystem system;
  platform::Scene* scene = nullptr;
  CameraRigComponent* rig = nullptr;
};

TEST_F(CameraRigTest, TheSceneBindsTheCamerasAndTheBrainAndRecordsTheMask) {
  StartAndLoad();
  CameraComponent* main = rig->MainCamera();
  CameraComponent* ui = rig->UiCamera();
  ASSERT_TRUE(main != nullptr && ui != nullptr);
  EXPECT_EQ(main->Owner(), &Object("Main"));
  EXPECT_EQ(ui->Owner(), &Object("UiCamera"));
  EXPECT_EQ(rig->CameraBrain(), Object("Main").GetComponent<CameraBrain>());
  EXPECT_EQ(rig->MainCameraTransform(), &Object("Main").GetTransform());
  // Default is bit 0 and UI3D is bit 2, so the recorded mask is 1 | 4 = 5.
  EXPECT_EQ(rig->DefaultCullingMask(), (1 << 0) | (1 << 2));
  EXPECT_EQ(&Vcam(CameraType::MainFail), Object("Rig/MainFail").GetComponent<VirtualCamera>());
  EXPECT_EQ(rig->GetCamera(CameraType::Null), nullptr);

  // Clearing the mask first proves that the reset writes 5 back.
  main->SetCullingMask(0);
  rig->ResetCameraCullingMask();
  EXPECT_EQ(main->CullingMask(), uint32_t{(1 << 0) | (1 << 2)});

  // Without its scene the rig answers with nulls and switching does nothing.
  scenes.UnloadScene("Rig");
  EXPECT_EQ(rig->MainCamera(), nullptr);
  EXPECT_EQ(rig->GetCamera(CameraType::MainDefault), nullptr);
  // Nothing is checked after these two calls: the test passes if they return without a scene.
  rig->SetCamera(CameraType::MainDefault, 1.0f, {}, {});
  rig->ResetCameraCullingMask();
}

TEST_F(CameraRigTest, SetCameraMakesTheTypesCameraLiveWithItsTargetsAndBlendTime) {
  StartAndLoad();
  // One frame lets the brain settle on a starting camera, which is then the reference for the Null
  // case.
  Frames(1);
  CameraBrain* brain = rig->CameraBrain();
  ASSERT_NE(brain, nullptr);

  // Null changes nothing, not even the blend time.
  const auto before = brain->ActiveCamera();
  // 0.5 differs from the scene's blend of 2, so a blend time that slipped through would show.
  rig->SetCamera(CameraType::Null, 0.5f, Object("Hero").Handle(), Object("Hero").Handle());
  EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 2.0f);
  EXPECT_FALSE(rig->CurrentCamera().IsValid());
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera(), before);

  // A zero blend is a cut: after a single frame the main camera must stand exactly at the virtual
  // camera's position, not part of the way there.
  rig->SetCamera(CameraType::MainDefault, 0.0f, Object("Hero").Handle(), Object("Hero").Handle());
  EXPECT_FLOAT_EQ(brain->DefaultBlendTime(), 0.0f);
  EXPECT_EQ(rig->CurrentCamera().Get(), &Vcam(CameraType::MainDefault));
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), &Vcam(CameraType::MainDefault));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(Object("Main").GetTransform().Position(),
                                         Vcam(CameraType::MainDefault).State().position, 1e-5f)));

  // The same type again re-activates the same camera; the last follow target is the one.
  const uint64_t serial = Vcam(CameraType::MainDefault).LiveSerial();
  rig->SetCamera(CameraType::MainDefault, 1.0f, Object("Point").Handle(), Object("Point").Handle());
  // The camera pointer is the same as before, so only the higher serial proves a new activation.
  EXPECT_GT(Vcam(CameraType::MainDefault).LiveSerial(), serial);
  EXPECT_EQ(Vcam(CameraType::MainDefault).follow, Object("Point").Handle());
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), &Vcam(CameraType::MainDefault));
  // The blend time is now 1, but there is nothing to blend between a camera and itself.
  EXPECT_FALSE(brain->IsBlending());

  // Another type blends over the given time and keeps the targets set on each camera.
  rig->SetCamera(CameraType::MainSuccess, 1.0f, Object("Hero").Handle(), Object("Hero").Handle());
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), &Vcam(CameraType::MainSuccess));
  EXPECT_TRUE(brain->IsBlending());
  // With the frame above this makes 61/60 s, just past the one-second blend.
  Frames(60);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(Vcam(CameraType::MainDefault).follow, Object("Point").Handle());
  EXPECT_EQ(Vcam(CameraType::MainSuccess).follow, Object("Hero").Handle());
}

TEST_F(CameraRigTest, FieldsOfViewWidenOnceByTheScreenFactorAfterThreeTenthsOfASecond) {
  // A 1080 x 2340 safe area: 2340 * 720 / 1080 = 1560 design pixels high, 1560 / 1280.
  int asked = 0;
  // Set before the start; the counter shows how often the rig asks.
  rig->SetFieldOfViewFactorSource([&asked] {
    ++asked;
    return 1.21875f;
  });
  StartAndLoad();
  // 17/60 s is about 0.283 s, one frame short of the delay.
  Frames(17);
  EXPECT_FLOAT_EQ(Vcam(CameraType::MainDefault).fieldOfView, 60.0f);
  EXPECT_FALSE(rig->FieldOfViewAdapted());
  Frames(1);  // 0.3 s
  EXPECT_TRUE(rig->FieldOfViewAdapted());
  // 60 * 1.21875 = 73.125; the orthographic size grows likewise from 4 to 4.875, and the menu
  // camera from 50 to 60.9375.
  EXPECT_FLOAT_EQ(Vcam(CameraType::MainDefault).fieldOfView, 73.125f);
  EXPECT_FLOAT_EQ(Vcam(CameraType::MainDefault).orthographicSize, 4.875f);
  EXPECT_FLOAT_EQ(Vcam(CameraType::MenuDefault).fieldOfView, 60.9375f);
  EXPECT_FLOAT_EQ(Vcam(CameraType::MainFail).fieldOfView, 60.0f);  // inactive: unchanged
  EXPECT_FLOAT_EQ(Vcam(CameraType::MenuShow).fieldOfView, 60.0f);

  // Once per run, even when a scene binds again.
  Object("Rig").SetActive(false);
  Object("Rig").SetActive(true);
  // Half a second outlasts the delay, so a second widening would have happened by now and given
  // about 89.1.
  Frames(30);
  EXPECT_EQ(asked, 1);
  EXPECT_FLOAT_EQ(Vcam(CameraType::MainDefault).fieldOfView, 73.125f);
}

TEST_F(CameraRigTest, WithoutAFactorSourceTheFieldsOfViewStayAndTheRigSaysSo) {
  StartAndLoad();
  Frames(20);
  // The flag means that the step has run, not that a lens changed; 20 frames are about 0.33 s,
  // past the delay.
  EXPECT_TRUE(rig->FieldOfViewAdapted());
  EXPECT_FLOAT_EQ(Vcam(CameraType::MainDefault).fieldOfView, 60.0f);
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning, "no screen-shape factor"));
}

}  // namespace
