/*
 * Runs the chosen game mode while the main scene is up. OnEnter looks up the mode in gameGroup,
 * which owns the games, and points currentGame at it; OnUpdate drives it and, once GotoMenu or
 * GotoEnd has set a flag, waits for the cover before changing procedure.
 */
#include "core/procedure/ProcedureMain.h"

#include "contest/NormalGame.h"
#include "core/GameEntry.h"
#include "core/procedure/ProcedureChangeScene.h"
#include "core/procedure/SceneChangeCover.h"
#include "platform/engine/Log.h"
#include "platform/framework/ConfigStore.h"
#include "ui/ThemeComponent.h"

namespace gobble {

namespace {

// Stores the scene id, 0 without a config; the caller still has to change state.
void ChangeTo(platform::ProcedureMachine& machine, const char* configKey) {
  const int32_t scene = GameEntry::Config() != nullptr ? GameEntry::Config()->GetInt(configKey) : 0;
  machine.SetData("NextSceneId", scene);
}

}  // namespace

void ProcedureMain::SetGameMode(uint8_t mode, std::unique_ptr<MainGameMode> game) {
  // Cleared before the assignment below destroys the old game, so currentGame cannot dangle.
  if (gameGroup[mode].get() == currentGame) currentGame = nullptr;
  gameGroup[mode] = std::move(game);
}

void ProcedureMain::OnInit() {
  // A normal game set before OnInit is kept.
  if (gameGroup.find(static_cast<uint8_t>(GameMode::Normal)) == gameGroup.end())
    SetGameMode(static_cast<uint8_t>(GameMode::Normal), std::make_unique<NormalGame>());
}

void ProcedureMain::OnEnter() {
  gotoMenu = false;
  gotoEnd = false;
  changeStart = false;
  changeStartSeconds = 0.0f;
  if (ThemeComponent* theme = GameEntry::Theme()) theme->SetGamingCamera();
  const uint8_t mode = Machine().GetData<uint8_t>("GameMode", 0);
  auto it = gameGroup.find(mode);
  currentGame = it != gameGroup.end() ? it->second.get() : nullptr;
  if (currentGame == nullptr) {
    platform::Log::Warning("There is no game of mode '{}'; the main scene runs without one.",
                           static_cast<int>(mode));
    return;
  }
  currentGame->Initialize();
}

void ProcedureMain::OnUpdate(float elapsed, float realElapsed) {
  // The game keeps updating while the cover runs.
  if (currentGame != nullptr) currentGame->Update(elapsed, realElapsed);
  // With both flags set, the menu wins.
  if (gotoMenu) {
    if (!SceneChangeCover::Tick(changeStart, changeStartSeconds, elapsed)) return;
    gotoMenu = false;
    ChangeTo(Machine(), "Scene.Menu");
    ChangeState<ProcedureChangeScene>();
  } else if (gotoEnd) {
    if (!SceneChangeCover::Tick(changeStart, changeStartSeconds, elapsed)) return;
    gotoEnd = false;
    ChangeTo(Machine(), "Scene.End");
    ChangeState<ProcedureChangeScene>();
  }
}

void ProcedureMain::OnLeave(bool /*isShutdown*/) {
  if (currentGame != nullptr) currentGame->Shutdown();
  currentGame = nullptr;
}

}  // namespace gobble
