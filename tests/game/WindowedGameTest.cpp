// The windowed game on SDL's offscreen driver: the mouse as one finger, pausing and muting
// while the window has no focus, and closing the window.
#include "GameTestSupport.h"
#include "platform/audio/IAudioMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
    if (!game_->CanScreenshot()) GTEST_SKIP() << "no window on this machine";
    id_ = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    game_->SetFrameObserver([this](const gobble::GameApp::FrameInput& input) {
      for (const platform::Touch& touch : input.touches->Touches()) phases_.push_back(touch.phase);
    });
  }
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

  Uint32 id_ = 0;
  std::vector<platform::TouchPhase> phases_;
};

TEST_F(WindowedGameTest, MouseIsOneFinger) {
  ASSERT_TRUE(game_->Tick());
  Push(SDL_MOUSEBUTTONDOWN, 270, 480);
  Push(SDL_MOUSEBUTTONUP, 270, 480);
  ASSERT_TRUE(game_->Tick());
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(phases_, (std::vector<platform::TouchPhase>{platform::TouchPhase::Began,
                                                        platform::TouchPhase::Ended}));
}

TEST_F(WindowedGameTest, FocusLossPausesAndMutesUntilFocusReturns) {
  ASSERT_TRUE(game_->Tick());
  const float volume = game_->Audio()->GetMasterVolume();
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(game_->Tick());
  EXPECT_TRUE(game_->IsPaused());
  EXPECT_EQ(game_->Audio()->GetMasterVolume(), 0.0f);
  const uint64_t frames = game_->FrameCount();
  ASSERT_TRUE(game_->Tick());
  EXPECT_EQ(game_->FrameCount(), frames);  // nothing runs while paused

  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(game_->Tick());
  EXPECT_FALSE(game_->IsPaused());
  EXPECT_EQ(game_->Audio()->GetMasterVolume(), volume);
  EXPECT_EQ(game_->FrameCount(), frames + 1);
}

TEST_F(WindowedGameTest, ClosingTheWindowEndsTheLoop) {
  ASSERT_TRUE(game_->Tick());
  Window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(game_->Tick());
}

}  // namespace
}  // namespace gobble_test
