// The SDL window: letterboxing, pointer and focus events as the game receives them, and the
// screenshot file.
#include "GlTestWindow.h"

#include "platform/backend/sdl/Letterbox.h"
#include "platform/render/PngCodec.h"
#include "platform/render/SkyMaterial.h"

#include <SDL.h>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace gobble_test {
namespace {

using namespace platform;

// Checks the letterbox arithmetic first, then feeds made-up SDL events to a real window and
// compares the events it hands on. The helpers push onto SDL's queue, and Drain pumps and polls,
// so what a test pushed comes out in order after filtering and translation. Positions go in from
// the top-left of the window and come out in view pixels from the bottom-left, with the bars
// subtracted. The final test draws one frame beside black bars and reads the saved picture back.
// Tests that need a window are skipped where none can be made.
TEST(Letterbox, FitsTheDesignShapeCentred) {
  struct Case {
    int w, h;
    PixelRect expected;
  };
  // The picture takes the largest 9:16 area and the rest is split evenly. For 1000 x 960 the
  // height gives a width of 540, leaving 460, so the left bar is 230; for 540 x 1200 the spare 240
  // rows give 120 below.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},      // the design size itself
      {1080, 1920, {0, 0, 1080, 1920}},  // HiDPI: twice the pixels, no bars
      {1000, 960, {230, 0, 540, 960}},   // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},   // tall: bars above and below
      {541, 960, {0, 0, 540, 960}},      // one odd column goes to the right bar
      {0, -5, {0, 0, 1, 1}},             // a minimised window
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Letterbox::Fit(c.w, c.h, 9, 16), c.expected) << c.w << "x" << c.h;
  }
  // An aspect with a zero side has no shape to fit, so the whole framebuffer is used.
  EXPECT_EQ(Letterbox::Fit(300, 200, 0, 16), (PixelRect{0, 0, 300, 200}));
  // Pointers: from the framebuffer's top-left to the view's bottom-left.
  const PixelRect view{230, 0, 540, 960};
  // x loses the left bar, 240 - 230 = 10, and y is flipped, 960 - 10 = 950.
  const glm::vec2 p = Letterbox::ToView(view, 960, {240.0f, 10.0f});
  EXPECT_EQ(p, glm::vec2(10.0f, 950.0f));
  EXPECT_TRUE(Letterbox::Inside(view, p));
  // 100 - 230 = -130, which lies on the left bar.
  EXPECT_FALSE(Letterbox::Inside(view, Letterbox::ToView(view, 960, {100.0f, 10.0f})));
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlWindowConfig config;
    config.vsync = false;
    window_ = SdlWindow::Create(config, why_);
    // A skip in SetUp also keeps the test body from running, so the tests can use window_ without
    // checking it.
    if (!window_) GTEST_SKIP() << "no window on this machine: " << why_;
    // Create leaves its GL context current, which is how the window's SDL id is found. The pushed
    // mouse, window, key and text events carry this id.
    id_ = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    window_->PumpEvents();
    // Events from opening the window, such as focus news, are thrown away here so that they don't
    // upset the exact counts in the tests.
    Drain();
  }

  // Pumping first moves the pushed SDL events into the window's own queue; polling then empties
  // it, so the next Drain starts fresh.
  std::vector<WindowEvent> Drain() {
    window_->PumpEvents();
    std::vector<WindowEvent> out;
    WindowEvent e;
    while (window_->PollEvent(e)) out.push_back(e);
    return out;
  }
  // SDL_Event is a union, so the fields filled in must match the type. Any type other than motion
  // is treated as a left button event.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = id_;
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = id_;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // Touch positions are fractions of the window from 0 to 1, not pixels. No window id is set here.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id_;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<SdlWindow> window_;
  std::string why_;
  Uint32 id_ = 0;
};

TEST_F(SdlWindowTest, MouseActsAsOneFingerInViewPixels) {
  Mouse(SDL_MOUSEMOTION, 5, 5);  // no button held: not a finger
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEMOTION, 110, 190);
  Mouse(SDL_MOUSEBUTTONDOWN, 120, 180, SDL_TOUCH_MOUSEID);  // SDL's echo of a touch
  Mouse(SDL_MOUSEBUTTONUP, 120, 180);
  const auto events = Drain();
  // Five events go in and three come out: the move with no button held and the echo of a touch are
  // dropped.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
  EXPECT_EQ(events[0].pointerId, WindowEvent::kMousePointer);
  EXPECT_TRUE(events[0].fromMouse);
  // The default window has no bars, so x stays at 100 and y becomes 960 - 200 = 760.
  EXPECT_EQ(events[0].position, glm::vec2(100.0f, 760.0f));
  EXPECT_TRUE(events[0].inside);
  EXPECT_EQ(events[1].type, WindowEventType::PointerMove);
  EXPECT_EQ(events[1].position, glm::vec2(110.0f, 770.0f));
  EXPECT_EQ(events[2].type, WindowEventType::PointerUp);
}

TEST_F(SdlWindowTest, TouchesAreTheirOwnPointersAndFocusLossCancelsThem) {
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);
  Finger(SDL_FINGERMOTION, 9, 0.3f, 0.3f);  // never went down: ignored
  Finger(SDL_FINGERUP, 8, 0.1f, 0.9f);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  const auto events = Drain();
  // Two downs, one up and one cancel, then focus lost with a pause and focus gained with a resume.
  // Finger 9 adds nothing.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].type, WindowEventType::PointerDown);
  EXPECT_EQ(events[0].pointerId, 7);
  EXPECT_FALSE(events[0].fromMouse);
  // 0.5 * 540 = 270 across, and (1 - 0.25) * 960 = 720 up from the bottom.
  EXPECT_EQ(events[0].position, glm::vec2(270.0f, 720.0f));
  EXPECT_EQ(events[1].pointerId, 8);
  EXPECT_EQ(events[2].type, WindowEventType::PointerUp);
  EXPECT_EQ(events[2].pointerId, 8);
  // Only the finger still down is cancelled, before the focus news.
  EXPECT_EQ(events[3].type, WindowEventType::PointerCancel);
  EXPECT_EQ(events[3].pointerId, 7);
  EXPECT_EQ(events[4].type, WindowEventType::FocusLost);
  EXPECT_EQ(events[5].type, WindowEventType::PauseRequested);
  EXPECT_EQ(events[6].type, WindowEventType::FocusGained);
  EXPECT_EQ(events[7].type, WindowEventType::ResumeRequested);
  // The cancelled finger is gone: its late lift is not reported.
  Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlWindowTest, PauseFollowsTheSettingAndResumeAlwaysFollowsAPause) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  auto events = Drain();
  // Each focus change brings two events, the focus news first and the request to the game second.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].type, WindowEventType::PauseRequested);
  EXPECT_EQ(events[3].type, WindowEventType::ResumeRequested);

  window_->SetPauseOnFocusLoss(false);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  events = Drain();
  // With the setting off, only the focus news is left.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, WindowEventType::FocusLost);
  EXPECT_EQ(events[1].type, WindowEventType::FocusGained);

  window_->SetPauseOnFocusLoss(true);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  // FocusLost and PauseRequested: from here a pause is owed a resume.
  EXPECT_EQ(Drain().size(), 2u);
  window_->SetPauseOnFocusLoss(false);  // turned off while paused: the game still resumes
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  events = Drain();
  // The resume depends on the pause already sent, not on the present setting; otherwise the game
  // would stay paused.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].type, WindowEventType::ResumeRequested);
}

TEST_F(SdlWindowTest, KeysAndTextArriveByNameAndEmptyOnesAreDropped) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = id_;
  key.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&key);
  // SDL_PushEvent copies the event, so the same struct can be changed and pushed again.
  key.key.keysym.sym = SDLK_UNKNOWN;  // no name
  SDL_PushEvent(&key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The struct was zeroed, so the first push carries an empty string.
  text.text.windowID = id_;
  SDL_PushEvent(&text);  // empty
  std::snprintf(text.text.text, sizeof(text.text.text), "%s", "吃");
  SDL_PushEvent(&text);
  // Another window's focus loss and a right click are not this window's pointer.
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  // An id that differs from this window's, so its focus loss must cause neither focus news nor a
  // pause.
  other.window.windowID = id_ + 100;
  other.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&other);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.windowID = id_;
  right.button.button = SDL_BUTTON_RIGHT;
  SDL_PushEvent(&right);
  const auto events = Drain();
  // Six events were pushed; only the named key and the non-empty text come through.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, WindowEventType::Key);
  EXPECT_EQ(events[0].text, "Return");
  EXPECT_EQ(events[1].type, WindowEventType::Text);
  EXPECT_EQ(events[1].text, "吃");
}

TEST_F(SdlWindowTest, ClosingAsksToQuitOnce) {
  EXPECT_FALSE(window_->QuitRequested());
  // SDL follows the closing of the last window with SDL_QUIT, so one click can bring both events,
  // and the game should hear of it once.
  Window(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, WindowEventType::Quit);
  // The request stays set after its event has been read.
  EXPECT_TRUE(window_->QuitRequested());
}

TEST_F(SdlWindowTest, ResizingKeepsThePictureShape) {
  window_->Resize(1000, 960);
  // Handles whatever the resize queued, so the pointer list further down holds only the two
  // clicks.
  const auto events = Drain();
  EXPECT_EQ(window_->View(), (PixelRect{230, 0, 540, 960}));
  EXPECT_EQ(window_->Output().framebufferWidth, 1000);
  // Pointers on the bars are outside the picture.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Mouse(SDL_MOUSEBUTTONUP, 300, 100);
  const auto pointers = Drain();
  // A press on a bar is still delivered, with `inside` false, so the game can tell it from one on
  // the picture.
  ASSERT_EQ(pointers.size(), 2u);
  EXPECT_FALSE(pointers[0].inside);
  EXPECT_TRUE(pointers[1].inside);
  // 300 minus the 230 pixel left bar.
  EXPECT_EQ(pointers[1].position.x, 70.0f);
  window_->Resize(540, 1200);
  Drain();
  EXPECT_EQ(window_->View(), (PixelRect{0, 120, 540, 960}));
}

TEST(SdlWindowPicture, BarsStayBlackAndScreenshotsAreOpaquePngs) {
  SdlWindowConfig config;
  // 700 - 540 leaves 160 pixels, so each bar is 80 wide.
  config.width = 700;  // wider than the design shape from the start
  config.vsync = false;
  std::string why;
  auto window = SdlWindow::Create(config, why);
  if (!window) GTEST_SKIP() << "no window on this machine: " << why;
  // Created after the window because it needs a current GL context, and destroyed before it
  // because locals go in reverse order.
  GlRenderer renderer;
  if (!renderer.IsDrawing()) GTEST_SKIP() << "the GL renderer did not start";
  ASSERT_EQ(window->View(), (PixelRect{80, 0, 540, 960}));

  RenderScene scene;
  Camera camera;
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.2f, 0.6f, 0.4f, 0.0f};  // transparent: the file must not be
  renderer.BeginFrame(window->Output());
  renderer.Render(camera, scene);
  renderer.EndFrame();
  // Starts at 1 so that a read that writes nothing can't pass for black.
  uint8_t bar[4] = {1, 1, 1, 1};
  // x = 10 is inside the left bar, half-way up. The pixel is read before any swap, after which the
  // back buffer's contents are undefined.
  glReadPixels(10, 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
  EXPECT_EQ(bar[0], 0);
  EXPECT_EQ(bar[1], 0);
  EXPECT_EQ(bar[2], 0);

  const std::string path = PicturePath("screenshot_letterboxed.png");
  // A picture left by an earlier run must not stand in for one that failed to save.
  std::filesystem::remove(path);
  ASSERT_TRUE(window->SaveScreenshot(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // Opening at the end makes tellg give the file size; the read then has to seek back to the
  // start.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(file.tellg()), '\0');
  file.seekg(0);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Image image;
  std::string error;
  ASSERT_TRUE(PngCodec::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                               image, error))
      << error;
  EXPECT_EQ(image.width, 540);  // the picture only, bars left out
  EXPECT_EQ(image.height, 960);
  // Alpha is every fourth byte, starting at index 3. The background was cleared with alpha 0, yet
  // each pixel in the file must be fully opaque.
  for (size_t i = 3; i < image.rgba.size(); i += 4) ASSERT_EQ(image.rgba[i], 255);
  EXPECT_LT(ColorDistance(PixelColor(image, 10, 10), camera.backgroundColor), 0.02f);

  // A folder that doesn't exist gives a plain false.
  EXPECT_FALSE(window->SaveScreenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace gobble_test
