#pragma once
// The menu scene. On enter it prepares the components for a new visit and opens the menu form
// (which skips straight to play while "Game.SkipMenu" is true). After StartGame it covers the
// screen for half a second, then sets "NextSceneId" to the configuration's "Scene.Main" and
// "GameMode" to the level's game mode, and changes scene.
#include "core/procedure/ProcedureBase.h"

namespace gobble {

class ProcedureMenu : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return false; }
  void StartGame() { startGame = true; }
  bool IsStartGame() const { return startGame; }

 protected:
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;

 private:
  bool startGame = false;
  bool changeStart = false;
  float changeStartSeconds = 0.0f;
};

}  // namespace gobble
