/*
 * Turns the manager's open, close, pause and resume calls into two pieces of state: whether the
 * form is available and whether its root object is active. Pausing changes only the second, so a
 * paused form still counts as open.
 */
#include "platform/framework/FormLogic.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTree.h"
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

GameObject* FormLogic::InstantiateFromLayout(const GameObject& original, GameObject& parent) const {
  GameObject* root = Owner();
  const std::shared_ptr<const ObjectTree> layout =
      manager_ != nullptr ? manager_->Layout(assetName_) : nullptr;
  // The path finds the same object in the layout as loaded, so run-time changes to `original` are
  // not copied; an empty path means the root itself and is refused.
  const std::optional<std::string> path =
      root != nullptr ? original.PathBelow(*root) : std::optional<std::string>();
  GameObject* copy = layout != nullptr && path.has_value() && !path->empty()
                         ? layout->InstantiateBranch(*path, parent)
                         : nullptr;
  if (copy == nullptr)
    Log::Warning("UI form '{}': object '{}' can not be copied from its layout.", assetName_,
                 original.Name());
  return copy;
}

void FormLogic::OnOpen(const UserData& /*userData*/) {
  // An override that skips this base call leaves the form unavailable, and the manager then
  // refuses to close it.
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
