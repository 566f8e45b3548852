#pragma once
// Whether play is running or has ended. Init (each menu visit) clears both; game start sets
// IsGameStart and clears IsGameEnd, game end does the reverse, whatever came before. Play
// announces GamePlay. Create shows the player's hero (not awaited) and GetHero hands it out
// (nullptr until it has shown). CreateTutorial shows the tutorial decoration of level 1
// (Entity row 40200 + the level) and nothing on other levels.
#include "contest/GameCreateHelper.h"
#include "platform/engine/CancellationSource.h"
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

  void Create();
  Hero* GetHero() const { return gameCreateHelper.GetHero(); }
  void CreateTutorial();

 private:
  void OnGameStart(const void* sender, const platform::GameEventArgs& e);
  void OnGameEnd(const void* sender, const platform::GameEventArgs& e);

  bool isGameStart = false;
  bool isGameEnd = false;
  platform::EventSubscriptions subscriptions;
  GameCreateHelper gameCreateHelper;
  platform::CancellationSource creating;  // ends a creation still waiting at shutdown
};

}  // namespace gobble
