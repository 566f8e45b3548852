#pragma once
// Base of a way of playing the main scene (a game mode). Initialize puts the mode on the
// blackboard under "Game.Mode" (as a weak reference that reads empty once the mode is gone),
// clears GameOver and subscribes to entity shows and show failures, form opens and open
// failures and game start; Shutdown unsubscribes them. A failed entity show is logged as a
// Warning; the other handlers do nothing here.
#include "core/procedure/ProcedureMain.h"
#include "platform/framework/EventPool.h"

#include <cstdint>
#include <memory>

namespace gobble {

enum class GameMode : uint8_t { Normal = 1 };

class GameBase : public MainGameMode {
 public:
  GameBase();
  ~GameBase() override;
  GameBase(const GameBase&) = delete;
  GameBase& operator=(const GameBase&) = delete;

  virtual GameMode GetGameMode() const = 0;
  void Initialize() override;
  void Shutdown() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;

  bool GameOver = false;

 protected:
  virtual void OnShowEntitySuccess(const void* sender, const platform::GameEventArgs& e);
  virtual void OnShowEntityFailure(const void* sender, const platform::GameEventArgs& e);
  virtual void OnOpenUIFormSuccess(const void* sender, const platform::GameEventArgs& e);
  virtual void OnOpenUIFormFailure(const void* sender, const platform::GameEventArgs& e);
  virtual void OnGameStart(const void* sender, const platform::GameEventArgs& e);

  void SetGameModeNode();
  void InitGameOverState() { GameOver = false; }
  void SubscribeEventArgs();
  void UnsubscribeEventArgs();

 private:
  // Non-owning: only lends out weak references to this mode.
  std::shared_ptr<GameBase> self;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
