// Each pop-up form drawn offscreen over the running game, saved for a look and checked with
// tolerances: the cream panel in the middle, the dimmed game around it, the title band.
#include "ads/AdsTestSupport.h"

#include "core/UIExtension.h"
#include "pacing/OfflineKcalForm.h"
#include "pacing/SoldFormData.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "ui/UGuiForm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace gobble_test {
namespace {

using gobble::UIFormId;

struct PictureCase {
  const char* name;
  UIFormId id;
  platform::Language language = platform::Language::English;
  const char* text = nullptr;  // the offline offer's line on the time away
};

class PopUpFormPicture : public AdsGameFixture,
                         public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PopUpFormPicture, ShowsItsPanelOverTheDimmedGame) {
  const PictureCase& c = GetParam();
  deviceLanguage_ = c.language;
  game_ = std::make_unique<gobble::GameApp>([this] {
    gobble::GameOptions options = Options();
    options.display = gobble::Display::Offscreen;
    return options;
  }());
  ASSERT_TRUE(game_->Boot());
  if (!game_->CanScreenshot()) GTEST_SKIP() << "no GL context on this machine";
  game_->RunFrames(kLaunchFrames);
  AttachProbe();
  WaitForAds();
  // The picture is of the pop-up over the level: a scene-change curtain still up (the level
  // scene may be slow to come) is lifted.
  if (gobble::UGuiForm* curtain = gobble::UIExtension::GetUIForm(UIFormId::SceneChangeForm))
    curtain->Close(true);
  platform::UserData data;
  if (c.id == UIFormId::SoldForm) data = gobble::SoldFormData{1500, {}};
  if (c.id == UIFormId::OfflineKcalForm) data = gobble::OfflineKcalFormData{225, 134.0};
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(c.id, data).has_value());
  RunSeconds(1.2);  // loaded, faded in, and the ad buttons past their loading look
  ASSERT_TRUE(gobble::UIExtension::HasUIForm(c.id));

  const platform::Image image = Picture(std::string("popup_") + c.name + ".png");
  const int w = image.width;
  const int h = image.height;
  ASSERT_GT(w, 100);
  const auto X = [w](float design) {
    return static_cast<int>(design / 720.0f * static_cast<float>(w));
  };
  const auto Y = [h](float design) {
    return static_cast<int>(design / 1280.0f * static_cast<float>(h));
  };

  // The panel's cream body just inside its left edge, clear of its content.
  const glm::vec4 cream(1.0f, 0.96f, 0.88f, 1.0f);
  EXPECT_LT(ColorDistance(PixelAt(image, X(66), Y(600)), cream), 0.06f);
  // The orange title band near the top of the panel, beside the title text.
  EXPECT_LT(ColorDistance(PixelAt(image, X(100), Y(300)), glm::vec4(1.0f, 0.55f, 0.2f, 1.0f)),
            0.08f);
  // Outside the panel the game is dimmed: darker than the panel by far.
  const glm::vec4 outside = PixelAt(image, X(20), Y(120));
  EXPECT_LT(outside.r + outside.g + outside.b, 1.2f);

  if (c.text != nullptr) {
    auto* offline = dynamic_cast<gobble::OfflineKcalForm*>(gobble::UIExtension::GetUIForm(c.id));
    ASSERT_NE(offline, nullptr);
    const platform::UiText* away = offline->awayText.Get();
    const platform::UiText* amount = offline->kcalText.Get();
    ASSERT_TRUE(away != nullptr && amount != nullptr);
    EXPECT_EQ(away->text, c.text);
    EXPECT_EQ(amount->text, "225 KCAL");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PopUpFormPicture,
    ::testing::Values(PictureCase{"MaxKcal", UIFormId::MaxKcalForm},
                      PictureCase{"Sold", UIFormId::SoldForm},
                      PictureCase{"UnlockRole", UIFormId::UnlockRoleForm},
                      PictureCase{"AutoClick", UIFormId::BuffAutoClickForm},
                      PictureCase{"BothHand", UIFormId::BuffBothHandForm},
                      PictureCase{"DoubleKcal", UIFormId::BuffDoubleKcalForm},
                      PictureCase{"MaxKcalChinese", UIFormId::MaxKcalForm,
                                  platform::Language::ChineseSimplified},
                      PictureCase{"OfflineKcal", UIFormId::OfflineKcalForm,
                                  platform::Language::English, "You were away for 2 h 14 min."},
                      PictureCase{"OfflineKcalChinese", UIFormId::OfflineKcalForm,
                                  platform::Language::ChineseSimplified, "你离开了2小时14分钟。"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace gobble_test
