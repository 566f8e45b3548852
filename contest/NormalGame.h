#pragma once
// The one game mode: on Initialize it loads the current level's scene (Level table
// LevelSceneName, under Scenes/Level/) beside the main scene; isStart follows game start.
#include "contest/GameBase.h"

namespace gobble {

class NormalGame : public GameBase {
 public:
  GameMode GetGameMode() const override { return GameMode::Normal; }
  void Initialize() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;

  bool IsStart() const { return isStart; }

 protected:
  void OnGameStart(const void* sender, const platform::GameEventArgs& e) override;

 private:
  bool isStart = false;
};

}  // namespace gobble
