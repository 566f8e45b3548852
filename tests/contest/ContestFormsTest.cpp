// The contest through the headless game: the matching form and its two still previews, the
// contest with both eaters and its count, and what it hands to the result forms.
#include "contest/ContestTestSupport.h"

#include "contest/GameSuccessForm.h"
#include "contest/PkHeroData.h"
#include "contest/PkHeroNpc.h"
#include "contest/PkHeroPlayer.h"
#include "contest/ResultForm.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/CameraComponent.h"
#include "platform/uikit/UiImage.h"
#include "presentation/CameraRigComponent.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::UIFormId;
using FloatArgs = gobble::CustomEventArgsOf<float>;

// Counts the contest gauge's events.
struct GaugeRecorder {
  // One event type carries the floats of many custom ids, so the id is compared as well; without
  // that, other float events would mix into the gauge's values.
  void OnFloat(const void*, const platform::GameEventArgs& e) {
    if (const auto* args = FloatArgs::From(e);
        args != nullptr && args->CustomId == gobble::CustomEventId::EatAnimationPercentPk)
      values.push_back(args->Value);
  }
  std::vector<float> values;
};

// Shared ground for the contest tests: it moves from the matching form into the contest, reads
// form texts and can record the gauge. Recording starts when a test calls ListenToGauge, which
// needs a running game because it subscribes through GameEntry.
class ContestForms : public ContestFixture {
 protected:
  void ListenToGauge() {
    gauge_ = GameEntry::Event()->Listen(FloatArgs::EventId(), &recorder, &GaugeRecorder::OnFloat);
  }
  // Needs the matching form open. The wait can end without the contest form, so callers assert the
  // returned pointer before using it. The check on the press is an EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  gobble::PlayerKillingForm* Fight() {
    EXPECT_TRUE(Press("PlayerMatchingForm", "OnFightButtonClick"));
    RunUntil([] { return IsOpen(UIFormId::PlayerKillingForm); });
    return FormOf<gobble::PlayerKillingForm>(UIFormId::PlayerKillingForm);
  }
  static std::string Text(const platform::ComponentHandle<platform::UiText>& text) {
    const platform::UiText* shown = text.Get();
    return shown != nullptr ? shown->text : std::string("<none>");
  }
  // Declared before the subscription on purpose: members are destroyed in reverse order, so gauge_
  // goes before the recorder whose address was given to Listen.
  GaugeRecorder recorder;
  platform::EventSubscription gauge_;
};

// Follows the matching form from opening to going back. The form's choices and texts come first,
// then where the previews stand, then that they stay idle, and last that closing removes them and
// play resumes.
TEST_F(ContestForms, TheMatchingFormShowsTwoStillPreviewsAndGoingBackRestartsPlay) {
  StartAtTable();
  ListenToGauge();
  gobble::PlayerMatchingForm* form = OpenMatching();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(GameEntry::Game()->IsGameStart()) << "the matching form ends the running game";
  const gobble::PlayerKillingFormData chosen = form->Chosen();
  EXPECT_EQ(chosen.hero1FoodId, 3);
  EXPECT_EQ(chosen.hero1Gender, GameEntry::Role()->GetCurrentRoleId());
  // The rival's role is checked by range alone, from 1 to the number of roles, since the test does
  // not fix which one is picked.
  EXPECT_GE(chosen.hero2Gender, 1);
  EXPECT_LE(chosen.hero2Gender, GameEntry::Role()->GetAllCount());
  EXPECT_EQ(chosen.hero1ColorId, 0);
  EXPECT_EQ(chosen.hero2ColorId, 0);
  EXPECT_EQ(Text(form->kcalText1), std::to_string(GameEntry::Food()->GetKcal(3)));
  // Seven significant digits, as the game's other float texts: a computed 1.46 must not read
  // "1.4599999SEC".
  EXPECT_EQ(
      Text(form->secondText1),
      fmt::format("{:.7G}SEC", GameEntry::Hero()->GetEatAnimationSecond(chosen.hero1EatSecondLv)));
  // The limit is 11 characters: eight for the number and three for SEC. "1.4599999SEC" has 12 and
  // would fail.
  for (const std::string& shown : {Text(form->secondText1), Text(form->secondText2)})
    EXPECT_LE(shown.size(), std::string_view("1.234567SEC").size()) << shown;

  // Index 0 is the player's side and 1 the rival's, in both arrays. The ids are copied here
  // because they are looked up again after the form has closed.
  const int ids[] = {form->HeroEntityId1(), form->HeroEntityId2()};
  const platform::ObjectHandle places[] = {form->heroPos1, form->heroPos2};
  for (int i = 0; i < 2; ++i) {
    gobble::PkHero* hero = Eater(ids[i]);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->GetHeroModel(), nullptr);
    EXPECT_TRUE(hero->GetData()->isUI);
    EXPECT_EQ(hero->GetHeroModel()->Owner()->Layer(), gobble::Constant::Layer::UI3DLayerId());
    // World positions are compared, so the model has to land on its slot plus the offset whatever
    // its parent is.
    const glm::vec3 expected =
        places[i].Get()->GetTransform().Position() + gobble::PlayerMatchingForm::kHeroOffset;
    const glm::vec3 at = hero->GetHeroModel()->Owner()->GetTransform().Position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
  }
  EXPECT_NE(dynamic_cast<gobble::PkHeroPlayer*>(Eater(ids[0])), nullptr);
  EXPECT_NE(dynamic_cast<gobble::PkHeroNpc*>(Eater(ids[1])), nullptr);

  // Taps and time make a preview do nothing: no bite, no gauge, no camera point.
  const int64_t balance = GameEntry::Kcal()->GetAllKcal();
  // Six rounds of 30 frames make three seconds at 60 frames a second, with a tap in each: time for
  // the rival to act by itself and taps for the player to answer.
  for (int i = 0; i < 6; ++i) {
    TapNext();
    game_->RunFrames(30);
  }
  EXPECT_EQ(Eater(ids[0])->GetData()->kcal, 0);
  EXPECT_EQ(Eater(ids[1])->GetData()->kcal, 0);
  EXPECT_TRUE(recorder.values.empty());
  const auto* player = dynamic_cast<gobble::PkHeroPlayer*>(Eater(ids[0]));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->CameraPointEntityId(), 0);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance);

  // From here the form pointer is left alone; the checks go by form id and by the copied entity
  // ids.
  ASSERT_TRUE(Press("PlayerMatchingForm", "OnBackButtonClick"));
  game_->RunFrames(10);
  EXPECT_FALSE(IsOpen(UIFormId::PlayerMatchingForm));
  EXPECT_EQ(Eater(ids[0]), nullptr) << "closing hides the previews";
  EXPECT_EQ(Eater(ids[1]), nullptr);
  EXPECT_TRUE(IsOpen(UIFormId::GameMainForm));
  EXPECT_TRUE(GameEntry::Game()->IsGameStart()) << "the HUD's open starts play again";
}

// The form is pooled: opened again after going back, its cards slide home and its badge fades
// in as the first time.
TEST_F(ContestForms, TheMatchingFormOpenedAgainPlaysItsEntranceAgain) {
  StartAtTable();
  // The first pass stores where the cards come to rest and the second compares with it, so no
  // layout number is written into the test.
  std::vector<glm::vec3> home;
  for (int open = 0; open < 2; ++open) {
    gobble::PlayerMatchingForm* form = OpenMatching();
    ASSERT_NE(form, nullptr);
    // Both the slide and the fade have to be over by now, because the checks below read resting
    // values.
    RunSeconds(1.5);
    ASSERT_EQ(form->transGroup.size(), 4u);
    // The group's order matters: entries 0 and 1 are the cards, 2 and 3 the badges.
    for (int i = 0; i < 2; ++i) {
      const platform::GameObject* card = form->transGroup[i].Get();
      ASSERT_NE(card, nullptr);
      const glm::vec3 at = card->GetTransform().LocalPosition();
      if (open == 0) {
        home.push_back(at);
      } else {
        EXPECT_NEAR(at.x, home[i].x, 1e-3f) << "card " << i << " of the second open";
      }
    }
    for (int i = 2; i < 4; ++i) {
      const platform::GameObject* badge = form->transGroup[i].Get();
      ASSERT_NE(badge, nullptr);
      const auto* image = badge->GetComponent<platform::UiImage>();
      ASSERT_NE(image, nullptr);
      EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "badge " << i << " of open " << open + 1;
    }
    ASSERT_TRUE(Press("PlayerMatchingForm", "OnBackButtonClick"));
    // Play has to be running again before the next pass, so that the second open starts from the
    // same state as the first.
    RunUntil([] { return Playing(); });
    game_->RunFrames(10);
  }
}

// Plays one whole contest with steady taps and leaves the winner open. It samples the count while
// it runs, then compares totals, texts, result form and balance with each other, and finally waits
// for the contest to close.
TEST_F(ContestForms, AContestCountsElevenSecondsAndHandsThePlayersTotalOn) {
  StartAtTable();
  ListenToGauge();
  ASSERT_NE(OpenMatching(), nullptr);
  gobble::Hero* mainHero = GameEntry::Game()->GetHero();
  ASSERT_NE(mainHero, nullptr);
  // The id is kept because the hero is hidden once the contest opens; asking the entity component
  // by id does not touch the hero itself.
  const int mainHeroId = mainHero->Id();
  const int64_t balance = GameEntry::Kcal()->GetAllKcal();
  gobble::PlayerKillingForm* form = Fight();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(IsOpen(UIFormId::PlayerMatchingForm));
  EXPECT_FALSE(IsOpen(UIFormId::GameMainForm)) << "the contest has the screen to itself";
  EXPECT_FALSE(GameEntry::Entity()->HasEntity(mainHeroId)) << "the main hero is hidden";
  EXPECT_EQ(Text(form->kcal1Text), "0");
  EXPECT_EQ(Text(form->kcal2Text), "0");

  // Tap steadily and follow the count, once a second.
  std::vector<std::string> seconds;
  std::vector<std::string> big;
  int frame = 0;
  // Ends when a result opens or the contest closes; the cap of 14 seconds keeps a stuck count from
  // looping forever.
  while (IsOpen(UIFormId::PlayerKillingForm) && !IsOpen(UIFormId::GameSuccessForm) &&
         !IsOpen(UIFormId::GameFailedForm) && frame < 60 * 14) {
    if (frame % 10 == 0) TapNext();
    // Samples fall in the middle of each second, at frames 30, 90 and so on up to 630, half a
    // second away from any change of the number. That gives eleven readings in an eleven-second
    // count.
    if (frame % 60 == 30) {
      seconds.push_back(Text(form->secondText));
      big.push_back(Text(form->secondText2));
    }
    game_->RunFrame();
    ++frame;
  }
  ASSERT_GE(seconds.size(), 11u);
  // Sample 0 must read "10" and sample 10 must read "0". The big text stays empty until 3, so it
  // is first filled at sample 7.
  for (int n = 10; n >= 0; --n) {
    const size_t i = static_cast<size_t>(10 - n);
    EXPECT_EQ(seconds[i], std::to_string(n));
    EXPECT_EQ(big[i], n <= 3 ? std::to_string(n) : std::string()) << "at " << n;
  }
  // A tenth of a second allows six frames either way around 660.
  EXPECT_NEAR(frame / 60.0, 11.0, 0.1) << "the count takes eleven seconds";

  // The contest form is still open beneath the result at this point, so its pointer and both
  // eaters can be read.
  const gobble::PkHero* player = Eater(form->HeroEntityId1());
  const gobble::PkHero* rival = Eater(form->HeroEntityId2());
  ASSERT_NE(player, nullptr);
  ASSERT_NE(rival, nullptr);
  EXPECT_TRUE(player->IsStopped());
  EXPECT_TRUE(rival->IsStopped());
  EXPECT_EQ(KcalTemp(), form->Kcal1());
  const int64_t food = GameEntry::Food()->GetKcal(3);
  EXPECT_GT(form->Kcal1(), 0);
  EXPECT_EQ(form->Kcal1() % food, 0) << "every bite adds the food's base kcal";
  EXPECT_EQ(Text(form->kcal1Text), std::to_string(form->Kcal1()));
  // The two lines together cover either outcome: equal totals count as a win, and exactly the
  // matching result form may be open.
  EXPECT_EQ(form->Kcal1() >= form->Kcal2(), IsOpen(UIFormId::GameSuccessForm));
  EXPECT_EQ(form->Kcal1() < form->Kcal2(), IsOpen(UIFormId::GameFailedForm));
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), balance) << "contest bites leave the balance";
  // The shipped layouts bind every field of the matching, contest and result forms, the result
  // form's own and those of its base.
  const auto* result = FormOf<gobble::ResultForm>(
      IsOpen(UIFormId::GameSuccessForm) ? UIFormId::GameSuccessForm : UIFormId::GameFailedForm);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result->baseKcalText.Get(), nullptr);
  EXPECT_NE(result->baseKcalPos.Get(), nullptr);
  for (const platform::LogLine& line : platform::Log::Captured())
    if (line.level == platform::LogLevel::Warning) {
      EXPECT_EQ(line.text.find("is not bound in the layout"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("entries, not 4"), std::string::npos) << line.text;
    }
  // The gauge runs up through each bite and drops to 0 at its end.
  EXPECT_NE(std::find(recorder.values.begin(), recorder.values.end(), 0.0f), recorder.values.end());
  EXPECT_GT(*std::max_element(recorder.values.begin(), recorder.values.end()), 0.9f);

  // Steady taps bite back to back: one bite about every eatSecond + a frame or two.
  const float bite = player->GetData()->eatSecond;
  // A lower bound with slack on both sides: ten of the eleven seconds, and 0.1 seconds added to
  // each bite. With a bite of 1.46 seconds, 10 / 1.56 is 6.4, so at least 6 bites are expected.
  EXPECT_GE(form->Kcal1() / food, static_cast<int64_t>(10.0f / (bite + 0.1f)));

  // Copied before the frames below close the form they come from.
  const int ids[] = {form->HeroEntityId1(), form->HeroEntityId2()};
  // Two seconds are 120 frames; five more leave room for the close to finish.
  game_->RunFrames(125);
  EXPECT_FALSE(IsOpen(UIFormId::PlayerKillingForm)) << "two seconds later the contest closes";
  EXPECT_EQ(Eater(ids[0]), nullptr);
  EXPECT_EQ(Eater(ids[1]), nullptr);
}

struct EndCase {
  const char* name;
  int64_t player;
  int64_t rival;
  UIFormId opens;
};

// Reuses the fixture's helpers and adds the parameter, so each case boots a game of its own.
class ContestEnd : public ContestForms, public ::testing::WithParamInterface<EndCase> {};

// Sets the totals by hand instead of eating towards them, which makes a tie or a difference of one
// kcal repeatable.
TEST_P(ContestEnd, TheHigherTotalWinsAndATieGoesToThePlayer) {
  const EndCase& c = GetParam();
  StartAtTable();
  ASSERT_NE(OpenMatching(), nullptr);
  gobble::PlayerKillingForm* form = Fight();
  ASSERT_NE(form, nullptr);
  game_->RunFrames(5);
  // Both eaters must be stopped before the totals are set, or a later bite would report its own
  // total over them.
  form->StopHero();
  game_->RunFrames(120);  // a bite in flight lands
  form->OnHero1KcalCB(c.player);
  form->OnHero2KcalCB(c.rival);
  // Twelve seconds outlast the eleven-second count, which runs on although the eaters have
  // stopped.
  RunUntil([] { return IsOpen(UIFormId::GameSuccessForm) || IsOpen(UIFormId::GameFailedForm); },
           60 * 12);
  EXPECT_TRUE(IsOpen(c.opens));
  EXPECT_EQ(KcalTemp(), c.player) << "the player's total, won or lost";
}

// The cases sit on the boundary: level, one ahead and one behind. Their names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Totals, ContestEnd,
                         ::testing::Values(EndCase{"Tie", 40, 40, UIFormId::GameSuccessForm},
                                           EndCase{"AheadByOne", 41, 40, UIFormId::GameSuccessForm},
                                           EndCase{"BehindByOne", 40, 41,
                                                   UIFormId::GameFailedForm}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContestForms, AFoodOrRoleBeyondTheTablesFallsBackToTheFirstRow) {
  StartAtTable();
  // The values miss their tables at both ends: 999 and 77 lie above, -4 and 0 below, as ids start
  // at 1.
  gobble::PlayerKillingFormData data;
  data.hero1FoodId = 999;
  data.hero2FoodId = -4;
  data.hero1Gender = 77;
  data.hero2Gender = 0;
  // Opened directly, past the matching form, because that form offers no way to choose such ids.
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(UIFormId::PlayerKillingForm, data).has_value());
  RunUntil([] { return IsOpen(UIFormId::PlayerKillingForm); });
  auto* form = FormOf<gobble::PlayerKillingForm>(UIFormId::PlayerKillingForm);
  ASSERT_NE(form, nullptr);
  // The corrected ids are read from the form; the local data still holds the bad ones.
  EXPECT_EQ(form->Data().hero1FoodId, 1);
  EXPECT_EQ(form->Data().hero2FoodId, 1);
  EXPECT_EQ(form->Data().hero1Gender, 1);
  EXPECT_EQ(form->Data().hero2Gender, 1);
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                              "The contest food 999 is not in the Food table"));
  // The contest runs: the rival eats food 1 on its own.
  game_->RunFrames(60 * 5);
  // No taps are sent, so the player's total is not checked here.
  EXPECT_GT(form->Kcal2(), 0);
  EXPECT_EQ(form->Kcal2() % GameEntry::Food()->GetKcal(1), 0);
}

// An offer of the scheduler never sits under the contest: one open when the contest opens goes
// at once, with no break's interstitial, and one still waiting opens only when play is back.
TEST_F(ContestForms, OffersCloseWhenTheContestOpensAndWaitForPlayToComeBack) {
  StartAtTable();
  // The offer is started without waiting for its end; the 1.5 seconds below give its form time to
  // open.
  PopUp().ShowPop(1).Forget();
  RunSeconds(1.5);
  ASSERT_TRUE(IsOpen(UIFormId::BuffAutoClickForm));
  ASSERT_EQ(PopUp().GetOpenPopUps(), 1);
  Time().SetCurrentAdSeconds(25.0f);  // a break now would show an interstitial

  // The offer covers the contest button; the matching form opens by another way.
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(UIFormId::PlayerMatchingForm).has_value());
  RunUntil([] { return IsOpen(UIFormId::PlayerMatchingForm); });
  game_->RunFrames(2);
  EXPECT_FALSE(IsOpen(UIFormId::BuffAutoClickForm));
  EXPECT_EQ(PopUp().GetOpenPopUps(), 0);
  EXPECT_FALSE(GameEntry::DataNode()->GetData<bool>(gobble::Constant::DataNode::IsOpenPopUp, true));
  EXPECT_GT(Time().GetCurrentAdSeconds(), 25.0f) << "no pacing check ran";
  EXPECT_FALSE(IsPausedForAd());

  // Another offer falls due during the matching, the contest and its result: none shows.
  PopUp().ShowPop(3).Forget();
  ASSERT_TRUE(Press("PlayerMatchingForm", "OnFightButtonClick"));
  // Gathered frame by frame, since an offer that opened and closed again in between would escape a
  // single check at the end.
  bool shown = false;
  for (int frame = 0;
       frame < 60 * 14 && !IsOpen(UIFormId::GameFailedForm) && !IsOpen(UIFormId::GameSuccessForm);
       ++frame) {
    if (frame % 12 == 0) TapNext();
    game_->RunFrame();
    shown = shown || IsOpen(UIFormId::BuffDoubleKcalForm);
  }
  // The winner is not fixed, so the outcome is remembered to pick the right form and button for
  // leaving.
  const bool won = IsOpen(UIFormId::GameSuccessForm);
  ASSERT_TRUE(won || IsOpen(UIFormId::GameFailedForm));
  // Goes past the two seconds after which the contest form closes, so the offer must also hold
  // back while the result stands alone.
  RunSeconds(2.5);
  shown = shown || IsOpen(UIFormId::BuffDoubleKcalForm);
  EXPECT_FALSE(shown) << "an offer opened during the contest or its result";

  // Scripted to fail so that, should leaving the result ask for an interstitial, no ad stands
  // between it and the return to play.
  Sdk().ScriptOutcome(platform::AdUnitKind::Interstitial, platform::AdOutcome::Fail);
  ASSERT_TRUE(Press(won ? "GameSuccessForm" : "GameFailedForm",
                    won ? "OnGetBaseKcalButtonClick" : "OnBackButtonClick"));
  RunUntil([] { return IsOpen(UIFormId::BuffDoubleKcalForm); }, 60 * 6);
  EXPECT_TRUE(IsOpen(UIFormId::GameMainForm));
  EXPECT_TRUE(IsOpen(UIFormId::BuffDoubleKcalForm)) << "the waiting offer opens once play is back";
}

// A hero grown at the table leaves the camera aimed for its size; the contest starts both eaters
// small, and the camera must come down to them whatever the player held before.
class ContestWithGrownHero : public ContestForms, public ::testing::WithParamInterface<int64_t> {};

TEST_P(ContestWithGrownHero, BothBodiesStandInTheCameraView) {
  SeedThreeFoods();
  // The balance has to be in the settings before Launch, since the game reads them as it starts.
  // It is stored as text.
  SeedSettings([](platform::SettingsStore& store) {
    store.SetString(gobble::Constant::Setting::Kcal, std::to_string(GetParam()));
  });
  Launch();
  UseTapSource();
  RunUntil([] { return Playing(); });
  ASSERT_TRUE(Playing());
  game_->RunFrames(60);
  ASSERT_NE(OpenMatching(), nullptr);
  gobble::PlayerKillingForm* form = Fight();
  ASSERT_NE(form, nullptr);
  // Three seconds of tapping leave the camera time to come down while the count of eleven is still
  // running.
  for (int frame = 0; frame < 60 * 3; ++frame) {
    if (frame % 12 == 0) TapNext();
    game_->RunFrame();
  }
  const platform::CameraComponent* camera = GameEntry::CameraRig()->MainCamera();
  ASSERT_NE(camera, nullptr);
  const platform::Camera view = camera->ViewCamera();
  // Width over height of the upright picture, 0.5625; it sets how far the view reaches sideways,
  // where the two eaters stand apart.
  const float aspect = 720.0f / 1280.0f;
  for (const int id : {form->HeroEntityId1(), form->HeroEntityId2()}) {
    const gobble::PkHero* eater = Eater(id);
    ASSERT_NE(eater, nullptr);
    const gobble::PkHeroModel* model = eater->GetHeroModel();
    ASSERT_NE(model, nullptr);
    // The feet and the mouth both fall inside the picture, in front of the camera.
    for (const glm::vec3 point :
         {model->Owner()->GetTransform().Position(), model->GetMouthPoint()}) {
      // In viewport coordinates the picture spans 0 to 1 on both axes and z is the depth. The
      // depth is checked too, because a point behind the camera can still project into that range.
      const glm::vec3 at = view.WorldToViewportPoint(point, aspect);
      EXPECT_GT(at.z, view.nearClip) << "eater " << id;
      EXPECT_TRUE(at.x > 0.0f && at.x < 1.0f && at.y > 0.0f && at.y < 1.0f)
          << "eater " << id << " is drawn at " << at.x << ", " << at.y << " of the view";
    }
  }
}

// An empty balance, a middling one and a very large one, named Kcal0, Kcal22400 and Kcal3000000.
INSTANTIATE_TEST_SUITE_P(Balances, ContestWithGrownHero,
                         ::testing::Values(int64_t{0}, int64_t{22'400}, int64_t{3'000'000}),
                         [](const auto& param) { return "Kcal" + std::to_string(param.param); });

// Calls two static rules directly, so no game is booted.
TEST(PkHeroRules, TheSidewaysRuleAndTheRivalsIntervals) {
  EXPECT_FLOAT_EQ(gobble::PkHeroModel::SideOffset(1.0f), 0.25f);
  // From 1 to 3 the offset grows by 1.2, or 0.6 for each unit.
  EXPECT_FLOAT_EQ(gobble::PkHeroModel::SideOffset(3.0f), 1.45f);
  // The pairs sit on both sides of each step and show that a lower bound belongs to its own band:
  // 0.049 still gives 0.2, while 0.05 already gives 0.3.
  const std::pair<float, float> table[] = {
      {0.0f, 0.2f},   {0.049f, 0.2f}, {0.05f, 0.3f},  {0.099f, 0.3f}, {0.1f, 0.5f},
      {0.299f, 0.5f}, {0.3f, 0.8f},   {0.599f, 0.8f}, {0.6f, 1.0f},   {0.999f, 1.0f}};
  for (const auto& [v, interval] : table)
    EXPECT_FLOAT_EQ(gobble::PkHeroNpc::NextInterval(v), interval) << v;
}

}  // namespace
}  // namespace gobble_test
