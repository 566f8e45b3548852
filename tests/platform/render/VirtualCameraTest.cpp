// Virtual cameras and the brain that blends between them, and the render system's per-frame
// and fixed-step walks.
#include "WorldTestSupport.h"

#include "platform/engine/scene/EulerAngles.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/FixedStepListener.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/VirtualCamera.h"

#include <glm/gtc/epsilon.hpp>

namespace {

using namespace platform;
using rendertest::WorldTest;

// At this step 30 frames make half a second and 60 make a whole one, which the blend tests count
// on.
constexpr float kFrame = 1.0f / 60.0f;

// Far and Fixed start inactive, so Near is the one live camera on the first frame. Near and Far
// give no priority and therefore tie, while Fixed's 5 ranks below that default. The linear
// one-second blend makes the halfway pose a plain average of the two ends.
constexpr const char* kRig = R"({"objects": [
  {"name": "Target", "position": [0, 1, 0]},
  {"name": "Other", "position": [10, 1, 0]},
  {"name": "Main", "components": [{"type": "Camera", "fov": 50},
                                   {"type": "CameraBrain", "defaultBlend": 1, "ease": "Linear"}]},
  {"name": "Rig", "children": [
    {"name": "Near", "rotation": [30, 0, 0], "components": [
      {"type": "VirtualCamera", "follow": "Target", "lookAt": "Target", "distance": 4,
       "fov": 60}]},
    {"name": "Far", "active": false, "components": [
      {"type": "VirtualCamera", "follow": "Other", "lookAt": "Other", "distance": 10,
       "fov": 40}]},
    {"name": "Fixed", "active": false, "position": [0, 5, -5], "rotation": [0, 90, 0],
     "components": [{"type": "VirtualCamera", "body": "Transform", "aim": "Transform",
                     "priority": 5}]}
  ]}
]})";

class VirtualCameraTest : public WorldTest {
 protected:
  // The base fixture has to be set up before Load. The tests use these pointers without checking
  // them, so a rig that lacks one of the parts stops here.
  void SetUp() override {
    WorldTest::SetUp();
    scene = Load("Rig", kRig);
    ASSERT_NE(scene, nullptr);
    main = scene->Find("Main");
    brain = main->GetComponent<CameraBrain>();
    lens = main->GetComponent<CameraComponent>();
    ASSERT_TRUE(brain != nullptr && lens != nullptr);
  }
  // The name must be a child of Rig that carries a VirtualCamera, because neither lookup is
  // checked. Inactive children are found too.
  VirtualCamera* Vcam(const char* name) {
    return scene->Find(std::string("Rig/") + name)->GetComponent<VirtualCamera>();
  }
  // Scaled and real time get the same step here, so it stands for a time scale of 1. Tests that
  // need the two to differ call Update themselves.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) system.Update(scenes, kFrame, kFrame);
  }
  glm::vec3 MainPosition() { return main->GetTransform().Position(); }

  Scene* scene = nullptr;
  GameObject* main = nullptr;
  CameraBrain* brain = nullptr;
  CameraComponent* lens = nullptr;
};

TEST_F(VirtualCameraTest, FramingStandsBackAlongTheViewAndLooksAtTheTarget) {
  const CameraState s = Vcam("Near")->State();
  // Pitched down 30 degrees: 4 units back along that view from (0, 1, 0).
  const glm::vec3 forward = QuatFromEuler({30.0f, 0.0f, 0.0f}) * glm::vec3(0, 0, 1);
  // The forward axis comes to about (0, -0.5, 0.866), which puts the camera near (0, 3, -3.46):
  // above the target and behind it.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(s.position, glm::vec3(0, 1, 0) - forward * 4.0f, 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(s.rotation * glm::vec3(0, 0, 1), forward, 1e-4f)));
  EXPECT_FLOAT_EQ(s.fieldOfView, 60.0f);

  // Turning the object orbits the camera round the target; an offset shifts the framing.
  VirtualCamera* v = Vcam("Near");
  // With a yaw of 90 the view runs along +X and still 30 degrees down, so the camera swings to
  // about x = -4 x 0.866 = -3.46.
  v->Owner()->GetTransform().SetLocalEulerAngles({30.0f, 90.0f, 0.0f});
  // The offset raises the framed point from (0, 1, 0) to (0, 3, 0), and the distance of 4 is
  // measured from there.
  v->followOffset = {0.0f, 2.0f, 0.0f};
  const CameraState turned = v->State();
  EXPECT_NEAR(glm::distance(turned.position, glm::vec3(0, 3, 0)), 4.0f, 1e-4f);
  EXPECT_LT(turned.position.x, -3.0f);

  // Targets that are gone leave the object's own placement.
  scene->Find("Target")->Destroy();
  const CameraState lost = v->State();
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(lost.position, v->Owner()->GetTransform().Position(), 1e-6f)));
}

TEST_F(VirtualCameraTest, TheBrainCutsToTheFirstCameraAndBlendsToTheNextOverItsBlendTime) {
  Frames(1);
  // This copy of Near's pose is the start of the blend and is compared again after the brain has
  // moved on.
  const CameraState near = Vcam("Near")->State();
  EXPECT_EQ(brain->ActiveCamera().Get(), Vcam("Near"));
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(MainPosition(), near.position, 1e-5f)));
  EXPECT_FLOAT_EQ(lens->FieldOfView(), 60.0f);

  // Equal priority: the one that went live last wins, and the brain blends over 1 s.
  scene->Find("Rig/Far")->SetActive(true);
  // The frame that notices the new camera only starts the blend and adds no progress, so the main
  // camera still stands at Near's pose. The halfway point is therefore 30 further frames away, not
  // 29.
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), Vcam("Far"));
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(MainPosition(), near.position, 1e-5f)));
  Frames(30);  // half of the second, linear ease
  const CameraState far = Vcam("Far")->State();
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(MainPosition(), (near.position + far.position) * 0.5f, 1e-3f)));
  // The lens blends along with the pose: halfway between 60 and 40 is 50.
  EXPECT_NEAR(lens->FieldOfView(), 50.0f, 1e-3f);
  // These bring the count to 60 frames since the blend began, the full second, so the pose must
  // now be Far's own.
  Frames(30);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(MainPosition(), far.position, 1e-5f)));
  EXPECT_FLOAT_EQ(lens->FieldOfView(), 40.0f);

  // A lower priority never takes over, however recently it went live.
  scene->Find("Rig/Fixed")->SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), Vcam("Far"));

  // Once the live camera goes, the next best takes over; with blend time 0 it cuts.
  brain->SetDefaultBlendTime(0.0f);
  scene->Find("Rig/Far")->SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), Vcam("Near"));
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(MainPosition(), near.position, 1e-5f)));
}

TEST_F(VirtualCameraTest, ReactivatingTheLiveCameraKeepsTheShotAndTakesItsNewTargets) {
  Frames(1);
  VirtualCamera* near = Vcam("Near");
  // The serial grows each time the camera goes live and settles ties between equal priorities.
  const uint64_t serial = near->LiveSerial();
  near->follow = scene->Find("Other")->Handle();
  near->lookAt = scene->Find("Other")->Handle();
  // Off and on again without a frame between, so the brain never runs while the camera is dead. It
  // has to treat the higher serial as the same shot and not blend from the camera to itself.
  near->Owner()->SetActive(false);
  near->Owner()->SetActive(true);
  EXPECT_GT(near->LiveSerial(), serial);
  Frames(1);
  EXPECT_EQ(brain->ActiveCamera().Get(), near);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(MainPosition(), near->State().position, 1e-5f)));
  // Other stands at x = 10 and Near has no yaw, so following it puts the main camera at x = 10 in
  // one frame, with no blend from the old place.
  EXPECT_GT(MainPosition().x, 9.0f);
}

TEST_F(VirtualCameraTest, BlendsCountGameTimeUnlessTheBrainIgnoresTheTimeScale) {
  Frames(1);
  scene->Find("Rig/Far")->SetActive(true);
  Frames(1);
  const glm::vec3 start = MainPosition();
  // The second argument is scaled time and the third is real time. With zero scaled time the blend
  // must stay at its start.
  for (int i = 0; i < 30; ++i) system.Update(scenes, 0.0f, kFrame);  // time scale 0
  EXPECT_TRUE(glm::all(glm::epsilonEqual(MainPosition(), start, 1e-6f)));
  brain->SetIgnoreTimeScale(true);
  // The frozen frames added no progress, so the whole second still has to pass, now counted in
  // real time.
  for (int i = 0; i < 60; ++i) system.Update(scenes, 0.0f, kFrame);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(glm::all(glm::epsilonEqual(MainPosition(), Vcam("Far")->State().position, 1e-5f)));
}

// A component with a base of its own that takes on fixed steps through the interface.
class StepCounter : public Component, public FixedStepListener {
 public:
  static constexpr std::string_view kTypeName = "StepCounter";
  std::string_view TypeName() const override { return kTypeName; }
  // The step is counted before the other object is destroyed, so the count holds whatever the
  // destruction does to the walk.
  void FixedStep(float dt) override {
    total += dt;
    ++steps;
    if (destroyOther) destroyOther->Destroy();
  }
  float total = 0.0f;
  int steps = 0;
  // Null means the step destroys nothing; only A's counter is given a victim.
  GameObject* destroyOther = nullptr;
};

TEST_F(WorldTest, TheRenderSystemStepsFixedBehavioursAndParticlesOfLiveObjectsOnly) {
  Scene* scene = scenes.CreateScene("Steps");
  GameObject* a = scene->CreateObject("A");
  GameObject* b = scene->CreateObject("B");
  GameObject* off = scene->CreateObject("Off");
  auto* ca = a->AddComponent<StepCounter>();
  auto* cb = b->AddComponent<StepCounter>();
  auto* coff = off->AddComponent<StepCounter>();
  off->SetActive(false);
  ca->destroyOther = b;  // a step that destroys what the walk would reach next
  // Objects in the persistent scene have to be stepped like those of a loaded scene.
  GameObject* kept = scenes.Persistent().CreateObject("Kept");
  auto* ck = kept->AddComponent<StepCounter>();
  system.FixedStep(scenes, 0.02f);
  system.FixedStep(scenes, 0.02f);
  EXPECT_EQ(ca->steps, 2);
  EXPECT_FLOAT_EQ(ca->total, 0.04f);
  // A's first step destroys B before the walk gets to it, so the walk must check each object as it
  // arrives and not trust a list made beforehand.
  EXPECT_EQ(cb->steps, 0);
  EXPECT_EQ(coff->steps, 0);
  EXPECT_EQ(ck->steps, 2);

  auto* p = scene->CreateObject("P")->AddComponent<ParticleSystemComponent>();
  p->Settings().rateOverTime = 60.0f;  // one a frame
  // Clearing before Play makes the count start from zero with the new rate in place.
  p->Stop(ParticleStopBehavior::StopEmittingAndClear);
  p->Play();
  auto* paused = scene->CreateObject("Unscaled")->AddComponent<ParticleSystemComponent>();
  paused->Settings().rateOverTime = 60.0f;
  paused->SetUnscaledTime(true);
  for (int i = 0; i < 10; ++i) system.Update(scenes, 0.0f, 1.0f / 60.0f);  // time scale 0
  EXPECT_EQ(p->System().ParticleCount(), 0u);
  // Unscaled time runs on at time scale 0: ten frames at one particle each. The margin of one
  // allows for rounding in the emission timing.
  EXPECT_NEAR(static_cast<float>(paused->System().ParticleCount()), 10.0f, 1.0f);
  for (int i = 0; i < 10; ++i) system.Update(scenes, 1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_NEAR(static_cast<float>(p->System().ParticleCount()), 10.0f, 1.0f);
  // Going dead clears the particles.
  p->Owner()->SetActive(false);
  // The count drops inside SetActive itself, with no update run in between.
  EXPECT_EQ(p->System().ParticleCount(), 0u);
}

}  // namespace
