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

namespace {

template <class T>
void RegisterPlain(platform::ComponentFactory& factory) {
  platform::RegisterFormLogic<T>(factory, [](T& form, platform::FormFieldReader& in) {
    form.FadeTime = in.Fields().Float("fadeTime", form.FadeTime);
  });
}

}  // namespace

void RegisterPopUpFormComponents(platform::ComponentFactory& factory) {
  RegisterPlain<MaxKcalForm>(factory);
  RegisterPlain<BuffAutoClickForm>(factory);
  RegisterPlain<BuffBothHandForm>(factory);
  RegisterPlain<BuffDoubleKcalForm>(factory);
  platform::RegisterFormLogic<SoldForm>(factory, [](SoldForm& form, platform::FormFieldReader& in) {
    form.FadeTime = in.Fields().Float("fadeTime", form.FadeTime);
    in.Bind("kcalText1", &SoldForm::kcalText1);
    in.Bind("kcalText2", &SoldForm::kcalText2);
    in.Bind("coin", &SoldForm::coin);
  });
  platform::RegisterFormLogic<OfflineKcalForm>(
      factory, [](OfflineKcalForm& form, platform::FormFieldReader& in) {
        form.FadeTime = in.Fields().Float("fadeTime", form.FadeTime);
        in.Bind("kcalText", &OfflineKcalForm::kcalText);
        in.Bind("awayText", &OfflineKcalForm::awayText);
        in.Bind("kcalPos", &OfflineKcalForm::kcalPos);
      });
  platform::RegisterFormLogic<UnlockRoleForm>(
      factory, [](UnlockRoleForm& form, platform::FormFieldReader& in) {
        form.FadeTime = in.Fields().Float("fadeTime", form.FadeTime);
        in.Bind("roleImg", &UnlockRoleForm::roleImg);
        in.Bind("claimText", &UnlockRoleForm::claimText);
      });
}

}  // namespace gobble
