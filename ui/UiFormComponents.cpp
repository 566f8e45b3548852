/*
 * Connects the UI classes to the component factory, pairing each with the code that fills it from
 * layout data. Plain components pass a reader lambda, or none when they take no fields from the
 * layout. Most forms go through RegisterForm, which builds the reader and the clone function from
 * the form's own field table, and a few groups of forms are handed to their own registration
 * functions.
 */
#include "ui/UiFormComponents.h"

#include "core/CopySkyboxMat.h"
#include "core/SetRawImageTexture.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "platform/framework/FormLogic.h"
#include "platform/render/CameraComponent.h"
#include "ui/AutoCloseForm.h"
#include "ui/BreathAnimator.h"
#include "ui/ChooseSkinForm.h"
#include "ui/CommonButton.h"
#include "ui/ConstantForm.h"
#include "ui/CopyrightForm.h"
#include "ui/CreatePlayerForm.h"
#include "ui/EffectCoinForm.h"
#include "ui/FoodButton.h"
#include "ui/GameMainForm.h"
#include "ui/GameMaskForm.h"
#include "ui/InputMaskForm.h"
#include "ui/MenuMainForm.h"
#include "ui/NetCheckForm.h"
#include "ui/OpenCopyright.h"
#include "ui/ParticleMove.h"
#include "ui/SceneChangeForm.h"
#include "ui/SetSortingOrder.h"
#include "ui/SettingsButtonForm.h"
#include "ui/SettingsForm.h"
#include "ui/ShowAllFormWithDelay.h"
#include "ui/SplashComponent.h"
#include "ui/TipForm.h"
#include "ui/TutorialForm.h"
#include "ui/UGuiGroupHelper.h"
#include "ui/UpgradeForm.h"
#include "ui/level/LevelForms.h"

namespace gobble {

namespace {

// The fields every form shares.

}  // namespace

// A component named in a layout must be registered before that layout is loaded. A new form with a
// field table needs one RegisterForm line here; a new plain component also needs a reader for its
// fields.
void RegisterUiFormComponents(platform::ComponentFactory& factory) {
  factory.Register<UGuiGroupHelper>();
  factory.Register<BreathAnimator>();
  factory.Register<CommonButton>([](CommonButton& b, platform::ComponentFields& in) {
    b.GetOnClickEvent().SetHandlerNames(in.Strings("onClick"));
    b.GetOnHoverEvent().SetHandlerNames(in.Strings("onHover"));
    // An absent key reads as OnPointerUp and leaves the member untouched, as does an unknown
    // value, which also logs a warning. Only OnPointerDown assigns.
    const std::string state = in.String("clickInvokeState", "OnPointerUp");
    if (state == "OnPointerDown") {
      b.clickInvokeState = ClickInvokeState::OnPointerDown;
    } else if (state != "OnPointerUp") {
      in.Warn("clickInvokeState '" + state + "' is neither OnPointerUp nor OnPointerDown");
    }
  });
  factory.Register<AutoCloseForm>([](AutoCloseForm& a, platform::ComponentFields& in) {
    a.closeSecond = in.Float("closeSecond", 20.0f);
    a.closeEvent.SetHandlerNames(in.Strings("closeEvent"));
  });
  factory.Register<ShowAllFormWithDelay>(
      [](ShowAllFormWithDelay& s, platform::ComponentFields& in) {
        // References are given as member pointers rather than assigned here, because the objects
        // they name are bound after reading; plain values such as delays are stored straight away.
        in.RefList("elements", &ShowAllFormWithDelay::elements);
        s.delays = in.Floats("delays");
      });
  factory.Register<SetSortingOrder>([](SetSortingOrder& s, platform::ComponentFields& in) {
    in.Ref("canvas", &SetSortingOrder::canvas);
    // The last argument of Int, Float and Bool is the value used when the layout lacks the key,
    // here 1.
    s.orderOffset = in.Int("orderOffset", 1);
  });
  // The instance parameter is unnamed because this component has only references, which are
  // declared through member pointers.
  factory.Register<SplashComponent>([](SplashComponent&, platform::ComponentFields& in) {
    in.Ref("splash", &SplashComponent::splash);
    in.Ref("sliderImage", &SplashComponent::sliderImage);
    in.Ref("cg", &SplashComponent::cg);
    in.Ref("skeleton", &SplashComponent::skeleton);
  });
  factory.Register<CopySkyboxMat>();
  factory.Register<SetRawImageTexture>([](SetRawImageTexture&, platform::ComponentFields& in) {
    in.Ref("cam", &SetRawImageTexture::cam);
  });
  // No lambda is needed: RegisterForm reads "fadeTime" and whatever kLayoutFields lists, if the
  // form has one.
  RegisterForm<MenuMainForm>(factory);
  factory.Register<FoodButton>([](FoodButton& b, platform::ComponentFields& in) {
    in.Ref("icon", &FoodButton::icon);
    in.Ref("nameText", &FoodButton::nameText);
    b.isShowMulKcal = in.Bool("isShowMulKcal", false);
  });
  RegisterForm<GameMainForm>(factory);
  RegisterForm<TipForm>(factory);
  RegisterForm<CreatePlayerForm>(factory);
  RegisterUpgradeForms(factory);
  RegisterChooseSkinForm(factory);
  RegisterLevelForms(factory);
  RegisterForm<EffectCoinForm>(factory);
  factory.Register<ParticleMove>([](ParticleMove& m, platform::ComponentFields& in) {
    in.Ref("startPos", &ParticleMove::startPos);
    in.Ref("endPos", &ParticleMove::endPos);
    // The fallback comes from the component's own constant, so changing that constant also changes
    // layouts that omit the key.
    m.pathPointCount = in.Int("pathPointCount", ParticleMove::kPathPointCount);
  });
  RegisterForm<TutorialForm>(factory);
  RegisterForm<ConstantForm>(factory);
  RegisterForm<SceneChangeForm>(factory);
  RegisterForm<SettingsForm>(factory);
  RegisterForm<SettingsButtonForm>(factory);
  RegisterForm<CopyrightForm>(factory);
  factory.Register<OpenCopyright>();
  RegisterForm<InputMaskForm>(factory);
  RegisterForm<GameMaskForm>(factory);
  RegisterForm<NetCheckForm>(factory);
}

}  // namespace gobble
