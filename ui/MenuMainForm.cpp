#include "ui/MenuMainForm.h"

#include "ads/SDKComponent.h"
#include "contest/LevelComponent.h"
#include "contest/SettleComponent.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/constant/Constant.h"
#include "core/procedure/ProcedureMenu.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/ProcedureMachine.h"
#include "ui/SceneChangeForm.h"
#include "ui/SplashComponent.h"

#include <fmt/format.h>

namespace gobble {

namespace {

// Play starts through the settlement, or straight through the menu procedure where there is no
// settlement (a host running the procedures alone).
void StartPlay() {
  // The settlement takes precedence and the return keeps play from being started a second time
  // through the procedure. With neither a settlement nor a menu procedure, the call does nothing.
  if (SettleComponent* settle = GameEntry::Settle()) {
    settle->ChangeGameToMainFromMenu();
    return;
  }
  if (platform::ProcedureMachine* machine = GameEntry::Procedure())
    if (auto* menu = machine->GetProcedure<ProcedureMenu>()) menu->StartGame();
}

}  // namespace

void MenuMainForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  // Wraps a member function and this in a plain callback. The callback holds a raw pointer to the
  // form, so it must not be called once the form is gone.
  const auto add = [&](const char* name, void (MenuMainForm::*handler)()) {
    handlers.Add(name, std::function<void()>([this, handler] { (this->*handler)(); }));
  };
  add("OnStartButtonClick", &MenuMainForm::OnStartButtonClick);
  add("OnChooseSkinButtonClick", &MenuMainForm::OnChooseSkinButtonClick);
  add("OnSettingButtonClick", &MenuMainForm::OnSettingButtonClick);
  add("OnUpgradeButtonClick", &MenuMainForm::OnUpgradeButtonClick);
  add("PlayMusic", &MenuMainForm::PlayMusic);
}

void MenuMainForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  if (SplashComponent* splash = SplashComponent::Instance()) splash->Hide();
  // The music loop starts the first time the game reaches the menu, also when the menu is
  // skipped straight into play; the music group's mute decides whether it is heard.
  PlayMusic();
  const platform::DataNodeTree* nodes = GameEntry::DataNode();
  if (nodes != nullptr && nodes->GetData<bool>(Constant::DataNode::SkipMenuScene, false)) {
    StartPlay();
    Close(true);
    return;
  }
  // The menu stays: the curtain of the way here (the quit from play) clears, as the HUD clears
  // it on the way into play, or it would hide the menu for good.
  if (auto* curtain =
          dynamic_cast<SceneChangeForm*>(UIExtension::GetUIForm(UIFormId::SceneChangeForm)))
    curtain->CloseEffect();
}

void MenuMainForm::OnStartButtonClick() {
  Close();
  StartPlay();
  const LevelComponent* level = GameEntry::Level();
  if (SDKComponent* sdk = GameEntry::SDK()) {
    // The level is padded with zeros on the left to five characters: 7 is sent as "00007", a
    // missing level component as "00000", and a number of six digits stays whole.
    sdk->MissionCustom(
        "Operate_PlayGame",
        {{"Level", fmt::format("{:0>5}", level != nullptr ? level->ShowPlayerLevel() : 0)}});
  }
}

void MenuMainForm::OnChooseSkinButtonClick() {
  UIExtension::OpenUIForm(UIFormId::ChooseSkinForm);
}

void MenuMainForm::OnSettingButtonClick() {
  UIExtension::OpenUIForm(UIFormId::SettingsForm);
}

void MenuMainForm::OnUpgradeButtonClick() {
  UIExtension::OpenUIForm(UIFormId::UpgradeForm);
}

void MenuMainForm::PlayMusic() {
  platform::DataNodeTree* nodes = GameEntry::DataNode();
  platform::SoundManager* sound = GameEntry::Sound();
  // Leaving before the flag is set lets a later call try again once both services exist.
  if (nodes == nullptr || sound == nullptr) return;
  if (nodes->GetData<bool>(Constant::DataNode::IsPlayingMusic, false)) return;
  SoundExtension::PlayMusic(*sound, 1);
  nodes->SetData(Constant::DataNode::IsPlayingMusic, true);
}

}  // namespace gobble
