/*
 * Connects a game mode to the rest of the program through the blackboard node and the event pool.
 * Initialize publishes the mode and clears its game-over flag before it subscribes, so a handler
 * finds both already set. Shutdown drops the subscriptions, and the destructor does the same for a
 * mode destroyed without it.
 */
#include "contest/GameBase.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/GameStartEventArgs.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityEvents.h"
#include "platform/framework/FormEvents.h"

#include <any>

namespace gobble {

// The deleter is empty because the mode's lifetime is managed elsewhere: destroying self ends the
// weak references lent out, but must not delete the object that contains it.
GameBase::GameBase() : self(this, [](GameBase*) {}) {}

GameBase::~GameBase() {
  UnsubscribeEventArgs();
}

void GameBase::SetGameModeNode() {
  if (platform::DataNodeTree* nodes = GameEntry::DataNode())
    nodes->SetData(Constant::DataNode::GameMode, std::any(std::weak_ptr<GameBase>(self)));
}

void GameBase::Initialize() {
  SetGameModeNode();
  InitGameOverState();
  SubscribeEventArgs();
}

void GameBase::Shutdown() {
  UnsubscribeEventArgs();
}

void GameBase::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

void GameBase::SubscribeEventArgs() {
  platform::EventPool* events = GameEntry::Event();
  // A group that already holds subscriptions is left alone, so a second Initialize does not make
  // each handler run twice.
  if (events == nullptr || !subscriptions.Empty()) return;
  // The handlers are virtual, so these member pointers reach a derived mode's override.
  subscriptions.Listen(*events, platform::ShowEntitySuccessEventArgs::EventId(), this,
                       &GameBase::OnShowEntitySuccess);
  subscriptions.Listen(*events, platform::ShowEntityFailureEventArgs::EventId(), this,
                       &GameBase::OnShowEntityFailure);
  subscriptions.Listen(*events, platform::OpenUIFormSuccessEventArgs::EventId(), this,
                       &GameBase::OnOpenUIFormSuccess);
  subscriptions.Listen(*events, platform::OpenUIFormFailureEventArgs::EventId(), this,
                       &GameBase::OnOpenUIFormFailure);
  subscriptions.Listen(*events, GameStartEventArgs::EventId(), this, &GameBase::OnGameStart);
}

void GameBase::UnsubscribeEventArgs() {
  subscriptions.Reset();
}

void GameBase::OnShowEntitySuccess(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {}

void GameBase::OnShowEntityFailure(const void* /*sender*/, const platform::GameEventArgs& e) {
  // The id check must come before the cast, since static_cast does not verify the argument's type.
  if (e.Id() != platform::ShowEntityFailureEventArgs::EventId()) return;
  const auto& args = static_cast<const platform::ShowEntityFailureEventArgs&>(e);
  platform::Log::Warning("Show entity failure with error message '{}'.", args.errorMessage);
}

void GameBase::OnOpenUIFormSuccess(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {}

void GameBase::OnOpenUIFormFailure(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {}

void GameBase::OnGameStart(const void* /*sender*/, const platform::GameEventArgs& /*e*/) {}

}  // namespace gobble
