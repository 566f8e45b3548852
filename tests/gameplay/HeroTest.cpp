// The hero in a booted game: the level scene shows it with its body, the food in its hand and
// the camera rig; taps become bites that pay kcal and play frame by frame on the arm; growth
// moves the body, the camera and the sky; and the buffs show their food and effect. Plus the
// frame plans and shape targets the model works from. The pictures are in HeroPictureTest.cpp.
#include "contest/GameComponent.h"
#include "contest/LevelSceneComponent.h"
#include "contest/LevelSceneInfo.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "gameplay/Food.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/FoodEffect.h"
#include "gameplay/GameplayTestSupport.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/HeroModel.h"
#include "gameplay/KcalComponent.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityManager.h"
#include "platform/input/TouchState.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraRigComponent.h"
#include "presentation/InputComponent.h"
#include "presentation/entity/AccessoryEffect.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

// The object, which the test made sure of before; stops the test binary if it is missing.
template <class T>
T& Must(T* object) {
  if (object == nullptr) {
    ADD_FAILURE() << "an object the test relies on is missing";
    std::abort();
  }
  return *object;
}

using gobble::GameEntry;
using gobble::HeroModel;

// --- What the model works from -------------------------------------------------------------

struct BiteCase {
  float second;
  int frames, shrinkAt, shrinkFrames, textureBackAt;
};

class BiteFramesTest : public ::testing::TestWithParam<BiteCase> {};

TEST_P(BiteFramesTest, FollowTheNominalFrameTime) {
  const BiteCase c = GetParam();
  const HeroModel::BiteFrames plan = HeroModel::BiteFramesOf(c.second);
  EXPECT_EQ(plan.frames, c.frames);
  EXPECT_EQ(plan.shrinkAt, c.shrinkAt);
  EXPECT_EQ(plan.shrinkFrames, c.shrinkFrames);
  EXPECT_EQ(plan.textureBackAt, c.textureBackAt);
}

INSTANTIATE_TEST_SUITE_P(Bites, BiteFramesTest,
                         ::testing::Values(BiteCase{0.7f, 43, 10, 11, 21},
                                           BiteCase{0.13f, 8, 2, 2, 4},
                                           BiteCase{0.01f, 0, 0, 0, 0}));

struct ShapeCase {
  int skin;
  int64_t kcal;
  float weight0, weight1;  // where the body ends
};

class BodyShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BodyShapeTest, EndsOnTheSkinsWeights) {
  const ShapeCase c = GetParam();
  const float g = gobble::KcalComponent::GetBlendShape(c.kcal);
  const glm::vec2 w = HeroModel::BlendShapeWeights(c.skin, HeroModel::BlendShapeTarget(c.skin, g));
  EXPECT_FLOAT_EQ(w.x, c.weight0);
  EXPECT_FLOAT_EQ(w.y, c.weight1);
}

INSTANTIATE_TEST_SUITE_P(Skins, BodyShapeTest,
                         ::testing::Values(ShapeCase{1, 30, 0.0f, 83.75f},
                                           ShapeCase{2, 30, 75.0f, 0.0f},
                                           ShapeCase{3, 30, 0.0f, 50.0f},
                                           ShapeCase{3, 0, 100.0f, 0.0f},
                                           ShapeCase{5, 10, 40.0f, 0.0f}));

TEST(BodyShapeStart, ReadsTheSkinsScale) {
  EXPECT_FLOAT_EQ(HeroModel::BlendShapeStart(1, 10.0f, 40.0f), 40.0f);
  EXPECT_FLOAT_EQ(HeroModel::BlendShapeStart(2, 10.0f, 40.0f), 10.0f);
  // Thin undone (0) and fat at 40: 140 on the 0..200 scale.
  EXPECT_FLOAT_EQ(HeroModel::BlendShapeStart(4, 0.0f, 40.0f), 140.0f);
}

TEST(FoodScale, NeverExceedsTheLimit) {
  EXPECT_FLOAT_EQ(gobble::Food::TargetScale(6.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(gobble::Food::TargetScale(-6.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(gobble::Food::TargetScale(2.0f, 3.0f), 1.0f);
}

// --- The hero in the game ------------------------------------------------------------------

class HeroTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    game_ = std::make_unique<gobble::GameApp>(Options());
    ASSERT_TRUE(game_->Boot());
    // Until the application registers them itself.
    game_->SetTouchSource([this](platform::TouchState& touches) {
      if (tapNext)
        touches.PushDown(1, {360.0f, 640.0f});
      else if (fingerDown)
        touches.PushUp(1, {360.0f, 640.0f});
      fingerDown = tapNext;
      tapNext = false;
    });
    game_->RunFrame();
    GameEntry::Event()->Subscribe(FloatArgs::EventId(), this, &HeroTest::OnFloat);
    GameEntry::Event()->Subscribe(LongArgs::EventId(), this, &HeroTest::OnLong);
    GameEntry::Event()->Subscribe(TipArgs::EventId(), this, &HeroTest::OnTip);
  }
  void TearDown() override {
    if (game_ != nullptr && GameEntry::Event() != nullptr) {
      GameEntry::Event()->Unsubscribe(FloatArgs::EventId(), this, &HeroTest::OnFloat);
      GameEntry::Event()->Unsubscribe(LongArgs::EventId(), this, &HeroTest::OnLong);
      GameEntry::Event()->Unsubscribe(TipArgs::EventId(), this, &HeroTest::OnTip);
    }
    GameplayFixture::TearDown();
  }

  // Runs until the hero holds its food (or 600 frames), then makes sure play runs.
  void PlayUntilTheHeroEats() {
    for (int i = 0; i < 600 && RightFood() == nullptr; ++i) game_->RunFrame();
    ASSERT_NE(Hero(), nullptr) << "the level scene shows the hero";
    ASSERT_NE(Model(), nullptr) << "the hero shows its body";
    ASSERT_NE(RightFood(), nullptr) << "the hero holds the food";
    GameEntry::Input()->SetUiRaycaster(nullptr);
    if (!GameEntry::Game()->IsGameStart()) {
      GameEntry::Event()->Fire(nullptr, gobble::GameStartEventArgs::Create());
      game_->RunFrame();
    }
    ASSERT_TRUE(GameEntry::Game()->IsGameStart());
  }
  void Frames(int count) { game_->RunFrames(count); }
  // Gives the hero the body of `role` and runs until it holds its food again.
  void ShowRole(int role) {
    const int previous = Must(Hero()).GetData()->modelEntity;
    Must(Hero()).RecreateModel(role);
    for (int i = 0; i < 120 && Must(Hero()).GetData()->modelEntity == previous; ++i)
      game_->RunFrame();
    for (int i = 0; i < 120 && RightFood() == nullptr; ++i) game_->RunFrame();
  }
  void Tap() {
    tapNext = true;
    game_->RunFrame();
  }

  gobble::Hero* Hero() const { return Must(GameEntry::Game()).GetHero(); }
  HeroModel* Model() const {
    gobble::Hero* hero = Hero();
    return hero != nullptr ? hero->GetHeroModel() : nullptr;
  }
  gobble::Food* RightFood() const {
    HeroModel* model = Model();
    return model != nullptr ? model->RightFood() : nullptr;
  }
  platform::VirtualCamera* Camera() const {
    return GameEntry::CameraRig()->GetCamera(gobble::CameraType::MainDefault);
  }
  bool Shown(int entityId) const { return GameEntry::Entity()->HasEntity(entityId); }

  using FloatArgs = gobble::CustomEventArgsOf<float>;
  using TipArgs = gobble::CustomEventArgsOf<gobble::LongVariable>;
  void OnFloat(const void*, const platform::GameEventArgs& e) {
    const auto* args = FloatArgs::From(e);
    if (args != nullptr && args->CustomId == gobble::CustomEventId::EatAnimationPercent)
      percents.push_back(args->Value);
  }
  void OnTip(const void*, const platform::GameEventArgs& e) {
    const auto* args = TipArgs::From(e);
    if (args != nullptr && args->CustomId == gobble::CustomEventId::KcalTip)
      tips.push_back(args->Value.Value);
  }

  bool tapNext = false;
  bool fingerDown = false;
  std::vector<float> percents;
  std::vector<int64_t> tips;
};

TEST_F(HeroTest, TheLevelSceneShowsTheHeroWithItsBodyFoodAndCamera) {
  PlayUntilTheHeroEats();
  gobble::Hero& hero = Must(Hero());
  EXPECT_EQ(hero.ResId(), 10001);
  // The body sits under the hero's "Model" child and the food in the right hand.
  HeroModel& model = Must(Model());
  EXPECT_EQ(Must(model.Owner()).Parent(), hero.CachedObject().Find("Model"));
  ASSERT_NE(model.RightHandPoint().Get(), nullptr);
  EXPECT_EQ(Must(RightFood()).CachedObject().Parent(), model.RightHandPoint().Get());
  EXPECT_EQ(Must(RightFood()).GetData()->foodId, GameEntry::Food()->GetCurrentFoodId());
  EXPECT_EQ(Must(RightFood()).ResId(), GameEntry::Food()->GetEntityId(1));
  EXPECT_EQ(model.LeftFoodEntityId(), 0) << "one hand only without the buff";
  EXPECT_TRUE(Shown(hero.CameraPointEntityId())) << "the camera point trails the hero";
  ASSERT_NE(Camera(), nullptr) << "the level scene brings the camera rig";
  EXPECT_FLOAT_EQ(Must(Camera()).cameraDistance, gobble::KcalComponent::GetCameraDistance(0));
  ASSERT_NE(GameEntry::LevelScene()->SceneRenderSettings(), nullptr);
}

TEST_F(HeroTest, ATapPlaysABiteFrameByFrameAndPaysItsKcal) {
  PlayUntilTheHeroEats();
  const int64_t before = GameEntry::Kcal()->GetAllKcal();
  percents.clear();
  Tap();
  // A tapped bite at level 1 and its frame plan.
  auto& hero = *GameEntry::Hero();
  const float second =
      gobble::HeroEatLogic::BiteSeconds(hero.GetEatAnimationSecond(hero.GetLvEatSecond()), false);
  const HeroModel::BiteFrames plan = HeroModel::BiteFramesOf(second);
  ASSERT_GT(plan.frames, 2);
  Frames(plan.frames + 3);
  const int64_t earned = static_cast<int64_t>(hero.GetEarning(hero.GetLvEarning()) *
                                              static_cast<float>(GameEntry::Food()->GetKcal(1)));
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), before + earned);
  EXPECT_THAT(tips, ::testing::ElementsAre(earned));
  ASSERT_EQ(percents.size(), static_cast<size_t>(plan.frames + 1));
  EXPECT_NEAR(percents[plan.frames - 1], plan.frames * HeroModel::kFrameSecond / second, 1e-5);
  EXPECT_FLOAT_EQ(percents.back(), 0.0f);
  EXPECT_TRUE(Must(Must(Hero()).GetData()->eatLogic.get()).IsRightHandFree())
      << "the model ended the bite";
  // The food shrank during the bite and is whole again.
  EXPECT_EQ(Must(Must(RightFood()).CachedObject().ChildAt(0)).GetTransform().LocalScale(),
            glm::vec3(1.0f));
  // The bite crumbs burst at the mouth in the food's colours, and go after 3 s.
  std::vector<int> crumbs;
  for (int id : GameEntry::Entity()->GetAllLoadedEntityIds()) {
    auto* effect = dynamic_cast<gobble::FoodEffect*>(GameEntry::Entity()->GetEntity(id));
    if (effect == nullptr) continue;
    crumbs.push_back(id);
    auto& particles =
        Must(effect->CachedObject().GetComponentInChildren<platform::ParticleSystemComponent>());
    EXPECT_EQ(particles.Settings().startColor.mode, platform::ParticleColorMode::RandomColor);
    for (float t : {0.0f, 1.0f})
      EXPECT_EQ(particles.Settings().startColor.gradient.Evaluate(t),
                Must(RightFood()).GetGradient().Evaluate(t));
  }
  ASSERT_EQ(crumbs.size(), 1u);
  EXPECT_NE(Must(RightFood()).GetGradient().Evaluate(0.0f), glm::vec4(1.0f))
      << "the apple's own colours, from its FoodInfo";
  GameEntry::Event()->Fire(nullptr, gobble::GameEndEventArgs::Create());  // no more bites
  Frames(150);
  EXPECT_TRUE(Shown(crumbs[0]));
  Frames(40);
  EXPECT_FALSE(Shown(crumbs[0]));
}

TEST_F(HeroTest, ABiteOfAFullHeroEarnsNothingAndShowsNoGain) {
  PlayUntilTheHeroEats();
  auto& hero = *GameEntry::Hero();
  const int64_t capacity = hero.GetMaxKcal(hero.GetLvMaxKcal());
  // One kcal short of full: the next bite fills the hero and shows what it earned.
  GameEntry::Kcal()->InitKcal(capacity - 1);
  tips.clear();
  Tap();
  Frames(60);
  ASSERT_GE(GameEntry::Kcal()->GetAllKcal(), capacity);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0], GameEntry::Kcal()->GetAllKcal() - (capacity - 1));
  // Full: bites go on, but no "+N" flies.
  const int64_t full = GameEntry::Kcal()->GetAllKcal();
  // (The full-kcal offer may have opened; it is put aside so that the hero bites again.)
  GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, false);
  percents.clear();
  for (int i = 0; i < 3; ++i) {
    Tap();
    Frames(60);
  }
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), full);
  EXPECT_FALSE(percents.empty()) << "the hero went on biting";
  EXPECT_EQ(tips.size(), 1u) << "a full hero's bites earned nothing";
}

TEST_F(HeroTest, ABiteSquashesTheBodyAndABigGainNudgesTheCamera) {
  PlayUntilTheHeroEats();
  auto& hero = *GameEntry::Hero();
  platform::Transform& body = Must(Must(Must(Model()).Body()).Owner()).GetTransform();
  platform::VirtualCamera& camera = Must(Camera());
  const float view = camera.fieldOfView;
  struct Seen {
    float lowest = 10.0f, highest = 0.0f, narrowest = 1000.0f;
  };
  auto bite = [&](int64_t kcal) {
    GameEntry::Kcal()->InitKcal(kcal);
    Frames(90);  // earlier bites have settled
    Seen seen;
    Tap();
    for (int i = 0; i < 60; ++i) {
      game_->RunFrame();
      seen.lowest = std::min(seen.lowest, body.LocalScale().y);
      seen.highest = std::max(seen.highest, body.LocalScale().y);
      seen.narrowest = std::min(seen.narrowest, camera.fieldOfView);
    }
    Frames(60);
    return seen;
  };
  // The first bites pay as much as the hero holds: the body squashes and springs up, and the
  // camera nudges in; both come back exactly.
  const Seen first = bite(2);
  EXPECT_LT(first.lowest, 0.95f);
  EXPECT_GT(first.highest, 1.01f);
  EXPECT_LT(first.narrowest, view * 0.97f);
  EXPECT_EQ(body.LocalScale(), glm::vec3(1.0f));
  EXPECT_FLOAT_EQ(camera.fieldOfView, view);
  // A bite that adds little to a big balance squashes the body but leaves the camera still.
  const int64_t capacity = hero.GetMaxKcal(hero.GetLvMaxKcal());
  ASSERT_GT(capacity, 20);
  const Seen small = bite(capacity - 5);
  EXPECT_LT(small.lowest, 0.95f);
  EXPECT_FLOAT_EQ(small.narrowest, view);
  // The squash keeps the body's volume at every frame.
  for (int frame = 0; frame < gobble::HeroModel::kSquashFrames; ++frame) {
    const glm::vec3 s = gobble::HeroModel::SquashScale(frame);
    EXPECT_NEAR(s.x * s.y * s.z, 1.0f, 1e-4f) << frame;
  }
}

TEST_F(HeroTest, TheCameraKeepsTheHeadBelowTheHudAtEverySize) {
  PlayUntilTheHeroEats();
  // Where the head and the feet are on the screen (0 the bottom, 1 the top) as the hero grows
  // from the table into space; the HUD's bars take the top fifth of the screen.
  std::vector<float> heads;
  for (const int64_t kcal : {int64_t{0}, int64_t{3000}, int64_t{300000}, int64_t{3000000},
                             int64_t{100000000}, int64_t{10000000000}}) {
    GameEntry::Kcal()->InitKcal(kcal);
    GameEntry::Kcal()->UpdateAllKcalUI();
    Frames(200);  // the growth, the camera blend and the camera point settle
    const HeroModel& model = Must(Model());
    const platform::CameraComponent& camera = Must(GameEntry::CameraRig()->MainCamera());
    const glm::vec2 screen(720.0f, 1280.0f);
    const platform::Camera view = camera.ViewCamera();
    const glm::vec3 head =
        view.WorldToScreenPoint(model.topPoint.Get()->GetTransform().Position(), screen);
    const glm::vec3 feet =
        view.WorldToScreenPoint(model.Owner()->GetTransform().Position(), screen);
    EXPECT_LT(head.y / screen.y, 0.72f)
        << "the head (and the name above it) under the HUD at " << kcal;
    EXPECT_GT(head.y / screen.y, 0.5f) << "the head low on the screen at " << kcal;
    EXPECT_LT(feet.y, head.y) << kcal;
    EXPECT_GT(head.z, 0.0f) << "in front of the camera at " << kcal;
    heads.push_back(head.y / screen.y);
  }
  // The framing holds as the hero grows.
  EXPECT_NEAR(heads.back(), heads.front(), 0.12f);
}

TEST_F(HeroTest, GrowthMovesTheCameraTheBodyAndTheSkyInChangeFrameSteps) {
  PlayUntilTheHeroEats();
  Frames(40);  // let the start-up transitions end
  const int64_t kcal = 5000;
  GameEntry::Kcal()->AddKcal(kcal, true);
  const float from = Must(Camera()).cameraDistance;
  const float to = gobble::KcalComponent::GetCameraDistance(GameEntry::Kcal()->GetAllKcal());
  ASSERT_GT(to, from + 1.0f);
  Frames(2);  // the event is delivered, the first step taken
  const float early = Must(Camera()).cameraDistance;
  EXPECT_GT(early, from);
  EXPECT_LT(early, to);
  Frames(gobble::Constant::Time::DefaultChangeFrame);
  EXPECT_FLOAT_EQ(Must(Camera()).cameraDistance, to);
  EXPECT_NEAR(Must(Must(Camera()).Owner()).GetTransform().LocalEulerAngles().x,
              gobble::KcalComponent::GetCameraRotX(GameEntry::Kcal()->GetAllKcal()), 1e-3);
  const glm::vec3 scale = gobble::KcalComponent::GetScale(GameEntry::Kcal()->GetAllKcal());
  EXPECT_NEAR(Must(Must(Model()).Owner()).GetTransform().LocalScale().x, scale.x, 1e-4);
  const auto sky = gobble::KcalComponent::GetSkyboxColor(GameEntry::Kcal()->GetAllKcal());
  const auto& material = Must(GameEntry::LevelScene()->SceneRenderSettings()).Skybox();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetColor("_Color2"), sky.first);
  EXPECT_EQ(material->GetColor("_Color1"), sky.second);
}

TEST_F(HeroTest, TheFoodShrinksStepByStepAndKeepsUnderItsLimit) {
  PlayUntilTheHeroEats();
  // No bites (and so no growth) while the food is looked at.
  GameEntry::Event()->Fire(nullptr, gobble::GameEndEventArgs::Create());
  Frames(40);
  gobble::Food& food = Must(RightFood());
  platform::Transform& model = Must(food.CachedObject().ChildAt(0)).GetTransform();
  food.ChangeToZeroAsync(4).Forget();
  std::vector<float> steps{model.LocalScale().x};
  for (int i = 0; i < 3; ++i) {
    game_->RunFrame();
    steps.push_back(model.LocalScale().x);
  }
  EXPECT_THAT(steps, ::testing::ElementsAre(0.75f, 0.5f, 0.25f, 0.0f));
  food.ChangeToOne();
  EXPECT_EQ(model.LocalScale(), glm::vec3(1.0f));

  // A hand twice as large in the world as the food may be: the food eases to half size.
  platform::Transform& hand = Must(Must(Model()).RightHandPoint().Get()).GetTransform();
  const float handWorld = hand.LossyScale().x;
  hand.SetLocalScale(hand.LocalScale() * (2.0f * food.MaxScale() / handWorld));
  Frames(120);
  // The body may still be growing from the first bites, so the hand is measured again.
  EXPECT_NEAR(food.CachedTransform().LocalScale().x, food.MaxScale() / hand.LossyScale().x, 5e-3);
  EXPECT_LT(food.CachedTransform().LocalScale().x, 0.55f);
  EXPECT_NEAR(food.CachedTransform().LossyScale().x, food.MaxScale(), food.MaxScale() * 0.01f);
}

TEST_F(HeroTest, BuffsShowTheirFoodAndEffect) {
  PlayUntilTheHeroEats();
  auto fire = [](gobble::CustomEventId id, int32_t kind) {
    gobble::FireCustom(*GameEntry::Event(), nullptr, id, kind);
  };
  fire(gobble::CustomEventId::BuffStart, 2);
  Frames(3);
  const int left = Must(Model()).LeftFoodEntityId();
  ASSERT_NE(left, 0);
  EXPECT_TRUE(Shown(left));
  EXPECT_EQ(Must(GameEntry::Entity()->GetEntity(left)).CachedObject().Parent(),
            Must(Model()).LeftHandPoint().Get());
  fire(gobble::CustomEventId::BuffEnd, 2);
  Frames(1);
  EXPECT_FALSE(Shown(left));

  fire(gobble::CustomEventId::BuffStart, 3);
  Frames(3);
  ASSERT_TRUE(GameEntry::Hero()->GetBuffDoubleKcal());
  std::vector<int> effects;
  for (int id : GameEntry::Entity()->GetAllLoadedEntityIds()) {
    if (dynamic_cast<gobble::AccessoryEffect*>(GameEntry::Entity()->GetEntity(id)) != nullptr)
      effects.push_back(id);
  }
  ASSERT_EQ(effects.size(), 1u);
  auto* effect = GameEntry::Entity()->GetEntity(effects[0]);
  EXPECT_EQ(Must(effect).CachedObject().Parent(), Must(Hero()).CachedObject().Find("Effect"));
  fire(gobble::CustomEventId::BuffEnd, 3);
  Frames(1);
  EXPECT_FALSE(Shown(effects[0]));

  // Auto click: every bite that ends queues a tap, so bites follow without any finger.
  const int64_t before = GameEntry::Kcal()->GetAllKcal();
  fire(gobble::CustomEventId::BuffStart, 1);
  const size_t tipsBefore = tips.size();
  Frames(240);
  // The bite under way ends within its 1.5 s; then tapped bites of half that follow each other.
  EXPECT_GE(tips.size() - tipsBefore, 3u);
  EXPECT_GT(GameEntry::Kcal()->GetAllKcal(), before);
}

TEST_F(HeroTest, RecreateModelSwapsTheBodyAndKeepsTheFood) {
  PlayUntilTheHeroEats();
  const int oldModel = Must(Hero()).GetData()->modelEntity;
  const int oldFood = Must(Model()).RightFoodEntityId();
  Must(Hero()).RecreateModel(2);
  EXPECT_FALSE(Shown(oldModel));
  EXPECT_FALSE(Shown(oldFood));
  for (int i = 0; i < 120 && RightFood() == nullptr; ++i) game_->RunFrame();
  ASSERT_NE(RightFood(), nullptr);
  EXPECT_NE(Must(Hero()).GetData()->modelEntity, oldModel);
  EXPECT_EQ(Must(Hero()).GetData()->skinId, 2);
  Frames(3);
  EXPECT_EQ(gobble::Constant::Time::ChangeFrame, gobble::Constant::Time::DefaultChangeFrame);
}

// How wide the body is with the weights (0..100) of its two blend shapes.
float BodyWidth(const platform::Mesh& mesh, const glm::vec2& weights) {
  const platform::MeshData& data = mesh.Data();
  float width = 0.0f;
  for (size_t i = 0; i < data.positions.size(); ++i) {
    glm::vec3 p = data.positions[i];
    for (size_t s = 0; s < data.blendShapes.size() && s < 2; ++s)
      p += data.blendShapes[s].deltaPositions[i] * (weights[static_cast<int>(s)] / 100.0f);
    width = std::max(width, std::abs(p.x));
  }
  return 2.0f * width;
}

// Every role's body carries what the model reads, and the shape its growth drives widens it.
TEST_F(HeroTest, EveryRoleBodyCarriesWhatTheModelNeeds) {
  PlayUntilTheHeroEats();
  // The boy shows first; each role then follows another one.
  for (int role = 1; role <= 6; ++role) {
    if (role > 1) {
      ShowRole(role);
    }
    SCOPED_TRACE("role " + std::to_string(role));
    HeroModel& model = Must(Model());
    ASSERT_NE(model.animator.Get(), nullptr);
    for (int clip = 0; clip <= 2; ++clip)
      EXPECT_NE(Must(model.clips.Get()).GetWithId(clip), nullptr) << "clip " << clip;
    for (const platform::ObjectHandle* point :
         {&model.leftHandPoint, &model.rightHandPoint, &model.mouthPoint, &model.topPoint})
      EXPECT_NE(point->Get(), nullptr);
    EXPECT_GT(Must(model.topPoint.Get()).GetTransform().Position().y,
              Must(model.mouthPoint.Get()).GetTransform().Position().y);
    const platform::MeshRenderer& body = Must(model.Body());
    const platform::Mesh& mesh = Must(body.GetMesh().get());
    EXPECT_FALSE(mesh.IsPlaceholder());
    ASSERT_EQ(mesh.BlendShapeCount(), 2);
    ASSERT_GE(body.Slots().size(), 3u);
    ASSERT_NE(body.Slots()[2].material, nullptr);
    const platform::Texture& face = Must(body.Slots()[2].material->MainTexture().get());
    EXPECT_FALSE(face.IsPlaceholder()) << "the two-cell face texture";
    const auto shape = [role](int64_t kcal) {
      const float g = gobble::KcalComponent::GetBlendShape(kcal);
      return HeroModel::BlendShapeWeights(role, HeroModel::BlendShapeTarget(role, g));
    };
    EXPECT_GT(BodyWidth(mesh, shape(100)), 1.3f * BodyWidth(mesh, shape(0)));
  }
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

// A role shown again after another one (a player switching back) comes back whole: the pooled
// body it reuses still has its animator, clips and points.
TEST_F(HeroTest, ARoleShownAgainComesBackWhole) {
  PlayUntilTheHeroEats();
  for (const int role : {2, 1, 2}) {
    ShowRole(role);
    SCOPED_TRACE("role " + std::to_string(role));
    HeroModel& model = Must(Model());
    EXPECT_NE(model.animator.Get(), nullptr);
    EXPECT_NE(model.clips.Get(), nullptr);
    for (const platform::ObjectHandle* point :
         {&model.leftHandPoint, &model.rightHandPoint, &model.mouthPoint, &model.topPoint})
      EXPECT_NE(point->Get(), nullptr);
    EXPECT_NE(RightFood(), nullptr) << "the food is back in the hand";
  }
  EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Warning, "has no animator"));
}

// The food in the hand is the food's own HUD icon on a card that faces the camera, and it keeps
// its size in the hand however big the hero grows (a limit far below the hero's size once left
// the hands looking empty).
TEST_F(HeroTest, TheFoodInTheHandIsItsIconOnACardFacingTheCamera) {
  PlayUntilTheHeroEats();
  const nlohmann::json atlas = nlohmann::json::parse(ReadText(
      SourceAssets() + "/GameMain/Resources_Release/SpriteAtlas/SpriteAtlas_NormalUI.atlas.json"));
  // The atlas image's size, from its PNG header (width and height, big-endian, at byte 16).
  const std::string png =
      ReadText(SourceAssets() + "/GameMain/Resources_Release/SpriteAtlas/SpriteAtlas_NormalUI.png");
  ASSERT_GE(png.size(), 24u);
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(png[at + i]);
    return static_cast<float>(v);
  };
  const glm::vec2 atlasSize{be32(16), be32(20)};
  for (const int32_t id : {1, 13, 30}) {
    Must(Hero()).ShowFood(id);
    auto holds = [&] {
      const gobble::Food* held = RightFood();
      return held != nullptr && held->GetData() != nullptr && held->GetData()->foodId == id;
    };
    for (int i = 0; i < 120 && !holds(); ++i) game_->RunFrame();
    ASSERT_TRUE(holds()) << "food " << id;
    gobble::Food& food = Must(RightFood());
    const platform::GameObject* front = food.CachedObject().Find("Model/Card/Front");
    ASSERT_NE(front, nullptr) << "food " << id;
    const auto* renderer = front->GetComponent<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const std::shared_ptr<platform::Material> material = renderer->SharedMaterial(0);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Blend(), platform::BlendMode::AlphaBlend);
    // The texture's rectangle is the icon's sprite (textures run up from the image's foot).
    const std::string icon = Must(GameEntry::Food()).GetIcon(id);
    const auto& rect = atlas["sprites"][icon];
    ASSERT_TRUE(rect.is_array()) << icon;
    const float w = atlasSize.x;
    const float h = atlasSize.y;
    EXPECT_NEAR(material->MainTextureOffset().x, rect[0].get<float>() / w, 1e-4f) << icon;
    EXPECT_NEAR(material->MainTextureOffset().y,
                1.0f - (rect[1].get<float>() + rect[3].get<float>()) / h, 1e-4f)
        << icon;
    EXPECT_NEAR(material->MainTextureScale().x, rect[2].get<float>() / w, 1e-4f) << icon;
  }

  // Turned by a drag, the camera still sees the card's front.
  platform::VirtualCamera& camera =
      Must(Must(GameEntry::CameraRig()).GetCamera(gobble::CameraType::MainDefault));
  platform::Transform& rig = Must(camera.Owner()).GetTransform();
  rig.SetLocalEulerAngles(rig.LocalEulerAngles() + glm::vec3(0.0f, 50.0f, 0.0f));
  Frames(40);
  const platform::GameObject* card = Must(RightFood()).CachedObject().Find("Model/Card");
  ASSERT_NE(card, nullptr);
  const glm::quat seen =
      Must(Must(GameEntry::CameraRig()).MainCamera()).Owner()->GetTransform().Rotation();
  EXPECT_GT(std::fabs(glm::dot(card->GetTransform().Rotation(), seen)), 0.9999f);

  // A giant's hand holds a food of its own size.
  GameEntry::Kcal()->InitKcal(100000000);
  GameEntry::Kcal()->UpdateAllKcalUI();
  Frames(200);
  platform::Transform& hand = Must(Must(Model()).RightHandPoint().Get()).GetTransform();
  ASSERT_GT(hand.LossyScale().x, 1000.0f);
  EXPECT_NEAR(Must(RightFood()).CachedTransform().LossyScale().x, hand.LossyScale().x,
              hand.LossyScale().x * 0.02f);
}

}  // namespace
}  // namespace gobble_test
