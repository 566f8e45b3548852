// The windowed game on SDL's offscreen driver: the mouse as one finger, pausing and muting
// while the window has no focus, and closing the window.
#include "GameTestSupport.h"
#include "ads/SDKComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/events/CustomEventArgs.h"
#include "pacing/PlayProbe.h"
#include "platform/audio/IAudioMixer.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/framework/DebugConsole.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/render/Image.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/UiLayout.h"
#include "platform/uikit/UiSystem.h"
#include "ui/TutorialForm.h"
#include "ui/UGuiForm.h"
#include "ui/UIFormId.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace gobble_test {
namespace {

class WindowedGameTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gobble::GameOptions options = Options();
    options.display = gobble::Display::Window;
    game_ = std::make_unique<gobble::GameApp>(options);
    ASSERT_TRUE(game_->Boot());
    // GTEST_SKIP returns from SetUp, so the window id and the observer are left unset and
    // GoogleTest does not run the test body.
    if (!game_->CanScreenshot()) GTEST_SKIP() << "no window on this machine";
    id_ = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    game_->SetFrameObserver([this](const gobble::GameApp::FrameInput& input) {
      for (const platform::Touch& touch : input.touches->Touches()) phases_.push_back(touch.phase);
    });
  }
  // Press and release share SDL's button layout, so the type alone tells them apart. SDL copies
  // the event into its queue, so the local may go out of scope.
  void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = id_;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id_;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  // Only the key symbol is filled in; the scancode and the modifiers stay zero.
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id_;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id_;
    // The event holds a fixed-size buffer: the copy is bounded by it and always terminated, so a
    // longer text would be cut.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }

  // Ticks in real time, about as fast as a screen refreshes, until the HUD has been up over
  // the level for a second and a half, so the scene-change curtain has cleared.
  bool TickUntilTheHud() {
    double hudSince = -1.0;
    while (game_->GameSeconds() < 15.0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      if (!game_->Tick()) return false;
      if (!gobble::UIExtension::HasUIForm(gobble::UIFormId::GameMainForm)) continue;
      if (hudSince < 0.0) hudSince = game_->GameSeconds();
      // The curtain fades a step a frame, so on a slow machine it can outlast the wait.
      if (game_->GameSeconds() - hudSince > 1.5 &&
          !gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm))
        return true;
    }
    return false;
  }

  Uint32 id_ = 0;
  std::vector<platform::TouchPhase> phases_;
};

TEST_F(WindowedGameTest, MouseIsOneFinger) {
  ASSERT_TRUE(game_->Tick());
  // Both events are queued before a single tick, so this is a click shorter than a frame. The
  // exact comparison demands that neither phase is lost, that they keep their order and that no
  // further phase comes between.
  Push(SDL_MOUSEBUTTONDOWN, 270, 480);
  Push(SDL_MOUSEBUTTONUP, 270, 480);
  ASSERT_TRUE(game_->Tick());
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(phases_, (std::vector<platform::TouchPhase>{platform::TouchPhase::Began,
                                                        platform::TouchPhase::Ended}));
}

// The rectangle (framebuffer pixels, bottom-left origin) of the UI element of the object with
// this name, from the latest layout.
std::optional<platform::UiRect> ScreenRectOf(gobble::GameApp& game, std::string_view name) {
  for (const platform::UiElement& e : game.Ui().Layout().Elements())
    if (e.object != nullptr && e.object->Name() == name) return e.screen;
  return std::nullopt;
}

TEST_F(WindowedGameTest, TheUiFollowsAResizedWindowAndTakesClicksWhereItIsDrawn) {
  ASSERT_TRUE(TickUntilTheHud());
  // The first launch's tutorial masks the HUD's corners; this is about the HUD alone.
  if (gobble::UGuiForm* tutorial = gobble::UIExtension::GetUIForm(gobble::UIFormId::TutorialsForm))
    tutorial->Close(true);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  std::optional<glm::vec2> designSize;
  // Wider than the design shape, then taller, then larger: the UI fills the picture's
  // rectangle as the 3D view does, and a click on the drawn SET button opens the settings.
  for (const auto& [w, h] :
       std::vector<std::pair<int, int>>{{900, 700}, {400, 1000}, {720, 1280}}) {
    SDL_SetWindowSize(window, w, h);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    ASSERT_TRUE(game_->Tick());
    ASSERT_TRUE(game_->Tick());
    int fw = 0, fh = 0;
    SDL_GL_GetDrawableSize(window, &fw, &fh);
    const platform::PixelRect view = platform::Letterbox::Fit(fw, fh, 540, 960);
    EXPECT_EQ(game_->Ui().Output().view, view) << w << " x " << h;
    const std::optional<platform::UiRect> set = ScreenRectOf(*game_, "SettingButton");
    ASSERT_TRUE(set.has_value());
    // The button sits at the picture's top-right, whatever the window's size.
    EXPECT_GT(set->max.x, view.x + view.width * 0.85f) << w << " x " << h;
    EXPECT_LE(set->max.x, view.x + view.width + 1.0f) << w << " x " << h;
    EXPECT_GT(set->max.y, view.y + view.height * 0.9f) << w << " x " << h;
    // Its size in canvas units stays the layout's: the whole canvas scales with the picture.
    const glm::vec2 units = set->Size() / platform::UiLayout::CanvasScale(view);
    if (!designSize) designSize = units;
    EXPECT_NEAR(units.x, designSize->x, 1.0f) << w << " x " << h;
    EXPECT_NEAR(units.y, designSize->y, 1.0f) << w << " x " << h;
    // Nothing over the HUD (an offer or an interstitial that came up meanwhile waits out).
    const auto probe = gobble::PlayProbe::Default();
    for (int i = 0; i < 2000 && !probe->IsHudBare(); ++i) ASSERT_TRUE(game_->Tick());
    ASSERT_TRUE(probe->IsHudBare());
    const glm::vec2 centre = set->Center();
    const int x = static_cast<int>(centre.x);
    const int y = fh - static_cast<int>(centre.y);
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    ASSERT_TRUE(game_->Tick());
    Push(SDL_MOUSEBUTTONUP, x, y);
    gobble::UGuiForm* settings = nullptr;
    for (int i = 0; i < 200 && settings == nullptr; ++i) {
      ASSERT_TRUE(game_->Tick());
      settings = gobble::UIExtension::GetUIForm(gobble::UIFormId::SettingsForm);
    }
    ASSERT_NE(settings, nullptr) << "the click at " << x << ", " << y << " missed SET at " << w
                                 << " x " << h;
    settings->Close(true);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(game_->Tick());
    ASSERT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::SettingsForm));
  }
}

bool Contains(const platform::UiRect& outer, const platform::UiRect& inner) {
  return outer.min.x <= inner.min.x + 1.0f && outer.min.y <= inner.min.y + 1.0f &&
         outer.max.x + 1.0f >= inner.max.x && outer.max.y + 1.0f >= inner.max.y;
}

// The first launch's tutorial in windows of three shapes: its masks lie over the controls they
// keep out of reach, and the hand's fingertip is on the control of the step, which takes it.
TEST_F(WindowedGameTest, TheTutorialsHandAndMasksStayOnTheirControlsAtEverySize) {
  ASSERT_TRUE(TickUntilTheHud());
  auto* tutorial = dynamic_cast<gobble::TutorialForm*>(
      gobble::UIExtension::GetUIForm(gobble::UIFormId::TutorialsForm));
  ASSERT_NE(tutorial, nullptr);
  // Step 2: the hand on SELL; masks 0 to 2 up.
  gobble::FireCustom(*gobble::GameEntry::Event(), this, gobble::CustomEventId::Kcal, int64_t{10});
  ASSERT_TRUE(game_->Tick());
  ASSERT_EQ(tutorial->HandStep(), 2);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  const std::pair<const char*, std::vector<const char*>> masks[] = {
      {"Mask0", {"UpgradeButton", "BagButton"}},
      {"Mask1", {"SettingButton"}},
      {"Mask2", {"NextFood"}},
  };
  for (const auto& [w, h] :
       std::vector<std::pair<int, int>>{{900, 700}, {400, 1000}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    SDL_SetWindowSize(window, w, h);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game_->Tick());
    // The scene-change curtain lifts over 60 frames at least, and an offer that came up
    // meanwhile waits out: the tutorial alone over the HUD.
    const auto probe = gobble::PlayProbe::Default();
    for (int i = 0;
         i < 2000 &&
         (gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm) || !probe->IsHudBare());
         ++i)
      ASSERT_TRUE(game_->Tick());
    for (const auto& [mask, controls] : masks) {
      const std::optional<platform::UiRect> over = ScreenRectOf(*game_, mask);
      ASSERT_TRUE(over.has_value()) << mask;
      for (const char* control : controls) {
        const std::optional<platform::UiRect> rect = ScreenRectOf(*game_, control);
        ASSERT_TRUE(rect.has_value()) << control;
        EXPECT_TRUE(Contains(*over, *rect)) << mask << " is beside " << control;
      }
    }
    std::optional<glm::vec2> tip;
    const platform::GameObject* hand = tutorial->hand.Get();
    for (const platform::UiElement& e : game_->Ui().Layout().Elements())
      for (const platform::GameObject* o = e.object; o != nullptr && e.object->Name() == "Tip";
           o = o->Parent())
        if (o == hand) tip = e.screen.Center();
    ASSERT_TRUE(tip.has_value());
    const platform::UiElement* hit = game_->Ui().Layout().Raycast(*tip);
    ASSERT_NE(hit, nullptr) << "the fingertip is over nothing";
    const std::optional<platform::UiRect> sell = ScreenRectOf(*game_, "SellButton");
    ASSERT_TRUE(sell.has_value());
    EXPECT_TRUE(Contains(*sell, hit->screen)) << "the fingertip is on " << hit->object->Name();
  }
}

TEST_F(WindowedGameTest, FocusLossPausesAndMutesUntilFocusReturns) {
  ASSERT_TRUE(game_->Tick());
  // Read before the focus goes, because the master volume reads 0 while muted.
  const float volume = game_->Audio()->GetMasterVolume();
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(game_->Tick());
  EXPECT_TRUE(game_->IsPaused());
  EXPECT_EQ(game_->Audio()->GetMasterVolume(), 0.0f);
  const uint64_t frames = game_->FrameCount();
  // A paused Tick still returns true, which keeps the loop alive, but the frame count stands
  // still.
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(game_->FrameCount(), frames);  // nothing runs while paused

  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(game_->Tick());
  EXPECT_FALSE(game_->IsPaused());
  EXPECT_EQ(game_->Audio()->GetMasterVolume(), volume);
  // The paused tick added nothing and the resuming tick runs a frame itself, hence exactly one
  // more.
  EXPECT_EQ(game_->FrameCount(), frames + 1);
}

TEST_F(WindowedGameTest, AttributionConnectsAgainWhenTheWindowRegainsFocus) {
  ASSERT_TRUE(TickUntilTheHud());
  gobble::SDKComponent* sdk = game_->Registry().Get<gobble::SDKComponent>();
  ASSERT_NE(sdk, nullptr);
  const platform::AttributionService& attribution = sdk->Attribution().Service();
  const int connects = attribution.ConnectCount();
  ASSERT_GT(connects, 0) << "connected once the ads were ready";
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(attribution.ConnectCount(), connects) << "no reconnect on the way out";
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(attribution.ConnectCount(), connects + 1);
  // Focus that was never lost is no return from the background.
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(attribution.ConnectCount(), connects + 1);
}

TEST_F(WindowedGameTest, TheToggleKeyDrawsTheDebugConsoleOverThePictureAndHidesIt) {
  ASSERT_TRUE(TickUntilTheHud());
  platform::Image before;
  ASSERT_TRUE(game_->ReadPixels(before));
  Key(SDLK_BACKQUOTE);
  ASSERT_TRUE(game_->Tick());
  const platform::DebugConsole* console = game_->Registry().Get<platform::DebugConsole>();
  ASSERT_NE(console, nullptr);
  ASSERT_TRUE(console->IsVisible());
  ASSERT_TRUE(game_->DebugConsoleDrawn());
  // One more tick, so the picture is read after a full frame with the console already visible.
  ASSERT_TRUE(game_->Tick());
  platform::Image shown;
  ASSERT_TRUE(game_->ReadPixels(shown));
  const std::filesystem::path pictures = std::filesystem::path(GOBBLE_BINARY_DIR) / "pictures";
  std::filesystem::create_directories(pictures);
  EXPECT_TRUE(game_->SaveScreenshot((pictures / "debug_console.png").string()));
  // The console's window stands at (10, 10): its title bar is ImGui's dark style's title colour
  // (focused or not), which nothing of the game's picture has.
  const auto titleShare = [](const platform::Image& image) {
    const glm::vec4 focused(0.16f, 0.29f, 0.48f, 1.0f);
    const glm::vec4 unfocused(0.04f, 0.04f, 0.04f, 1.0f);
    int title = 0;
    int all = 0;
    // Samples every second pixel of row 18, from x = 40 to 298, which makes 130 samples on an
    // image at least 300 wide. The loop header counts them in all, so the result is the share that
    // matches.
    for (int x = 40; x < 300 && x < image.width; x += 2, ++all) {
      const glm::vec4 seen = PixelAt(image, x, 18);
      title += (ColorDistance(seen, focused) < 0.06f || ColorDistance(seen, unfocused) < 0.06f);
    }
    return static_cast<double>(title) / all;
  };
  // Of 130 samples, fewer than 26 may match without the console and more than 78 must match with
  // it, which leaves room for title text and stray dark pixels.
  EXPECT_LT(titleShare(before), 0.2);
  EXPECT_GT(titleShare(shown), 0.6);

  Key(SDLK_BACKQUOTE);
  ASSERT_TRUE(game_->Tick());
  EXPECT_FALSE(console->IsVisible());
  ASSERT_TRUE(game_->Tick());
  platform::Image hidden;
  ASSERT_TRUE(game_->ReadPixels(hidden));
  EXPECT_LT(titleShare(hidden), 0.2);
}

TEST_F(WindowedGameTest, TypingReachesTheFocusedFieldOnly) {
  ASSERT_TRUE(TickUntilTheHud());
  // A field on the open HUD, focused as a tap on it would.
  platform::FormManager& forms = *game_->Registry().Get<platform::FormManager>();
  platform::FormLogic* hud = nullptr;
  // The asset name is searched for the form's name, not compared whole; if several forms matched,
  // the last would be kept.
  for (platform::FormLogic* form : forms.GetAllLoadedUIForms())
    if (form->AssetName().find("GameMainForm") != std::string::npos) hud = form;
  ASSERT_NE(hud, nullptr);
  auto* field = hud->Owner()->CreateChild("Name")->AddComponent<platform::InputField>();
  Text("lost");  // nothing has the focus: typing goes nowhere
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(field->Text(), "");

  field->RequestFocus();
  ASSERT_TRUE(game_->Tick());
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());
  // All five events are handled in one tick, so their order matters: "Ann" and "a" give "Anna",
  // backspace takes the last letter off, and the final text is appended to "Ann".
  Text("Ann");
  Text("a");
  Key(SDLK_BACKSPACE);
  Text(" 李");
  Key(SDLK_BACKQUOTE);  // a key that edits nothing, and does not toggle the console
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(field->Text(), "Ann 李");
  const platform::DebugConsole* console = game_->Registry().Get<platform::DebugConsole>();
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(console->IsVisible());
  Key(SDLK_RETURN);
  ASSERT_TRUE(game_->Tick());
  ASSERT_TRUE(game_->Tick());
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowedGameTest, ClosingTheWindowEndsTheLoop) {
  ASSERT_TRUE(game_->Tick());
  Window(SDL_WINDOWEVENT_CLOSE);
  // A false result from Tick is how the game tells its caller to stop looping.
  EXPECT_FALSE(game_->Tick());
}

}  // namespace
}  // namespace gobble_test
