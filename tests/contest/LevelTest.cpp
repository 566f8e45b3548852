// Levels over the shipped 10-row Level table: the level-to-row rule, entity ids from text,
// start and failure counts, stars, the best score and the game start/end state.
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/ScoreComponent.h"
#include "contest/StarComponent.h"
#include "core/GameEntry.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "game/GameTestSupport.h"

#include <gmock/gmock.h>

#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Launches in SetUp with the shipped table. Tests that change the table use the separate fixture
// below, because the file must be written before the launch reads it.
class LevelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Launch();
  }
  gobble::LevelComponent& Level() { return *GameEntry::Level(); }
};

TEST_F(LevelTest, LevelsPastTheTableStartAgainFromTheFirstRow) {
  ASSERT_EQ(Level().WholeResLevel(), 10);
  struct Case {
    int level, row;
    bool designed;
  };
  // The row is (level - 1) % 10 + 1: level 11 gives 1 and 23 gives 3. Level 20 must give 10, where
  // a plain remainder would give row 0.
  for (const Case c : {Case{1, 1, true}, Case{10, 10, true}, Case{11, 1, false},
                       Case{20, 10, false}, Case{23, 3, false}}) {
    Level().SetShowLevel(c.level);
    EXPECT_EQ(Level().GetRealResDataLevel(), c.row) << c.level;
    EXPECT_EQ(Level().GetRealResDataLevelTypeId(), 70000 + c.row) << c.level;
    EXPECT_EQ(Level().IsDesignedLevel(), c.designed) << c.level;
  }
  Level().SetShowLevel(11);
  EXPECT_EQ(Level().GetCurrentLevelSceneName(), "Level_00001");
  EXPECT_THAT(Level().GetLevelEntityId(), IsEmpty());
  // Only the lookup wraps; the saved level stays 11, so progress past the table is kept.
  EXPECT_EQ(Settings()["Setting.GameLevel"], 11);
}

class LevelTableTest : public GameFixture {};

TEST_F(LevelTableTest, EntityIdsSplitAtUnderscoresAndBadPartsAreSkipped) {
  UseAssetCopy();
  // Columns are separated by tabs and lines starting with # are headers. The leading tab of a data
  // row leaves its marker column empty, so the id lands in the second column.
  WriteText(
      AssetFile("GameMain/DataTables/Level.txt"),
      "#\tLevel\n#\tId\tDescription\tLevelSceneName\tLevelEntityId\n#\tint\t\tstring\tstring\n"
      "\t1\t\tLevel_00001\t3_7_12\n\t2\t\tLevel_00002\t4_x\n");
  Launch();
  gobble::LevelComponent& level = *GameEntry::Level();
  EXPECT_THAT(level.GetLevelEntityId(), ElementsAre(3, 7, 12));
  level.SetShowLevel(2);
  // The bad part of "4_x" costs only itself: 4 is kept and the warning names x.
  EXPECT_THAT(level.GetLevelEntityId(), ElementsAre(4));
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                              "Level entity id 'x' of level 2 is not a number."));
}

TEST_F(LevelTest, StartsAndFailuresAreCountedPerLevelAndPadTheirLists) {
  Level().SetShowLevel(4);
  Level().AddLevelStartCountDic();
  // Level n is counted at index n - 1, and the list is padded with zeros to the ten rows of the
  // table.
  EXPECT_THAT(Level().GetLevelStartCountGroup(), ElementsAre(0, 0, 0, 1, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(Settings()["Setting.LevelStartCountDic"], "[0,0,0,1,0,0,0,0,0,0]");
  EXPECT_EQ(Level().GetLevelStartCount(4), 1);

  Level().SetShowLevel(12);  // past the table: the lists grow to hold it
  Level().AddLevelFailedCountDic();
  EXPECT_EQ(Level().GetLevelFailedCount(12), 1);
  EXPECT_EQ(Level().GetLevelFailedCountGroup().size(), 12u);
  // Reading past the end gives 0 and must not grow the list; otherwise the size checked at the end
  // would not be 1010.
  EXPECT_EQ(Level().GetLevelStartCount(40), 0);

  Level().SetShowLevel(5000);  // further out than one call pads: not counted
  Level().AddLevelStartCountDic();
  EXPECT_EQ(Level().GetLevelStartCount(5000), 0);
  // One call adds at most 1000 entries: the list goes from 10 to 1010, still short of 5000, so the
  // start is dropped.
  EXPECT_EQ(Level().GetLevelStartCountGroup().size(), 1010u);
}

TEST_F(LevelTest, StarsScoreAndGameState) {
  gobble::StarComponent& star = *GameEntry::Star();
  // Ten levels with three stars each.
  EXPECT_EQ(star.GetAllStarCount(), 30);
  // The -1 entries must not enter the sum, which would otherwise be -9.
  EXPECT_EQ(star.GetCurrentHaveAllStarCount(), 0);  // a fresh install: 0 then nine -1
  EXPECT_EQ(star.GetCurrentLevelStar(), 0);

  gobble::ScoreComponent& score = *GameEntry::Score();
  score.SetBestScore(7);
  const auto writes = Store().WriteCount();
  // A lower score neither replaces the best one nor causes a write to the store.
  score.SetBestScore(5);
  EXPECT_EQ(score.GetBestScore(), 7);
  EXPECT_EQ(Store().WriteCount(), writes);

  gobble::GameComponent& game = *GameEntry::Game();
  // A repeated end changes nothing. Events are delivered as a frame runs, hence the RunFrame
  // before each check, and start and end each clear the other's flag.
  GameEntry::Event()->Fire(nullptr, gobble::GameEndEventArgs::Create());
  GameEntry::Event()->Fire(nullptr, gobble::GameEndEventArgs::Create());
  game_->RunFrame();
  EXPECT_TRUE(game.IsGameEnd());
  EXPECT_FALSE(game.IsGameStart());
  GameEntry::Event()->Fire(nullptr, gobble::GameStartEventArgs::Create());
  game_->RunFrame();
  EXPECT_TRUE(game.IsGameStart());
  EXPECT_FALSE(game.IsGameEnd());
  game.Init();
  EXPECT_FALSE(game.IsGameStart());
}

}  // namespace
}  // namespace gobble_test
