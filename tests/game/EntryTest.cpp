// GameEntry through the game's boot, the launch guard, and a clean shutdown.
#include "GameTestSupport.h"
#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/ToolsComponent.h"
#include "core/events/CustomEventArgs.h"
#include "core/procedure/ProcedureLaunch.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/HeroComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SettingsStore.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using platform::LogLevel;

// Follows GameEntry from empty, through boot and launch, to empty again after shutdown, and checks
// the failures on the way. Its properties are static and so shared by whatever runs in the
// process: booting fills them, Clear and Shutdown empty them. Most checks read the captured log,
// so the message texts are part of what these tests hold fixed. One test runs the launch procedure
// on a machine of its own, and another boots a second GameApp, to reach failures a normal launch
// does not show.
class EntryTest : public GameFixture {};

TEST_F(EntryTest, EveryPropertyIsFilledBeforeLaunchRunsAndPointsAtTheRegisteredInstance) {
  EXPECT_EQ(GameEntry::MissingProperties().size(),
            static_cast<size_t>(GameEntry::kBuiltinCount + GameEntry::kCustomCount));
  Launch(1);
  EXPECT_THAT(GameEntry::MissingProperties(), ::testing::IsEmpty());
  // Launch checks GameEntry as its first statement and refuses to run with a hole in it.
  EXPECT_FALSE(platform::Log::CapturedContains(LogLevel::Error, "Launch cannot run"));
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Info, "Init sdk complete"));

  platform::ComponentRegistry& registry = game_->Registry();
  // Pointers are compared because a property that is merely filled could still refer to a second
  // instance.
  EXPECT_EQ(GameEntry::Setting(), registry.Get<platform::SettingsStore>());
  EXPECT_EQ(GameEntry::Event(), registry.Get<platform::EventComponent>());
  EXPECT_EQ(GameEntry::Procedure(), registry.Get<platform::ProcedureMachine>());
  EXPECT_EQ(GameEntry::Hero(), registry.Get<gobble::HeroComponent>());
  EXPECT_EQ(GameEntry::Tools(), registry.Get<gobble::ToolsComponent>());
  EXPECT_EQ(GameEntry::Level(), registry.Get<gobble::LevelComponent>());
  // The registry must hold as many components as GameEntry has properties, so adding a component
  // without a property, or the reverse, fails here.
  EXPECT_EQ(registry.Size(),
            static_cast<size_t>(GameEntry::kBuiltinCount + GameEntry::kCustomCount));

  // The same instances for the rest of the run.
  gobble::HeroComponent* hero = GameEntry::Hero();
  game_->RunFrames(40);
  EXPECT_EQ(GameEntry::Hero(), hero);
}

TEST_F(EntryTest, LaunchWithoutGameEntryReportsTheHolesAndDoesNothing) {
  GameEntry::Clear();
  // A separate machine holding just the launch procedure lets it start without the game's boot,
  // which would fill GameEntry.
  platform::ProcedureMachine machine;
  std::vector<std::unique_ptr<platform::ProcedureState>> procedures;
  procedures.push_back(std::make_unique<gobble::ProcedureLaunch>());
  ASSERT_TRUE(machine.Initialize(std::move(procedures)));
  ASSERT_TRUE(machine.StartProcedure<gobble::ProcedureLaunch>());
  machine.Update(0.016f, 0.016f);
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Error, "Launch cannot run: GameEntry has no Base, Config, DataNode"));
  // 49 is the sum of kBuiltinCount and kCustomCount written out, so this text changes whenever a
  // property is added or removed.
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "(49 of 49 properties are empty)"));
  EXPECT_FALSE(platform::Log::CapturedContains(LogLevel::Info, "Init language settings complete"));
  // The procedure must stay where it is after an update, not move on with holes in GameEntry.
  EXPECT_EQ(machine.CurrentProcedureName(), "ProcedureLaunch");
  machine.Shutdown();
}

TEST_F(EntryTest, ShutdownSavesAndReleasesEveryTaskAndEvent) {
  // The copy has to come first, because the next step overwrites Food.txt with a row whose number
  // cannot be read.
  UseAssetCopy();
  // A table that never loads keeps the food lock-list completion waiting.
  WriteText(AssetFile("GameMain/DataTables/Food.txt"), "\t1\t\tApple\tnot a number\t1\tI\t1\t1\n");
  Launch(5);
  // Some task must be alive before shutdown, or the zero checked afterwards would prove nothing.
  EXPECT_GT(game_->Loop().GetScheduler().LiveTaskCount(), 0u);
  // Events left in the queue at shutdown are released, not leaked.
  gobble::FireCustom(*GameEntry::Event(), nullptr, gobble::CustomEventId::Coin, int64_t{3});
  // The failed table stops the frames where it failed.
  const uint64_t frames = game_->FrameCount();
  // Five frames were asked for, but the failure may end them sooner, so the real count is kept for
  // the shutdown line checked below.
  EXPECT_LE(frames, 5u);
  game_->Shutdown();

  EXPECT_EQ(game_->Loop().GetScheduler().LiveTaskCount(), 0u);
  // The coin event fired above carries an int64 and was still queued, so a zero here means the
  // shutdown gave it back to the pool.
  EXPECT_EQ(platform::ReferencePool::AcquiredCount<gobble::CustomEventArgsOf<int64_t>>(), 0u);
  EXPECT_EQ(platform::ReferencePool::AcquiredCount<platform::LoadDataTableSuccessEventArgs>(), 0u);
  EXPECT_EQ(platform::ReferencePool::AcquiredCount<platform::LoadDataTableFailureEventArgs>(), 0u);
  EXPECT_EQ(GameEntry::MissingProperties().size(),
            static_cast<size_t>(GameEntry::kBuiltinCount + GameEntry::kCustomCount));
  EXPECT_TRUE(platform::Log::CapturedContains(
      LogLevel::Info, "Gobble shut down after " + std::to_string(frames) + " frames."));

  const nlohmann::json onDisk =
      nlohmann::json::parse(ReadText(data_.Path() + "/settings.json"), nullptr, false);
  ASSERT_TRUE(onDisk.is_object());
  EXPECT_EQ(onDisk.value("Setting.Game.OpenCount", 0), 1);
  // Coins are saved as text, hence the string. The balance is still 0 because no frame ran to
  // deliver the queued 3.
  EXPECT_EQ(onDisk.value("Setting.GameCoin", ""), "0");
}

TEST_F(EntryTest, AnUnusableDataFolderFailsTheBoot) {
  // A plain file stands where a parent folder is needed, so the data folder below it cannot be
  // made, whatever the user's permissions.
  const std::string blocker = data_.Path() + "/file";
  WriteText(blocker, "not a folder");
  gobble::GameOptions options = Options();
  options.dataDir = blocker + "/data";
  gobble::GameApp game(options);
  EXPECT_FALSE(game.Boot());
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Error, "Can not use the data folder"));
  game.RunFrame();  // harmless
  // After a failed boot RunFrame must return without counting a frame.
  EXPECT_EQ(game.FrameCount(), 0u);
}

}  // namespace
}  // namespace gobble_test
