// The contest drawn offscreen, in English and in Chinese, saved for a look and checked at
// chosen points with a tolerance: the matching form with both previews on its stage, the
// contest mid-way (both bodies side by side, both totals, the clock and the big count), and
// the success and failure forms.
#include "contest/ContestTestSupport.h"

#include "platform/render/Image.h"

#include <string>

namespace gobble_test {
namespace {

using gobble::UIFormId;

constexpr glm::vec4 kCream(1.0f, 0.96f, 0.88f, 1.0f);
constexpr glm::vec4 kOrange(1.0f, 0.55f, 0.2f, 1.0f);
constexpr glm::vec4 kStageSky(0.55f, 0.78f, 0.98f, 1.0f);
constexpr glm::vec4 kGold(1.0f, 0.8f, 0.15f, 1.0f);

class ContestPicture : public ContestFixture,
                       public ::testing::WithParamInterface<platform::Language> {
 protected:
  std::string Name(const char* what) const {
    return std::string("contest_") + what + "_" + std::string(platform::LanguageName(GetParam())) +
           ".png";
  }
  // Something is drawn at (x, y) that is not the plain sky at the screen's edge at that height.
  static void ExpectBodyAt(const platform::Image& image, float x, float y, const char* what) {
    EXPECT_GT(ColorDistance(DesignPixelAt(image, x, y), DesignPixelAt(image, 8.0f, y)), 0.12f)
        << what << " at " << x << ", " << y;
  }
};

TEST_P(ContestPicture, TheMatchingTheContestAndBothResults) {
  deviceLanguage_ = GetParam();
  SeedThreeFoods();
  game_ = std::make_unique<gobble::GameApp>([this] {
    gobble::GameOptions options = Options();
    options.display = gobble::Display::Offscreen;
    return options;
  }());
  ASSERT_TRUE(game_->Boot());
  if (!game_->CanScreenshot()) GTEST_SKIP() << "no GL context on this machine";
  UseTapSource();
  RunUntil([] { return Playing(); }, 900);
  ASSERT_TRUE(Playing());
  if (gobble::UGuiForm* tutorial = gobble::UIExtension::GetUIForm(UIFormId::TutorialsForm))
    tutorial->Close(true);
  game_->RunFrames(30);

  // The matching form, its cards home and its badges faded in.
  ASSERT_NE(OpenMatching(), nullptr);
  RunSeconds(1.5);
  const platform::Image matching = Picture(Name("matching"));
  ASSERT_GT(matching.width, 0);
  EXPECT_LT(ColorDistance(DesignPixelAt(matching, 90.0f, 290.0f), kStageSky), 0.08f)
      << "the stage's sky in its corner";
  // Both previews stand on the stage, the player's on the left.
  for (const float x : {230.0f, 490.0f})
    EXPECT_GT(ColorDistance(DesignPixelAt(matching, x, 470.0f), kStageSky), 0.15f)
        << "a preview at x " << x;
  EXPECT_LT(ColorDistance(DesignPixelAt(matching, 110.0f, 190.0f), kOrange), 0.08f)
      << "the title band";

  // The contest, with the big count up (three seconds to go).
  ASSERT_TRUE(Press("PlayerMatchingForm", "OnFightButtonClick"));
  RunUntil([] { return IsOpen(UIFormId::PlayerKillingForm); });
  for (int frame = 0; frame < 60 * 8 - 10; ++frame) {
    if (frame % 12 == 0) TapNext();
    game_->RunFrame();
  }
  const platform::Image contest = Picture(Name("contest"));
  ASSERT_GT(contest.width, 0);
  EXPECT_LT(ColorDistance(DesignPixelAt(contest, 135.0f, 150.0f), kCream), 0.08f)
      << "the rival's total";
  EXPECT_LT(ColorDistance(DesignPixelAt(contest, 585.0f, 150.0f), kCream), 0.08f)
      << "the player's total";
  EXPECT_LT(ColorDistance(DesignPixelAt(contest, 330.0f, 130.0f), kGold), 0.1f) << "the clock";
  ExpectBodyAt(contest, 210.0f, 600.0f, "the rival's body");
  ExpectBodyAt(contest, 510.0f, 600.0f, "the player's body");

  // The result of that contest, then the other one.
  RunUntil([] { return IsOpen(UIFormId::GameSuccessForm) || IsOpen(UIFormId::GameFailedForm); },
           60 * 5);
  RunSeconds(2.5);
  const bool won = IsOpen(UIFormId::GameSuccessForm);
  const platform::Image first = Picture(Name(won ? "success" : "failure"));
  ASSERT_GT(first.width, 0);
  EXPECT_LT(ColorDistance(DesignPixelAt(first, 360.0f, 965.0f), kCream), 0.08f) << "the panel";
  EXPECT_LT(ColorDistance(DesignPixelAt(first, 110.0f, 290.0f), kOrange), 0.08f) << "the title";
  // The claim's interstitial would cover the next picture.
  Sdk().ScriptOutcome(platform::AdUnitKind::Interstitial, platform::AdOutcome::Fail);
  ASSERT_TRUE(Press(won ? "GameSuccessForm" : "GameFailedForm",
                    won ? "OnGetBaseKcalButtonClick" : "OnBackButtonClick"));
  RunSeconds(1.0);
  gobble::GameEntry::Event()->Fire(this, gobble::GameEndEventArgs::Create());
  gobble::GameEntry::DataNode()->SetData(gobble::Constant::DataNode::KcalTemp, int64_t{1234});
  const UIFormId other = won ? UIFormId::GameFailedForm : UIFormId::GameSuccessForm;
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(other).has_value());
  RunSeconds(1.0);
  const platform::Image second = Picture(Name(won ? "failure" : "success"));
  ASSERT_GT(second.width, 0);
  EXPECT_LT(ColorDistance(DesignPixelAt(second, 360.0f, 965.0f), kCream), 0.08f) << "the panel";
  EXPECT_LT(ColorDistance(DesignPixelAt(second, 110.0f, 290.0f), kOrange), 0.08f) << "the title";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ContestPicture,
                         ::testing::Values(platform::Language::English,
                                           platform::Language::ChineseSimplified),
                         [](const auto& param) {
                           return std::string(platform::LanguageName(param.param));
                         });

}  // namespace
}  // namespace gobble_test
