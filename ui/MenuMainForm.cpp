#include "ui/MenuMainForm.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/procedure/ProcedureMenu.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/ProcedureMachine.h"
#include "ui/SplashComponent.h"

namespace gobble {

void MenuMainForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnStartButtonClick", std::function<void()>([this] { OnStartButtonClick(); }));
}

void MenuMainForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  if (SplashComponent* splash = SplashComponent::Instance()) splash->Hide();
  const platform::DataNodeTree* nodes = GameEntry::DataNode();
  if (nodes != nullptr && nodes->GetData<bool>(Constant::DataNode::SkipMenuScene, false)) {
    StartGame();
    Close(true);
  }
}

void MenuMainForm::OnStartButtonClick() {
  StartGame();
}

void MenuMainForm::StartGame() {
  // The menu procedure is the only one that starts play from here; elsewhere this is harmless.
  if (platform::ProcedureMachine* machine = GameEntry::Procedure())
    if (auto* menu = dynamic_cast<ProcedureMenu*>(machine->CurrentProcedure())) menu->StartGame();
}

}  // namespace gobble
