#pragma once
// Dear ImGui in the game's window, for the debug console: one ImGui context bound to the
// window and its GL context. The window's events go to ImGui first (through the window's event
// hook) while Capturing() says so; each frame the host starts an ImGui frame, the caller issues
// its ImGui calls, and the host draws them over the picture.
//
// Promises: nothing of ImGui runs until Create succeeds; a failed start is one Warning and the
// game goes on without the console's window. Needs a desktop GL 3.3 or ES 3.0 context.
#include <functional>
#include <memory>

union SDL_Event;

namespace platform {

class SdlWindow;

class ImGuiHost {
 public:
  static std::unique_ptr<ImGuiHost> Create(SdlWindow& window);
  ~ImGuiHost();
  ImGuiHost(const ImGuiHost&) = delete;
  ImGuiHost& operator=(const ImGuiHost&) = delete;

  // When on, the window's events reach ImGui, which takes those over its windows.
  void SetCapturing(bool on) { capturing_ = on; }
  bool Capturing() const { return capturing_; }
  bool ProcessEvent(const SDL_Event& e);

  // One ImGui frame: `draw` issues the ImGui calls, then they are drawn.
  void Frame(const std::function<void()>& draw);

 private:
  explicit ImGuiHost(SdlWindow& window) : window_(window) {}

  SdlWindow& window_;
  bool capturing_ = false;
};

}  // namespace platform
