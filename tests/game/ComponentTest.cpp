// Component behaviour reached at launch or right after it: the sound settings, the rotation
// utilities, the height record, the buff flags, the game speed.
#include "GameTestSupport.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/ToolsComponent.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/HeroComponent.h"
#include "platform/audio/IAudioMixer.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/SoundManager.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using platform::LogLevel;
namespace Sound = gobble::SoundExtension;

// Drives components through their public calls and events, then checks what they return, what was
// logged and what reached settings.json. The two fixtures launch the game before a test begins,
// because the static GameEntry accessors have nothing to give until then; the tools tests build a
// bare ToolsComponent and need no game. A fired event is handled when a frame runs, so the event
// helpers fire and then run one frame before the test looks at the result.
nlohmann::json SettingsOnDisk(const std::string& folder) {
  // With exceptions turned off, text that is not JSON gives a discarded value instead of throwing.
  // Calling value() on such a result would still throw, so check is_object() first when the file
  // may be bad.
  return nlohmann::json::parse(ReadText(folder + "/settings.json"), nullptr, false);
}

class SoundSettingsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Launch(2);
  }
  // Looked up again on each call, so that after Relaunch a test talks to the manager GameEntry
  // holds then and not to one kept from the earlier run.
  platform::SoundManager& SoundManager() { return *GameEntry::Sound(); }
};

TEST_F(SoundSettingsTest, MuteAndVolumeReachTheGroupAndTheMixerAndAreSavedWithTheirFrame) {
  Sound::Mute(SoundManager(), "Music", true);
  Sound::SetVolume(SoundManager(), "UISound", 0.5f);
  EXPECT_TRUE(Sound::IsMuted(SoundManager(), "Music"));
  EXPECT_FALSE(Sound::IsMuted(SoundManager(), "Sound"));
  EXPECT_FLOAT_EQ(Sound::GetVolume(SoundManager(), "UISound"), 0.5f);
  // The mixer is asked separately, since a group could remember the choice without passing it on
  // to what is heard.
  EXPECT_TRUE(SoundManager().AudioMixer()->IsGroupMuted("Music"));
  EXPECT_FLOAT_EQ(SoundManager().AudioMixer()->GetGroupVolume("UISound"), 0.5f);

  // Saved with the frame that made the change, before any shutdown.
  game_->RunFrames(1);
  const nlohmann::json disk = SettingsOnDisk(data_.Path());
  ASSERT_TRUE(disk.is_object());
  // The setting key holds the group's name: Music gives Setting.MusicMuted and UISound gives
  // Setting.UISoundVolume. The fallbacks false and 0 differ from the expected values, so a missing
  // key fails the test.
  EXPECT_EQ(disk.value("Setting.MusicMuted", false), true);
  EXPECT_FLOAT_EQ(disk.value("Setting.UISoundVolume", 0.0f), 0.5f);

  // The next launch puts the choices back into the groups.
  Relaunch(2);
  EXPECT_TRUE(SoundManager().GetSoundGroup("Music")->mute);
  EXPECT_FLOAT_EQ(SoundManager().GetSoundGroup("UISound")->volume, 0.5f);
  EXPECT_TRUE(SoundManager().AudioMixer()->IsGroupMuted("Music"));
}

TEST_F(SoundSettingsTest, AnInvalidGroupIsReportedAndChangesNothing) {
  struct Case {
    const char* group;
    const char* warning;
  };
  for (const Case& c :
       {Case{"", "Sound group is invalid."}, Case{"Voice", "Sound group 'Voice' is invalid."}}) {
    SCOPED_TRACE(c.group);
    // The capture is restarted for both cases, so that the count below is about the four calls
    // that follow.
    platform::Log::StopCapture();
    platform::Log::StartCapture();
    const nlohmann::json before = Settings();
    // A group that does not exist reads as silent: muted, with volume 0.
    EXPECT_TRUE(Sound::IsMuted(SoundManager(), c.group));
    EXPECT_FLOAT_EQ(Sound::GetVolume(SoundManager(), c.group), 0.0f);
    Sound::Mute(SoundManager(), c.group, true);
    Sound::SetVolume(SoundManager(), c.group, 0.2f);
    EXPECT_EQ(Settings(), before);
    size_t warnings = 0;
    for (const platform::LogLine& line : platform::Log::Captured())
      warnings += line.level == LogLevel::Warning && line.text == c.warning ? 1 : 0;
    // IsMuted, GetVolume, Mute and SetVolume must warn once each, which makes four. The text is
    // compared whole, so the empty name and the unknown name must keep their separate messages.
    EXPECT_EQ(warnings, 4u);
  }
  // Setting a value on an unknown name must not create a group for it.
  EXPECT_EQ(SoundManager().SoundGroupCount(), 3u);
}

TEST(ToolsComponentTest, ForwardAndUpFollowTheEulerAngles) {
  gobble::ToolsComponent tools;
  struct Case {
    glm::vec3 angles;
    glm::vec3 forward;
    glm::vec3 up;
  };
  // Angles are degrees in x, y, z order. With no rotation forward is +Z and up is +Y. A y of 90
  // turns forward to +X, an x of 90 tips it down to -Y and brings up to +Z, and a z of 90 rolls up
  // over to -X while forward stays.
  for (const Case& c :
       {Case{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, Case{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        Case{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}, Case{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        Case{{0, 180, 0}, {0, 0, -1}, {0, 1, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.angles.x << "," << c.angles.y << "," << c.angles.z);
    const glm::vec3 forward = tools.GetAngleForward(c.angles.x, c.angles.y, c.angles.z);
    const glm::vec3 up = tools.GetAngleUp(c.angles.x, c.angles.y, c.angles.z);
    EXPECT_LT(glm::distance(forward, c.forward), 1e-5f);
    EXPECT_LT(glm::distance(up, c.up), 1e-5f);
  }
}

TEST(ToolsComponentTest, AnglesThroughAForwardGiveThatForwardBack) {
  gobble::ToolsComponent tools;
  // Forwards are compared, not angles, because several angle sets share one forward: the roll of
  // 15 in the third set is lost, and its -60 has to come back as an equal angle from 0 up to 360,
  // such as 300. The last two sets look straight down and straight up, where forward alone does
  // not settle the y angle.
  for (const glm::vec3 angles :
       {glm::vec3(0, 0, 0), glm::vec3(30, 45, 0), glm::vec3(-60, 200, 15), glm::vec3(89, 10, 0),
        glm::vec3(-89.5f, 300, 80), glm::vec3(90, 0, 0), glm::vec3(-90, 0, 0)}) {
    SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
    const glm::vec3 forward = tools.GetAngleForward(angles.x, angles.y, angles.z);
    const glm::vec3 euler = tools.GetEulerAngleThroughForward(forward.x, forward.y, forward.z);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(euler[i], 0.0f);
      EXPECT_LT(euler[i], 360.0f);
    }
    // A roll just under 360 would pass the range check above but fail here, so tiny negative rolls
    // must not be wrapped round.
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);  // no roll
    const glm::vec3 again = tools.GetAngleForward(euler.x, euler.y, euler.z);
    EXPECT_LT(glm::distance(again, forward), 1e-4f);
    // The quaternion is the same rotation.
    const glm::quat q = tools.GetQuaternionThroughForward(forward.x, forward.y, forward.z);
    // +Z is the forward of the unrotated state, so turning it by the quaternion must give the
    // forward asked for.
    EXPECT_LT(glm::distance(q * glm::vec3(0, 0, 1), forward), 1e-4f);
  }
}

TEST(ToolsComponentTest, AZeroForwardIsReportedAndKeepsTheLastRotation) {
  // There is no game fixture here, so the test starts the capture itself, before the call that
  // warns, and stops it at the end.
  platform::Log::StartCapture();
  gobble::ToolsComponent tools;
  // A sideways look gives the component a rotation other than the identity to keep; otherwise a
  // fallback to identity would pass unnoticed.
  const glm::quat before = tools.GetQuaternionThroughForward(1, 0, 0);
  EXPECT_EQ(tools.GetQuaternionThroughForward(0, 0, 0), before);
  EXPECT_TRUE(
      platform::Log::CapturedContains(LogLevel::Warning, "Look rotation viewing vector is zero."));
  platform::Log::StopCapture();
}

// Listens on the Vector3 event channel and collects the announced height records, with helpers
// that send one event and run the frame that handles it.
class HeroEventsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Launch(2);
    GameEntry::Event()->Subscribe(gobble::CustomEventArgsOf<gobble::Vector3Variable>::EventId(),
                                  this, &HeroEventsTest::OnVector3);
  }
  void TearDown() override {
    // Unsubscribed before the base teardown, while GameEntry can still give the event component;
    // the subscription points at this fixture.
    GameEntry::Event()->Unsubscribe(gobble::CustomEventArgsOf<gobble::Vector3Variable>::EventId(),
                                    this, &HeroEventsTest::OnVector3);
    GameFixture::TearDown();
  }
  void OnVector3(const void*, const platform::GameEventArgs& e) {
    const auto* args = gobble::CustomEventArgsOf<gobble::Vector3Variable>::From(e);
    // The channel is chosen by payload type, so the HeroTopPoint events sent by TopPoint arrive
    // here too. Without the id check they would be recorded as announcements.
    if (args != nullptr && args->CustomId == gobble::CustomEventId::HeroMaxHeight)
      maxHeights.push_back(args->Value.Value.y);
  }
  void TopPoint(float y) {
    gobble::FireCustom(*GameEntry::Event(), nullptr, gobble::CustomEventId::HeroTopPoint,
                       gobble::Vector3Variable(0.0f, y, 0.0f));
    game_->RunFrame();
  }
  void Buff(gobble::CustomEventId id, int32_t kind) {
    gobble::FireCustom(*GameEntry::Event(), nullptr, id, kind);
    game_->RunFrame();
  }

  std::vector<float> maxHeights;
};

TEST_F(HeroEventsTest, TheHeightRecordRisesIsSavedAndIsAnnouncedAfterEveryTopPoint) {
  TopPoint(3.5f);
  TopPoint(1.0f);
  TopPoint(2.0f);
  // The first point sets the record to 3.5; 1 and 2 do not lower it, yet both announce it again.
  // No extra frame runs after the last point, so its announcement must arrive within the same
  // frame.
  EXPECT_THAT(maxHeights, ::testing::ElementsAre(3.5f, 3.5f, 3.5f));
  EXPECT_FLOAT_EQ(GameEntry::Hero()->GetMaxHeight(), 3.5f);
  EXPECT_FLOAT_EQ(SettingsOnDisk(data_.Path()).value("Setting.MaxHeight", 0.0f), 3.5f);
}

TEST_F(HeroEventsTest, BuffEventsSwitchTheirFlagOnly) {
  gobble::HeroComponent& hero = *GameEntry::Hero();
  // Kind 2 is the both-hands buff and kind 3, used below, the double-kcal one.
  Buff(gobble::CustomEventId::BuffStart, 2);
  EXPECT_TRUE(hero.GetBuffBothHand());
  EXPECT_FALSE(hero.GetBuffAutoClick() || hero.GetBuffDoubleKcal());
  Buff(gobble::CustomEventId::BuffStart, 3);
  Buff(gobble::CustomEventId::BuffEnd, 2);
  Buff(gobble::CustomEventId::BuffStart, 9);   // no such buff
  // FoodUnlock also carries an int32, so it reaches the same handler. One that ignored the id
  // would take its 1 for a buff kind.
  Buff(gobble::CustomEventId::FoodUnlock, 1);  // another id on the channel
  EXPECT_FALSE(hero.GetBuffBothHand());
  EXPECT_TRUE(hero.GetBuffDoubleKcal());
  EXPECT_FALSE(hero.GetBuffAutoClick());
}

TEST_F(HeroEventsTest, GameSpeedIsTheFrameLoopTimeScale) {
  platform::BaseComponent& base = *GameEntry::Base();
  EXPECT_FALSE(base.EditorResourceMode());
  EXPECT_EQ(base.EditorLanguage(), platform::Language::Unspecified);
  base.PauseGame();
  // The scale changes at once, but DeltaTime is worked out per frame, which is why a frame is run
  // before it is read.
  EXPECT_FLOAT_EQ(game_->Loop().GetTime().TimeScale(), 0.0f);
  game_->RunFrame();
  EXPECT_FLOAT_EQ(game_->Loop().GetTime().DeltaTime(), 0.0f);
  base.SetGameSpeed(-1.0f);
  EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning, "Game speed '-1' is invalid"));
  // A refused speed leaves the old one in force, here the pause.
  EXPECT_TRUE(base.IsGamePaused());
  base.ResetNormalGameSpeed();
  game_->RunFrame();
  EXPECT_TRUE(base.IsNormalGameSpeed());
  EXPECT_FLOAT_EQ(game_->Loop().GetTime().DeltaTime(),
                  static_cast<float>(gobble::GameApp::kFrameSeconds));
}

}  // namespace
}  // namespace gobble_test
