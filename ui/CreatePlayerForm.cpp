/*
 * Creates the player and hands over to the main form. Opening goes directly to FinishCreation with
 * role 1, and the start button takes the same path with the chosen gender. The remaining handlers
 * save gender and name through the hero component and apply the gender to the hero in the scene,
 * if there is one.
 */
#include "ui/CreatePlayerForm.h"

#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormWidgets.h"
#include "platform/uikit/InputField.h"

namespace gobble {

const FormFields<CreatePlayerForm> CreatePlayerForm::kLayoutFields = {
    {"chooseBoyButton", &CreatePlayerForm::chooseBoyButton},
    {"chooseGirlButton", &CreatePlayerForm::chooseGirlButton},
    {"nameInputField", &CreatePlayerForm::nameInputField},
};

void CreatePlayerForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnChooseBoyButtonClick",
               std::function<void()>([this] { OnChooseBoyButtonClick(); }));
  handlers.Add("OnChooseGirlButtonClick",
               std::function<void()>([this] { OnChooseGirlButtonClick(); }));
  handlers.Add("OnNameChange", std::function<void()>([this] { OnNameChange(); }));
  handlers.Add("OnSettingButtonClick", std::function<void()>([this] { OnSettingButtonClick(); }));
  handlers.Add("OnStartButtonClick", std::function<void()>([this] { OnStartButtonClick(); }));
}

void CreatePlayerForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  // Creation finishes by itself: the boy's role, straight into play.
  FinishCreation(1);
}

// The role is unlocked and the player marked as created before the main form is opened, so that
// form finds both already done.
void CreatePlayerForm::FinishCreation(int32_t roleId) {
  GameEntry::Role()->UnlockRole(roleId);
  GameEntry::Hero()->SetIsCreatedPlayer(true);
  UIExtension::OpenUIForm(UIFormId::GameMainForm);
  Close();
}

// The body is rebuilt before RefreshGender runs, because that sets the skin, which has to go on
// the new model.
void CreatePlayerForm::ChooseGender(int32_t gender) {
  GameEntry::Hero()->SetPlayerGender(gender);
  if (Hero* hero = GameEntry::Game()->GetHero()) hero->RecreateModel(gender);
  RefreshGender(gender);
}

// Values other than 1 and 2 change nothing. For gender 2 the boy button's mark is hidden, the girl
// button's is shown and the hero gets skin 2. ChildAt(1) is the second child; a button without one
// is skipped.
void CreatePlayerForm::RefreshGender(int32_t gender) {
  if (gender != 1 && gender != 2) return;
  const auto showMark = [](const platform::ObjectHandle& button, bool shown) {
    platform::GameObject* object = button.Get();
    if (platform::GameObject* mark = object != nullptr ? object->ChildAt(1) : nullptr)
      mark->SetActive(shown);
  };
  showMark(chooseBoyButton, gender == 1);
  showMark(chooseGirlButton, gender == 2);
  if (Hero* hero = GameEntry::Game()->GetHero()) hero->SetSkin(gender);
}

// The handler receives no text, so it reads the field itself and stores what is there.
void CreatePlayerForm::OnNameChange() {
  platform::GameObject* object = nameInputField.Get();
  const auto* field = object != nullptr ? object->GetComponent<platform::InputField>() : nullptr;
  if (field != nullptr) GameEntry::Hero()->SetPlayerName(field->Text());
}

void CreatePlayerForm::OnSettingButtonClick() {
  UIExtension::OpenUIForm(UIFormId::SettingsForm);
}

// The gender number doubles as the role id: gender 2 unlocks role 2.
void CreatePlayerForm::OnStartButtonClick() {
  FinishCreation(GameEntry::Hero()->GetPlayerGender());
}

}  // namespace gobble
