// ConfigStore: both line shapes, typed getters with defaults, and whole-file failure.
#include "platform/engine/Log.h"
#include "platform/framework/ConfigStore.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/ResourceLoader.h"
#include "resource_test_assets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ConfigStore;
using platform::EventPool;
using platform::GameEventArgs;
using platform::LoadConfigFailureEventArgs;
using platform::LoadConfigSuccessEventArgs;
using platform::Log;
using platform::LogLevel;
using platform::ResourceLoader;
using platform::UserData;

// Drives a ConfigStore through a real loader and event pool, and records what arrives as short
// strings. A read takes three steps: ReadData accepts the request, loader.Update works on it, and
// events.Update delivers the success or failure handler that fills outcomes and lastUserData.
class ConfigStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loader.SetAssetRoot(assets.Root());
    events.Subscribe(LoadConfigSuccessEventArgs::EventId(), this, &ConfigStoreTest::OnSuccess);
    events.Subscribe(LoadConfigFailureEventArgs::EventId(), this, &ConfigStoreTest::OnFailure);
  }
  void OnSuccess(const void* sender, const GameEventArgs& e) {
    EXPECT_EQ(sender, &config);
    // The downcast relies on SetUp having subscribed this handler under the success id alone.
    const auto& args = static_cast<const LoadConfigSuccessEventArgs&>(e);
    outcomes.push_back("ok:" + args.configAssetName);
    lastUserData = args.userData;
  }
  void OnFailure(const void* sender, const GameEventArgs& e) {
    EXPECT_EQ(sender, &config);
    const auto& args = static_cast<const LoadConfigFailureEventArgs&>(e);
    outcomes.push_back("fail:" + args.configAssetName + ":" + args.errorMessage);
    lastUserData = args.userData;
  }
  void Load(const std::string& text, UserData userData = {}) {
    assets.Write(kAsset, text);
    // A failed ASSERT in a helper leaves the helper, not the test, so the calling test still runs
    // on and its own checks must notice.
    ASSERT_TRUE(config.ReadData(kAsset, 100, std::move(userData)));
    loader.Update(0, 0);
    events.Update();
  }

  static constexpr const char* kAsset = "Assets/GameMain/Configs/DefaultConfig.txt";
  gobble_test::TempAssets assets;
  ResourceLoader loader;
  EventPool events;
  // Takes the addresses of loader and events, so it must stay declared after them: members are
  // built in this order and destroyed in reverse.
  ConfigStore config{&loader, &events};
  std::vector<std::string> outcomes;
  UserData lastUserData;
};

// A line that starts with a tab has four fields (empty, name, description, value), while one that
// starts with the name has two. The input mixes both shapes, both line endings, a byte order mark,
// a blank line and comment lines.
TEST_F(ConfigStoreTest, ReadsBothLineShapesAndTypedValues) {
  Load(
      "\xEF\xBB\xBF#\tConfig\r\n"
      "#\tName\tDescription\tValue\r\n"
      "\tScene.Menu\tmenu scene id\t1\r\n"
      "\tScene.Main\t\t\"2\"\r\n"
      "Scene.End\t3\n"
      "\n"
      "Game.Title\t Gobble \n"
      "\tGame.Debug\t\tTRUE\n"
      "\tGame.Speed\t\t1.25\n"
      "\tGame.Broken\t\tnot a number\n"
      "#\tScene.Hidden\t\t9\n",
      UserData(9));
  ASSERT_EQ(outcomes, std::vector<std::string>{std::string("ok:") + kAsset});
  EXPECT_EQ(std::any_cast<int>(lastUserData), 9);
  // Scene.Menu, Scene.Main, Scene.End, Game.Title, Game.Debug, Game.Speed and Game.Broken; the '#'
  // lines and the blank line add nothing.
  EXPECT_EQ(config.Count(), 7u);
  EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
  // The file holds this value in quotes, which are gone before the number is parsed.
  EXPECT_EQ(config.GetInt("Scene.Main"), 2);
  EXPECT_EQ(config.GetInt("Scene.End"), 3);
  EXPECT_FALSE(config.HasConfig("Scene.Hidden"));
  EXPECT_EQ(config.GetString("Game.Title"), " Gobble ");
  EXPECT_TRUE(config.GetBool("Game.Debug"));
  EXPECT_FLOAT_EQ(config.GetFloat("Game.Speed"), 1.25f);

  // Absent names and values of the wrong kind give the default.
  EXPECT_EQ(config.GetInt("Absent", 42), 42);
  EXPECT_EQ(config.GetString("Absent", "dflt"), "dflt");
  EXPECT_TRUE(config.GetBool("Absent", true));
  Log::StartCapture();
  EXPECT_EQ(config.GetInt("Game.Broken", -1), -1);
  EXPECT_FLOAT_EQ(config.GetFloat("Game.Broken", 0.5f), 0.5f);
  EXPECT_TRUE(config.GetBool("Game.Broken", true));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Config 'Game.Broken' value"));
  Log::StopCapture();
  // The failed conversions above leave the stored text as it was.
  EXPECT_EQ(config.GetString("Game.Broken"), "not a number");
}

TEST_F(ConfigStoreTest, MalformedLineFailsTheWholeFile) {
  ASSERT_TRUE(config.AddConfig("Before", "kept"));
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"one field", "\tScene.Menu\t\t1\nScene.Main\n"},
      {"three fields", "\tScene.Menu\t\t1\nScene.Main\t\t2\n"},
      {"five fields", "\tScene.Menu\t\t1\n\tScene.Main\t\t1\t\textra\n"},
      {"empty name", "\tScene.Menu\t\t1\n\t\t\t2\n"},
      {"name twice", "\tScene.Menu\t\t1\nScene.Menu\t2\n"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    outcomes.clear();
    Log::StartCapture();
    Load(text);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error,
                                      std::string("Can not parse config '") + kAsset + "' line 2"));
    Log::StopCapture();
    ASSERT_EQ(outcomes.size(), 1u);
    // rfind with position 0 can match at the start only, which makes this a "starts with" check.
    EXPECT_EQ(outcomes[0].rfind(std::string("fail:") + kAsset + ":Can not parse config", 0), 0u)
        << outcomes[0];
    EXPECT_FALSE(config.HasConfig("Scene.Menu")) << "nothing of a failed file is kept";
    EXPECT_EQ(config.GetString("Before"), "kept");
  }
}

TEST_F(ConfigStoreTest, MissingAssetFailsAndALaterFileOverridesAName) {
  Log::StartCapture();
  // The asset was not written, yet the request is accepted; the failure comes later as an event.
  ASSERT_TRUE(config.ReadData("Assets/GameMain/Configs/None.txt", 100));
  loader.Update(0, 0);
  events.Update();
  Log::StopCapture();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].rfind("fail:Assets/GameMain/Configs/None.txt:", 0), 0u);

  Load("Scene.Menu\t1\n");
  // A repeated name is an error inside one file, but a later file replaces the value of an earlier
  // one.
  Load("Scene.Menu\t5\n");
  EXPECT_EQ(config.GetInt("Scene.Menu"), 5);
}

// A store built without a loader refuses at once through the return value and the log.
TEST(ConfigSetup, ReadDataWithoutLoaderLogsAndRefuses) {
  ConfigStore config;
  Log::StartCapture();
  EXPECT_FALSE(config.ReadData("Assets/x.txt", 100));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Can not read config 'Assets/x.txt'"));
  Log::StopCapture();
}

}  // namespace
