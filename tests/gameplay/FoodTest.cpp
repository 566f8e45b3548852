// The food catalogue over the shipped 30-food table: the completed lock list of a fresh
// install, the next-food and lock-state rules, the opponent's food, and the unlock.
#include "gameplay/FoodComponent.h"
#include "gameplay/GameplayTestSupport.h"

#include <gmock/gmock.h>

#include <set>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;

// Checks the rules for owned, buyable and locked foods on the shipped table, through the
// component's queries and the saved settings. The lock list holds one entry per food, 1 for owned,
// with food id n at index n - 1. Locks swaps in another list and delivers events before the
// queries are made.
class FoodTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    Start();
  }
  gobble::FoodComponent& Food() { return *GameEntry::Food(); }
  // Replaces the lock list (padded to the table's length by the completion) and lets it run.
  void Locks(std::vector<int32_t> list) {
    Food().InitFoodLockInfoId(std::move(list));
    Deliver();
  }
};

TEST_F(FoodTest, AFreshInstallHasTheFirstFoodAndOffersTheSecond) {
  gobble::FoodComponent& food = Food();
  ASSERT_EQ(food.GetAllCount(), 30);
  std::vector<int32_t> expected(30, 0);
  expected[0] = 1;
  EXPECT_EQ(food.GetFoodLockInfo(), expected);
  // 30 digits, 29 commas and 2 brackets make 61 characters.
  EXPECT_EQ(Settings()["Setting.Food.LockInfo"].get<std::string>().size(), 61u);  // "[1,0,...]"
  EXPECT_EQ(food.GetCurrentFoodId(), 1);
  EXPECT_EQ(food.GetTargetUnlockFoodId(), 2);
  // The states checked below are 1 for an owned food, 2 for one that can be bought and 3 for one
  // still out of reach.
  EXPECT_EQ(food.GetMaxUnlockId(), 1);
  EXPECT_EQ(food.GetLockedStateId(1), 1);
  EXPECT_EQ(food.GetLockedStateId(2), 2);
  for (int id = 3; id <= 30; ++id) EXPECT_EQ(food.GetLockedStateId(id), 3) << id;
  EXPECT_FALSE(food.IsUnlockLastFood());
}

TEST_F(FoodTest, GapsBelowTheHighestFoodAreBuyableAndTheScanStartsAtTheTop) {
  // Foods 1, 2 and 4 are owned. The target is the one after the highest, 5, while food 3 is a gap
  // below it and stays buyable; food 6 is past the target.
  Locks({1, 1, 0, 1, 0, 0});
  gobble::FoodComponent& food = Food();
  EXPECT_EQ(food.GetTargetUnlockFoodId(), 5);
  EXPECT_EQ(food.GetLockedStateId(3), 2);
  EXPECT_EQ(food.GetLockedStateId(5), 2);
  EXPECT_EQ(food.GetLockedStateId(6), 3);
  EXPECT_EQ(food.GetAllUnlockCount(), 3);
  EXPECT_EQ(food.GetMaxUnlockId(), 4);

  Locks(std::vector<int32_t>(30, 1));
  // With all foods owned the target stays at the last id and does not run on to 31.
  EXPECT_EQ(food.GetTargetUnlockFoodId(), 30);
  EXPECT_TRUE(food.IsUnlockLastFood());
}

TEST_F(FoodTest, UnlockingMakesTheFoodCurrentSavesAndAnnounces) {
  std::vector<int32_t> unlocked;
  struct Recorder {
    std::vector<int32_t>* ids;
    void On(const void*, const platform::GameEventArgs& e) {
      // Many announcements can share this event type, so the recorder checks the cast and then the
      // id before it keeps the value.
      const auto* args = gobble::CustomEventArgsOf<int32_t>::From(e);
      if (args != nullptr && args->CustomId == gobble::CustomEventId::FoodUnlock)
        ids->push_back(args->Value);
    }
  } recorder{&unlocked};
  GameEntry::Event()->Subscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), &recorder,
                                &Recorder::On);
  Food().UnlockFood(3);
  Deliver();
  // The recorder is a local, so it has to be unsubscribed before the test returns.
  GameEntry::Event()->Unsubscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), &recorder,
                                  &Recorder::On);
  EXPECT_THAT(unlocked, ::testing::ElementsAre(3));
  EXPECT_EQ(Food().GetCurrentFoodId(), 3);
  EXPECT_FALSE(Food().IsLocked(3));
  EXPECT_EQ(Settings()["Setting.Food.CurrentId"], 3);
  EXPECT_EQ(Settings()["Setting.Food.LockInfo"].get<std::string>().substr(0, 7), "[1,0,1,");
}

TEST_F(FoodTest, TheOpponentEatsWithinTwoFoodsOfThePlayer) {
  struct Case {
    int current, low, high;
  };
  // The range is two either way, cut off at foods 1 and 30: 15 gives 13 to 17, while 1 gives only
  // 1 to 3.
  for (const Case c : {Case{1, 1, 3}, Case{15, 13, 17}, Case{30, 28, 30}}) {
    Food().SetCurrentFoodId(c.current);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(Food().GetEnemyRandomFoodId());
    EXPECT_EQ(*seen.begin(), c.low) << c.current;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.current;
    // The set drops repeats and is sorted, so its ends are the lowest and highest draw, and its
    // size shows that no food between them was missed.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.current;
  }
}

}  // namespace
}  // namespace gobble_test
