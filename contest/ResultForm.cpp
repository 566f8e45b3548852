/*
 * Shows the kcal won, offers to double it for a rewarded ad, and pays it out on the way back to
 * the HUD. The amount travels through the KcalTemp data node: OnOpen reads it for display, a
 * completed ad overwrites it with the double, and GetKcalAndContinue reads it again to pay, so a
 * change to the payout must reach the node before that call. The paid flag, reset at each open,
 * holds the payout to one. The delayed hero and the ad answer arrive later and compare serial ids
 * to be sure they still belong to the same open.
 */
#include "contest/ResultForm.h"

#include "ads/AdsComponent.h"
#include "ads/SDKComponent.h"
#include "contest/GameComponent.h"
#include "contest/LevelComponent.h"
#include "contest/SettleComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/utility/LongExtension.h"
#include "gameplay/Hero.h"
#include "gameplay/KcalComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/FormLogic.h"
#include "presentation/VibrationComponent.h"
#include "ui/EffectCoinForm.h"
#include "ui/EffectCoinFormData.h"
#include "ui/UIFormId.h"
#include "ui/UiPoint.h"

#include <fmt/format.h>

#include <functional>
#include <variant>

namespace gobble {

void ResultForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnGetMultipleKcalButtonClick",
               std::function<void()>([this] { OnGetMultipleKcalButtonClick(); }));
}

// A node of another type counts as missing, just like an absent one, while a stored 0 is valid and
// gives no warning. The payout passes false because the open has already warned.
int64_t ResultForm::ReadKcalTemp(bool warn) {
  const platform::DataNodeTree* nodes = GameEntry::DataNode();
  const platform::Variant* value =
      nodes != nullptr ? nodes->GetData(Constant::DataNode::KcalTemp) : nullptr;
  const int64_t* held = value != nullptr ? std::get_if<int64_t>(value) : nullptr;
  if (held == nullptr || *held < 0) {
    if (warn)
      platform::Log::Warning("The result has no kcal to pay (\"{}\" is {}); it shows 0.",
                             Constant::DataNode::KcalTemp,
                             held == nullptr ? std::string("missing") : std::to_string(*held));
    return 0;
  }
  return *held;
}

void ResultForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  paid = false;
  // The settlement's input mask would block this form for good.
  if (UGuiForm* mask = UIExtension::GetUIForm(UIFormId::InputMaskForm))
    UIExtension::CloseUIForm(*mask);
  baseKcal = ReadKcalTemp(true);
  if (platform::UiText* text = baseKcalText.Get())
    text->text = LongExtension::ToSimpleString(baseKcal);
  ShowHero(platform::ComponentHandle<ResultForm>(this), SerialId()).Forget();
}

void ResultForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // Any ordinary close clears the settlement, not just the one made by the payout; a shutdown
  // leaves it alone.
  if (!isShutdown) {
    if (SettleComponent* settle = GameEntry::Settle()) settle->Revive();
  }
  UGuiForm::OnClose(isShutdown, userData);
}

platform::Task<> ResultForm::ShowHero(platform::ComponentHandle<ResultForm> self, int serial) {
  co_await platform::Delay(kShowHeroSeconds);
  // The handle catches a form destroyed during the wait, the serial one that has since been opened
  // anew.
  ResultForm* form = self.Get();
  // A form closed meanwhile (a scene change) makes no hero for a scene that is gone.
  if (form == nullptr || form->SerialId() != serial) co_return;
  GameComponent* game = GameEntry::Game();
  if (game == nullptr) co_return;
  // The skip reaches here with the old hero still at the table: one hero, not two.
  platform::EntityManager* manager = GameEntry::Entity();
  if (Hero* hero = game->GetHero();
      hero != nullptr && manager != nullptr && manager->HasEntity(hero->Id()))
    manager->HideEntity(hero->Id());
  game->Create();
}

void ResultForm::ReopenMainForm() {
  // A HUD still open (the skip comes from it) would ignore the open: its opening sequence, which
  // starts the game again, has to run.
  if (UGuiForm* main = UIExtension::GetUIForm(UIFormId::GameMainForm))
    UIExtension::CloseUIForm(*main);
  UIExtension::OpenUIForm(UIFormId::GameMainForm);
}

int32_t ResultForm::ShowPlayerLevel() {
  const LevelComponent* level = GameEntry::Level();
  return level != nullptr ? level->ShowPlayerLevel() : 1;
}

std::string ResultForm::LevelParam() {
  // Pads with zeros on the left: level 7 becomes "00007", while a level of more than five digits
  // stays whole.
  return fmt::format("{:0>5}", ShowPlayerLevel());
}

void ResultForm::SendLevelEvent(std::string_view name) {
  if (SDKComponent* sdk = GameEntry::SDK())
    sdk->MissionCustom(std::string(name), {{"Level", LevelParam()}});
}

void ResultForm::OnGetMultipleKcalButtonClick() {
  if (paid) return;
  // Sent before the ads check, so the event counts the tap even when no ad can be offered.
  SendLevelEvent(DoubleEventName());
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) {
    platform::Log::Warning("No ads component: the doubled result can not be offered.");
    return;
  }
  AdsEventInfo info;
  info.Location = std::string(DoubleAdLocation());
  info.Level = ShowPlayerLevel();
  // The answer may come frames later, when this open is over: it pays only into the same open.
  const platform::ComponentHandle<ResultForm> self(this);
  const int serial = SerialId();
  ads->OpenRewardAd(info, [self, serial](AdState state) {
    ResultForm* form = self.Get();
    if (form != nullptr && form->Available() && form->SerialId() == serial)
      form->OnGetMultipleCoinCallback(state);
  });
}

void ResultForm::OnGetMultipleCoinCallback(AdState adState) {
  // The paid flag is tested again because the base payout may have happened while the ad was
  // running.
  if (adState != AdState::PlayComplete || paid) return;
  // Doubles the amount read at open, so 1500 becomes 3000. The add saturates because a sum wrapped
  // to a negative would be read back as 0 and pay nothing.
  if (platform::DataNodeTree* nodes = GameEntry::DataNode())
    nodes->SetData(Constant::DataNode::KcalTemp, SaturatingAdd(baseKcal, baseKcal));
  GetKcalAndContinue(baseKcalPos);
}

void ResultForm::GetKcalAndContinue(platform::ObjectHandle startPos) {
  if (paid) return;
  // Set before the effect, the close and the HUD open, so a call arriving during any of them stops
  // at the check above.
  paid = true;
  const platform::DataNodeTree* nodes = GameEntry::DataNode();
  const glm::vec3 end = nodes != nullptr ? nodes->GetData<glm::vec3>(
                                               Constant::DataNode::KcalFlyEndPos, glm::vec3(0.0f))
                                         : glm::vec3(0.0f);
  // The start point is taken while the form is still open; a missing object makes the flight start
  // at the origin.
  const platform::GameObject* from = startPos.Get();
  EffectCoinForm::Open(from != nullptr ? UiPoint::Of(*from) : glm::vec3(0.0f), end,
                       EffectCoinFormData::kKcal);
  if (VibrationComponent* vibration = GameEntry::Vibration())
    vibration->PlayVibration(platform::HapticType::LightImpact);
  Close();
  ReopenMainForm();
  // Read from the node, not from baseKcal, because a completed ad changes only the node. With 0
  // the effect and the return to the HUD still happen, and just the add is skipped.
  const int64_t amount = ReadKcalTemp(false);
  if (KcalComponent* kcal = GameEntry::Kcal(); kcal != nullptr && amount > 0)
    kcal->AddKcalAsync(amount, kFlyFrames, kFlyInvokeFrames).Forget();
}

}  // namespace gobble
