/*
 * Ends the running game when the form opens and starts it again when it closes; in between, the
 * frame update counts time and closes the form by itself once a sample finds the network.
 */
#include "ui/NetCheckForm.h"

#include "core/GameEntry.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "net/NetComponent.h"
#include "platform/framework/EventPool.h"

namespace gobble {

platform::NetworkReachability& NetCheckForm::Reachability() {
  NetComponent* net = GameEntry::Net();
  return net != nullptr ? net->Reachability() : reachability;
}

void NetCheckForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  curSecond = 0.0f;
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, GameEndEventArgs::Create());
}

void NetCheckForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, GameStartEventArgs::Create());
  UGuiForm::OnClose(isShutdown, userData);
}

void NetCheckForm::OnUpdate(float elapsed, float realElapsed) {
  UGuiForm::OnUpdate(elapsed, realElapsed);
  curSecond += elapsed;
  // Time past the second is dropped: frames of 0.4 s sample at 1.2 s, and the count restarts from
  // 0.
  if (curSecond < kCheckSeconds) return;
  curSecond = 0.0f;
  if (Reachability().IsReachable()) Close(true);
}

}  // namespace gobble
