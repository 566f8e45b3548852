/*
 * Counts the presses of the button on its own object through a listener, and opens the form once
 * enough have come in.
 */
#include "ui/OpenCopyright.h"

#include "core/UIExtension.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/Button.h"

namespace gobble {

void OpenCopyright::OnEnable() {
  clickCount = 0;
  HookButton();
}

void OpenCopyright::HookButton() {
  // Enabling can happen many times; without this guard each one would add a listener, and a single
  // press would count more than once.
  if (hooked) return;
  platform::Button* button = Owner()->GetComponent<platform::Button>();
  if (button == nullptr) {
    platform::Log::Warning("OpenCopyright on '{}' has no button to count.", Owner()->Name());
    return;
  }
  // The listener holds a handle: a press after this component is gone does nothing.
  const platform::ComponentHandle<OpenCopyright> self(this);
  button->onClick.AddListener([self] {
    if (OpenCopyright* control = self.Get()) control->OnOpenButtonClick();
  });
  // Set only on success, so an object that had no button is tried again at its next enable.
  hooked = true;
}

void OpenCopyright::OnOpenButtonClick() {
  ++clickCount;
  if (clickCount >= kPressesToOpen) UIExtension::OpenUIForm(UIFormId::CopyrightForm);
}

}  // namespace gobble
