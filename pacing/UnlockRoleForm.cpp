/*
 * Ties a rewarded ad to one step of unlocking a role. Opening runs Refresh, which stores the role
 * id that the later steps read. A claim click sends that id with the ad request, and the result
 * comes back through OnAcceptCallback, which closes the form or runs Refresh again. An id of 0
 * stops both the click and the callback.
 */
#include "pacing/UnlockRoleForm.h"

#include "ads/AdsComponent.h"
#include "ads/AdsPlacement.h"
#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "gameplay/Hero.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/Log.h"
#include "ui/SpriteAtlasComponent.h"

#include <fmt/format.h>

#include <functional>

namespace gobble {

const FormFields<UnlockRoleForm> UnlockRoleForm::kLayoutFields = {
    {"roleImg", &UnlockRoleForm::roleImg},
    {"claimText", &UnlockRoleForm::claimText},
};

void UnlockRoleForm::RegisterHandlers(platform::FormHandlers& handlers) {
  PopUpForm::RegisterHandlers(handlers);
  handlers.Add("OnClaimButtonClick", std::function<void()>([this] { OnClaimButtonClick(); }));
}

void UnlockRoleForm::OnOpen(const platform::UserData& userData) {
  PopUpForm::OnOpen(userData);
  Refresh();
}

// Both inputs are negative counts, so subtracting turns them positive: lockState -2 and value -5
// give -2 - (-5) = 3 and 0 - (-5) = 5, shown as "3/5 CLAIM".
std::string UnlockRoleForm::ClaimLabel(int64_t lockState, int64_t value) {
  return fmt::format(kClaimFormat, SaturatingSub(lockState, value), SaturatingSub(0, value));
}

void UnlockRoleForm::Refresh() {
  const RoleComponent* role = GameEntry::Role();
  // A null role component also yields 0, so past the early return below role is never null.
  roleId = role != nullptr ? role->GetUnlockingRole() : 0;
  if (roleId == 0) {
    platform::Log::Warning("The role-unlock pop-up opened with no ad role left to unlock.");
    if (platform::UiText* text = claimText.Get()) text->text.clear();
    return;
  }
  if (platform::UiText* text = claimText.Get())
    text->text = ClaimLabel(role->GetLockedStateId(roleId), role->GetValue(roleId));
  SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  if (platform::UiImage* icon = roleImg.Get(); icon != nullptr && sprites != nullptr) {
    icon->color = glm::vec4(1.0f);  // the sprite in its own colours, untinted
    sprites->SetSprite(roleImg, role->GetIcon(roleId), SpriteAtlasType::NormalUI);
  }
}

void UnlockRoleForm::OnClaimButtonClick() {
  AdsComponent* ads = GameEntry::Ads();
  if (roleId == 0) return;
  if (ads == nullptr) {
    platform::Log::Warning("No ads component: role {} can not be unlocked by ads.", roleId);
    return;
  }
  AdsEventInfo info;
  info.Location = AdsPlacement::RewFormUnlockRole;
  info.Level = roleId;
  // The result may arrive after this form is gone, so the callback holds a handle and the serial
  // id instead of this, and drops the result if the serial has changed meanwhile.
  const platform::ComponentHandle<UnlockRoleForm> self(this);
  const int serial = SerialId();
  ads->OpenRewardAd(info, [self, serial](AdState state) {
    UnlockRoleForm* form = self.Get();
    if (form != nullptr && form->Available() && form->SerialId() == serial)
      form->OnAcceptCallback(state);
  });
}

void UnlockRoleForm::OnAcceptCallback(AdState adState) {
  if (adState != AdState::PlayComplete || roleId == 0) return;
  RoleComponent* role = GameEntry::Role();
  if (role == nullptr) return;
  if (!role->UnlockRoleWithAdsAndReturnSuccessState(roleId)) {
    // Reads the role id again as well as the counts, so the next claim uses the current one.
    Refresh();
    return;
  }
  // The hero's model follows the role now in use.
  const GameComponent* game = GameEntry::Game();
  if (Hero* hero = game != nullptr ? game->GetHero() : nullptr)
    hero->RecreateModel(roleId);
  else
    platform::Log::Info("Role {} is unlocked; there is no hero to rebuild with it.", roleId);
  Close();
}

}  // namespace gobble
