/*
 * Needs no state between frames: entering prepares the UI groups, and the first update reads the
 * editor flag of the base component and leaves at once for one of two procedures.
 */
#include "core/procedure/ProcedureSplash.h"

#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/procedure/ProcedureInitResources.h"
#include "core/procedure/ProcedurePreload.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FormManager.h"

namespace gobble {

void ProcedureSplash::OnEnter() {
  if (platform::FormManager* forms = GameEntry::UI()) UIExtension::InitUIGroups(*forms);
}

void ProcedureSplash::OnUpdate(float /*elapsed*/, float /*realElapsed*/) {
  if (GameEntry::Base()->EditorResourceMode()) {
    platform::Log::Info("Editor resource mode detected.");
    ChangeState<ProcedurePreload>();
    // Without this return the packaged branch below would also run and request a second change in
    // the same update.
    return;
  }
  platform::Log::Info("Package resource mode detected.");
  ChangeState<ProcedureInitResources>();
}

}  // namespace gobble
