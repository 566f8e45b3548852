// The splash as the game hosts it: its card over the launch sky with the bar part filled (an
// offscreen picture), the main scene it gives way to (a picture of the sky, the hero at the
// table and the HUD), and a launch without a picture that leaves no splash behind once the
// menu has opened, with nothing wrong in the log.
#include "GameTestSupport.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/constant/Constant.h"
#include "core/procedure/ProcedureMenu.h"
#include "gameplay/KcalComponent.h"
#include "platform/anim/BoneAnimation2D.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/render/IRenderer.h"
#include "platform/uikit/CanvasGroup.h"
#include "ui/SplashComponent.h"
#include "ui/UGuiForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gobble_test {
namespace {

using gobble::SplashComponent;
using gobble::UIFormId;

constexpr float kTolerance = 0.1f;

// Each colour of a point, for a readable failure.
::testing::AssertionResult Near(glm::vec4 seen, glm::vec3 want, float tolerance = kTolerance) {
  if (ColorDistance(seen, glm::vec4(want, 1.0f)) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "seen (" << seen.r << ", " << seen.g << ", " << seen.b << "), want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

// The splash card's parts, from the layout (design units, y from the top; the card is centred).
constexpr float kCardX = 360.0f;
constexpr float kCardY = 640.0f;
constexpr float kBarLeft = kCardX - 210.0f;  // the fill runs 420 wide
constexpr float kBarY = kCardY + 215.0f;
const glm::vec3 kCream(1.0f, 0.96f, 0.88f);
const glm::vec3 kBand(1.0f, 0.55f, 0.2f);
const glm::vec3 kFace(1.0f, 0.82f, 0.25f);
const glm::vec3 kBarGreen(0.31f, 0.74f, 0.34f);
const glm::vec3 kGroove(0.55f, 0.36f, 0.22f);

class SplashTest : public GameFixture {
 protected:
  // Boots a game (offscreen when asked) and runs its first frame, which shows the splash.
  bool Boot(bool offscreen) {
    gobble::GameOptions options = Options();
    if (offscreen) options.display = gobble::Display::Offscreen;
    game_ = std::make_unique<gobble::GameApp>(options);
    if (!game_->Boot()) return false;
    game_->RunFrames(1);
    return true;
  }

  // Frames until `done` holds, at most `limit`; false when it never did.
  template <class F>
  bool RunUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      game_->RunFrames(1);
    }
    return done();
  }

  platform::GameObject* SplashObject() { return game_->Scenes().Persistent().Find("Splash"); }

  // Copies a picture the tests took to the folder $GOBBLE_KEEP_SHOTS names, when it is set.
  static void Keep(const std::string& name) {
    const char* keep = std::getenv("GOBBLE_KEEP_SHOTS");
    if (keep == nullptr) return;
    std::filesystem::copy_file(std::filesystem::path(GOBBLE_BINARY_DIR) / "pictures" / name,
                               std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(SplashTest, OffscreenPicturesOfTheLaunchSkyAndOfTheSplashHalfWay) {
  ASSERT_TRUE(Boot(/*offscreen=*/true));
  if (!game_->CanScreenshot()) GTEST_SKIP() << "no GL on this machine";
  SplashComponent* splash = SplashComponent::Instance();
  ASSERT_NE(splash, nullptr);
  const platform::BoneAnimation2D* bones = splash->skeleton.Get();
  ASSERT_NE(bones, nullptr);
  {
    // The first frame: the splash has not faded in yet over the sky of an empty balance, which
    // is the level's sky: dark at the top, light at the bottom.
    const platform::Image image = Picture("launch-sky.png");
    ASSERT_TRUE(image.IsValid());
    const auto [top, bottom] = gobble::KcalComponent::GetSkyboxColor(0);
    EXPECT_TRUE(Near(DesignPixelAt(image, 360.0f, 4.0f), glm::vec3(top), 0.05f));
    EXPECT_TRUE(Near(DesignPixelAt(image, 360.0f, 1275.0f), glm::vec3(bottom), 0.05f));
    EXPECT_TRUE(Near(DesignPixelAt(image, kCardX, kCardY), glm::mix(top, bottom, 0.5f), 0.05f));
  }

  // Half-way the card is fully seen, over whatever the launch has under it (the curtain has
  // come up by then): it draws above everything.
  ASSERT_TRUE(RunUntil([&] { return splash->Fill() >= 0.5f; }, 120));
  const float fill = splash->Fill();
  EXPECT_LT(fill, 0.8f);
  EXPECT_FLOAT_EQ(splash->Alpha(), 1.0f);
  // The munching face follows the bar over its 1.833 s.
  EXPECT_NEAR(bones->TrackTime(), fill * SplashComponent::kAnimationSeconds, 1e-4f);

  const platform::Image image = Picture("splash.png");
  Keep("splash.png");
  ASSERT_TRUE(image.IsValid());
  // Its bands hide the whole view: the world under them is not drawn at all.
  ASSERT_NE(game_->Renderer(), nullptr);
  EXPECT_EQ(game_->Renderer()->Stats().views, 0);
  // The card: its cream body, the title band, the face above the bar.
  EXPECT_TRUE(Near(DesignPixelAt(image, kCardX - 250.0f, kCardY), kCream));
  EXPECT_TRUE(Near(DesignPixelAt(image, kCardX - 210.0f, kCardY - 250.0f), kBand));
  EXPECT_TRUE(Near(DesignPixelAt(image, kCardX, kCardY - 130.0f), kFace));
  // The bar: green up to the fill, the groove after it.
  EXPECT_TRUE(Near(DesignPixelAt(image, kBarLeft + 420.0f * fill * 0.5f, kBarY), kBarGreen));
  EXPECT_TRUE(Near(DesignPixelAt(image, kBarLeft + 420.0f * (fill + 1.0f) * 0.5f, kBarY), kGroove));
  // Round the card, the splash's own sky, the launch sky it faded in over, however dark the
  // curtain under it has become (it went from the gradient to black and back before).
  const gobble::UGuiForm* curtain = gobble::UIExtension::GetUIForm(UIFormId::SceneChangeForm);
  const platform::CanvasGroup* dark = curtain != nullptr ? curtain->CachedCanvasGroup() : nullptr;
  EXPECT_GT(dark != nullptr ? dark->alpha : 0.0f, 0.5f) << "the curtain is up under the splash";
  const auto [top, bottom] = gobble::KcalComponent::GetSkyboxColor(0);
  EXPECT_TRUE(Near(DesignPixelAt(image, 360.0f, 4.0f), glm::vec3(top), 0.05f));
  EXPECT_TRUE(Near(DesignPixelAt(image, 30.0f, 640.0f), glm::mix(top, bottom, 0.5f), 0.05f));
  EXPECT_TRUE(Near(DesignPixelAt(image, 690.0f, 1275.0f), glm::vec3(bottom), 0.05f));
}

TEST_F(SplashTest, OffscreenPictureOfTheMainSceneOnceTheSplashHasGone) {
  // A returning player: the HUD opens without the creation form or the first-launch tutorial.
  SeedSettings([](platform::SettingsStore& store) {
    store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
    store.SetInt(gobble::Constant::Setting::GameOpenCount, 3);
  });
  ASSERT_TRUE(Boot(/*offscreen=*/true));
  if (!game_->CanScreenshot()) GTEST_SKIP() << "no GL on this machine";
  ASSERT_TRUE(RunUntil(
      [] {
        return SplashComponent::Instance() == nullptr &&
               gobble::UIExtension::HasUIForm(UIFormId::GameMainForm);
      },
      600));
  DismissOfflineOffer();
  game_->RunFrames(60);  // the curtain has cleared and the HUD has faded in
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(UIFormId::SceneChangeForm));

  const platform::Image image = Picture("main.png");
  Keep("main.png");
  ASSERT_TRUE(image.IsValid());
  // The room the game starts in: its warm wall beside the window, not the sky.
  const glm::vec3 skyTop(gobble::KcalComponent::GetSkyboxColor(0).first);
  EXPECT_FALSE(Near(DesignPixelAt(image, 30.0f, 20.0f), skyTop, 0.2f));
  EXPECT_TRUE(Near(DesignPixelAt(image, 30.0f, 600.0f), glm::vec3(0.79f, 0.745f, 0.66f)));
  // The hero at the table: the shirt above and below the table top, the table on both sides,
  // the wooden floor beyond it.
  const glm::vec3 shirt(0.09f, 0.18f, 0.4f);
  const glm::vec3 table(0.26f, 0.2f, 0.15f);
  EXPECT_TRUE(Near(DesignPixelAt(image, 330.0f, 655.0f), shirt));
  EXPECT_TRUE(Near(DesignPixelAt(image, 400.0f, 760.0f), shirt));
  EXPECT_TRUE(Near(DesignPixelAt(image, 200.0f, 697.0f), table));
  EXPECT_TRUE(Near(DesignPixelAt(image, 540.0f, 697.0f), table));
  EXPECT_TRUE(Near(DesignPixelAt(image, 100.0f, 800.0f), glm::vec3(0.675f, 0.52f, 0.36f)));
  // The HUD: the kcal badge and the sell button, with no splash card between.
  EXPECT_TRUE(Near(DesignPixelAt(image, 100.0f, 100.0f), glm::vec3(1.0f, 0.55f, 0.16f)));
  EXPECT_TRUE(Near(DesignPixelAt(image, 475.0f, 1025.0f), glm::vec3(0.3f, 0.78f, 0.36f)));
  EXPECT_FALSE(Near(DesignPixelAt(image, kCardX - 250.0f, kCardY), kCream));
}

TEST_F(SplashTest, TheSplashShowsFromTheFirstFrameAndIsGoneOnceTheMenuHasOpened) {
  ASSERT_TRUE(Boot(/*offscreen=*/false));
  SplashComponent* splash = SplashComponent::Instance();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->Owner(), SplashObject());
  EXPECT_EQ(splash->Fill(), 0.0f);

  // The menu opens (and, as "Game.SkipMenu" starts true, closes at once) on entering the menu
  // procedure: the hide fills the bar, waits and fades out, then the splash object goes.
  const platform::ProcedureMachine* machine = game_->Registry().Get<platform::ProcedureMachine>();
  ASSERT_NE(machine, nullptr);
  ASSERT_TRUE(RunUntil(
      [&] { return dynamic_cast<gobble::ProcedureMenu*>(machine->CurrentProcedure()) != nullptr; },
      300));
  ASSERT_EQ(SplashComponent::Instance(), splash);
  const float fillAtMenu = splash->Fill();
  game_->RunFrames(2);
  ASSERT_EQ(SplashComponent::Instance(), splash);
  EXPECT_GT(splash->Fill(), fillAtMenu);
  ASSERT_TRUE(RunUntil([] { return SplashComponent::Instance() == nullptr; }, 180));
  game_->RunFrames(1);
  EXPECT_EQ(SplashObject(), nullptr);
  EXPECT_EQ(game_->Scenes().Persistent().Find("Splash/Panel"), nullptr);

  // Play goes on without it, and the launch logged no error and nothing about the splash's
  // scene or rig.
  ASSERT_TRUE(RunUntil([] { return gobble::UIExtension::HasUIForm(UIFormId::GameMainForm); }, 300));
  for (const platform::LogLine& line : platform::Log::Captured()) {
    EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    if (line.level == platform::LogLevel::Warning) {
      EXPECT_EQ(line.text.find("Splash"), std::string::npos) << line.text;
    }
  }
}

TEST_F(SplashTest, WithoutItsSceneTheGameSaysSoOnceAndLaunchesWithoutASplash) {
  UseAssetCopy();
  std::filesystem::remove(AssetFile("GameMain/Scenes/Release/Splash.scene.json"));
  ASSERT_TRUE(Boot(/*offscreen=*/false));
  EXPECT_EQ(SplashComponent::Instance(), nullptr);
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Error,
                                              "Assets/GameMain/Scenes/Release/Splash.scene.json"));
  ASSERT_TRUE(RunUntil([] { return gobble::UIExtension::HasUIForm(UIFormId::GameMainForm); }, 300));
  EXPECT_EQ(SplashObject(), nullptr);
}

}  // namespace
}  // namespace gobble_test
