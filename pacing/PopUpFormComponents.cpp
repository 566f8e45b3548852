/*
 * Passes each pop-up form type to RegisterForm with one shared factory, so a new pop-up needs its
 * header included here and its own line in the function below.
 */
#include "pacing/PopUpFormComponents.h"

#include "pacing/BuffAutoClickForm.h"
#include "pacing/BuffBothHandForm.h"
#include "pacing/BuffDoubleKcalForm.h"
#include "pacing/MaxKcalForm.h"
#include "pacing/OfflineKcalForm.h"
#include "pacing/SoldForm.h"
#include "pacing/UnlockRoleForm.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/framework/FormLogic.h"

namespace gobble {

void RegisterPopUpFormComponents(platform::ComponentFactory& factory) {
  RegisterForm<MaxKcalForm>(factory);
  RegisterForm<BuffAutoClickForm>(factory);
  RegisterForm<BuffBothHandForm>(factory);
  RegisterForm<BuffDoubleKcalForm>(factory);
  RegisterForm<SoldForm>(factory);
  RegisterForm<OfflineKcalForm>(factory);
  RegisterForm<UnlockRoleForm>(factory);
}

}  // namespace gobble
