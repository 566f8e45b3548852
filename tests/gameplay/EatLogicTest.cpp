// The eating loop's decisions over a booted game: automatic bites after the idle interval,
// buffered taps, tapped-bite lengths, the kcal of a bite, the pause while no game runs or a
// pop-up is open, and the alternating hands of the both-hands buff.
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "gameplay/GameplayTestSupport.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/HeroEatLogic.h"
#include "gameplay/KcalComponent.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/input/TouchState.h"
#include "presentation/InputComponent.h"

#include <gmock/gmock.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::HeroEatLogic;
using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;

// One request to the body. The length is the final one: with a table value of 60 it is 0.6 s for
// an automatic bite and 0.3 s for a tapped one.
struct BiteStart {
  int32_t hand;
  float seconds;
  bool isAuto;
  uint64_t frame;
};

class EatLogicTest : public GameplayFixture {
 protected:
  // Upgrade row 1: a bite of `eat` hundredths, earning `earning` hundredths; food 1 of
  // `foodKcal` kcal; capacity large.
  void Boot(int eat, int earning, int64_t foodKcal) {
    UseAssetCopy();
    WriteText(AssetFile("GameMain/DataTables/Upgrade.txt"),
              "#\tUpgrade\n#\tId\tDescription\tCoinValue\tEatAnimationSecond\tEarning"
              "\tOfflineIncome\tMaxKcal\n#\tint\t\tlong\tint\tint\tint\tlong\n\t1\t\t10\t" +
                  std::to_string(eat) + "\t" + std::to_string(earning) + "\t1\t1000000\n");
    WriteText(AssetFile("GameMain/DataTables/Food.txt"),
              "#\tFood\n#\tId\tDescription\tName\tCoinValue\tKcal\tIcon\tEntityId\tMaxScale\n"
              "#\tint\t\tstring\tlong\tlong\tstring\tint\tint\n\t1\t\tApple\t0\t" +
                  std::to_string(foodKcal) + "\tFood_Apple\t30001\t100\n");
    Start();
    game_->SetTouchSource([this](platform::TouchState& touches) {
      if (tapNext)
        touches.PushDown(1, {100.0f, 100.0f});
      else if (fingerDown)
        touches.PushUp(1, {100.0f, 100.0f});
      fingerDown = tapNext;
    });
    // Whatever screen the procedures put up, these taps land on the table, not on a form.
    GameEntry::Input()->SetUiRaycaster(nullptr);
    logic = std::make_unique<HeroEatLogic>(
        HeroEatLogic::Body{[this](int32_t hand, float seconds, bool isAuto) {
                             starts.push_back({hand, seconds, isAuto, game_->FrameCount()});
                           },
                           [this](int64_t) { ++effects; },
                           [this](int64_t gained, int64_t before) {
                             bounces.push_back({gained, before});
                           }});
    GameEntry::Event()->Fire(nullptr, gobble::GameStartEventArgs::Create());
    Frame();
  }
  void TearDown() override {
    logic.reset();
    GameplayFixture::TearDown();
  }
  // One frame: touches, the game's frame (input, tasks), then the eat logic's update.
  void Frame(bool tap = false) {
    tapNext = tap;
    game_->RunFrame();
    logic->OnUpdate(kFrame);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // The body ends the last bite started.
  void EndBite() { logic->PlayEatEnd(starts.back().hand, starts.back().isAuto); }

  bool tapNext = false;
  bool fingerDown = false;
  std::unique_ptr<HeroEatLogic> logic;
  std::vector<BiteStart> starts;
  int effects = 0;
  std::vector<std::pair<int64_t, int64_t>> bounces;  // (gained, before) of each bounce
};

TEST(BiteLength, TappedBitesTakeHalfWithAFloor) {
  // Half of 0.2 s would be 0.1 s, so the floor of 0.13 s applies; the next two are plain halves,
  // and an automatic bite keeps its full length.
  EXPECT_FLOAT_EQ(HeroEatLogic::BiteSeconds(0.2f, false), 0.13f);
  EXPECT_FLOAT_EQ(HeroEatLogic::BiteSeconds(0.4f, false), 0.2f);
  EXPECT_FLOAT_EQ(HeroEatLogic::BiteSeconds(0.7f, false), 0.35f);
  EXPECT_FLOAT_EQ(HeroEatLogic::BiteSeconds(0.7f, true), 0.7f);
}

TEST_F(EatLogicTest, WithoutTapsTheHeroBitesAfterTheIdleIntervalAndPaysHalfWay) {
  Boot(60, 100, 5);
  int idleFrames = 1;  // the frame that started the game counted
  while (starts.empty() && idleFrames < 100) {
    Frame();
    ++idleFrames;
  }
  EXPECT_NEAR(idleFrames, 49, 1) << "a bite after more than 0.8 s of idleness";
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].hand, HeroEatLogic::RightHand);
  EXPECT_FLOAT_EQ(starts[0].seconds, 0.6f);
  EXPECT_TRUE(starts[0].isAuto);
  EXPECT_FALSE(logic->IsRightHandFree());
  Frames(17);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 0) << "not yet half-way";
  Frames(2);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 5);
  EXPECT_EQ(effects, 1);
  // The body bounces with what the bite paid on top of what it held.
  EXPECT_EQ(bounces, (std::vector<std::pair<int64_t, int64_t>>{{5, 0}}));
  Frames(30);
  EXPECT_EQ(starts.size(), 1u) << "the hand stays busy until the body ends the bite";
  EndBite();
  Frames(46);
  EXPECT_EQ(starts.size(), 1u) << "the idle timer restarts at the end of a bite";
  Frames(4);
  EXPECT_EQ(starts.size(), 2u);
}

TEST_F(EatLogicTest, TapsWaitForTheHandAndAThirdOneIsDropped) {
  Boot(60, 100, 5);
  Frame(true);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_FALSE(starts[0].isAuto);
  EXPECT_FLOAT_EQ(starts[0].seconds, 0.3f);
  // The first tap took the hand, so these three arrive while it is busy. Two are kept and the
  // third is dropped; each later start uses one up.
  for (int tap = 0; tap < 3; ++tap) {
    Frame(true);
    Frame();
  }
  EXPECT_EQ(logic->ClickCount(), 2);
  EndBite();
  Frame();
  EXPECT_EQ(starts.size(), 2u) << "a waiting tap starts on the first frame the hand is free";
  EXPECT_EQ(logic->ClickCount(), 1);
}

struct KcalCase {
  int earning;
  int64_t foodKcal;
  bool doubleKcal;
  int64_t kcal;
};

class BiteKcalTest : public EatLogicTest, public ::testing::WithParamInterface<KcalCase> {};

TEST_P(BiteKcalTest, IsTheEarningTimesTheFoodTruncated) {
  const KcalCase c = GetParam();
  Boot(60, c.earning, c.foodKcal);
  GameEntry::Hero()->SetBuffDoubleKcal(c.doubleKcal);
  Frame(true);
  // A tapped bite lasts 0.3 s, or 18 frames, so 20 frames take in its payment.
  Frames(20);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), c.kcal);
}

INSTANTIATE_TEST_SUITE_P(Earnings, BiteKcalTest,
                         ::testing::Values(KcalCase{150, 7, true, 21}, KcalCase{115, 3, false, 3},
                                           // A food worth the largest 64-bit amount is 2^63 as a
                                           // float: the bite stops at the largest amount.
                                           KcalCase{100, std::numeric_limits<int64_t>::max(), false,
                                                    std::numeric_limits<int64_t>::max()},
                                           KcalCase{300, 4000000000000000000, false,
                                                    std::numeric_limits<int64_t>::max()}));

TEST_F(EatLogicTest, NothingHappensWhileAPopUpIsOpenOrNoGameRuns) {
  Boot(60, 100, 5);
  GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, true);
  // Compared exactly later on, because a timer that stands still gathers no rounding error.
  const float idle = logic->CurrentSeconds();
  Frame(true);
  Frames(120);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(logic->ClickCount(), 0);
  EXPECT_EQ(logic->CurrentSeconds(), idle) << "the idle timer stands still";

  // The pop-up flag is cleared first, so that only the ended game can hold the hero back.
  GameEntry::DataNode()->SetData(gobble::Constant::DataNode::IsOpenPopUp, false);
  GameEntry::Event()->Fire(nullptr, gobble::GameEndEventArgs::Create());
  Frame(true);
  Frames(120);
  EXPECT_TRUE(starts.empty());
}

TEST_F(EatLogicTest, BothHandsAlternateAndABusyHandWaitsAFullInterval) {
  Boot(60, 100, 5);
  GameEntry::Hero()->SetBuffBothHand(true);
  // With both hands the interval is 0.4 s, or 24 frames, so each run of 25 holds one turn: first
  // the right hand, then the left.
  Frames(25);  // > 0.4 s
  Frames(25);
  std::vector<int32_t> hands;
  for (const BiteStart& s : starts) hands.push_back(s.hand);
  EXPECT_THAT(hands, ElementsAre(HeroEatLogic::RightHand, HeroEatLogic::LeftHand));
  EXPECT_FALSE(logic->IsLeftHandFree());
  EXPECT_FALSE(logic->IsRightHandFree());
  Frames(25);  // the right hand's turn, but it is busy: nothing, timer reset
  EXPECT_EQ(starts.size(), 2u);
  // Both hands are freed, but the missed turn was not saved up: a further run of 25 frames brings
  // just one bite.
  logic->PlayEatEnd(HeroEatLogic::RightHand, true);
  logic->PlayEatEnd(HeroEatLogic::LeftHand, true);
  Frames(25);
  ASSERT_EQ(starts.size(), 3u);
}

TEST_F(EatLogicTest, AFullHeroStillBitesButEarnsNothing) {
  Boot(60, 100, 5);
  GameEntry::Kcal()->InitKcal(1000000);
  Frame(true);
  Frames(20);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(GameEntry::Kcal()->GetAllKcal(), 1000000);
  EXPECT_TRUE(bounces.empty()) << "a bite that paid nothing does not bounce the body";
}

}  // namespace
}  // namespace gobble_test
