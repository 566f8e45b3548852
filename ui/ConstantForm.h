#pragma once
// The coin counter: the coin balance in full digits, kept current by the Coin event while the
// form is open, and the place coin flights end (its `coinFlyEndPos`, written to the data node
// "UI.CoinFlyEndPos" at every open). It shows and leaves without fading.
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/EventPool.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string_view>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class ConstantForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "ConstantForm";
  std::string_view TypeName() const override { return kTypeName; }

  ConstantForm() { FadeTime = 0.0f; }

  static const FormFields<ConstantForm> kLayoutFields;

  platform::ComponentHandle<platform::UiText> coinText;
  platform::ObjectHandle coinFlyEnd;

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

 private:
  void ShowCoin(int64_t coin);
  void WriteFlyEnd();
  static platform::Task<> RewriteFlyEnd(platform::ComponentHandle<ConstantForm> self, int serial);
  void OnCustomLong(const void* sender, const platform::GameEventArgs& e);

  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
