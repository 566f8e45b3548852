// The kcal and coin balances in a booted game: the full test, the whole last bite, the record,
// the counting display of rewards, selling, and sums that never wrap.
#include "core/UIExtension.h"
#include "core/events/GameStartEventArgs.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/GameplayTestSupport.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"

#include "core/UIFormId.h"

#include <gmock/gmock.h>

#include <limits>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using ::testing::ElementsAre;

// SetUp runs the fixture's own set-up first and then starts the game, so the components reached
// through GameEntry are ready when a test body begins. Balances are read back through the getters
// and as the strings saved in Settings, which are already up to date when the changing call
// returns. What the display was told gathers in kcalShown and is read only after Deliver has run.
class BalanceTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    Start();
  }
  // Looked up for the hero's current level, so the tests below hold whatever figure the data
  // gives.
  int64_t Capacity() { return GameEntry::Hero()->GetMaxKcal(GameEntry::Hero()->GetLvMaxKcal()); }
};

TEST_F(BalanceTest, TheBiteThatCrossesTheCapacityCountsWholeAndThenTheHeroIsFull) {
  gobble::KcalComponent& kcal = *GameEntry::Kcal();
  const int64_t capacity = Capacity();
  ASSERT_GT(capacity, 1);
  kcal.InitKcal(capacity - 1);
  kcal.AddKcal(10, false);
  // No clamping to the capacity: capacity - 1 + 10 is kept as capacity + 9.
  EXPECT_EQ(kcal.GetAllKcal(), capacity + 9);
  EXPECT_TRUE(kcal.IsFullKcal());
  EXPECT_EQ(kcal.GetMaxKcalRecord(), capacity + 9);
  EXPECT_EQ(Settings()["Setting.Kcal"], std::to_string(capacity + 9));
  EXPECT_EQ(Settings()["Setting.MaxKcal"], std::to_string(capacity + 9));

  kcal.AddKcal(10, true);  // full: nothing changes, nothing is announced
  Deliver();
  EXPECT_EQ(kcal.GetAllKcal(), capacity + 9);
  // The single entry belongs to the first bite; a second one would mean the refused bite was
  // announced.
  EXPECT_THAT(kcalShown, ElementsAre(capacity + 9));
}

TEST_F(BalanceTest, TheBiteThatFillsTheHeroOffersTheFullKcalPopUpOnlyDuringPlay) {
  gobble::KcalComponent& kcal = *GameEntry::Kcal();
  kcal.InitKcal(Capacity() - 1);
  kcal.AddKcal(5, false);  // no game running: no offer
  game_->RunFrames(5);
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::MaxKcalForm));

  // The first bite left the stock above the capacity, so it is set back to one short; otherwise
  // the next bite would be refused instead of filling the hero.
  kcal.InitKcal(Capacity() - 1);
  GameEntry::Event()->Fire(nullptr, gobble::GameStartEventArgs::Create());
  // The start event has to be handled before the bite, or the bite would still count as outside
  // play.
  Deliver();
  kcal.AddKcal(5, false);
  game_->RunFrames(5);
  EXPECT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::MaxKcalForm));
}

TEST_F(BalanceTest, ARewardRisesAtOnceAndTheDisplayCountsUpToTheTrueBalance) {
  gobble::KcalComponent& kcal = *GameEntry::Kcal();
  kcal.InitKcal(7);
  auto task = kcal.AddKcalAsync(100, 60, 5);
  EXPECT_EQ(kcal.GetAllKcal(), 107);
  EXPECT_EQ(Settings()["Setting.Kcal"], "107");
  EXPECT_EQ(kcal.GetMaxKcalRecord(), 0) << "a reward does not touch the record";
  for (int frame = 0; frame < 70; ++frame) Deliver();
  // 60 counting steps and one closing announcement; the 70 frames above leave some to spare.
  ASSERT_EQ(kcalShown.size(), 61u);
  EXPECT_EQ(kcalShown.front(), 8);
  EXPECT_EQ(kcalShown[59], 67);  // 60 steps of 100 / 60 = 1
  // The division drops a remainder of 40, so the last announcement jumps from 67 straight to the
  // true balance.
  EXPECT_EQ(kcalShown.back(), 107);
  EXPECT_EQ(task.Status(), platform::TaskStatus::Completed);
}

TEST_F(BalanceTest, SellingNothingStillSavesAndAnnouncesZero) {
  gobble::KcalComponent& kcal = *GameEntry::Kcal();
  kcal.Sell();
  Deliver();
  EXPECT_THAT(kcalShown, ElementsAre(0));
  EXPECT_EQ(Settings()["Setting.Kcal"], "0");
}

TEST_F(BalanceTest, SumsStopAtTheSixtyFourBitLimitsInsteadOfWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  gobble::CoinComponent& coin = *GameEntry::Coin();
  coin.SetAllCoin(kMax - 5);
  coin.AddCoin(10);
  EXPECT_EQ(coin.GetAllCoin(), kMax);
  EXPECT_EQ(Settings()["Setting.GameCoin"], std::to_string(kMax));
  // Subtraction starts from the capped sum, so the 5 coins cut off above do not come back.
  coin.SubCoin(kMax);
  EXPECT_EQ(coin.GetAllCoin(), 0);

  gobble::KcalComponent& kcal = *GameEntry::Kcal();
  kcal.InitKcal(kMax - 1);
  auto task = kcal.AddKcalAsync(kMax, 60, 5);
  EXPECT_EQ(kcal.GetAllKcal(), kMax);
}

}  // namespace
}  // namespace gobble_test
