// The game mode, the level scene start and the settlement in a booted game: the normal game
// loads the level's scene, the scene's info creates the hero and opens the first forms, the
// tutorial decoration appears on level 1 only, and a settlement runs once.
#include "contest/GameBase.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/LevelSceneComponent.h"
#include "contest/LevelSceneInfo.h"
#include "contest/SettleComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/GameEndEventArgs.h"
#include "game/GameTestSupport.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/HeroModel.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/SceneLoader.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using platform::LogLevel;

class GameModeTest : public GameFixture {
 protected:
  // The app is built directly, with a single frame run, so that a test can still see the state
  // before the level scene arrives. The subscription has to follow Boot because the event
  // component belongs to the booted game.
  void Boot() {
    game_ = std::make_unique<gobble::GameApp>(Options());
    ASSERT_TRUE(game_->Boot());
    game_->RunFrame();
    GameEntry::Event()->Subscribe(gobble::GameEndEventArgs::EventId(), this,
                                  &GameModeTest::OnGameEnd);
  }
  // The handler is bound to this fixture, so it is removed while the event component still exists,
  // before the base class tears the game down. The null checks cover a test whose boot failed.
  void TearDown() override {
    if (game_ != nullptr && GameEntry::Event() != nullptr)
      GameEntry::Event()->Unsubscribe(gobble::GameEndEventArgs::EventId(), this,
                                      &GameModeTest::OnGameEnd);
    GameFixture::TearDown();
  }
  void OnGameEnd(const void*, const platform::GameEventArgs&) { ++gameEnds; }
  // Runs until the hero has shown, at most `frames` frames.
  bool RunUntilHero(int frames = 600) {
    for (int i = 0; i < frames && GameEntry::Game()->GetHero() == nullptr; ++i) game_->RunFrame();
    return GameEntry::Game()->GetHero() != nullptr;
  }
  // Counts by type, not by entity id, so two copies of one prefab give 2. Loaded entities whose
  // logic is not a gobble::Entity carry no such type and are passed over by the cast.
  int ShownOfType(int typeId) const {
    int count = 0;
    for (int id : GameEntry::Entity()->GetAllLoadedEntityIds()) {
      const auto* entity = dynamic_cast<const gobble::Entity*>(GameEntry::Entity()->GetEntity(id));
      if (entity != nullptr && entity->ResId() == typeId) ++count;
    }
    return count;
  }

  // Whether the form was asked for: it is open, or its failure to load (no layout asset yet) was
  // reported under its name.
  static bool Asked(gobble::UIFormId id, const char* name) {
    // The second half searches the whole captured log, so once a failure has been reported the
    // answer stays true even if no form is open. A check that a form was not asked for must
    // therefore come before the step that asks for it.
    return gobble::UIExtension::HasUIForm(id) ||
           platform::Log::CapturedContains(LogLevel::Error, std::string(name) + ".prefab");
  }

  int gameEnds = 0;
};

TEST_F(GameModeTest, TheNormalGameLoadsTheLevelSceneWhichCreatesTheHeroAndOpensTheForms) {
  Boot();
  EXPECT_EQ(GameEntry::Game()->GetHero(), nullptr) << "no hero before the level scene";
  ASSERT_TRUE(RunUntilHero());
  EXPECT_TRUE(
      GameEntry::Scene()->SceneIsLoaded("Assets/GameMain/Scenes/Level/Level_00001.scene.json"));
  EXPECT_TRUE(GameEntry::LevelScene()->IsReady());
  // The mode is not reached through a component; it is kept as an object in the data node tree
  // under the GameMode key.
  EXPECT_NE(
      GameEntry::DataNode()->GetObject<gobble::GameBase>(gobble::Constant::DataNode::GameMode),
      nullptr);
  game_->RunFrames(10);
  // A fresh install has no player yet: the player creation form is asked for, and it creates
  // the player and opens the HUD; the tip form comes too.
  EXPECT_TRUE(Asked(gobble::UIFormId::CreatePlayerForm, "CreatePlayerForm"));
  EXPECT_TRUE(Asked(gobble::UIFormId::TipForm, "TipForm"));
  // This form is looked up directly, without Asked, so it really has to be open and not merely
  // requested.
  EXPECT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm));
  EXPECT_TRUE(GameEntry::Hero()->GetIsCreatedPlayer());
}

TEST_F(GameModeTest, WithoutTheSceneInfoNoHeroComes) {
  // The scene is edited in a copy of the assets, before the boot, so the source tree stays
  // untouched.
  UseAssetCopy();
  const std::string scene = AssetFile("GameMain/Scenes/Level/Level_00001.scene.json");
  nlohmann::json tree = nlohmann::json::parse(ReadText(scene));
  auto& components = tree["objects"][0]["components"];
  // The erase below goes by position. If the scene file is reordered, this assert stops the test
  // before it removes some other component and passes for the wrong reason.
  ASSERT_EQ(components[0]["type"], "LevelSceneInfo");
  components.erase(components.begin());
  WriteText(scene, tree.dump(1));
  Boot();
  EXPECT_FALSE(RunUntilHero(200));
  EXPECT_FALSE(GameEntry::LevelScene()->IsReady());
}

TEST_F(GameModeTest, AFailedEntityShowIsLoggedByTheMode) {
  Boot();
  ASSERT_TRUE(RunUntilHero());
  // Neither the logic name nor the asset exists. The two frames that follow let the failure reach
  // the mode, whose warning must start with the fixed text and also name the logic.
  GameEntry::Entity()->ShowEntity(-9999, "NoSuchLogic", "Assets/GameMain/Nothing.prefab.json",
                                  "Misc", 0);
  game_->RunFrames(2);
  bool logged = false;
  for (const platform::LogLine& line : platform::Log::Captured()) {
    logged = logged || (line.level == LogLevel::Warning &&
                        line.text.find("Show entity failure with error message '") == 0 &&
                        line.text.find("NoSuchLogic") != std::string::npos);
  }
  EXPECT_TRUE(logged);
}

TEST_F(GameModeTest, TheTutorialDecorationShowsOnLevelOneOnly) {
  Boot();
  ASSERT_TRUE(RunUntilHero());
  // CreateTutorial is called directly, so only the shown level differs between the two halves.
  // Five frames give a requested entity time to appear.
  GameEntry::Level()->SetShowLevel(2);
  GameEntry::Game()->CreateTutorial();
  game_->RunFrames(5);
  EXPECT_EQ(ShownOfType(40202), 0);
  GameEntry::Level()->SetShowLevel(1);
  GameEntry::Game()->CreateTutorial();
  game_->RunFrames(5);
  EXPECT_EQ(ShownOfType(40201), 1);
}

TEST_F(GameModeTest, ASettlementEndsPlayOnceAndOpensTheResult) {
  Boot();
  ASSERT_TRUE(RunUntilHero());
  gobble::SettleComponent& settle = *GameEntry::Settle();
  settle.Init();
  // Cleared after Init so that only ends caused by the settlement are counted.
  gameEnds = 0;
  settle.PlaySettle();
  settle.PlaySettle();
  // The first call decides the outcome: the repeated call and the forced success are both ignored
  // while settling, which is why one end is counted and the success form stays away below.
  settle.PlaySettleForceSuccess();
  game_->RunFrame();
  EXPECT_EQ(gameEnds, 1);
  EXPECT_TRUE(settle.IsSettling());
  EXPECT_TRUE(GameEntry::Game()->IsGameEnd());
  EXPECT_FALSE(Asked(gobble::UIFormId::GameFailedForm, "GameFailedForm"));
  // Thirty frames are the half second between the end of play and the form at 60 frames a second.
  game_->RunFrames(30);
  EXPECT_TRUE(Asked(gobble::UIFormId::GameFailedForm, "GameFailedForm"))
      << "the failure form is asked for half a second later";
  EXPECT_FALSE(Asked(gobble::UIFormId::GameSuccessForm, "GameSuccessForm"));

  // Revive reopens the settlement, so the next PlaySettle counts again. The success mark is set
  // before it, as it selects the ending.
  settle.Revive();
  settle.SetIsSuccess();
  settle.PlaySettle();
  game_->RunFrames(5);
  EXPECT_EQ(ShownOfType(gobble::SettleComponent::kSuccessEffectTypeId), 1);
  EXPECT_FALSE(Asked(gobble::UIFormId::GameSuccessForm, "GameSuccessForm"));
  // A success shows its effect first: five frames in there is the effect but no form, and the form
  // must have been asked for by frame 65.
  game_->RunFrames(60);
  EXPECT_TRUE(Asked(gobble::UIFormId::GameSuccessForm, "GameSuccessForm"));
}

}  // namespace
}  // namespace gobble_test
