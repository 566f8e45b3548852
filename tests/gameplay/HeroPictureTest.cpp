// The hero drawn offscreen: the level with the forms over play closed, so that each picture
// shows the hero in its world. Every picture is kept beside the build (hero_*.png,
// growth-*.png) for a look; the growth pictures and the role sheet are the ones in docs/.
#include "contest/GameComponent.h"
#include "contest/LevelSceneComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "gameplay/FoodEffect.h"
#include "gameplay/GameplayTestSupport.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroModel.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/Scenery.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemComponent.h"
#include "platform/render/PngCodec.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraRigComponent.h"
#include "ui/UGuiForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;

// Rows top down, columns left to right, both ends included.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

int Difference(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The sky and the ground are the same along a row, so a pixel that differs from its row's
// first pixel is something standing in front of them.
bool Foreground(const platform::Image& image, int x, int y) {
  return Difference(image.Pixel(x, y), image.Pixel(0, y)) > 60;
}

int CountForeground(const platform::Image& image, const Box& box) {
  int count = 0;
  for (int y = std::max(box.top, 0); y <= std::min(box.bottom, image.height - 1); ++y)
    for (int x = std::max(box.left, 1); x <= std::min(box.right, image.width - 1); ++x)
      count += Foreground(image, x, y) ? 1 : 0;
  return count;
}

// The pixels inside `box` as dark as the inside of a mouth or the pupils.
int CountDark(const platform::Image& image, const Box& box) {
  int count = 0;
  for (int y = std::max(box.top, 0); y <= std::min(box.bottom, image.height - 1); ++y)
    for (int x = std::max(box.left, 0); x <= std::min(box.right, image.width - 1); ++x) {
      const uint8_t* p = image.Pixel(x, y);
      count += p[0] + p[1] + p[2] < 150 ? 1 : 0;
    }
  return count;
}

// The mean brightness (0..255) of the topmost rows, where only the sky is.
double SkyBrightness(const platform::Image& image) {
  double sum = 0.0;
  const int rows = image.height / 20;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.Pixel(x, y);
      sum += (p[0] + p[1] + p[2]) / 3.0;
    }
  return sum / (rows * image.width);
}

// The mean difference (0..765) of two pictures of the same size inside `box` (as far as it is
// on the picture).
double MeanDifference(const platform::Image& a, const platform::Image& b, const Box& box) {
  double sum = 0.0;
  int count = 0;
  for (int y = std::max(box.top, 0); y <= std::min(box.bottom, a.height - 1); ++y)
    for (int x = std::max(box.left, 0); x <= std::min(box.right, a.width - 1); ++x) {
      sum += Difference(a.Pixel(x, y), b.Pixel(x, y));
      ++count;
    }
  return count > 0 ? sum / count : 0.0;
}

void Save(const platform::Image& image, const std::string& name) {
  WriteText(std::string(GOBBLE_BINARY_DIR) + "/" + name, platform::PngCodec::Encode(image, true));
}

class HeroPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::StartCapture();
    gobble::GameOptions options;
    options.dataDir = data.Path();
    options.assetRoot = SourceAssets();
    options.clock = FixedClock();
    options.seed = 7;
    options.display = gobble::Display::Offscreen;
    game = std::make_unique<gobble::GameApp>(options);
    ASSERT_TRUE(game->Boot());
    if (!game->CanScreenshot()) GTEST_SKIP() << "no GL context on this machine";
    ASSERT_TRUE(WaitForBody(0));
    GameEntry::Event()->Subscribe(FloatArgs::EventId(), this, &HeroPicture::OnFloat);
    subscribed = true;
    game->RunFrames(60);  // the camera point settles
    if (keepForms) return;
    // The pictures are of the level: the curtain (if still up) and the forms over play go.
    for (const gobble::UIFormId id :
         {gobble::UIFormId::SceneChangeForm, gobble::UIFormId::GameMainForm,
          gobble::UIFormId::TipForm, gobble::UIFormId::TutorialsForm}) {
      if (gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(id)) form->Close(true);
    }
    game->RunFrames(2);
  }
  void TearDown() override {
    if (subscribed && GameEntry::Event() != nullptr)
      GameEntry::Event()->Unsubscribe(FloatArgs::EventId(), this, &HeroPicture::OnFloat);
    game.reset();
    platform::Log::StopCapture();
  }

  gobble::Hero* Hero() const {
    const gobble::GameComponent* state = GameEntry::Game();
    return state != nullptr ? state->GetHero() : nullptr;
  }
  gobble::HeroModel* Model() const {
    gobble::Hero* hero = Hero();
    return hero != nullptr ? hero->GetHeroModel() : nullptr;
  }
  // Runs until a body other than the entity `previous` is shown with the food in its hand.
  bool WaitForBody(int previous) {
    for (int i = 0; i < 600; ++i) {
      const gobble::Hero* hero = Hero();
      const gobble::HeroModel* model = Model();
      if (hero != nullptr && hero->GetData() != nullptr && model != nullptr &&
          model->RightFood() != nullptr && hero->GetData()->modelEntity != previous)
        return true;
      game->RunFrame();
    }
    return false;
  }
  // Sets the balance as the game does and lets the shape, scale, camera and sky transitions
  // end.
  void SetKcal(int64_t kcal) {
    GameEntry::Kcal()->InitKcal(kcal);
    GameEntry::Kcal()->UpdateAllKcalUI();
    game->RunFrames(150);
  }
  // Runs until no hand is biting, the last bite has ended (its percent back at 0) and the face
  // shows its first cell: between the hero's own bites, which follow each other after a pause.
  bool WaitForRest() {
    for (int i = 0; i < 600; ++i) {
      const gobble::Hero* hero = Hero();
      const gobble::HeroEatLogic* eating =
          hero != nullptr && hero->GetData() != nullptr ? hero->GetData()->eatLogic.get() : nullptr;
      if (eating != nullptr && eating->IsRightHandFree() && eating->IsLeftHandFree() &&
          MouthCell() > 0.0f && MouthCell() < 0.25f && percent == 0.0f)
        return true;
      game->RunFrame();
    }
    return false;
  }
  // Runs into a bite until its arm is on the way up with the mouth open.
  bool WaitForOpenMouth() {
    for (int i = 0; i < 600; ++i) {
      if (MouthCell() > 0.25f && percent > 0.2f) return true;
      game->RunFrame();
    }
    return false;
  }
  // The horizontal offset of the face texture: 0.01 the closed mouth, 0.5 the open one.
  float MouthCell() const {
    gobble::HeroModel* model = Model();
    platform::MeshRenderer* body = model != nullptr ? model->Body() : nullptr;
    platform::Material* face = body != nullptr ? body->MaterialInstance(2) : nullptr;
    return face != nullptr ? face->MainTextureOffset().x : -1.0f;
  }

  // Hides or shows the level's scenery (ground, layers and stars) for the next frame drawn.
  void ShowScenery(bool show) {
    const gobble::LevelSceneComponent* level = GameEntry::LevelScene();
    const gobble::LevelSceneInfo* info = level != nullptr ? level->Info() : nullptr;
    const platform::Scene* scene =
        info != nullptr && info->Owner() != nullptr ? info->Owner()->GetScene() : nullptr;
    ASSERT_NE(scene, nullptr);
    std::vector<gobble::Scenery*> found;
    scene->GetComponents(found, true);
    ASSERT_EQ(found.size(), 1u);
    found.front()->Owner()->SetActive(show);
    game->RunFrame();
  }

  platform::Image Shoot(const std::string& name) {
    platform::Image image;
    EXPECT_TRUE(game->ReadPixels(image));
    Save(image, name);
    return image;
  }

  // Where the camera shows the hero: from the top of its head down to its feet, and as wide
  // as it is tall (the arms, the food and a fat belly stay inside).
  Box HeroBox(const platform::Image& image) const {
    Box box;
    const gobble::HeroModel* model = Model();
    const gobble::CameraRigComponent* rig = GameEntry::CameraRig();
    if (model == nullptr || model->topPoint.Get() == nullptr || rig == nullptr ||
        rig->MainCamera() == nullptr)
      return box;
    const platform::Camera camera = rig->MainCamera()->ViewCamera();
    const glm::vec2 size(static_cast<float>(image.width), static_cast<float>(image.height));
    const glm::vec3 feet =
        camera.WorldToScreenPoint(model->Owner()->GetTransform().Position(), size);
    const glm::vec3 top =
        camera.WorldToScreenPoint(model->topPoint.Get()->GetTransform().Position(), size);
    box.top = image.height - static_cast<int>(top.y);
    box.bottom = image.height - static_cast<int>(feet.y);
    box.left = static_cast<int>(feet.x) - (box.bottom - box.top) / 2;
    box.right = box.left + (box.bottom - box.top);
    return box;
  }
  // Around the mouth: a twelfth of the hero's height across, centred on the mouth point.
  Box FaceBox(const platform::Image& image) const {
    const Box hero = HeroBox(image);
    Box box;
    const gobble::CameraRigComponent* rig = GameEntry::CameraRig();
    const gobble::HeroModel* model = Model();
    if (hero.Height() <= 0 || model == nullptr || model->mouthPoint.Get() == nullptr) return box;
    const platform::Camera camera = rig->MainCamera()->ViewCamera();
    const glm::vec3 mouth = camera.WorldToScreenPoint(
        model->mouthPoint.Get()->GetTransform().Position(),
        glm::vec2(static_cast<float>(image.width), static_cast<float>(image.height)));
    const int half = hero.Height() / 24;
    box.left = static_cast<int>(mouth.x) - half;
    box.right = static_cast<int>(mouth.x) + half;
    box.top = image.height - static_cast<int>(mouth.y) - half;
    box.bottom = image.height - static_cast<int>(mouth.y) + half;
    return box;
  }
  // The pictures' hero boxes side by side, three to a row, as one picture.
  static void SaveSheet(const std::vector<platform::Image>& pictures, const std::vector<Box>& boxes,
                        const std::string& name) {
    constexpr int kColumns = 3;
    // Each hero with room above for its hat, hair knot or antenna.
    const int side = boxes[0].Height() * 6 / 5;
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    platform::Image sheet;
    sheet.width = side * kColumns;
    sheet.height = side * rows;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4u,
                      255);
    for (size_t i = 0; i < pictures.size(); ++i) {
      const int ox = static_cast<int>(i % kColumns) * side;
      const int oy = static_cast<int>(i / kColumns) * side;
      const int cx = (boxes[i].left + boxes[i].right) / 2 - side / 2;
      const int cy = boxes[i].bottom - side + side / 20;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
          const int sx = std::clamp(cx + x, 0, pictures[i].width - 1);
          const int sy = std::clamp(cy + y, 0, pictures[i].height - 1);
          std::copy_n(pictures[i].Pixel(sx, sy), 4, sheet.Pixel(ox + x, oy + y));
        }
    }
    Save(sheet, name);
  }

  using FloatArgs = gobble::CustomEventArgsOf<float>;
  void OnFloat(const void*, const platform::GameEventArgs& e) {
    const auto* args = FloatArgs::From(e);
    if (args != nullptr && args->CustomId == gobble::CustomEventId::EatAnimationPercent)
      percent = args->Value;
  }

  ScratchFolder data;
  std::unique_ptr<gobble::GameApp> game;
  float percent = 0.0f;
  bool subscribed = false;
  bool keepForms = false;  // set before SetUp to keep the HUD and the tips over play
};

// Play as a player sees it, with the HUD and the kcal tips up.
class HeroPictureWithHud : public HeroPicture {
 protected:
  HeroPictureWithHud() { keepForms = true; }
};

TEST_F(HeroPictureWithHud, BitesBurstAtTheMouthAndNeverCoverThePicture) {
  // Frame by frame through a few bites, at the start and far into growth: the hero always
  // shows (a canvas's particles drawn by the 3D camera once filled the screen), and every
  // crumb of a bite stays near the mouth.
  for (const int64_t kcal : {int64_t{0}, int64_t{3000000}}) {
    SetKcal(kcal);
    int checked = 0;
    int crumbsSeen = 0;
    for (int frame = 0; frame < 150; ++frame) {
      game->RunFrame();
      platform::Image image;
      ASSERT_TRUE(game->ReadPixels(image));
      if (frame == 40) Save(image, "hero_bite_hud_" + std::to_string(kcal) + ".png");
      Box box = HeroBox(image);
      ASSERT_GT(box.Height(), image.height / 10);
      // The face and the chest: below the name label, above the table.
      box.top += box.Height() / 4;
      box.bottom = box.top + box.Height() / 4;
      EXPECT_GT(CountForeground(image, box), box.Width() * box.Height() / 8)
          << "the hero is hidden at kcal " << kcal << ", frame " << frame;
      ++checked;
      const gobble::HeroModel* model = Model();
      ASSERT_NE(model, nullptr);
      const glm::vec3 mouth = model->mouthPoint.Get()->GetTransform().Position();
      const float height = model->topPoint.Get()->GetTransform().Position().y -
                           model->Owner()->GetTransform().Position().y;
      for (int id : GameEntry::Entity()->GetAllLoadedEntityIds()) {
        auto* effect = dynamic_cast<gobble::FoodEffect*>(GameEntry::Entity()->GetEntity(id));
        if (effect == nullptr) continue;
        const auto* particles =
            effect->CachedObject().GetComponentInChildren<platform::ParticleSystemComponent>();
        ASSERT_NE(particles, nullptr);
        const glm::mat4 world = particles->EmitterMatrix();
        for (const platform::Particle& p : particles->System().Particles()) {
          const glm::vec3 at = glm::vec3(world * glm::vec4(p.position, 1.0f));
          EXPECT_LT(glm::length(at - mouth), height * 0.5f) << "a crumb flew off at kcal " << kcal;
          ++crumbsSeen;
        }
      }
    }
    EXPECT_EQ(checked, 150);
    EXPECT_GT(crumbsSeen, 0) << "the hero bit at kcal " << kcal;
  }
}

TEST_F(HeroPicture, TheHeroStandsInFrontOfTheSky) {
  const platform::Image image = Shoot("hero_picture.png");
  // Above the table the middle of the picture is sky (blue over red) but for the hero's head
  // (warm skin, red over blue).
  int body = 0;
  for (int y = image.height * 3 / 10; y < image.height / 2; ++y) {
    for (int x = image.width * 2 / 5; x < image.width * 3 / 5; ++x) {
      const uint8_t* p = image.Pixel(x, y);
      if (p[0] > p[2] + 20) ++body;
    }
  }
  EXPECT_GT(body, image.width * image.height / 400);
}

// The growth pictures of docs/, with the kcal they show.
struct GrowthPoint {
  int64_t kcal;
  const char* name;
};
constexpr std::array<GrowthPoint, 7> kGrowth{{{0, "growth-0.png"},
                                              {30, "growth-30.png"},
                                              {3000, "growth-3000.png"},
                                              {300000, "growth-300k.png"},
                                              {3000000, "growth-3m.png"},
                                              {100000000, "growth-100m.png"},
                                              {10000000000, "growth-10b.png"}}};

TEST_F(HeroPicture, GrowthShowsInTheBodyAndTheSky) {
  // The camera's clip planes follow its distance, so the hero stays in view at 3 million kcal
  // (1,600 units away) and at 100 million (9,100). The body and the sky are measured with the
  // scenery hidden, where everything but the hero is sky.
  std::vector<int> upper;  // the head and the chest, above the table and the horizon
  std::vector<double> skies;
  for (const GrowthPoint& point : kGrowth) {
    SetKcal(point.kcal);
    ASSERT_TRUE(WaitForRest()) << "at kcal " << point.kcal;
    ShowScenery(false);
    const platform::Image image = Shoot("hero_growth_" + std::to_string(point.kcal) + ".png");
    ShowScenery(true);
    if (const platform::VirtualCamera* camera =
            GameEntry::CameraRig()->GetCamera(gobble::CameraType::MainDefault)) {
      EXPECT_GT(camera->farClip, camera->cameraDistance * 2.0f) << "at kcal " << point.kcal;
    }
    Box box = HeroBox(image);
    ASSERT_GT(box.Height(), image.height / 10) << "at kcal " << point.kcal;
    EXPECT_GT(CountForeground(image, box), box.Width() * box.Height() / 5)
        << "the body shows at kcal " << point.kcal;
    box.bottom = box.top + box.Height() / 2;
    upper.push_back(CountForeground(image, box));
    skies.push_back(SkyBrightness(image));
  }
  // The body fattens and the camera pulls back a little less than it grows; past the fat
  // shape's end the camera keeps the body's size on the screen.
  EXPECT_GT(upper[1], upper[0] * 11 / 10);
  EXPECT_GT(upper[2], upper[1] * 11 / 10);
  // (The camera aims at the same point of the body at every size, so from 300,000 kcal on the
  // whole upper body is in the picture, a little less of it than the cut-off view gave.)
  for (size_t i = 3; i < upper.size(); ++i) EXPECT_GT(upper[i], upper[i - 1] * 8 / 10) << i;
  // A day sky near the table, darkening as the camera goes out toward space.
  EXPECT_NEAR(skies[1], skies[0], 1.0);
  EXPECT_LT(skies[2], skies[1] + 0.5);
  EXPECT_LT(skies[4], skies[2] - 10.0);
  EXPECT_LT(skies[5], skies[4] - 10.0);
}

TEST_F(HeroPicture, TheWorldAroundTheHeroFitsItsSize) {
  // At every growth picture the hero stands on ground that reaches the horizon: below the
  // horizon nothing shows the bare sky (the ground's edge once showed as a band of sky under
  // the floor from a few thousand kcal on, and later the hero floated in an empty navy void).
  // The bare sky of each row is read from the same view with the scenery hidden.
  std::vector<platform::Image> worlds;
  std::vector<Box> heroes;
  for (const GrowthPoint& point : kGrowth) {
    SetKcal(point.kcal);
    ASSERT_TRUE(WaitForRest()) << "at kcal " << point.kcal;
    const platform::Image world = Shoot(point.name);
    ShowScenery(false);
    const platform::Image bare = Shoot(std::string("bare_") + point.name);
    ShowScenery(true);
    const Box hero = HeroBox(world);
    ASSERT_GT(hero.Height(), world.height / 10) << "at kcal " << point.kcal;

    // Below the feet (and the hero's shadow) down to the banner: across the whole picture on
    // a flat ground, under the hero once the ground is a planet with space beside it.
    const bool planet = point.kcal >= 100000000;
    const int top = hero.bottom + hero.Height() / 8;
    const int bottom = world.height * 9 / 10;
    const int left = planet ? std::max(hero.left, 0) : 0;
    const int right = planet ? std::min(hero.right, world.width - 1) : world.width - 1;
    ASSERT_LT(top, bottom) << "at kcal " << point.kcal;
    int sky = 0;
    int all = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x <= right; ++x, ++all)
        sky += Difference(world.Pixel(x, y), bare.Pixel(0, y)) < 12 ? 1 : 0;
    EXPECT_LT(sky, all / 50) << "bare sky under the horizon at kcal " << point.kcal;

    // Where the town stands, it shows: the ground under it never covers it (it did once,
    // drawn too close under the roads and houses).
    if (point.kcal == 300000) {
      const uint8_t lawn[3] = {140, 191, 115};  // the first level's lawn, 0.55 0.75 0.45
      int town = 0;
      for (int y = top; y < bottom; ++y)
        for (int x = left; x <= right; ++x)
          town += Difference(world.Pixel(x, y), lawn) > 40 ? 1 : 0;
      EXPECT_GT(town, all / 5) << "no town at the feet at kcal " << point.kcal;
    }

    // Above the hero's head there is more than an empty sky from the stars on.
    if (point.kcal >= 100000000) {
      int stars = 0;
      for (int y = 0; y < hero.top; ++y)
        for (int x = 0; x < world.width; ++x)
          stars += Difference(world.Pixel(x, y), bare.Pixel(0, y)) > 120 ? 1 : 0;
      EXPECT_GT(stars, 60) << "no stars at kcal " << point.kcal;
    }
    worlds.push_back(world);
    heroes.push_back(hero);
  }
  // Each picture's world differs from the one before it: away from the hero, the scenery has
  // changed with the size.
  for (size_t i = 1; i < worlds.size(); ++i) {
    const Box left{0, 0, heroes[i].left - 1, worlds[i].height * 9 / 10};
    const Box right{heroes[i].right + 1, 0, worlds[i].width - 1, worlds[i].height * 9 / 10};
    const double change = (MeanDifference(worlds[i], worlds[i - 1], left) +
                           MeanDifference(worlds[i], worlds[i - 1], right)) /
                          2.0;
    EXPECT_GT(change, 30.0) << kGrowth[i - 1].name << " and " << kGrowth[i].name << " look alike";
  }
}

TEST_F(HeroPicture, ABiteOpensTheMouth) {
  ASSERT_TRUE(WaitForRest());
  const platform::Image rest = Shoot("hero_rest.png");
  ASSERT_TRUE(WaitForOpenMouth());
  const platform::Image bite = Shoot("hero_bite.png");
  // The face texture's second cell: the thin smile gives way to the dark open mouth.
  const Box face = FaceBox(rest);
  ASSERT_GT(face.Height(), 8);
  const int closed = CountDark(rest, face);
  EXPECT_GT(CountDark(bite, FaceBox(bite)), 2 * closed + 20);
  ASSERT_TRUE(WaitForRest());
  const platform::Image again = Shoot("hero_rest_again.png");
  EXPECT_LT(CountDark(again, FaceBox(again)), closed * 3 / 2 + 10)
      << "the mouth closes again after the bite";
}

TEST_F(HeroPicture, EachRoleHasItsOwnLook) {
  ASSERT_TRUE(WaitForRest());
  std::vector<platform::Image> pictures{Shoot("hero_role_1.png")};
  std::vector<Box> boxes{HeroBox(pictures.back())};
  const size_t logged = platform::Log::Captured().size();
  for (int role = 2; role <= 6; ++role) {
    gobble::Hero* hero = Hero();
    ASSERT_TRUE(hero != nullptr && hero->GetData() != nullptr);
    const int previous = hero->GetData()->modelEntity;
    hero->RecreateModel(role);
    ASSERT_TRUE(WaitForBody(previous)) << "role " << role;
    ASSERT_TRUE(WaitForRest()) << "role " << role;
    pictures.push_back(Shoot("hero_role_" + std::to_string(role) + ".png"));
    boxes.push_back(HeroBox(pictures.back()));
  }
  // Every body, texture and material loads (a broken one logs and shows a placeholder).
  const auto& lines = platform::Log::Captured();
  for (size_t i = logged; i < lines.size(); ++i)
    EXPECT_LT(lines[i].level, platform::LogLevel::Warning) << lines[i].text;
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_GT(CountForeground(pictures[i], boxes[i]), boxes[i].Width() * boxes[i].Height() / 5)
        << "role " << i + 1;
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(MeanDifference(pictures[i], pictures[j], boxes[i]), 12.0)
          << "roles " << j + 1 << " and " << i + 1 << " look alike";
  }
  SaveSheet(pictures, boxes, "hero_roles.png");
}

}  // namespace
}  // namespace gobble_test
