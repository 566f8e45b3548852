// Roles over a 6-row table of coin and ad roles: the completed lock list of a fresh install,
// player creation, ad counting to the unlock, and a stored list shorter than the table.
#include "gameplay/GameplayTestSupport.h"
#include "gameplay/RoleComponent.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using ::testing::ElementsAre;

// Runs the role component against a six-row Role table that SetUp writes into a copy of the
// assets. The table must be on disk before a test calls Start, and so must any seeded settings.
// Each test then calls the component and compares its lock list, in which 0 waits for coins, a
// negative number is the ads still owed and 1 is unlocked. Unlock events are queued, so Deliver
// has to run before the collected ids are read.
class RoleTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    UseAssetCopy();
    std::string table =
        "#\tRole\n#\tId\tDescription\tEntityId\tPkEntityId\tValue\tUnlockFoodCount"
        "\tIcon\tIconBg1\tIconBg2\n#\tint\t\tint\tint\tlong\tint\tstring\tstring"
        "\tstring\n";
    // A positive value is a coin price and a negative one the number of ads: role 5 costs 5000
    // coins, role 4 takes five ads.
    const int values[] = {0, 0, -3, -5, 5000, -2};
    for (int i = 0; i < 6; ++i)
      table += "\t" + std::to_string(i + 1) + "\t\t1100" + std::to_string(i + 1) + "\t1200" +
               std::to_string(i + 1) + "\t" + std::to_string(values[i]) + "\t" +
               std::to_string(2 * i) + "\tR\tA\tB\n";
    WriteText(AssetFile("GameMain/DataTables/Role.txt"), table);
  }
  gobble::RoleComponent& Role() { return *GameEntry::Role(); }
  std::vector<int32_t> unlocked;
  void OnInt(const void*, const platform::GameEventArgs& e) {
    const auto* args = gobble::CustomEventArgsOf<int32_t>::From(e);
    // All int32_t custom events share one event id, so CustomId has to pick out the role unlocks.
    if (args != nullptr && args->CustomId == gobble::CustomEventId::RoleUnlock)
      unlocked.push_back(args->Value);
  }
  void Listen() {
    GameEntry::Event()->Subscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), this,
                                  &RoleTest::OnInt);
  }
  void TearDown() override {
    // The subscription holds this fixture's address, so it is removed before the base teardown.
    if (game_ != nullptr)
      GameEntry::Event()->Unsubscribe(gobble::CustomEventArgsOf<int32_t>::EventId(), this,
                                      &RoleTest::OnInt);
    GameplayFixture::TearDown();
  }
};

TEST_F(RoleTest, AdRolesStartAtMinusTheirAdsAndTheLastAdUnlocks) {
  Start();
  Listen();
  gobble::RoleComponent& role = Role();
  EXPECT_THAT(role.GetRoleLockInfo(), ElementsAre(0, 0, -3, -5, 0, -2));

  role.UnlockRole(2);  // player creation: a girl
  EXPECT_THAT(role.GetRoleLockInfo(), ElementsAre(0, 1, -3, -5, 0, -2));
  EXPECT_EQ(role.GetCurrentRoleId(), 2);
  // The list stores 1 for role 2, while this query answers 2 because the role is also the current
  // one.
  EXPECT_EQ(role.GetLockedStateId(2), 2) << "the role in use";
  EXPECT_EQ(role.GetUnlockingRole(), 3);

  EXPECT_FALSE(role.UnlockRoleWithAdsAndReturnSuccessState(3));
  EXPECT_EQ(role.GetLockedStateId(3), -2);
  EXPECT_FALSE(role.UnlockRoleWithAdsAndReturnSuccessState(3));
  EXPECT_EQ(role.GetLockedStateId(3), -1);
  // The third ad takes the entry from -1 to 1, skipping 0, which would mean a coin role. It also
  // makes role 3 current.
  EXPECT_TRUE(role.UnlockRoleWithAdsAndReturnSuccessState(3));
  EXPECT_EQ(role.GetCurrentRoleId(), 3);
  EXPECT_EQ(role.GetUnlockingRole(), 4);
  Deliver();
  EXPECT_THAT(unlocked, ElementsAre(2, 3));
  EXPECT_EQ(Settings()["Setting.Role.LockInfo"], "[0,1,1,-5,0,-2]");
  EXPECT_EQ(Settings()["Setting.Role.CurrentId"], 3);
}

TEST_F(RoleTest, AnAdNeverUnlocksACoinRole) {
  Start();
  EXPECT_FALSE(Role().UnlockRoleWithAdsAndReturnSuccessState(5));
  // Id 9 lies outside the six rows and is refused like the coin role.
  EXPECT_FALSE(Role().UnlockRoleWithAdsAndReturnSuccessState(9));
  EXPECT_EQ(Role().GetLockedStateId(5), 0);
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning,
                                              "Role 5 is not an ad role still to unlock"));
}

TEST_F(RoleTest, AStoredListShorterThanTheTableGetsTheNewRowsInitialEntries) {
  SeedSettings([](platform::SettingsStore& store) {
    store.SetString("Setting.Role.LockInfo", "[1,0,-1,1]");
  });
  Start();
  // Stored progress wins over the table: role 3 keeps -1 instead of going back to -3. Only rows 5
  // and 6 are filled in, with 0 and -2.
  EXPECT_THAT(Role().GetRoleLockInfo(), ElementsAre(1, 0, -1, 1, 0, -2));
}

}  // namespace
}  // namespace gobble_test
