/*
 * Makes the level forms and components known to the component factory, so that layouts can create
 * them by type. For components with layout references, a callback ties each field name to the
 * member that receives it.
 */
#include "ui/level/LevelForms.h"

#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/framework/FormLogic.h"
#include "ui/level/ChooseLevelForm.h"
#include "ui/level/DebugForm.h"
#include "ui/level/EditorChooseLevelForm.h"
#include "ui/level/LevelCellView.h"
#include "ui/level/LevelRowCellView.h"
#include "ui/level/LevelScrollerController.h"
#include "ui/level/OpenDebug.h"

namespace gobble {

void RegisterLevelForms(platform::ComponentFactory& factory) {
  RegisterForm<ChooseLevelForm>(factory);
  RegisterForm<EditorChooseLevelForm>(factory);
  RegisterForm<DebugForm>(factory);
  // OpenDebug has no layout fields, so it is registered without a callback.
  factory.Register<OpenDebug>();
  // The quoted names are keys looked up in the layout data. Renaming one here without changing the
  // layouts leaves that member unfilled.
  factory.Register<LevelScrollerController>(
      [](LevelScrollerController&, platform::ComponentFields& in) {
        in.Ref("scroller", &LevelScrollerController::scroller);
        in.Ref("cellTemplate", &LevelScrollerController::cellTemplate);
      });
  factory.Register<LevelCellView>([](LevelCellView&, platform::ComponentFields& in) {
    in.RefList("levelRowCellViewGroup", &LevelCellView::levelRowCellViewGroup);
    in.Ref("tip", &LevelCellView::tip);
  });
  factory.Register<LevelRowCellView>([](LevelRowCellView&, platform::ComponentFields& in) {
    in.Ref("star", &LevelRowCellView::star);
    in.Ref("value", &LevelRowCellView::value);
    in.Ref("mask", &LevelRowCellView::mask);
  });
}

}  // namespace gobble
