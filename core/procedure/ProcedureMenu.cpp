/*
 * Prepares a new visit on enter, then waits for StartGame, runs the scene-change cover and hands
 * the scene id and game mode to the next procedures through the machine's data. Components that
 * GameEntry does not have are skipped.
 */
#include "core/procedure/ProcedureMenu.h"

#include "contest/GameBase.h"
#include "contest/GameComponent.h"
#include "contest/SettleComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/procedure/ProcedureChangeScene.h"
#include "core/procedure/SceneChangeCover.h"
#include "gameplay/CoinComponent.h"
#include "platform/framework/ConfigStore.h"
#include "presentation/InputComponent.h"
#include "presentation/JoystickComponent.h"
#include "ui/SpriteAtlasComponent.h"
#include "ui/ThemeComponent.h"

#include <cstdint>

namespace gobble {

void ProcedureMenu::OnEnter() {
  // The flags outlive a visit, so the previous start must be cleared here; OnUpdate leaves
  // startGame true when it changes state.
  startGame = false;
  changeStart = false;
  changeStartSeconds = 0.0f;
  if (InputComponent* input = GameEntry::Input()) input->Init();
  if (JoystickComponent* joystick = GameEntry::Joystick()) joystick->InitInput();
  if (CoinComponent* coin = GameEntry::Coin()) coin->InitInGameCoin();
  if (SettleComponent* settle = GameEntry::Settle()) settle->Init();
  if (GameComponent* game = GameEntry::Game()) game->Init();
  if (ThemeComponent* theme = GameEntry::Theme()) theme->SetLoadingCamera();
  if (SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas())
    sprites->PreloadDefaultSpriteAtlas();
  UIExtension::OpenUIForm(UIFormId::MenuMainForm, this);
}

void ProcedureMenu::OnUpdate(float elapsed, float /*realElapsed*/) {
  if (!startGame) return;
  if (!SceneChangeCover::Tick(changeStart, changeStartSeconds, elapsed)) return;
  const int32_t mainScene =
      GameEntry::Config() != nullptr ? GameEntry::Config()->GetInt("Scene.Main") : 0;
  // Stored before the change because the scene procedure loads by this id; GameMode is kept as
  // uint8_t, the type ProcedureMain reads.
  Machine().SetData("NextSceneId", mainScene);
  // Every level plays the one mode there is.
  Machine().SetData("GameMode", static_cast<uint8_t>(GameMode::Normal));
  ChangeState<ProcedureChangeScene>();
}

}  // namespace gobble
