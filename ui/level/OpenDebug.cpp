/*
 * Counts presses of the button on its own object and opens the debug form once enough have been
 * made.
 */
#include "ui/level/OpenDebug.h"

#include "core/UIExtension.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/uikit/Button.h"

namespace gobble {

void OpenDebug::OnEnable() {
  // Reset ahead of the hooked check, so that it also happens on later activations, when the
  // listener is already in place.
  clickCount = 0;
  if (hooked) return;
  platform::Button* button = Owner()->GetComponent<platform::Button>();
  if (button == nullptr) {
    platform::Log::Warning("OpenDebug on '{}' has no button to count.", Owner()->Name());
    return;
  }
  const platform::ComponentHandle<OpenDebug> self(this);
  button->onClick.AddListener([self] {
    if (OpenDebug* opener = self.Get()) opener->OnClick();
  });
  hooked = true;
}

void OpenDebug::OnClick() {
  ++clickCount;
  // The count is not reset here: after press 10 opens the form and it is closed again, press 11
  // reopens it.
  if (clickCount >= kClicksToOpen && !UIExtension::HasUIForm(UIFormId::DebugForm))
    UIExtension::OpenUIForm(UIFormId::DebugForm);
}

}  // namespace gobble
