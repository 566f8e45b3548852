#include "core/procedure/ProcedureMenu.h"

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/procedure/ProcedureChangeScene.h"
#include "core/procedure/SceneChangeCover.h"
#include "gameplay/CoinComponent.h"
#include "platform/framework/ConfigStore.h"
#include "presentation/InputComponent.h"
#include "presentation/JoystickComponent.h"
#include "ui/ThemeComponent.h"

#include <cstdint>

namespace gobble {

void ProcedureMenu::OnEnter() {
  startGame = false;
  changeStart = false;
  changeStartSeconds = 0.0f;
  if (InputComponent* input = GameEntry::Input()) input->Init();
  if (JoystickComponent* joystick = GameEntry::Joystick()) joystick->InitInput();
  if (CoinComponent* coin = GameEntry::Coin()) coin->InitInGameCoin();
  // The settle and game components take their visit's reset here once they have state.
  if (ThemeComponent* theme = GameEntry::Theme()) theme->SetLoadingCamera();
  UIExtension::OpenUIForm(UIFormId::MenuMainForm, this);
}

void ProcedureMenu::OnUpdate(float elapsed, float /*realElapsed*/) {
  if (!startGame) return;
  if (!SceneChangeCover::Tick(changeStart, changeStartSeconds, elapsed)) return;
  const int32_t mainScene =
      GameEntry::Config() != nullptr ? GameEntry::Config()->GetInt("Scene.Main") : 0;
  Machine().SetData("NextSceneId", mainScene);
  // The level component names the game mode once modes exist; the one mode is Normal (0).
  Machine().SetData("GameMode", static_cast<uint8_t>(0));
  ChangeState<ProcedureChangeScene>();
}

}  // namespace gobble
