/*
 * Opens an SDL window with an OpenGL context, turns SDL events into the game's WindowEvents and
 * reads the finished picture back for screenshots. PumpEvents drains SDL, offers each event to the
 * hook and passes the rest to Translate, whose helpers push WindowEvents that the caller then
 * takes one by one with PollEvent. Pointer positions, Output and the read-back share the view
 * rectangle and drawable size that UpdateSizes refreshes. The record of pressed pointers ties the
 * input helpers together: a move or release counts only after a press that is still held.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include "platform/backend/sdl/Letterbox.h"
#include "platform/engine/Log.h"
#include "platform/render/PngCodec.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

// SDL reads these attributes when a window and its context are created, so this must run before
// SDL_CreateWindow. The reset keeps one attempt's values from leaking into the next.
void SetContextAttributes(bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

// A null parent gives a box that belongs to no window, so a failed Create can be reported too.
// True means the box was shown.
bool SdlWindow::ShowErrorMessage(const std::string& title, const std::string& text,
                                 const SdlWindow* parent) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                                  parent != nullptr ? parent->Handle() : nullptr) == 0;
}

// Tries desktop GL 3.3 core first and ES 3.0 second, unless config.api rules one out. On failure
// it returns null, with the reason of each failed attempt in `error`.
std::unique_ptr<SdlWindow> SdlWindow::Create(const SdlWindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->driver_ = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "?";
  w->aspectWidth_ = config.aspectWidth;
  w->aspectHeight_ = config.aspectHeight;
  w->pauseOnFocusLoss_ = config.pauseOnFocusLoss;
  // Touches are reported as touches; mouse clicks must not come back as fake touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // A zero or negative size falls back to 540 x 960 points, each dimension on its own.
  const int width = config.width > 0 ? config.width : 540;
  const int height = config.height > 0 ? config.height : 960;

  std::string failures;
  const bool tryDesktop = config.api != GlApi::EsOnly;
  const bool tryEs = config.api != GlApi::DesktopOnly;
  // Attempt 0 is desktop GL and attempt 1 is ES; a context from the first ends the loop before the
  // second. With EsOnly, attempt 0 is skipped and leaves no entry in `failures`.
  for (int attempt = 0; attempt < 2 && w->context_ == nullptr; ++attempt) {
    const bool es = attempt == 1;
    if ((es && !tryEs) || (!es && !tryDesktop)) continue;
    SetContextAttributes(es);
    // A context of another API may need another pixel format, hence a fresh window each try.
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (w->window_ == nullptr) {
      failures += std::string(es ? " ES 3.0 window: " : " GL 3.3 window: ") + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
      failures += std::string(es ? " ES 3.0: " : " GL 3.3 core: ") + SDL_GetError();
      // The next attempt overwrites window_, so this window has to be destroyed now or its handle
      // would be lost.
      SDL_DestroyWindow(w->window_);
      w->window_ = nullptr;
      continue;
    }
    w->es_ = es;
  }
  if (w->context_ == nullptr) {
    error = "no OpenGL context could be made (" + failures + " )";
    // The destructor skips its own SDL_QuitSubSystem when both handles are null, so the start of
    // the video subsystem is balanced here, exactly once.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    w->window_ = nullptr;
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // vsync_ records what took effect: a refused interval of 1 leaves it unset, while a failed
  // request for 0 still goes to the else branch and stores false.
  if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync) {
    Log::Debug("Window: vsync is not available ({})", SDL_GetError());
  } else {
    w->vsync_ = config.vsync;
  }
  w->windowId_ = SDL_GetWindowID(w->window_);
  // Text input (and the input method's window) is on only while a text field has the focus.
  SDL_StopTextInput();
  // The view must be known before the window is handed out, because pointer mapping and Output
  // read it without recomputing it.
  w->UpdateSizes();
  Log::Info("Window {}x{} points, {}x{} pixels, view {}x{} at ({}, {}), {} on the '{}' driver",
            w->windowWidth_, w->windowHeight_, w->drawableWidth_, w->drawableHeight_,
            w->view_.width, w->view_.height, w->view_.x, w->view_.y,
            w->es_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core", w->driver_);
  return w;
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for, and the video subsystem after both.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (window_ != nullptr || context_ != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::UpdateSizes() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Without a usable drawable size, one pixel per window point is assumed, which also makes the
  // mouse scale 1.
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
    drawableWidth_ = windowWidth_;
    drawableHeight_ = windowHeight_;
  }
  view_ = Letterbox::Fit(drawableWidth_, drawableHeight_, aspectWidth_, aspectHeight_);
}

// Returns 0 when the rate is unknown, either because a query failed or because SDL reports no rate
// for the mode. Callers must handle 0 before dividing by it.
double SdlWindow::DisplayHz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
  return mode.refresh_rate > 0 ? static_cast<double>(mode.refresh_rate) : 0.0;
}

RenderOutput SdlWindow::Output() const {
  RenderOutput out;
  out.framebufferWidth = drawableWidth_;
  out.framebufferHeight = drawableHeight_;
  out.view = view_;
  return out;
}

void SdlWindow::Resize(int width, int height) {
  // The sizes are refreshed at once so that Output is current on return. If SDL already reports
  // the new size here, the later size event finds no difference and queues no Resized event.
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
  UpdateSizes();
}

// Takes drawable pixels measured from the top-left. A point on the black bars is still reported,
// with `inside` false, so a drag that leaves the view keeps its moves and its release.
WindowEvent SdlWindow::Pointer(WindowEventType type, int64_t id, float drawableX, float drawableY,
                               bool mouse) const {
  WindowEvent e;
  e.type = type;
  e.pointerId = id;
  e.fromMouse = mouse;
  e.position = Letterbox::ToView(view_, drawableHeight_, {drawableX, drawableY});
  e.inside = Letterbox::Inside(view_, e.position);
  return e;
}

// Ends every held press with a PointerCancel. Clearing the records also means that a release
// arriving later is ignored, so no pointer gets both a cancel and an up.
void SdlWindow::CancelPointers() {
  if (mouseDown_) {
    WindowEvent e;
    e.type = WindowEventType::PointerCancel;
    e.pointerId = WindowEvent::kMousePointer;
    e.fromMouse = true;
    Push(e);
    mouseDown_ = false;
  }
  for (int64_t id : touches_) {
    WindowEvent e;
    e.type = WindowEventType::PointerCancel;
    e.pointerId = id;
    Push(e);
  }
  touches_.clear();
}

void SdlWindow::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      TranslateKeyboard(e);
      break;
    case SDL_QUIT:
      RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID == windowId_) TranslateWindowEvent(e);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
      TranslateMouse(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(e);
      break;
    default:
      break;
  }
}

void SdlWindow::TranslateKeyboard(const SDL_Event& e) {
  WindowEvent k;
  if (e.type == SDL_KEYDOWN) {
    k.type = WindowEventType::Key;
    // Keys without a name give an empty string and are dropped below. Auto-repeat is not filtered,
    // so a held key can queue several Key events.
    k.text = SDL_GetKeyName(e.key.keysym.sym);
  } else {
    k.type = WindowEventType::Text;
    k.text = e.text.text;
  }
  if (!k.text.empty()) Push(k);
}

void SdlWindow::RequestQuit() {
  // Closing the last window can bring both a close event and SDL_QUIT; the flag lets just one of
  // them through.
  if (quit_) return;
  quit_ = true;
  Push(WindowEvent{});
}

void SdlWindow::TranslateWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      RequestQuit();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      OnSizeChanged();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      OnFocusLost();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      OnFocusGained();
      break;
    default:
      break;
  }
}

void SdlWindow::OnSizeChanged() {
  const PixelRect before = view_;
  const int oldW = drawableWidth_;
  const int oldH = drawableHeight_;
  UpdateSizes();
  // SDL can send both RESIZED and SIZE_CHANGED for one change. The second finds the same numbers
  // and stops here.
  if (before == view_ && oldW == drawableWidth_ && oldH == drawableHeight_) return;
  WindowEvent r;
  r.type = WindowEventType::Resized;
  r.width = view_.width;
  r.height = view_.height;
  Push(r);
}

void SdlWindow::OnFocusLost() {
  // The cancels are queued ahead of FocusLost, so the game has let go of its pointers before it
  // hears of the loss or the pause.
  CancelPointers();
  WindowEvent f;
  f.type = WindowEventType::FocusLost;
  Push(f);
  if (pauseOnFocusLoss_ && !pauseRequested_) {
    pauseRequested_ = true;
    WindowEvent p;
    p.type = WindowEventType::PauseRequested;
    Push(p);
  }
}

void SdlWindow::OnFocusGained() {
  WindowEvent f;
  f.type = WindowEventType::FocusGained;
  Push(f);
  // A pause asked for is always resumed, even if the setting changed meanwhile.
  if (pauseRequested_) {
    pauseRequested_ = false;
    WindowEvent p;
    p.type = WindowEventType::ResumeRequested;
    Push(p);
  }
}

void SdlWindow::TranslateMouse(const SDL_Event& e) {
  // Touches SDL also reports as mouse events come through TranslateFinger only.
  const bool motion = e.type == SDL_MOUSEMOTION;
  // Motion and button events keep `which` in different members of the SDL union, so the event type
  // decides which one may be read.
  if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;
  if (!motion && e.button.button != SDL_BUTTON_LEFT) return;
  WindowEventType type = WindowEventType::PointerMove;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // A repeated press is dropped, and so is a release without a press, such as one that follows
    // CancelPointers.
    if (mouseDown_) return;
    mouseDown_ = true;
    type = WindowEventType::PointerDown;
  } else if (e.type == SDL_MOUSEBUTTONUP) {
    if (!mouseDown_) return;
    mouseDown_ = false;
    type = WindowEventType::PointerUp;
  } else if (!mouseDown_) {
    // Hovering without the left button held is not reported.
    return;
  }
  // Window points to drawable pixels (they differ on HiDPI screens).
  const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
  const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
  // With a window 540 points wide and a drawable 1080 pixels wide, sx is 2, so a click at x = 100
  // becomes pixel 200.
  const int x = motion ? e.motion.x : e.button.x;
  const int y = motion ? e.motion.y : e.button.y;
  Push(Pointer(type, WindowEvent::kMousePointer, static_cast<float>(x) * sx,
               static_cast<float>(y) * sy, true));
}

void SdlWindow::TranslateFinger(const SDL_Event& e) {
  // Finger coordinates are fractions of the window.
  const float x = e.tfinger.x * static_cast<float>(drawableWidth_);
  const float y = e.tfinger.y * static_cast<float>(drawableHeight_);
  const auto id = static_cast<int64_t>(e.tfinger.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    // insert reports whether the finger was new, so a second down for the same id is dropped.
    // Likewise, erase returns 0 below for a finger already cancelled.
    if (!touches_.insert(id).second) return;
    Push(Pointer(WindowEventType::PointerDown, id, x, y, false));
  } else if (e.type == SDL_FINGERMOTION) {
    if (touches_.count(id) == 0) return;
    Push(Pointer(WindowEventType::PointerMove, id, x, y, false));
  } else {
    if (touches_.erase(id) == 0) return;
    Push(Pointer(WindowEventType::PointerUp, id, x, y, false));
  }
}

void SdlWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    // An event the hook claims never reaches Translate, so it changes neither the queue nor the
    // record of pressed pointers.
    if (hook_ && hook_(e)) continue;
    Translate(e);
  }
}

void SdlWindow::SetTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool SdlWindow::PollEvent(WindowEvent& out) {
  if (events_.empty()) return false;
  out = events_.front();
  events_.pop_front();
  return true;
}

// Reads the view without its black bars. Needs the GL context current and must come before Swap,
// since the back buffer's contents are undefined after it. Framebuffer 0 stays bound afterwards,
// and on failure `out` is an empty image.
bool SdlWindow::ReadPixels(Image& out) const {
  out = Image{};
  if (view_.width <= 0 || view_.height <= 0) return false;
  out.width = view_.width;
  out.height = view_.height;
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(view_.x, view_.y, view_.width, view_.height, GL_RGBA, GL_UNSIGNED_BYTE,
               out.rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    out = Image{};
    return false;
  }
  // GL delivers the bottom row first, while an image file starts with the top row.
  out.FlipRows();
  return true;
}

bool SdlWindow::SaveScreenshot(const std::string& path) const {
  Image image;
  if (!ReadPixels(image)) {
    Log::Error("Screenshot '{}' failed: the picture could not be read back", path);
    return false;
  }
  const std::string png = PngCodec::Encode(image, true);
  if (png.empty()) {
    Log::Error("Screenshot '{}' failed: PNG encoding failed", path);
    return false;
  }
  // The PNG is written beside its destination and then renamed, so a failed write never leaves a
  // truncated picture at `path` or damages an older one there.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing before the check flushes the buffered bytes, so a disk that fills up at the last
    // moment is noticed. A file that could not be opened fails the same check.
    file.close();
    if (!file) {
      Log::Error("Screenshot '{}' failed: cannot write '{}'", path, temporary);
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    Log::Error("Screenshot '{}' failed: {}", path, ec.message());
    std::remove(temporary.c_str());
    return false;
  }
  Log::Info("Screenshot written to '{}' ({}x{})", path, image.width, image.height);
  return true;
}

void SdlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace platform
