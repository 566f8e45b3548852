#pragma once
// A general countdown display: it counts from its data's seconds down to 0, one number a second
// of game time, and stays open until play ends (game end closes it); closing stops the count.
// No flow of the game opens it today.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/EventPool.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string_view>

namespace gobble {

struct CountdownFormData {
  int32_t seconds = 0;
};

class CountdownForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "CountdownForm";
  std::string_view TypeName() const override { return kTypeName; }

  CountdownForm() = default;

  static const FormFields<CountdownForm> kLayoutFields;
  const CountdownFormData& Data() const { return data; }

  platform::ComponentHandle<platform::UiText> countdownText;

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

 private:
  void OnGameEnd(const void* sender, const platform::GameEventArgs& e);
  static platform::Task<> Count(platform::CancellationToken token,
                                platform::ComponentHandle<CountdownForm> self, int32_t from);

  CountdownFormData data;
  platform::CancellationSource cts;
  platform::EventSubscription gameEnd;
};

}  // namespace gobble
