/*
 * Shows the coin balance and publishes the point where coin flights end. Opening reads the balance
 * once from the coin component; after that the Coin event carries each new one. The end point is
 * written at opening and again a frame later, by a task that must recognise whether the same
 * opening is still up.
 */
#include "ui/ConstantForm.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/CoinComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormLogic.h"
#include "ui/UiPoint.h"

#include <string>

namespace gobble {

const FormFields<ConstantForm> ConstantForm::kLayoutFields = {
    {"coinText", &ConstantForm::coinText},
    {"coinFlyEnd", &ConstantForm::coinFlyEnd},
};

void ConstantForm::OnOpen(const platform::UserData& userData) {
  // No fade, whatever the layout says.
  FadeTime = 0.0f;
  // The zero fade time is set before this call, so the base opening already sees it.
  UGuiForm::OnOpen(userData);
  if (const CoinComponent* coin = GameEntry::Coin()) ShowCoin(coin->GetAllCoin());
  WriteFlyEnd();
  // A first open comes before the canvas lays the counter out: write its place again once it
  // has been.
  RewriteFlyEnd(platform::ComponentHandle<ConstantForm>(this), SerialId()).Forget();
}

// With the end object or the data nodes absent, the node keeps whatever it held.
void ConstantForm::WriteFlyEnd() {
  const platform::GameObject* end = coinFlyEnd.Get();
  platform::DataNodeTree* nodes = GameEntry::DataNode();
  if (end != nullptr && nodes != nullptr)
    nodes->SetData(Constant::DataNode::CoinFlyEndPos, UiPoint::Of(*end));
}

// Static, with a handle in place of this, because the form may be destroyed during the wait. The
// serial taken at opening keeps the task from acting for a later opening, which starts a rewrite
// of its own.
platform::Task<> ConstantForm::RewriteFlyEnd(platform::ComponentHandle<ConstantForm> self,
                                             int serial) {
  co_await platform::NextFrame();
  ConstantForm* form = self.Get();
  if (form != nullptr && form->Available() && form->SerialId() == serial) form->WriteFlyEnd();
}

// Writes plain digits without grouping: 1234567 shows as "1234567".
void ConstantForm::ShowCoin(int64_t coin) {
  if (platform::UiText* text = coinText.Get()) text->text = std::to_string(coin);
}

void ConstantForm::SubscribeEvent() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr) {
    platform::Log::Warning("ConstantForm: there is no event pool; the coin count stands still.");
    return;
  }
  subscriptions.Listen(*events, CustomEventArgsOf<int64_t>::EventId(), this,
                       &ConstantForm::OnCustomLong);
}

void ConstantForm::UnsubscribeEvent() {
  subscriptions.Reset();
}

// Other int64_t events arrive here too, hence the CustomId test. The value replaces the text, so
// it must be the whole balance and not the amount gained.
void ConstantForm::OnCustomLong(const void* /*sender*/, const platform::GameEventArgs& e) {
  const auto* args = CustomEventArgsOf<int64_t>::From(e);
  if (args != nullptr && args->CustomId == CustomEventId::Coin) ShowCoin(args->Value);
}

}  // namespace gobble
