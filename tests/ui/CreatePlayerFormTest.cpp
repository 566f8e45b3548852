// Player creation on a first launch: the level scene asks for the creation form, which
// finishes on its own and puts the player into play with the boy's role.
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "game/GameTestSupport.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/RoleComponent.h"

#include <gmock/gmock.h>

namespace gobble_test {
namespace {

using gobble::GameEntry;

class CreatePlayerFormTest : public GameFixture {};

TEST_F(CreatePlayerFormTest, AFirstLaunchCreatesThePlayerAndOpensTheHud) {
  Launch(0);
  int frames = 0;
  while (!gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm) && frames < 600) {
    game_->RunFrame();
    ++frames;
  }
  ASSERT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm));
  EXPECT_TRUE(GameEntry::Hero()->GetIsCreatedPlayer());
  EXPECT_EQ(GameEntry::Role()->GetCurrentRoleId(), 1);
  EXPECT_EQ(GameEntry::Role()->GetRoleLockInfo().at(0), 1);
  EXPECT_EQ(Settings()["Setting.Player.IsCreated"], true);
  game_->RunFrames(60);  // the creation form fades out and closes
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::CreatePlayerForm));
}

TEST_F(CreatePlayerFormTest, ACreatedPlayerGoesStraightToTheHud) {
  SeedSettings([](platform::SettingsStore& store) {
    store.SetBool("Setting.Player.IsCreated", true);
    store.SetInt("Setting.Player.Gender", 2);
  });
  Launch(0);
  bool sawCreation = false;
  for (int i = 0; i < 600 && !gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm); ++i) {
    game_->RunFrame();
    sawCreation = sawCreation || gobble::UIExtension::HasUIForm(gobble::UIFormId::CreatePlayerForm);
  }
  EXPECT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm));
  EXPECT_FALSE(sawCreation);
  EXPECT_EQ(GameEntry::Hero()->GetPlayerGender(), 2);
}

}  // namespace
}  // namespace gobble_test
