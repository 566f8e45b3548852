#include "gameplay/PlayerHeroBuffHelper.h"

#include "core/GameEntry.h"
#include "core/events/CustomEventArgs.h"

namespace gobble {

namespace {
using IntArgs = CustomEventArgsOf<int32_t>;
}

void PlayerHeroBuffHelper::Shutdown() {
  if (subscribedTo == nullptr) return;
  subscribedTo->Unsubscribe(IntArgs::EventId(), this, &PlayerHeroBuffHelper::OnCustomInt);
  subscribedTo = nullptr;
}

void PlayerHeroBuffHelper::Init() {
  platform::EventPool* events = GameEntry::Event();
  if (events == nullptr || subscribedTo != nullptr) return;
  events->Subscribe(IntArgs::EventId(), this, &PlayerHeroBuffHelper::OnCustomInt);
  subscribedTo = events;
}

void PlayerHeroBuffHelper::OnCustomInt(const void* /*sender*/, const platform::GameEventArgs& e) {
  const IntArgs* args = IntArgs::From(e);
  if (args == nullptr) return;
  bool on;
  if (args->CustomId == CustomEventId::BuffStart)
    on = true;
  else if (args->CustomId == CustomEventId::BuffEnd)
    on = false;
  else
    return;
  switch (args->Value) {
    case 1:
      isAutoClick = on;
      break;
    case 2:
      isBothHand = on;
      break;
    case 3:
      isDoubleKcal = on;
      break;
    default:
      break;
  }
}

}  // namespace gobble
