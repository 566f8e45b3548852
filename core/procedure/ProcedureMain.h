#pragma once
// The main (eating) scene. On enter it switches the camera to the play look and starts the
// game mode named by the procedure data "GameMode"; each update drives that mode. GotoMenu and
// GotoEnd cover the screen for half a second and change scene to the configuration's
// "Scene.Menu" or "Scene.End". On leave the mode shuts down.
#include "core/procedure/ProcedureBase.h"

#include <cstdint>
#include <map>
#include <memory>

namespace gobble {

// A way of playing the main scene (the normal game, for one); the main procedure holds one per
// mode value.
class MainGameMode {
 public:
  virtual ~MainGameMode() = default;
  virtual void Initialize() = 0;
  virtual void Update(float elapsed, float realElapsed) = 0;
  virtual void Shutdown() = 0;
};

class ProcedureMain : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return false; }
  void GotoMenu() { gotoMenu = true; }
  void GotoEnd() { gotoEnd = true; }

  // Adds (or replaces) the game of a mode; the normal game is there from the first OnInit,
  // under GameMode::Normal.
  void SetGameMode(uint8_t mode, std::unique_ptr<MainGameMode> game);
  MainGameMode* CurrentGame() const { return currentGame; }

 protected:
  void OnInit() override;
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void OnLeave(bool isShutdown) override;
  void OnDestroy() override { gameGroup.clear(); }

 private:
  std::map<uint8_t, std::unique_ptr<MainGameMode>> gameGroup;
  MainGameMode* currentGame = nullptr;
  bool gotoMenu = false;
  bool gotoEnd = false;
  bool changeStart = false;
  float changeStartSeconds = 0.0f;
};

}  // namespace gobble
