#pragma once
// What the window reports to the game, one small struct per event, in the order they
// happened. Pointer positions are view pixels from the bottom-left of the game's picture
// (inside the letterbox); `inside` tells whether the point lies on the picture at all.
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace platform {

enum class WindowEventType : uint8_t {
  PointerDown,
  PointerMove,
  PointerUp,
  PointerCancel,  // the pointer was lost (focus went away while it was down)
  Resized,        // the view changed size: width, height
  FocusLost,
  FocusGained,
  PauseRequested,   // after FocusLost, when pausing on focus loss is on: pause and mute
  ResumeRequested,  // after FocusGained, when a pause was requested
  Quit,             // the window was closed: save and leave
  Key,              // a key went down: its name in `text` ("Backspace", "Return", "`", "F1")
  Text,             // text was typed (keyboard or input method): UTF-8 in `text`
};

struct WindowEvent {
  // The mouse acts as one finger with this id; touches use the system's finger ids.
  static constexpr int64_t kMousePointer = -1;

  WindowEventType type = WindowEventType::Quit;
  int64_t pointerId = kMousePointer;
  glm::vec2 position{0.0f};
  bool inside = false;
  bool fromMouse = false;
  int width = 0;
  int height = 0;
  std::string text;
};

}  // namespace platform
