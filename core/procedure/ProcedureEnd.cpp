/*
 * Waits in the end scene until GotoMenu is called, then ticks the scene-change cover on each
 * update and hands over to ProcedureChangeScene once Tick returns true.
 */
#include "core/procedure/ProcedureEnd.h"

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/procedure/ProcedureChangeScene.h"
#include "core/procedure/SceneChangeCover.h"
#include "platform/framework/ConfigStore.h"
#include "ui/SceneChangeForm.h"

namespace gobble {

void ProcedureEnd::OnEnter() {
  gotoMenu = false;
  changeStart = false;
  changeStartSeconds = 0.0f;
  if (auto* form =
          dynamic_cast<SceneChangeForm*>(UIExtension::GetUIForm(UIFormId::SceneChangeForm)))
    form->CloseEffect();
}

void ProcedureEnd::OnUpdate(float elapsed, float /*realElapsed*/) {
  if (!gotoMenu) return;
  if (!SceneChangeCover::Tick(changeStart, changeStartSeconds, elapsed)) return;
  gotoMenu = false;
  const int32_t menuScene =
      GameEntry::Config() != nullptr ? GameEntry::Config()->GetInt("Scene.Menu") : 0;
  // Stored before the change, because the next procedure picks its scene by this id; it is 0
  // without a config.
  Machine().SetData("NextSceneId", menuScene);
  ChangeState<ProcedureChangeScene>();
}

}  // namespace gobble
