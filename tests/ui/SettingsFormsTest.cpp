// The settings pop-up, the corner settings panel, the rights notice with its hidden control,
// the input mask and the no-network blocker in the whole game booted headless, and one
// offscreen picture of the settings pop-up.
#include "ads/AdsTestSupport.h"

#include "app/lib/qa/QaFormDriver.h"
#include "contest/GameComponent.h"
#include "core/SoundExtension.h"
#include "core/UIExtension.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/ConfigStore.h"
#include "platform/framework/FormManager.h"
#include "platform/render/Image.h"
#include "platform/render/PngCodec.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiSystem.h"
#include "platform/uikit/UiText.h"
#include "presentation/VibrationComponent.h"
#include "ui/CopyrightForm.h"
#include "ui/NetCheckForm.h"
#include "ui/OpenCopyright.h"
#include "ui/SettingsButtonForm.h"
#include "ui/SettingsForm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace gobble_test {
namespace {

using gobble::GameEntry;
using gobble::UIFormId;
namespace SoundExtension = gobble::SoundExtension;

// Shared helpers for the form tests below: open a form and wait for it, press a button by its
// path, and read back what the press changed in sound, vibration, the log and object visibility.
// The tests call a launch first, since the helpers reach into the running game through GameEntry
// and game_.
class SettingsFixture : public AdsGameFixture {
 protected:
  // Opening may take some frames, so up to 30 are run until the form is there. On a timeout the
  // failure is recorded and null is returned, which is why callers assert on the result before
  // using it.
  gobble::UGuiForm* Open(UIFormId id) {
    EXPECT_TRUE(gobble::UIExtension::OpenUIForm(id).has_value());
    for (int i = 0; i < 30 && !IsOpen(id); ++i) game_->RunFrame();
    gobble::UGuiForm* form = gobble::UIExtension::GetUIForm(id);
    EXPECT_NE(form, nullptr) << "form " << static_cast<int>(id) << " did not open";
    return form;
  }
  // Gives null both when the form did not open and when the open form is of another type than T.
  template <class T>
  T* OpenAs(UIFormId id) {
    return dynamic_cast<T*>(Open(id));
  }
  static bool IsOpen(UIFormId id) { return gobble::UIExtension::HasUIForm(id); }

  // The button at `path` of an open form, as the QA driver's click finds it.
  static platform::Button* Find(const std::string& path) {
    // Filled in by the driver when the lookup fails and used only in the failure message.
    std::string why;
    platform::Button* button = gobble::QaFormDriver(GameEntry::UI()).FindButton(path, why);
    EXPECT_NE(button, nullptr) << path << ": " << why;
    return button;
  }
  // The ASSERT leaves only this helper, not the calling test, so after a missing button the test
  // carries on with the failure recorded.
  void Press(const std::string& path) {
    platform::Button* button = Find(path);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Press()) << path;
  }

  platform::SoundManager& Sound() { return *GameEntry::Sound(); }
  bool Muted(const char* group) { return SoundExtension::IsMuted(Sound(), group); }
  // A count of the sounds now in the group, so a test compares the values before and after a
  // press.
  size_t UISounds() { return Sound().SoundsInGroup("UISound").size(); }
  gobble::VibrationComponent& Vibration() { return *GameEntry::Vibration(); }
  // Light-impact haptics played since the capture started.
  static size_t LightImpacts() {
    // The whole capture is counted, so the number adds up over a test and later checks expect
    // running totals.
    const auto& lines = Log::Captured();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const auto& line) {
      return line.text.find("Haptics: LightImpact") != std::string::npos;
    }));
  }
  // The notice's text, "<none>" without one.
  static std::string Notice(const gobble::CopyrightForm& form) {
    const platform::GameObject* context = form.context.Get();
    const auto* text = context != nullptr ? context->GetComponent<platform::UiText>() : nullptr;
    return text != nullptr ? text->text : "<none>";
  }
  // A handle that points to nothing counts as not shown.
  static bool Shown(const platform::ObjectHandle& handle) {
    const platform::GameObject* object = handle.Get();
    return object != nullptr && object->ActiveSelf();
  }
};

// A sound switch pressed with the groups in a given state.
struct SoundCase {
  // Becomes the test's name suffix, so it must be unique and made of letters and digits only.
  const char* name;
  UIFormId form;
  bool soundMuted;
  bool uiSoundMuted;
  bool musicMuted;
  // True for the corner panel, whose sound button also toggles "Music"; the pop-up leaves that
  // group alone.
  bool flipsMusic;
};

class SoundSwitch : public SettingsFixture, public ::testing::WithParamInterface<SoundCase> {};

// Each group is inverted from its own state, not set to a common one. For SoundMutedUiOnSwapsThem,
// "Sound" goes from muted to on while "UISound" goes from on to muted, and one click is still
// expected because only the new state of "Sound" decides it.
TEST_P(SoundSwitch, FlipsEachGroupOnItsOwnAndClicksOnlyWhenSoundIsOn) {
  const SoundCase& c = GetParam();
  LaunchWithProbe();
  // The groups are set before the form opens, so it starts from the state under test.
  SoundExtension::Mute(Sound(), "Sound", c.soundMuted);
  SoundExtension::Mute(Sound(), "UISound", c.uiSoundMuted);
  SoundExtension::Mute(Sound(), "Music", c.musicMuted);
  const bool corner = c.form == UIFormId::SettingsButtonForm;
  ASSERT_NE(Open(c.form), nullptr);
  const std::string form = corner ? "SettingsButtonForm/" : "SettingsForm/";
  // The corner form opens with its panel closed, so the panel has to be opened before its sound
  // button is pressed.
  if (corner) Press(form + "@OnSettingButtonClick");

  // Taken after the panel was opened, so a sound from that press is not counted as the sample
  // click.
  const size_t clicksBefore = UISounds();
  Press(form + "@OnSoundButtonClick");
  EXPECT_EQ(Muted("Sound"), !c.soundMuted);
  EXPECT_EQ(Muted("UISound"), !c.uiSoundMuted);
  EXPECT_EQ(Muted("Music"), c.flipsMusic ? !c.musicMuted : c.musicMuted);
  // The sample click asks for UI sound 1 exactly when "Sound" ends up on.
  EXPECT_EQ(UISounds() - clicksBefore, c.soundMuted ? 1u : 0u);
  // Persisted at once, under the sound extension's keys.
  EXPECT_EQ(Store().GetBool("Setting.SoundMuted", !c.soundMuted), !c.soundMuted);
  EXPECT_EQ(Store().GetBool("Setting.UISoundMuted", !c.uiSoundMuted), !c.uiSoundMuted);
  game_->RunFrames(2);
  EXPECT_EQ(Settings()["Setting.SoundMuted"], !c.soundMuted);
}

// The five rows cover both forms with equal and mixed group states. CornerMixedStates starts
// muted, on, muted and must end on, muted, on, with one click.
INSTANTIATE_TEST_SUITE_P(
    Forms, SoundSwitch,
    ::testing::Values(
        SoundCase{"AllOnMutesBoth", UIFormId::SettingsForm, false, false, false, false},
        SoundCase{"SoundMutedUiOnSwapsThem", UIFormId::SettingsForm, true, false, false, false},
        SoundCase{"AllMutedUnmutesBothLeavesMusic", UIFormId::SettingsForm, true, true, true,
                  false},
        SoundCase{"CornerFlipsMusicToo", UIFormId::SettingsButtonForm, false, false, false, true},
        SoundCase{"CornerMixedStates", UIFormId::SettingsButtonForm, true, false, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The state is changed before the form opens, so marks left at a default would be caught. Each
// on/off pair must show exactly one mark, before and after the press.
TEST_F(SettingsFixture, TheMarksFollowTheStateAtOpenAndAfterEachPress) {
  LaunchWithProbe();
  SoundExtension::Mute(Sound(), "Sound", true);
  Vibration().SetSwitch(false);
  auto* form = OpenAs<gobble::SettingsForm>(UIFormId::SettingsForm);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Shown(form->soundOn));
  EXPECT_TRUE(Shown(form->soundOff));
  EXPECT_FALSE(Shown(form->vibrationOn));
  EXPECT_TRUE(Shown(form->vibrationOff));

  Press("SettingsForm/@OnSoundButtonClick");
  Press("SettingsForm/@OnVibrationButtonClick");
  EXPECT_TRUE(Shown(form->soundOn));
  EXPECT_FALSE(Shown(form->soundOff));
  EXPECT_TRUE(Shown(form->vibrationOn));
  EXPECT_FALSE(Shown(form->vibrationOff));
}

TEST_F(SettingsFixture, TheVibrationSwitchPersistsAndPulsesOnlyWhenTurnedOn) {
  LaunchWithProbe();
  // The checks below count on toggling from "on", so another starting state ends the test here.
  ASSERT_TRUE(Vibration().SwitchOn()) << "vibration starts on";
  ASSERT_NE(Open(UIFormId::SettingsForm), nullptr);

  Press("SettingsForm/@OnVibrationButtonClick");
  EXPECT_FALSE(Vibration().SwitchOn());
  // The fallback is the opposite of the expected value, so a key that was never stored fails the
  // check. The same goes for the check after the second press.
  EXPECT_FALSE(Store().GetBool("Setting.Vibration", true));
  EXPECT_EQ(LightImpacts(), 0u);

  Press("SettingsForm/@OnVibrationButtonClick");
  EXPECT_TRUE(Vibration().SwitchOn());
  EXPECT_TRUE(Store().GetBool("Setting.Vibration", false));
  // One pulse after two presses: switching off added none and switching on added one.
  EXPECT_EQ(LightImpacts(), 1u);

  // The corner panel's switch does the same.
  ASSERT_NE(Open(UIFormId::SettingsButtonForm), nullptr);
  Press("SettingsButtonForm/@OnSettingButtonClick");
  Press("SettingsButtonForm/@OnVibrationButtonClick");
  EXPECT_FALSE(Vibration().SwitchOn());
  Press("SettingsButtonForm/@OnVibrationButtonClick");
  EXPECT_TRUE(Vibration().SwitchOn());
  // The total since the capture started: one pulse from the pop-up's switch and one from the
  // corner panel's.
  EXPECT_EQ(LightImpacts(), 2u);
}

TEST_F(SettingsFixture, ClosingRunsThePacingCheckAndClosesAtOnce) {
  LaunchWithProbe();
  ASSERT_NE(Open(UIFormId::SettingsForm), nullptr);
  Time().SetCurrentAdSeconds(25.0f);
  const int32_t before = Time().GetPlayInterstitialAdCount();
  Press("SettingsForm/@OnCloseButtonClick");
  // No frame is run between the press and this check, so the form must be gone by the time the
  // press returns.
  EXPECT_FALSE(IsOpen(UIFormId::SettingsForm)) << "no fade-out";
  EXPECT_EQ(Time().GetPlayInterstitialAdCount(), before + 1);
  // One close must report exactly one event; a check run twice would show up here and in the count
  // above.
  EXPECT_EQ(DesignEvents("插屏广告逻辑调用").size(), 1u);
}

TEST_F(SettingsFixture, TheHudSettingsButtonOpensTheSettings) {
  Launch(240);
  // The HUD may already be open after the launch, and then it is not opened a second time.
  if (!IsOpen(UIFormId::GameMainForm)) {
    ASSERT_NE(Open(UIFormId::GameMainForm), nullptr);
  }
  game_->RunFrames(20);  // past the HUD's fade-in
  Press("GameMainForm/@OnSettingButtonClick");
  // The press may only ask for the form, so it gets the same 30 frames that Open allows.
  for (int i = 0; i < 30 && !IsOpen(UIFormId::SettingsForm); ++i) game_->RunFrame();
  EXPECT_TRUE(IsOpen(UIFormId::SettingsForm));
}

TEST_F(SettingsFixture, TheCornerPanelStartsClosedAndShowsTheIconsOfTheState) {
  LaunchWithProbe();
  using Form = gobble::SettingsButtonForm;
  auto* form = OpenAs<Form>(UIFormId::SettingsButtonForm);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->IsOpenSetting());
  EXPECT_FALSE(Shown(form->settingForm));

  // The state changes after the form was opened, so icons picked at that moment would be out of
  // date once the panel is shown.
  SoundExtension::Mute(Sound(), "Sound", true);
  Vibration().SetSwitch(false);
  Press("SettingsButtonForm/@OnSettingButtonClick");
  EXPECT_TRUE(form->IsOpenSetting());
  EXPECT_TRUE(Shown(form->settingForm));
  ASSERT_NE(form->soundImage.Get(), nullptr);
  ASSERT_NE(form->vibrationImage.Get(), nullptr);
  EXPECT_EQ(form->soundImage.Get()->spriteName, Form::kSoundMutedSprite);
  EXPECT_EQ(form->vibrationImage.Get()->spriteName, Form::kVibrationOffSprite);
  EXPECT_EQ(form->soundImage.Get()->atlasName, Form::kNormalAtlas);

  Press("SettingsButtonForm/@OnSoundButtonClick");
  Press("SettingsButtonForm/@OnVibrationButtonClick");
  EXPECT_EQ(form->soundImage.Get()->spriteName, Form::kSoundOnSprite);
  EXPECT_EQ(form->vibrationImage.Get()->spriteName, Form::kVibrationOnSprite);

  // The same button closes the panel again.
  Press("SettingsButtonForm/@OnSettingButtonClick");
  EXPECT_FALSE(Shown(form->settingForm));

  // Reopened with the panel left open: it starts closed again.
  Press("SettingsButtonForm/@OnSettingButtonClick");
  form->Close(true);
  game_->RunFrame();
  // The form is fetched again, because the old pointer belongs to the form just closed.
  form = OpenAs<Form>(UIFormId::SettingsButtonForm);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->IsOpenSetting());
  EXPECT_FALSE(Shown(form->settingForm));
}

TEST_F(SettingsFixture, TheHiddenControlOpensTheNoticeFromTheTenthPressOn) {
  LaunchWithProbe();
  ASSERT_NE(Open(UIFormId::SettingsForm), nullptr);
  const std::string tap = "SettingsForm/Panel/TitleBand/CopyrightTap";
  platform::Button* button = Find(tap);
  ASSERT_NE(button, nullptr);
  auto* control = button->Owner()->GetComponent<gobble::OpenCopyright>();
  ASSERT_NE(control, nullptr);
  // Presses the button n times without a frame in between, then runs ten frames so a form that was
  // asked for can open.
  const auto pressTimes = [&](int n) {
    for (int i = 0; i < n; ++i) button->Press();
    game_->RunFrames(10);
  };

  // Nine presses and then one more pin the threshold: the notice must stay away at nine and appear
  // at ten.
  pressTimes(9);
  EXPECT_FALSE(IsOpen(UIFormId::CopyrightForm));
  pressTimes(1);
  EXPECT_TRUE(IsOpen(UIFormId::CopyrightForm));

  // Closed first, so that finding it open after the next press proves that this press opened it.
  gobble::UIExtension::GetUIForm(UIFormId::CopyrightForm)->Close(true);
  game_->RunFrame();
  pressTimes(1);
  EXPECT_TRUE(IsOpen(UIFormId::CopyrightForm)) << "every press after the tenth opens it";
  gobble::UIExtension::GetUIForm(UIFormId::CopyrightForm)->Close(true);
  game_->RunFrame();

  // Turning the control off and on starts the count again.
  button->Owner()->SetActive(false);
  button->Owner()->SetActive(true);
  // Checked before any new press, so the reset comes from switching the object off and on. Without
  // it, the first of the next nine presses would already open the notice.
  EXPECT_EQ(control->ClickCount(), 0);
  pressTimes(9);
  EXPECT_FALSE(IsOpen(UIFormId::CopyrightForm));
  pressTimes(1);
  EXPECT_TRUE(IsOpen(UIFormId::CopyrightForm));
}

TEST_F(SettingsFixture, TheNoticeNamesTheGameItsVersionAndTheConfiguredHolder) {
  LaunchWithProbe();
  const std::string holder = GameEntry::Config()->GetString("Copyright.Holder");
  // With an empty holder the text below would be the same as in the unconfigured case, and the
  // comparison would prove nothing.
  ASSERT_FALSE(holder.empty()) << "the shipped configuration names the rights holder";
  auto* form = OpenAs<gobble::CopyrightForm>(UIFormId::CopyrightForm);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Notice(*form), "Gobble  v1.0\n© " + holder + "\nAll rights reserved.");

  // Its buttons close it with the fade.
  Press("CopyrightForm/Panel/OkButton");
  // Still open right after the press, as the fade is running; half a second is enough for it to
  // finish.
  EXPECT_TRUE(IsOpen(UIFormId::CopyrightForm));
  RunSeconds(0.5);
  EXPECT_FALSE(IsOpen(UIFormId::CopyrightForm));

  // Without a configured holder the notice still opens, says so in the log and names none.
  GameEntry::Config()->RemoveConfig("Copyright.Holder");
  form = OpenAs<gobble::CopyrightForm>(UIFormId::CopyrightForm);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Log::CapturedContains(platform::LogLevel::Warning,
                                    "The rights holder is not configured ('Copyright.Holder')."));
  // The holder's place stays empty, so the second line is the sign and a space.
  EXPECT_EQ(Notice(*form), "Gobble  v1.0\n© \nAll rights reserved.");
}

TEST_F(SettingsFixture, TheNoticeIsTranslated) {
  // Set before the launch, so the game starts up in this language.
  deviceLanguage_ = platform::Language::ChineseSimplified;
  LaunchWithProbe();
  auto* form = OpenAs<gobble::CopyrightForm>(UIFormId::CopyrightForm);
  ASSERT_NE(form, nullptr);
  const std::string text = Notice(*form);
  EXPECT_NE(text.find("保留所有权利。"), std::string::npos) << text;
  // A brace left in the text would mean a placeholder was not filled in.
  EXPECT_EQ(text.find('{'), std::string::npos) << text;
}

TEST_F(SettingsFixture, TheInputMaskTakesEveryTouchOverTheForms) {
  Launch(240);
  if (!IsOpen(UIFormId::GameMainForm)) {
    ASSERT_NE(Open(UIFormId::GameMainForm), nullptr);
  }
  // The first launch's tutorial covers the settings button with a mask of its own: it goes.
  if (gobble::UGuiForm* tutorial = gobble::UIExtension::GetUIForm(UIFormId::TutorialsForm))
    tutorial->Close(true);
  game_->RunFrames(20);
  platform::Button* settings = Find("GameMainForm/@OnSettingButtonClick");
  ASSERT_NE(settings, nullptr);
  // Walks up the parents from o and tells whether root is o itself or one of its ancestors. A null
  // o gives false.
  const auto under = [&](const platform::GameObject* o, const platform::GameObject* root) {
    for (; o != nullptr; o = o->Parent())
      if (o == root) return true;
    return false;
  };
  // A point of the HUD's settings button: without the mask a tap there is the button's.
  const platform::UiLayout& layout = game_->Ui().Layout();
  // Stays negative if no element belongs to the button, which the check below catches. Otherwise
  // it becomes the centre of the last matching element.
  glm::vec2 point{-1.0f};
  for (const platform::UiElement& e : layout.Elements())
    if (under(e.object, settings->Owner())) point = (e.screen.min + e.screen.max) * 0.5f;
  ASSERT_GE(point.x, 0.0f) << "the button was not laid out";
  // The control measurement: the point must hit the button without the mask, or the later miss
  // would prove nothing.
  const platform::UiElement* before = layout.Raycast(point);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(under(before->object, settings->Owner()));

  ASSERT_NE(Open(UIFormId::InputMaskForm), nullptr);
  // Lets the layout take in the mask before the same point is tested again.
  game_->RunFrames(2);
  const platform::UiElement* hit = layout.Raycast(point);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object->Name(), "Mask");
  EXPECT_FALSE(under(hit->object, settings->Owner()));
}

TEST_F(SettingsFixture, TheBlockerStopsPlayUntilASecondlySampleFindsTheNetwork) {
  LaunchWithProbe();
  auto* form = OpenAs<gobble::NetCheckForm>(UIFormId::NetCheckForm);
  ASSERT_NE(form, nullptr);
  form->Reachability().SetOverride(false);
  game_->RunFrames(2);
  EXPECT_TRUE(GameEntry::Game()->IsGameEnd());
  EXPECT_FALSE(GameEntry::Game()->IsGameStart());

  RunSeconds(3.0);
  EXPECT_TRUE(IsOpen(UIFormId::NetCheckForm));
  // Three seconds have passed but the counter is below one, so it starts over with each sample
  // instead of growing.
  EXPECT_LT(form->CurSecond(), 1.0f);

  // Stopped game time stops the sampling.
  form->Reachability().SetOverride(true);
  // Remembered to show that the counter stands still at time scale 0, even though the network is
  // back by now.
  const float pausedAt = form->CurSecond();
  game_->Loop().GetTime().SetTimeScale(0.0f);
  RunSeconds(2.0);
  EXPECT_TRUE(IsOpen(UIFormId::NetCheckForm));
  EXPECT_FLOAT_EQ(form->CurSecond(), pausedAt);
  game_->Loop().GetTime().SetTimeScale(1.0f);

  // Back online: gone at the next sample, within a second, and play goes on.
  RunSeconds(1.05);
  // The counter was below one second when time stopped, so at most one second is left until the
  // next sample; 1.05 leaves a little room for frame steps.
  EXPECT_FALSE(IsOpen(UIFormId::NetCheckForm));
  game_->RunFrames(2);
  EXPECT_TRUE(GameEntry::Game()->IsGameStart());
  EXPECT_FALSE(GameEntry::Game()->IsGameEnd());
}

// The settings pop-up drawn offscreen over the game, saved for a look: the cream panel, the
// orange title band, the green "on" switch (sound) and the grey "off" switch (vibration).
class SettingsPicture : public SettingsFixture,
                        public ::testing::WithParamInterface<platform::Language> {
 protected:
  static glm::vec4 At(const platform::Image& image, int x, int y) { return PixelAt(image, x, y); }
  static float Distance(glm::vec4 a, glm::vec4 b) { return ColorDistance(a, b); }
};

TEST_P(SettingsPicture, ShowsOneSwitchOnAndOneOff) {
  deviceLanguage_ = GetParam();
  // The game is built by hand here because the picture needs the offscreen display; the other
  // options stay those of the fixture.
  game_ = std::make_unique<gobble::GameApp>([this] {
    gobble::GameOptions options = Options();
    options.display = gobble::Display::Offscreen;
    return options;
  }());
  ASSERT_TRUE(game_->Boot());
  // Without a GL context there is nothing to draw, so the test is skipped rather than failed.
  if (!game_->CanScreenshot()) GTEST_SKIP() << "no GL context on this machine";
  game_->RunFrames(kLaunchFrames);
  AttachProbe();
  // A scene-change form still open would get in the way of the picture.
  if (gobble::UGuiForm* curtain = gobble::UIExtension::GetUIForm(UIFormId::SceneChangeForm))
    curtain->Close(true);
  // Sound on and vibration off put one switch of each colour into the same picture.
  SoundExtension::Mute(Sound(), "Sound", false);
  Vibration().SetSwitch(false);
  ASSERT_NE(Open(UIFormId::SettingsForm), nullptr);
  RunSeconds(1.0);

  const platform::Image image =
      Picture(std::string("settings_") + platform::LanguageName(GetParam()) + ".png");
  const int w = image.width;
  const int h = image.height;
  ASSERT_GT(w, 100);
  // Turns a point of a 720 by 1280 layout into a pixel of the actual image. In a 360 by 640 image,
  // (505, 560) becomes pixel (252, 280), with fractions cut off.
  const auto At720 = [&](float x, float y) {
    return At(image, static_cast<int>(x / 720.0f * static_cast<float>(w)),
              static_cast<int>(y / 1280.0f * static_cast<float>(h)));
  };

  // Colours are compared with a small tolerance rather than exactly. Each point has to lie on a
  // plain area of its part, so moving the layout means moving these points too.
  EXPECT_LT(Distance(At720(66, 600), glm::vec4(1.0f, 0.96f, 0.88f, 1.0f)), 0.06f) << "panel";
  EXPECT_LT(Distance(At720(100, 390), glm::vec4(1.0f, 0.55f, 0.2f, 1.0f)), 0.08f) << "title";
  EXPECT_LT(Distance(At720(505, 560), glm::vec4(0.31f, 0.74f, 0.34f, 1.0f)), 0.08f) << "on";
  EXPECT_LT(Distance(At720(595, 740), glm::vec4(0.6f, 0.58f, 0.56f, 1.0f)), 0.08f) << "off";
  // A point outside the panel: the three channels must add up to less than 1.2 of a possible 3, an
  // average brightness below 0.4.
  const glm::vec4 outside = At720(20, 120);
  EXPECT_LT(outside.r + outside.g + outside.b, 1.2f) << "the game around is dimmed";
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsPicture,
                         ::testing::Values(platform::Language::English,
                                           platform::Language::ChineseSimplified),
                         [](const auto& param) {
                           // The language name also goes into the picture's file name, so the two
                           // runs do not overwrite each other's picture.
                           return std::string(platform::LanguageName(param.param));
                         });

}  // namespace
}  // namespace gobble_test
