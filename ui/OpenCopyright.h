#pragma once
// The hidden control that opens the rights notice: it sits on an object with a Button and
// counts the button's presses; from the 10th press on, every press opens CopyrightForm. The
// count starts again from 0 whenever the object becomes active.
//
// Layout: a Button (no handler names needed) and, after it, {"type": "OpenCopyright"} on one
// object.
#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <string_view>

namespace gobble {

class OpenCopyright : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "OpenCopyright";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int32_t kPressesToOpen = 10;

  OpenCopyright() = default;
  // A copy from the layout's prototype starts unhooked and uncounted.
  OpenCopyright(const OpenCopyright& other) : Component(other) {}

  void OnOpenButtonClick();
  int32_t ClickCount() const { return clickCount; }

 protected:
  void OnEnable() override;

 private:
  void HookButton();

  int32_t clickCount = 0;
  bool hooked = false;
};

}  // namespace gobble
