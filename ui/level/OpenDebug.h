#pragma once
// The hidden opener of the debug form: it sits on an object with a Button and counts the
// button's presses; from the 10th press on, every press opens DebugForm (an open one is not
// opened twice). The count starts again from 0 whenever the object becomes active.
//
// Layout: a Button (no handler names needed) and {"type": "OpenDebug"} on one object.
#include "platform/engine/scene/Component.h"

#include <cstdint>
#include <string_view>

namespace gobble {

class OpenDebug : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "OpenDebug";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int32_t kClicksToOpen = 10;

  OpenDebug() = default;
  OpenDebug(const OpenDebug& other) : Component(other) {}

  void OnClick();
  int32_t ClickCount() const { return clickCount; }

 protected:
  void OnEnable() override;

 private:
  int32_t clickCount = 0;
  bool hooked = false;
};

}  // namespace gobble
