/*
 * Fires game end at open and game start at close, and in between uses a game-time counter to
 * decide when to sample the network.
 */
#include "ui/NetCheckForm.h"

#include "core/GameEntry.h"
#include "core/events/GameEndEventArgs.h"
#include "core/events/GameStartEventArgs.h"
#include "platform/framework/EventPool.h"

namespace gobble {

void NetCheckForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  curSecond = 0.0f;
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, GameEndEventArgs::Create());
}

void NetCheckForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // Fired whatever the reason for closing, shutdown included, and before the base class closes.
  if (platform::EventPool* events = GameEntry::Event())
    events->Fire(this, GameStartEventArgs::Create());
  UGuiForm::OnClose(isShutdown, userData);
}

void NetCheckForm::OnUpdate(float elapsed, float realElapsed) {
  UGuiForm::OnUpdate(elapsed, realElapsed);
  curSecond += elapsed;
  if (curSecond < kCheckSeconds) return;
  // The excess is dropped, not carried over: a frame of 2.5 s gives one sample, not two.
  curSecond = 0.0f;
  if (reachability.IsReachable()) Close(true);
}

}  // namespace gobble
