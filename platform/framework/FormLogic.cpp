/*
 * Tracks whether a form is open (available_) separately from whether its object is shown, so a
 * paused form stays open while hidden.
 */
#include "platform/framework/FormLogic.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormManager.h"

namespace platform {

bool FormLogic::Visible() const {
  GameObject* owner = Owner();
  return available_ && owner != nullptr && owner->ActiveSelf();
}

void FormLogic::SetVisible(bool visible) {
  if (GameObject* owner = Owner()) owner->SetActive(visible);
}

void FormLogic::CloseSelf(const UserData& userData) {
  if (manager_ != nullptr && available_) manager_->CloseUIForm(serialId_, userData);
}

// An override has to call this base version: while available_ is false, CloseSelf does nothing and
// the manager refuses to close the form.
void FormLogic::OnOpen(const UserData& /*userData*/) {
  available_ = true;
  SetVisible(true);
}

void FormLogic::OnClose(bool /*isShutdown*/, const UserData& /*userData*/) {
  available_ = false;
  SetVisible(false);
}

void FormLogic::OnPause() {
  SetVisible(false);
}

void FormLogic::OnResume() {
  SetVisible(true);
}

}  // namespace platform
