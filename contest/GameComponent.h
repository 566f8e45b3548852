#pragma once
// Whether play is running or has ended. Init (each menu visit) clears both; game start sets
// IsGameStart and clears IsGameEnd, game end does the reverse, whatever came before. Play
// announces GamePlay. Creating the player's hero and handing it out come with the hero entity.
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class GameComponent : public platform::ServiceComponent {
 public:
  void Start() override;
  void Shutdown() override;

  void Init() {
    isGameStart = false;
    isGameEnd = false;
  }
  bool IsGameStart() const { return isGameStart; }
  bool IsGameEnd() const { return isGameEnd; }
  void Play();

 private:
  void OnGameStart(const void* sender, const platform::GameEventArgs& e);
  void OnGameEnd(const void* sender, const platform::GameEventArgs& e);

  bool isGameStart = false;
  bool isGameEnd = false;
  platform::EventPool* subscribedTo = nullptr;
};

}  // namespace gobble
