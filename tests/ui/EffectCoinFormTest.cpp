// The coin and kcal flights: a sale's flight from the HUD's sell button to its coin counter,
// the icon sets and counts, a form opened without data, the pooled data going back however the
// form ends; the coin counter form; and the Bezier mover.
#include "../game/GameTestSupport.h"
#include "UiFormTestSupport.h"
#include "app/lib/qa/QaFormDriver.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/AssetUtility.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/KcalComponent.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/ReferencePool.h"
#include "platform/uikit/Button.h"
#include "ui/ConstantForm.h"
#include "ui/EffectCoinForm.h"
#include "ui/GameMainForm.h"
#include "ui/ParticleMove.h"
#include "ui/UiPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::EffectCoinForm;
using gobble::EffectCoinFormData;
using gobble::GameEntry;
using gobble::UIFormId;

// Converts seconds to frames in RunSeconds, and is the rate behind the frame counts written out
// below, so 120 frames are the two seconds a flight form lives.
constexpr int kFps = 60;
constexpr int kBootFrames = 240;

// Boots the whole game with the HUD open and finds flight forms, their icons and their pooled data
// from outside. Tests call Start first: it sets hud_ and the baseline that Outstanding subtracts.
class CoinFlightFixture : public GameFixture {
 protected:
  // Returns void because the ASSERT macros inside it need that.
  void Start() {
    // Seeded before Launch so that the boot finds a player already created and goes straight to
    // the HUD instead of through the creation form.
    SeedSettings([](platform::SettingsStore& store) {
      store.SetBool(gobble::Constant::Setting::IsCreatedPlayer, true);
    });
    Launch(kBootFrames);
    ASSERT_TRUE(game_);
    // The pop-up flag holds the hero's own bites and the pop-up offers, so the payouts that follow
    // are the test's own.
    GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, true);
    game_->RunFrames(2);
    hud_ =
        dynamic_cast<gobble::GameMainForm*>(gobble::UIExtension::GetUIForm(UIFormId::GameMainForm));
    ASSERT_NE(hud_, nullptr);
    // Flights of the launch (none are expected) have ended.
    game_->RunFrames(3 * kFps);
    // Taken only after the three-second wait, which outlasts a two-second flight, so data still
    // held by an earlier form cannot be mistaken for a leak or hide one.
    acquiredBefore_ = platform::ReferencePool::AcquiredCount<EffectCoinFormData>();
  }
  // Every open coin flight form.
  std::vector<EffectCoinForm*> Flights() {
    // Looked up by asset name as a list, because several flights may be open at once.
    std::vector<EffectCoinForm*> found;
    for (platform::FormLogic* form :
         GameEntry::UI()->GetUIForms(gobble::AssetUtility::GetUIFormAsset("EffectCoinForm")))
      if (auto* flight = dynamic_cast<EffectCoinForm*>(form)) found.push_back(flight);
    return found;
  }
  // Set 0 holds the coins and set 1 the kcal icons, one less than the data's type. A group that is
  // gone gives an empty list, so tests that need icons check the size as well.
  static std::vector<platform::GameObject*> Icons(const EffectCoinForm& form, size_t set) {
    std::vector<platform::GameObject*> icons;
    platform::GameObject* group = form.coinParentGroup.at(set).Get();
    for (size_t i = 0; group != nullptr && i < group->ChildCount(); ++i)
      icons.push_back(group->ChildAt(i));
    return icons;
  }
  // Counts each icon's own active flag, which says nothing of its parent: an icon can count as
  // active inside a hidden set.
  static int ActiveCount(const std::vector<platform::GameObject*>& icons) {
    int n = 0;
    for (const platform::GameObject* icon : icons) n += icon->ActiveSelf() ? 1 : 0;
    return n;
  }
  // Data acquired since Start and not yet returned. The count is read from the pool and not from
  // the game, so it can still be asked after game_ is reset. The subtraction is unsigned: falling
  // below the baseline gives a huge number, not a negative one.
  size_t Outstanding() const {
    return platform::ReferencePool::AcquiredCount<EffectCoinFormData>() - acquiredBefore_;
  }
  void RunSeconds(double seconds) { game_->RunFrames(static_cast<int64_t>(seconds * kFps)); }

  gobble::GameMainForm* hud_ = nullptr;
  size_t acquiredBefore_ = 0;
};

// Presses the real sell button, then follows one flight through its open, landing, close and
// return of data.
TEST_F(CoinFlightFixture, ASaleFliesFifteenCoinsToTheCounterAndClosesAfterTwoSeconds) {
  Start();
  GameEntry::Kcal()->InitKcal(300);
  std::string why;
  platform::Button* sell =
      gobble::QaFormDriver(GameEntry::UI()).FindButton("GameMainForm/@OnSellButtonClick", why);
  ASSERT_NE(sell, nullptr) << why;
  ASSERT_TRUE(sell->Press());
  game_->RunFrames(1);
  std::vector<EffectCoinForm*> flights = Flights();
  ASSERT_EQ(flights.size(), 1u);
  EffectCoinForm& flight = *flights.front();
  ASSERT_NE(flight.Data(), nullptr);
  // The expected ends are read from the HUD's own markers, so moving them in the layout does not
  // break the test.
  const glm::vec3 start = gobble::UiPoint::Of(*hud_->moneyStartPos.Get());
  const glm::vec3 end = gobble::UiPoint::Of(*hud_->moneyEndPos.Get());
  EXPECT_EQ(flight.Data()->type, 1);
  EXPECT_EQ(flight.Data()->count, 15);
  EXPECT_EQ(flight.Data()->startPoint, start);
  EXPECT_EQ(flight.Data()->endPoint, end);
  const std::vector<platform::GameObject*> coins = Icons(flight, 0);
  ASSERT_GE(coins.size(), 15u);
  EXPECT_EQ(ActiveCount(coins), 15);
  EXPECT_EQ(ActiveCount(Icons(flight, 1)), 0);
  const platform::GameObject* kcalSet = flight.coinParentGroup.at(1).Get();
  ASSERT_NE(kcalSet, nullptr);
  EXPECT_FALSE(kcalSet->ActiveSelf()) << "the kcal set stays hidden";
  EXPECT_EQ(flight.Flying(), 15);

  // The last icon lands and hides at most 1.25 s after the open; each ends on the counter.
  std::vector<glm::vec3> landed(coins.size(), glm::vec3(-1e9f));
  // 80 frames are 1.33 s, just past the last landing at 1.25 s and well short of the close at 2 s.
  for (int frame = 0; frame < 80; ++frame) {
    for (size_t i = 0; i < coins.size(); ++i)
      if (coins[i]->ActiveSelf()) landed[i] = gobble::UiPoint::Of(*coins[i]);
    game_->RunFrames(1);
  }
  EXPECT_EQ(ActiveCount(coins), 0);
  EXPECT_EQ(flight.Flying(), 0);
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_NEAR(landed[i].x, end.x, 0.5f) << "coin " << i;
    EXPECT_NEAR(landed[i].y, end.y, 0.5f) << "coin " << i;
  }
  EXPECT_EQ(Flights().size(), 1u) << "the form lives two seconds";
  // 1 + 80 + 42 frames have now run since the press, 123 in all, just past the 120 of the form's
  // life.
  RunSeconds(0.7);
  EXPECT_TRUE(Flights().empty());
  EXPECT_EQ(Outstanding(), 0u) << "the flight's data went back to the pool";
}

// One flight request and what it must show; name also becomes the test's suffix, so it must be
// unique and made of letters and digits.
struct OpenCase {
  const char* name;
  int32_t type;
  int32_t count;
  int coinsShown;
  int kcalsShown;
  bool warns;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in OpenCase's namespace;
// failures then print the case's name.
void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.name;
}

class CoinFlightOpen : public CoinFlightFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CoinFlightOpen, ShowsOnlyTheIconsOfItsSetAndCount) {
  const OpenCase& c = GetParam();
  Start();
  // Create already counts as an acquisition. The pointer is moved into the open call below, so
  // every field must be filled in before that and data must not be used after it.
  std::shared_ptr<EffectCoinFormData> data = EffectCoinFormData::Create();
  data->startPoint = glm::vec3(10.0f, 20.0f, 0.0f);
  data->endPoint = glm::vec3(-200.0f, 500.0f, 0.0f);
  data->type = c.type;
  data->count = c.count;
  ASSERT_TRUE(
      gobble::UIExtension::OpenUIForm(UIFormId::EffectCoinForm, std::move(data)).has_value());
  game_->RunFrames(1);
  std::vector<EffectCoinForm*> flights = Flights();
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(ActiveCount(Icons(*flights.front(), 0)), c.coinsShown);
  EXPECT_EQ(ActiveCount(Icons(*flights.front(), 1)), c.kcalsShown);
  // Checked both ways: an unknown type must warn and a known one must not.
  EXPECT_EQ(platform::Log::CapturedContains(platform::LogLevel::Warning, "no icon set of type"),
            c.warns);
  // Even a flight with no icons to show, as for type 3, lives its two seconds and then returns its
  // data.
  RunSeconds(2.1);
  EXPECT_TRUE(Flights().empty());
  EXPECT_EQ(Outstanding(), 0u);
}

// The count is capped by the icons in the set: 3 shows 3, while 40 shows the 15 there are. Type 3
// matches neither set, so nothing shows and the warning is expected.
INSTANTIATE_TEST_SUITE_P(Cases, CoinFlightOpen,
                         ::testing::Values(OpenCase{"Kcal", 2, 15, 0, 15, false},
                                           OpenCase{"FewerThanTheSet", 2, 3, 0, 3, false},
                                           OpenCase{"MoreThanTheSet", 1, 40, 15, 0, false},
                                           OpenCase{"UnknownType", 3, 15, 0, 0, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CoinFlightFixture, SeveralPayoutsFlyAtOnce) {
  Start();
  ASSERT_TRUE(EffectCoinForm::Open(glm::vec3(0.0f), glm::vec3(0.0f, 300.0f, 0.0f), 1));
  game_->RunFrames(20);
  ASSERT_TRUE(EffectCoinForm::Open(glm::vec3(0.0f), glm::vec3(0.0f, 300.0f, 0.0f), 2));
  game_->RunFrames(1);
  EXPECT_EQ(Flights().size(), 2u);
  // The first form is now 20 + 1 + 108 = 129 frames from its open and gone, the second only 109
  // and still up. The 30 frames after the next check bring the second to 139.
  RunSeconds(1.8);
  EXPECT_EQ(Flights().size(), 1u) << "the first closes two seconds after its own open";
  RunSeconds(0.5);
  EXPECT_TRUE(Flights().empty());
  EXPECT_EQ(Outstanding(), 0u);
}

TEST_F(CoinFlightFixture, WithoutDataItWarnsAndCloses) {
  Start();
  // The open itself is accepted; it is the form that finds no data, warns and closes itself.
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(UIFormId::EffectCoinForm).has_value());
  game_->RunFrames(2);
  EXPECT_TRUE(Flights().empty());
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                              "EffectCoinForm opened without its flight data"));
}

TEST_F(CoinFlightFixture, AShutdownReturnsTheDataWhileLoadingOrFlying) {
  // 0 frames: the form's load is still pending; 30: the coins are in the air.
  for (const int frames : {0, 30}) {
    SCOPED_TRACE(std::to_string(frames) + " frames");
    game_.reset();
    Start();
    ASSERT_TRUE(EffectCoinForm::Open(glm::vec3(0.0f), glm::vec3(0.0f, 300.0f, 0.0f), 1));
    game_->RunFrames(frames);
    // Shows that the data really is held at this moment, so the zero after the shutdown means it
    // was returned and not that it was never taken.
    ASSERT_EQ(Outstanding(), 1u);
    game_.reset();
    EXPECT_EQ(Outstanding(), 0u);
  }
}

TEST_F(CoinFlightFixture, TheCoinCounterShowsFullDigitsAndTellsWhereCoinsLand) {
  Start();
  // Set before the form opens, so the first text check covers the balance read on opening and not
  // one brought by an event.
  GameEntry::Coin()->SetAllCoin(1234567);
  game_->RunFrames(2);
  ASSERT_TRUE(gobble::UIExtension::OpenUIForm(UIFormId::ConstantForm).has_value());
  game_->RunFrames(2);
  auto* counter =
      dynamic_cast<gobble::ConstantForm*>(gobble::UIExtension::GetUIForm(UIFormId::ConstantForm));
  ASSERT_NE(counter, nullptr);
  const platform::UiText* text = counter->coinText.Get();
  const platform::GameObject* flyEnd = counter->coinFlyEnd.Get();
  const platform::CanvasGroup* group = counter->CachedCanvasGroup();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(flyEnd, nullptr);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(text->text, "1234567");
  // The fallback of -1 is returned if the form never published its landing point, which then fails
  // to match the marker's position.
  EXPECT_EQ(GameEntry::DataNode()->GetData<glm::vec3>(gobble::Constant::DataNode::CoinFlyEndPos,
                                                      glm::vec3(-1.0f)),
            gobble::UiPoint::Of(*flyEnd));
  EXPECT_EQ(group->alpha, 1.0f) << "no fade-in";

  // The payload's type picks the event channel, and balances travel as int64_t. This value is
  // beyond the 32-bit range, so a narrowed balance would show different digits.
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::Coin, int64_t{9876543210});
  game_->RunFrames(1);
  EXPECT_EQ(text->text, "9876543210");
  // Another channel's Coin-numbered event is not a balance.
  gobble::FireCustom(*GameEntry::Event(), this, gobble::CustomEventId::Coin, int32_t{5});
  game_->RunFrames(1);
  EXPECT_EQ(text->text, "9876543210");
  // One frame is enough for the form to be gone, which leaves no room for a closing animation.
  counter->Close();
  game_->RunFrames(1);
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(UIFormId::ConstantForm)) << "no fade-out";
}

// The Bezier mover on plain objects of a bare scene.
class ParticleMoveFixture : public UiFormFixture {
 protected:
  platform::GameObject* At(const char* name, const glm::vec3& position) {
    platform::GameObject* object = scenes.Persistent().CreateObject(name);
    object->GetTransform().SetPosition(position);
    return object;
  }
};

TEST_F(ParticleMoveFixture, TheCurveBowsLeftByOneToThreeTimesTheClimb) {
  // The bow is random, so many curves are drawn. With a climb of 100 the control point lies
  // between 100 and 300 to the left, at half the height.
  for (int i = 0; i < 200; ++i) {
    const gobble::BezierPointInfo curve =
        gobble::ParticleMove::MakeCurve(glm::vec3(0.0f), glm::vec3(0.0f, 100.0f, 0.0f));
    ASSERT_GE(curve.CenterPoint.x, -300.0f);
    ASSERT_LE(curve.CenterPoint.x, -100.0f);
    ASSERT_EQ(curve.CenterPoint.y, 50.0f);
  }
  const gobble::BezierPointInfo curve{glm::vec3(0.0f), glm::vec3(0.0f, 100.0f, 0.0f),
                                      glm::vec3(-200.0f, 50.0f, 0.0f)};
  // Sample i of n is taken at t = i/n, so four samples stop at t = 3/4 and the end point is not
  // among them; the mover has to place its object there separately.
  const std::vector<glm::vec3> path = gobble::ParticleMove::SamplePath(curve, 4);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_EQ(path[0], glm::vec3(0.0f));
  // t = 1/2: a quarter of each end and half the control point.
  EXPECT_EQ(path[2], glm::vec3(-100.0f, 50.0f, 0.0f));
  EXPECT_TRUE(gobble::ParticleMove::SamplePath(curve, 0).empty());
}

TEST_F(ParticleMoveFixture, FliesOneSampleAFrameLandsOnTheEndAndHides) {
  platform::GameObject* start = At("Start", glm::vec3(0.0f));
  platform::GameObject* end = At("End", glm::vec3(0.0f, 100.0f, 0.0f));
  // Placed away from the start marker, so the position check after Move shows that the object was
  // really brought to the start.
  platform::GameObject* object = At("Spark", glm::vec3(7.0f, 7.0f, 0.0f));
  auto* move = object->AddComponent<gobble::ParticleMove>();
  move->startPos = start->Handle();
  move->endPos = end->Handle();
  // The component's first frame hides the object, so it has to pass before Move shows it.
  Frame();
  EXPECT_FALSE(object->ActiveSelf()) << "it hides when it first starts";

  move->Move();
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(object->GetTransform().Position(), glm::vec3(0.0f));
  Frame();
  ASSERT_EQ(move->pathPoint.size(), 40u);
  EXPECT_EQ(move->pathPoint.front(), glm::vec3(0.0f));
  std::vector<glm::vec3> seen;
  // One read more than the 40 samples: reads 0 to 39 must match the path in order, and read 40 is
  // the extra step onto the end point.
  for (int i = 0; i < 41; ++i) {
    seen.push_back(object->GetTransform().Position());
    Frame();
  }
  for (size_t i = 0; i < 40; ++i) EXPECT_EQ(seen[i], move->pathPoint[i]) << i;
  EXPECT_EQ(seen[40], glm::vec3(0.0f, 100.0f, 0.0f)) << "the last frame is the end exactly";
  EXPECT_TRUE(object->ActiveSelf());
  // The object rests visibly on the end for a moment before it hides, so it is checked as active
  // first and as hidden only after this wait.
  Run(0.15);
  EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace gobble_test
