// The network check: windows of five samples five seconds apart, the blocker after a window
// with at most one reachable sample, never in the first 25 s, windows going on while the
// blocker is open, and the blocker closing within a second once the network is back.
#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "game/GameTestSupport.h"
#include "net/NetComponent.h"
#include "platform/framework/FormManager.h"
#include "ui/UIFormId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::NetComponent;
using gobble::UIFormId;

class NetFixture : public GameFixture {
 protected:
  void RunSeconds(double seconds) { game_->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  NetComponent& Net() { return *GameEntry::Net(); }
  void SetReachable(bool on) { Net().Reachability().SetOverride(on); }
  bool BlockerOpen() const { return gobble::UIExtension::HasUIForm(UIFormId::NetCheckForm); }
  int BlockersOpen() {
    int count = 0;
    for (const platform::FormLogic* form :
         game_->Registry().Get<platform::FormManager>()->GetAllLoadedUIForms())
      count += form->AssetName().find("NetCheckForm") != std::string::npos ? 1 : 0;
    return count;
  }
};

struct WindowCase {
  const char* name;
  std::vector<bool> samples;
  bool blocks;
};

class NetWindow : public NetFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(NetWindow, BlocksAfterAWindowWithAtMostOneReachableSample) {
  const WindowCase& c = GetParam();
  Launch();  // half a second: the first window has taken no sample yet
  ASSERT_EQ(Net().SamplesInWindow(), 0);
  // Each five seconds hold exactly one sample, taken with the value set before them.
  for (size_t i = 0; i < c.samples.size(); ++i) {
    SetReachable(c.samples[i]);
    RunSeconds(NetComponent::kSampleSeconds);
    if (i + 1 < c.samples.size()) {
      EXPECT_EQ(Net().SamplesInWindow(), static_cast<int>(i + 1));
    }
  }
  SetReachable(true);
  game_->RunFrames(10);  // the blocker's layout loads
  EXPECT_EQ(BlockerOpen(), c.blocks);
  EXPECT_EQ(Net().BlockerRequests(), c.blocks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, NetWindow,
    ::testing::Values(WindowCase{"AllReachable", {true, true, true, true, true}, false},
                      WindowCase{"TwoReachable", {true, false, false, true, false}, false},
                      WindowCase{"OneReachable", {false, false, true, false, false}, true},
                      WindowCase{"NoneReachable", {false, false, false, false, false}, true}),
    [](const ::testing::TestParamInfo<WindowCase>& param) { return param.param.name; });

TEST_F(NetFixture, OfflineFromTheStartBlocksAt25SecondsAndWindowsGoOnUnderTheBlocker) {
  Launch(1);
  SetReachable(false);
  RunSeconds(24.9);
  EXPECT_FALSE(BlockerOpen()) << "never in the first 25 s";
  RunSeconds(0.5);
  EXPECT_TRUE(BlockerOpen());
  EXPECT_TRUE(GameEntry::Game()->IsGameEnd());
  EXPECT_FALSE(GameEntry::Game()->IsGameStart());

  // The next window ends with the blocker still open: asked for again, still one blocker.
  RunSeconds(25.0);
  EXPECT_EQ(Net().BlockerRequests(), 2);
  EXPECT_EQ(BlockersOpen(), 1);
  EXPECT_EQ(Net().SamplesInWindow(), 0);

  // Back online: gone within about a second, and play resumes.
  SetReachable(true);
  RunSeconds(1.05);
  EXPECT_FALSE(BlockerOpen());
  game_->RunFrames(2);
  EXPECT_TRUE(GameEntry::Game()->IsGameStart());
}

TEST_F(NetFixture, StoppedGameTimeStopsTheSampling) {
  Launch();
  SetReachable(false);
  game_->Loop().GetTime().SetTimeScale(0.0f);
  RunSeconds(40.0);
  EXPECT_EQ(Net().SamplesInWindow(), 0);
  EXPECT_FALSE(BlockerOpen());
  game_->Loop().GetTime().SetTimeScale(1.0f);
  RunSeconds(NetComponent::kSampleSeconds);
  EXPECT_EQ(Net().SamplesInWindow(), 1);
}

}  // namespace
}  // namespace gobble_test
