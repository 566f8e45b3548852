/*
 * Two triggers, a play timer run from Update and food unlock events, advance one saved count and
 * pass it to a delayed task that turns it into a form id and opens that form. Pop-ups report back
 * through MarkPopUpOpen, which feeds a counter whose state is published as a data node. The guards
 * read that node, not the counter, so the node is what holds back the timer, the unlock count and
 * waiting offers.
 */
#include "pacing/PopUpComponent.h"

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/SettingsStore.h"

#include <any>
#include <limits>

namespace gobble {

void PopUpComponent::Start() {
  openPopUps = 0;
  GameEntry::DataNode()->SetData(Constant::DataNode::IsOpenPopUp, false);
  if (platform::EventPool* events = GameEntry::Event()) {
    subscriptions.Listen(*events, CustomEventArgsOf<int32_t>::EventId(), this,
                         &PopUpComponent::OnIntEvent);
  }
}

void PopUpComponent::Shutdown() {
  cts.Cancel();
  // The subscription was made with this object's address, so it is dropped here, before the
  // component can go away.
  subscriptions.Reset();
}

void PopUpComponent::SavePopUpCount() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::PopUpCount, popUpCount);
  setting->Save();
}

void PopUpComponent::OnPopUpOpen(bool open) {
  if (open)
    ++openPopUps;
  else if (openPopUps > 0)
    --openPopUps;
  if (platform::DataNodeTree* nodes = GameEntry::DataNode())
    nodes->SetData(Constant::DataNode::IsOpenPopUp, openPopUps > 0);
}

void MarkPopUpOpen(bool open) {
  if (PopUpComponent* popUp = GameEntry::PopUp()) {
    popUp->OnPopUpOpen(open);
  } else if (platform::DataNodeTree* nodes = GameEntry::DataNode()) {
    nodes->SetData(Constant::DataNode::IsOpenPopUp, open);
  }
}

bool PopUpComponent::IsOpenPopUp() const {
  const platform::DataNodeTree* node = GameEntry::DataNode();
  return node != nullptr && node->GetData<bool>(Constant::DataNode::IsOpenPopUp, false);
}

bool PopUpComponent::IsCouldShowPopUpMaxKcal() const {
  return probe->IsGameStart() && !IsOpenPopUp();
}

void PopUpComponent::OnIntEvent(const void* sender, const platform::GameEventArgs& e) {
  (void)sender;
  const auto* args = CustomEventArgsOf<int32_t>::From(e);
  if (args != nullptr && args->CustomId == CustomEventId::FoodUnlock) OnFoodUnlock();
}

void PopUpComponent::OnFoodUnlock() {
  if (IsOpenPopUp()) return;
  ++unlockCount;
  if (unlockCount < kUnlocksPerPopUp) return;
  // The count only ever grows; a damaged store at the top of the range stays there.
  if (popUpCount < std::numeric_limits<int32_t>::max()) ++popUpCount;
  unlockCount = 0;
  SavePopUpCount();
  // The cap is tested after the count has been advanced and saved, so unlocks beyond it still move
  // the rotation: from 4 the count becomes 5 with no offer, and the timer's next step to 6 opens
  // form 51, passing over 55.
  if (popUpCount > kMaxUnlockPopUps) return;
  ShowPopLater(cts.Token(), popUpCount).Forget();
  curSecond = 0.0f;
}

void PopUpComponent::Update(float elapsed, float realElapsed) {
  (void)realElapsed;
  // Play behind a covering form (settings, the upgrade shop) or with an offer already waiting
  // is not uninterrupted play.
  if (!probe->IsGameStart() || probe->MaxUnlockFoodId() < 3 || IsOpenPopUp() || pending > 0 ||
      !probe->IsHudBare())
    return;
  curSecond += elapsed;
  // Exactly 30 s is not enough, and the excess is dropped: at 30.02 s the next stretch starts from
  // 0, not 0.02.
  if (!(curSecond > kTimerSeconds)) return;
  curSecond = 0.0f;
  if (IsOpenPopUp()) return;
  if (popUpCount < std::numeric_limits<int32_t>::max()) ++popUpCount;
  SavePopUpCount();
  ShowPopLater(cts.Token(), popUpCount).Forget();
}

int32_t PopUpComponent::RotationFormId(int32_t id) {
  // C++ remainders keep the sign, so without this test -1 % 4 would give -1 and fall to the
  // default, form 53.
  if (id < 0) return 0;
  switch (id % 4) {
    case 1:
      return 55;  // BuffAutoClickForm
    case 2:
      return 51;  // UpgradeObjectForm
    case 3:
      return 54;  // BuffDoubleKcalForm
    default:
      return 53;  // BuffBothHandForm
  }
}

bool IsQuietClose(const platform::UserData& userData) {
  return std::any_cast<QuietClose>(&userData) != nullptr;
}

void PopUpComponent::CloseOffers() {
  // These ids must match the ones RotationFormId returns; an offer added there but not here would
  // stay open.
  for (const int32_t formId : {55, 51, 54, 53}) {
    const std::string name = UIExtension::CloseUIForm(formId, QuietClose{});
    if (!name.empty())
      platform::Log::Info("The offer '{}' closes: the contest takes the screen.", name);
  }
}

bool PopUpComponent::IsCouldOpenOffer() const {
  return !IsOpenPopUp() && probe->IsHudBare();
}

platform::Task<> PopUpComponent::ShowPop(int32_t id) {
  co_await platform::Delay(kShowDelaySeconds);
  // An offer never opens over another form: it waits until the player is back at the bare HUD
  // (and no other pop-up is up), then shows.
  if (!IsCouldOpenOffer()) co_await platform::WaitUntil([this] { return IsCouldOpenOffer(); });
  const int32_t formId = RotationFormId(id);
  if (formId != 0) probe->OpenUIForm(formId);
}

platform::Task<> PopUpComponent::ShowPopLater(platform::CancellationToken token, int32_t id) {
  (void)token;
  // Held up through both the delay and the wait for the bare HUD, which stops the timer in Update.
  // It is a count because an unlock can schedule a second offer while one is waiting.
  ++pending;
  co_await ShowPop(id);
  --pending;
}

}  // namespace gobble
