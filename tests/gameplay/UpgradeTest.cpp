// The four upgrade tracks over a 50-row Upgrade table: raising to the top, the two Upgrade
// events, values in hundredths, the double-kcal earning, the opponent level range, the badge.
#include "gameplay/CoinComponent.h"
#include "gameplay/GameplayTestSupport.h"
#include "gameplay/HeroComponent.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using ::testing::ElementsAre;

// Checks the hero component's upgrade tracks against a generated table whose numbers follow the
// row, so a value read back shows which row it came from. SetUp writes the table and only then
// starts the game. Tests place a track at a chosen level through the UpgradeHelper Init calls, act
// on the hero, and read back levels, stored settings or the fixture's event records. Those records
// fill only once Deliver has run.
class UpgradeTest : public GameplayFixture {
 protected:
  // Row n: price 10 n, a bite of (150 - n) hundredths, earning 150 at row 2 and 100 + n
  // elsewhere, offline n, capacity 1000 n.
  void SetUp() override {
    GameplayFixture::SetUp();
    UseAssetCopy();
    std::string table =
        "#\tUpgrade\n#\tId\tDescription\tCoinValue\tEatAnimationSecond\tEarning"
        "\tOfflineIncome\tMaxKcal\n#\tint\t\tlong\tint\tint\tint\tlong\n";
    for (int n = 1; n <= 50; ++n) {
      // Row 3 has a bite of 70 where the formula would give 147, and row 2 earns 150 instead of
      // 102. The value test reads these two rows as 0.7 and 1.5.
      const int eat = n == 3 ? 70 : 150 - n;
      const int earning = n == 2 ? 150 : 100 + n;
      table += "\t" + std::to_string(n) + "\t\t" + std::to_string(10 * n) + "\t" +
               std::to_string(eat) + "\t" + std::to_string(earning) + "\t" + std::to_string(n) +
               "\t" + std::to_string(1000 * n) + "\n";
    }
    WriteText(AssetFile("GameMain/DataTables/Upgrade.txt"), table);
    Start();
  }
  gobble::HeroComponent& Hero() { return *GameEntry::Hero(); }
};

TEST_F(UpgradeTest, RaisingStopsAtTheTopAndFiresBothEventsPerStep) {
  gobble::HeroComponent& hero = Hero();
  ASSERT_EQ(hero.UpgradeHelper().UpgradeRowCount(), 50u);
  // One level below the top, so the next raise is the last that can succeed.
  hero.UpgradeHelper().InitLvMaxKcal(49);
  hero.AddLvMaxKcal();
  Deliver();
  EXPECT_EQ(hero.GetLvMaxKcal(), 50);
  EXPECT_EQ(Settings()["Setting.Lv.MaxKcal"], 50);
  EXPECT_EQ(plainUpgrades, 1);
  EXPECT_THAT(upgradeTracks, ElementsAre(4));

  hero.AddLvMaxKcal();  // at the top: nothing
  hero.AddLvEarning();
  hero.AddLvEatSecond();
  hero.AddLvOfflineIncome();
  Deliver();
  EXPECT_EQ(hero.GetLvMaxKcal(), 50);
  EXPECT_EQ(hero.GetLvEarning(), 2);
  // Tracks are numbered 1 bite, 2 earning, 3 offline income and 4 capacity, listed in call order.
  // The refused capacity raise adds no entry, so five calls leave four.
  EXPECT_THAT(upgradeTracks, ElementsAre(4, 2, 1, 3));
  EXPECT_EQ(plainUpgrades, 4);
  EXPECT_TRUE(hero.UpgradeHelper().IsMaxLvMaxKcal());
  EXPECT_FALSE(hero.UpgradeHelper().IsMaxLvEarning());
}

TEST_F(UpgradeTest, ValuesComeInHundredthsAndDoubleKcalDoublesTheEarning) {
  gobble::HeroComponent& hero = Hero();
  EXPECT_FLOAT_EQ(hero.GetEarning(2), 1.5f);
  EXPECT_FLOAT_EQ(hero.GetEatAnimationSecond(3), 0.7f);
  EXPECT_EQ(hero.GetCoinValue(7), 70);
  // Offline income is not in hundredths: 9 in the table stays 9.0.
  EXPECT_FLOAT_EQ(hero.GetOfflineIncome(9), 9.0f);
  EXPECT_EQ(hero.GetMaxKcal(12), 12000);
  hero.SetBuffDoubleKcal(true);
  EXPECT_FLOAT_EQ(hero.GetEarning(2), 3.0f);
  EXPECT_FLOAT_EQ(hero.GetEarningNoBuff(2), 1.5f);
  // A stored level past the table reads the top row.
  EXPECT_EQ(hero.GetCoinValue(80), 500);
}

TEST_F(UpgradeTest, TheOpponentLevelIsWithinTwoOfThePlayersAndInsideTheTable) {
  struct Case {
    int level, low, high;
  };
  // Two either side, cut to rows 1 to 50: level 2 would span 0 to 4 and becomes 1 to 4, level 50
  // would reach 52 and stops at 50.
  for (const Case c : {Case{1, 1, 3}, Case{2, 1, 4}, Case{25, 23, 27}, Case{50, 48, 50}}) {
    Hero().UpgradeHelper().InitLvEatAnimationSecond(c.level);
    std::set<int> seen;
    // With at most five possible levels, 400 draws make it very unlikely that one is missed, which
    // the size check below relies on.
    for (int i = 0; i < 400; ++i) seen.insert(Hero().GetEnemyRandomEatSecondLevel());
    EXPECT_EQ(*seen.begin(), c.low) << c.level;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.level;
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.level;
  }
}

TEST_F(UpgradeTest, TheBadgeCountsAffordableTracksButNotOfflineIncome) {
  gobble::HeroComponent& hero = Hero();
  hero.UpgradeHelper().InitLvEatAnimationSecond(1);  // 10 coins
  hero.UpgradeHelper().InitLvEarning(2);             // 20
  hero.UpgradeHelper().InitLvMaxKcal(3);             // 30
  hero.UpgradeHelper().InitLvOfflineIncome(1);       // 10, never counted
  struct Case {
    int64_t coin;
    int count;
  };
  for (const Case c : {Case{9, 0}, Case{10, 1}, Case{29, 2}, Case{30, 3}}) {
    GameEntry::Coin()->SetAllCoin(c.coin);
    EXPECT_EQ(hero.GetCouldUpgradeCount(), c.count) << c.coin;
  }
  // A track at the top level can no longer be raised: however rich the player, it is not
  // counted, and with all three at the top the badge has nothing to count.
  const auto top = static_cast<int32_t>(hero.UpgradeHelper().UpgradeRowCount());
  GameEntry::Coin()->SetAllCoin(1'000'000'000);
  hero.UpgradeHelper().InitLvEarning(top);
  EXPECT_EQ(hero.GetCouldUpgradeCount(), 2);
  hero.UpgradeHelper().InitLvEatAnimationSecond(top);
  hero.UpgradeHelper().InitLvMaxKcal(top);
  EXPECT_EQ(hero.GetCouldUpgradeCount(), 0);
}

TEST_F(UpgradeTest, TheProfileSavesOnlyOnAChange) {
  gobble::HeroComponent& hero = Hero();
  hero.SetPlayerName("Mia");
  // The baseline is taken after the first save, so the repeated name must add no write at all.
  const auto savesAfterFirst = Store().WriteCount();
  hero.SetPlayerName("Mia");
  EXPECT_EQ(Store().WriteCount(), savesAfterFirst);
  hero.SetPlayerGender(2);
  hero.SetIsCreatedPlayer(true);
  EXPECT_EQ(Settings()["Setting.Player.Name"], "Mia");
  EXPECT_EQ(Settings()["Setting.Player.Gender"], 2);
  EXPECT_EQ(Settings()["Setting.Player.IsCreated"], true);
}

}  // namespace
}  // namespace gobble_test
