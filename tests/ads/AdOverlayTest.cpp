// The ad overlay on screen: the card's countdown and close control over scripted ads, the
// player's close reaching the SDK, the banner strip, and one offscreen picture of a rewarded
// card checked with tolerances.
#include "ads/AdsTestSupport.h"

#include "ads/AdOverlay.h"
#include "ads/AdOverlayForm.h"
#include "app/lib/qa/QaFormDriver.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/FoodComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FileSystem.h"
#include "platform/framework/FormManager.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiSystem.h"
#include "ui/SplashComponent.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace gobble_test {
namespace {

using gobble::AdsEventInfo;
using gobble::AdState;
using platform::AdOutcome;
using platform::AdUnitKind;

class AdOverlayFixture : public AdsGameFixture {
 protected:
  gobble::AdOverlayForm* Form() { return Ads().OverlayView().Form(); }
  bool Active(const platform::ObjectHandle& handle) {
    const platform::GameObject* object = handle.Get();
    return object != nullptr && object->ActiveInHierarchy();
  }
  bool CardShown() { return Form() != nullptr && Active(Form()->card); }
  bool CloseShown() { return Form() != nullptr && Active(Form()->closeButton); }
  std::string Countdown() {
    const platform::UiText* text = Form() != nullptr ? Form()->countdownText.Get() : nullptr;
    return text != nullptr ? text->text : "<none>";
  }
  // Taps the card's close control as the QA driver's click would.
  bool TapClose() {
    std::string why;
    platform::Button* button = gobble::QaFormDriver(gobble::GameEntry::UI())
                                   .FindButton("AdOverlayForm/@OnCloseButtonClick", why);
    return button != nullptr && button->Press();
  }
  void Request(AdUnitKind kind) {
    const AdsEventInfo info{
        kind == AdUnitKind::Rewarded ? "Rew_Form_BuffAutoClick" : "Int_GameFlow", 3, ""};
    auto callback = [this](AdState state) { outcome = state; };
    if (kind == AdUnitKind::Rewarded)
      Ads().OpenRewardAd(info, callback);
    else
      Ads().OpenInterstitialAd(info, callback, true);
    game_->RunFrames(2);
  }
  std::optional<AdState> outcome;
};

TEST_F(AdOverlayFixture, ARewardedCardCountsDownAndItsCloseIsThePlayersEarlyClose) {
  LaunchWithProbe();
  WaitForAds();
  Request(AdUnitKind::Rewarded);
  ASSERT_TRUE(CardShown());
  EXPECT_TRUE(CloseShown()) << "a rewarded card may be closed at any time";
  const int total = static_cast<int>(std::ceil(Sdk().Settings().rewardedSeconds));
  EXPECT_EQ(Countdown(), std::to_string(total));
  RunSeconds(2.0);
  EXPECT_EQ(Countdown(), std::to_string(total - 2));
  EXPECT_EQ(Countdown(),
            std::to_string(gobble::AdOverlayForm::CountdownSeconds(Ads().Overlay().secondsLeft)));

  ASSERT_TRUE(TapClose());
  game_->RunFrames(3);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, AdState::CloseEarly);
  EXPECT_FALSE(CardShown());
  EXPECT_TRUE(IsRunningNormally());
}

TEST_F(AdOverlayFixture, ARewardedCardLeftToTheEndPaysAndGoes) {
  LaunchWithProbe();
  WaitForAds();
  Request(AdUnitKind::Rewarded);
  ASSERT_TRUE(CardShown());
  RunSeconds(Sdk().Settings().rewardedSeconds + 0.5);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, AdState::PlayComplete);
  EXPECT_FALSE(CardShown());
}

TEST_F(AdOverlayFixture, AnInterstitialOffersItsCloseOnlyAfterTwoSeconds) {
  LaunchWithProbe();
  WaitForAds();
  Request(AdUnitKind::Interstitial);
  ASSERT_TRUE(CardShown());
  EXPECT_FALSE(CloseShown());
  EXPECT_FALSE(TapClose()) << "no close control to tap yet";
  RunSeconds(1.8);
  EXPECT_FALSE(CloseShown());
  EXPECT_FALSE(outcome.has_value());
  RunSeconds(0.4);
  EXPECT_TRUE(CloseShown());
  ASSERT_TRUE(TapClose());
  game_->RunFrames(3);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, AdState::PlayComplete) << "a dismissed interstitial is complete";
  EXPECT_FALSE(CardShown());
  EXPECT_TRUE(IsRunningNormally());
}

// The screen rectangles of everything the last frame drew under `root`.
std::vector<platform::UiRect> DrawnUnder(const platform::UiLayout& layout,
                                         const platform::GameObject& root) {
  std::vector<platform::UiRect> parts;
  for (const platform::UiElement& e : layout.Elements())
    for (const platform::GameObject* o = e.object; o != nullptr; o = o->Parent())
      if (o == &root) {
        parts.push_back(e.screen);
        break;
      }
  return parts;
}

bool Overlap(const platform::UiRect& a, const platform::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Players tap an ad's close more than once: the control lies over no button of the HUD, so
// neither the closing tap nor a late second one does anything under it.
TEST_F(AdOverlayFixture, TheCloseControlCoversNoHudButtonSoALateTapOpensNothing) {
  LaunchWithProbe();
  for (int i = 0; i < 600 && !gobble::UIExtension::HasUIForm(gobble::UIFormId::TutorialsForm); ++i)
    game_->RunFrame();
  if (gobble::UGuiForm* tutorial = gobble::UIExtension::GetUIForm(gobble::UIFormId::TutorialsForm))
    tutorial->Close(true);
  gobble::UGuiForm* hud = gobble::UIExtension::GetUIForm(gobble::UIFormId::GameMainForm);
  ASSERT_NE(hud, nullptr);
  // Every control of the HUD on screen: the buffs, contest and role buttons come with food 3.
  for (int32_t id = 2; id <= 4; ++id) gobble::GameEntry::Food()->UnlockFood(id);
  gobble::FireCustom(*gobble::GameEntry::Event(), this, gobble::CustomEventId::FoodChange,
                     int32_t{4});
  platform::ScriptedTouchSource finger;
  game_->SetTouchSource([&finger](platform::TouchState& touches) { finger.Pump(touches); });
  WaitForAds();
  Request(AdUnitKind::Interstitial);
  RunSeconds(2.2);
  ASSERT_TRUE(CloseShown());

  const platform::UiLayout& layout = game_->Ui().Layout();
  const std::vector<platform::UiRect> close = DrawnUnder(layout, *Form()->closeButton.Get());
  ASSERT_FALSE(close.empty());
  std::vector<platform::Button*> buttons;
  hud->Owner()->GetComponentsInChildren(buttons, false);
  int checked = 0;
  for (const platform::Button* button : buttons) {
    if (!button->Owner()->ActiveInHierarchy()) continue;
    ++checked;
    for (const platform::UiRect& part : DrawnUnder(layout, *button->Owner()))
      for (const platform::UiRect& c : close)
        EXPECT_FALSE(Overlap(part, c)) << "the close control covers " << button->Owner()->Name();
  }
  EXPECT_GE(checked, 10);

  platform::UiRect bounds = close.front();
  for (const platform::UiRect& c : close) {
    bounds.min = glm::min(bounds.min, c.min);
    bounds.max = glm::max(bounds.max, c.max);
  }
  finger.Tap(bounds.Center());
  finger.Wait(40);  // the late one, once the card has gone
  finger.Tap(bounds.Center());
  RunSeconds(1.0);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, AdState::PlayComplete);
  EXPECT_FALSE(CardShown());
  for (const gobble::UIFormId form : {gobble::UIFormId::SettingsForm, gobble::UIFormId::UpgradeForm,
                                      gobble::UIFormId::ChooseSkinForm})
    EXPECT_FALSE(gobble::UIExtension::HasUIForm(form)) << "a tap fell through onto the HUD";
  EXPECT_TRUE(IsRunningNormally());
}

TEST_F(AdOverlayFixture, AHungAdStillShowsItsCardUntilTheWatchdogEndsIt) {
  LaunchWithProbe();
  WaitForAds();
  Sdk().ScriptOutcome(AdUnitKind::Rewarded, AdOutcome::Hang);
  Request(AdUnitKind::Rewarded);
  ASSERT_TRUE(CardShown());
  RunSeconds(Sdk().Settings().rewardedSeconds + 1.0);
  EXPECT_FALSE(CardShown()) << "the card goes when its countdown is over";
  RunSeconds(Mediation().WatchdogSeconds());
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, AdState::CloseEarly);
  EXPECT_TRUE(IsRunningNormally());
}

TEST_F(AdOverlayFixture, TheBannerStripShowsWithoutACard) {
  LaunchWithProbe();
  WaitForAds();
  RunSeconds(3.0);
  ASSERT_TRUE(Ads().Overlay().bannerVisible);
  ASSERT_NE(Form(), nullptr);
  EXPECT_TRUE(Active(Form()->banner));
  EXPECT_FALSE(CardShown());
  EXPECT_FALSE(Ads().OverlayView().HasFailed());
}

TEST_F(AdOverlayFixture, AMissingOverlayLayoutIsReportedOnceAndAdsStillPlay) {
  UseAssetCopy();
  std::filesystem::remove(
      AssetFile("GameMain/Resources_Release/UI/UIForms/AdOverlayForm.prefab.json"));
  LaunchWithProbe();
  WaitForAds();
  RunSeconds(3.0);
  EXPECT_TRUE(Ads().OverlayView().HasFailed());
  Request(AdUnitKind::Rewarded);
  RunSeconds(Sdk().Settings().rewardedSeconds + 0.5);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, AdState::PlayComplete);
  EXPECT_TRUE(IsRunningNormally());
  size_t warnings = 0;
  for (const auto& line : Log::Captured())
    if (line.text.find("ad overlay form did not open") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1u);
}

// The pictures: the game drawn offscreen with a card up, saved for a look and checked with
// tolerances at points of the 720 x 1280 design.
class AdOverlayPicture : public AdOverlayFixture {
 protected:
  // False when this machine has no GL context.
  bool BootOffscreen() {
    game_ = std::make_unique<gobble::GameApp>([this] {
      gobble::GameOptions options = Options();
      options.display = gobble::Display::Offscreen;
      return options;
    }());
    EXPECT_TRUE(game_->Boot());
    if (!game_->CanScreenshot()) return false;
    game_->RunFrames(kLaunchFrames);
    // The launch's splash has faded out before a card is pictured.
    for (int i = 0; i < 180 && gobble::SplashComponent::Instance() != nullptr; ++i)
      game_->RunFrames(1);
    AttachProbe();
    return true;
  }
  platform::Image Shot(const std::string& name) { return Picture(name); }
  // The colour at a design point (x from the left, y from the top).
  static glm::vec4 At(const platform::Image& image, float x, float y) {
    return DesignPixelAt(image, x, y);
  }
  static float Distance(glm::vec4 a, glm::vec4 b) { return ColorDistance(a, b); }
  static constexpr glm::vec4 kGround{0.07f, 0.07f, 0.11f, 1.0f};
};

TEST_F(AdOverlayPicture, TheRewardedCardFillsTheScreenWithItsBadgeCountdownAndBanner) {
  if (!BootOffscreen()) GTEST_SKIP() << "no GL context on this machine";
  WaitForAds();
  RunSeconds(3.0);  // the banner is up
  Request(AdUnitKind::Rewarded);
  ASSERT_TRUE(CardShown());
  const platform::Image image = Shot("ad_overlay_rewarded.png");
  ASSERT_GT(image.width, 100);

  // The card's dark ground at the sides, top and middle.
  for (const auto& [x, y] :
       {std::pair{30.0f, 300.0f}, std::pair{690.0f, 700.0f}, std::pair{360.0f, 1120.0f}})
    EXPECT_LT(Distance(At(image, x, y), kGround), 0.06f) << x << "," << y;
  // The yellow "AD" badge above the centre (its edge, clear of the letters).
  EXPECT_LT(Distance(At(image, 170, 440), glm::vec4(1.0f, 0.8f, 0.15f, 1.0f)), 0.08f);
  // The countdown disc below the centre is lighter than the ground.
  EXPECT_GT(At(image, 300, 760).r, kGround.r + 0.05f);
  // The close control in the top left corner is offered at once.
  EXPECT_GT(At(image, 120, 60).r, kGround.r + 0.1f);
  // The banner strip at the bottom centre is nearly white.
  const glm::vec4 strip = At(image, 200, 1280 - 12);
  EXPECT_GT(strip.r, 0.85f);
  EXPECT_GT(strip.b, 0.85f);
}

TEST_F(AdOverlayPicture, TheInterstitialCardShowsItsCloseControlAfterItsWait) {
  if (!BootOffscreen()) GTEST_SKIP() << "no GL context on this machine";
  WaitForAds();
  Request(AdUnitKind::Interstitial);
  ASSERT_TRUE(CardShown());
  const platform::Image waiting = Shot("ad_overlay_interstitial_wait.png");
  ASSERT_GT(waiting.width, 100);
  EXPECT_LT(Distance(At(waiting, 120, 60), kGround), 0.06f) << "no close control yet";
  EXPECT_LT(Distance(At(waiting, 170, 440), glm::vec4(1.0f, 0.8f, 0.15f, 1.0f)), 0.08f);
  RunSeconds(2.2);
  const platform::Image closable = Shot("ad_overlay_interstitial.png");
  EXPECT_GT(At(closable, 120, 60).r, kGround.r + 0.1f);
}

}  // namespace
}  // namespace gobble_test
