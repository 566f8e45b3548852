#pragma once
// The desktop window: an SDL window (portrait 540 x 960 by default, resizable, HiDPI aware)
// with an OpenGL context for the GL renderer, and its events turned into WindowEvents.
//
// Promises:
// - Create tries an OpenGL 3.3 core context first and falls back to OpenGL ES 3.0; it never
//   throws, and on failure returns null with the reason (the game then runs the null
//   renderer). It works without a display under SDL_VIDEODRIVER=offscreen (EGL + llvmpipe);
// - the game's picture keeps the design aspect: View() is the largest centred rectangle of
//   that shape in the drawable (pixel) size, and pointer positions are given inside it;
// - the mouse acts as one finger (left button), touches come as their own pointers, and touch
//   events SDL turns into mouse events are not reported twice;
// - losing focus cancels the pointers that are down, and (while PauseOnFocusLoss is on, the
//   default) asks for a pause; regaining focus asks to resume;
// - SaveScreenshot writes what the player sees (the view, bars left out) as a PNG with alpha
//   forced opaque, replacing the file only once the new one is complete.
#include "platform/backend/sdl/WindowEvent.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace platform {

enum class GlApi : uint8_t { Auto, DesktopOnly, EsOnly };

struct SdlWindowConfig {
  std::string title = "Gobble";
  int width = 540;  // window size in screen points
  int height = 960;
  // The picture's shape; the window may have any other shape.
  int aspectWidth = 9;
  int aspectHeight = 16;
  bool resizable = true;
  bool vsync = true;
  bool pauseOnFocusLoss = true;
  GlApi api = GlApi::Auto;
};

class SdlWindow {
 public:
  static std::unique_ptr<SdlWindow> Create(const SdlWindowConfig& config, std::string& error);
  // A modal message box with one button (over `parent` when given); false when none can be
  // shown (no display).
  static bool ShowErrorMessage(const std::string& title, const std::string& text,
                               const SdlWindow* parent = nullptr);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Which context was made: "OpenGL 3.3 core" or "OpenGL ES 3.0".
  bool IsEs() const { return es_; }
  const std::string& VideoDriver() const { return driver_; }
  // Whether the swap was asked to wait for the display and the driver agreed.
  bool VsyncGranted() const { return vsync_; }
  // The display's refresh rate in Hz, 0 when the system does not say.
  double DisplayHz() const;

  // Pixels of the drawable (HiDPI: more than the window's points) and the picture inside it.
  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  const PixelRect& View() const { return view_; }
  // What to hand to IRenderer::BeginFrame.
  RenderOutput Output() const;

  bool PauseOnFocusLoss() const { return pauseOnFocusLoss_; }
  void SetPauseOnFocusLoss(bool on) { pauseOnFocusLoss_ = on; }

  // Reads SDL's pending events into the queue; PollEvent then hands them out in order.
  void PumpEvents();
  bool PollEvent(WindowEvent& out);
  // Sees every SDL event before it is translated; when it answers true the event is taken
  // (the debug console's window under the pointer, say) and the game does not get it.
  void SetEventHook(std::function<bool(const SDL_Event&)> hook) { hook_ = std::move(hook); }
  // Turns the system's text input (and its input method) on or off.
  void SetTextInput(bool on);
  SDL_Window* Handle() const { return window_; }
  void* GlContext() const { return context_; }
  bool QuitRequested() const { return quit_; }

  // Sets the window size in screen points (as a user's drag would).
  void Resize(int width, int height);

  // The view's pixels from the frame being drawn (call after the last Render, before Swap);
  // rows top-down.
  bool ReadPixels(Image& out) const;
  bool SaveScreenshot(const std::string& path) const;
  void Swap();

 private:
  SdlWindow() = default;
  // One SDL event into the queue, by kind: keys and text, quit, this window's own events (close,
  // size, focus), the left mouse button as the mouse pointer, and fingers.
  void Translate(const SDL_Event& e);
  void TranslateKeyboard(const SDL_Event& e);
  void RequestQuit();
  void TranslateWindowEvent(const SDL_Event& e);
  void OnSizeChanged();
  void OnFocusLost();
  void OnFocusGained();
  void TranslateMouse(const SDL_Event& e);
  void TranslateFinger(const SDL_Event& e);
  void UpdateSizes();
  void Push(const WindowEvent& e) { events_.push_back(e); }
  void CancelPointers();
  WindowEvent Pointer(WindowEventType type, int64_t id, float drawableX, float drawableY,
                      bool mouse) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  uint32_t windowId_ = 0;
  bool es_ = false;
  bool vsync_ = false;
  std::string driver_;
  int aspectWidth_ = 9;
  int aspectHeight_ = 16;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  PixelRect view_;
  bool pauseOnFocusLoss_ = true;
  bool pauseRequested_ = false;
  bool quit_ = false;
  bool textInput_ = false;
  std::function<bool(const SDL_Event&)> hook_;
  bool mouseDown_ = false;
  std::set<int64_t> touches_;
  std::deque<WindowEvent> events_;
};

}  // namespace platform
