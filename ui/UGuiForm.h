#pragma once
// Base of every form of the game. It gives each form the same life: stretched over its group,
// texts translated once, a fade-in when it opens or resumes, a fade-out before it closes,
// canvases sorted by group and depth, event subscriptions exactly while it is open, and a few
// helpers for layouts and forms (UI sound, haptic tick, breath pulse, refresh-all event,
// input lock).
//
// Depth: the form canvas sorts at group depth x 1000 + depth in group x 10 + the order the
// layout gave it; nested canvases keep their offsets from the form canvas.
// Close(): a fade-out of FadeTime seconds of game time, then the form closes; calling it again
// restarts the fade from the current alpha. Close(true) closes at once. Routines stop when the
// form's object goes inactive.
//
// Layout fields are declared once, as data: the layout key, the member, and (from the member's
// type) the kind. RegisterForm reads them when the layout loads, warns once about each
// reference the layout does not give (naming the form and the field), and copies them into
// every instance made from the layout, so a form writes neither a read function nor a copy
// constructor and may keep run state that cannot be copied (subscriptions, tasks):
//
//   // MyForm.h
//   platform::ComponentHandle<platform::UiText> titleText;  // a component on a layout object
//   platform::ObjectHandle panel;                           // a layout object
//   glm::vec4 onColor{1, 1, 1, 1};                          // a value; default when absent
//   static const FormFields<MyForm> kLayoutFields;
//   // MyForm.cpp
//   const FormFields<MyForm> MyForm::kLayoutFields = {
//       {"titleText", &MyForm::titleText},
//       {"panel", &MyForm::panel},
//       {"onColor", &MyForm::onColor},
//   };
//   // where the game registers its components
//   RegisterForm<MyForm>(factory);
//
// Kinds: ObjectHandle, ComponentHandle<U>, std::vector<ObjectHandle> (a list of references),
// float, glm::vec4 (a colour) and std::array<glm::vec4, N> (keys "name0" .. "nameN-1"); see
// FormFields.h. Every form also reads "fadeTime" into FadeTime. A form without layout fields
// leaves kLayoutFields out.
#include "ads/AdState.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/FormLogic.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "ui/FormFields.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class FontLibrary;
class GameObject;
class TweenManager;
}  // namespace platform

namespace gobble {

class UGuiForm : public platform::FormLogic {
 public:
  static constexpr int DepthFactor = 10;
  static constexpr int GroupDepthFactor = 1000;

  UGuiForm() = default;
  UGuiForm(const UGuiForm& other) : FormLogic(other), FadeTime(other.FadeTime) {}

  void Close() { Close(false); }
  void Close(bool ignoreFade);
  void PlayUISound(int uiSoundId);
  void PlayVibration();
  // Stores the main font; a missing one logs "Main font is invalid." and changes nothing.
  static void SetMainFont(std::shared_ptr<const platform::FontLibrary> mainFont);
  static const std::shared_ptr<const platform::FontLibrary>& MainFont() { return s_MainFont; }

  // Every non-empty text under `root` (inactive ones too) replaced by its dictionary string:
  // what the form does to its layout at init, for objects a form copies later.
  static void TranslateTexts(platform::GameObject& root);

  int Depth() const;
  platform::CanvasGroup* CachedCanvasGroup() const { return m_CanvasGroup.Get(); }
  int OriginalDepth() const { return originalDepth; }
  int OpenCount() const { return openCount; }
  bool IsEnd() const { return m_IsEnd; }

  // Fade-in and fade-out seconds; a form may change it before its open.
  float FadeTime = 0.3f;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnResume() override;
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;
  void OnEnable() override { m_IsEnd = false; }
  void OnDisable() override;

  virtual void SubscribeEvent() {}
  virtual void UnsubscribeEvent() {}

  void OpenCanvasInputMask();
  void CloseCanvasInputMask();
  void OnInterstitialAdCallback(AdState adState) { (void)adState; }
  void FireRefreshAllUIEvent();
  void DoBreath(platform::GameObject& trans, float duration1, float duration2);

  // The cancellation of the form's own routines: a fresh run at every open, cancelled by Close
  // and when the object goes inactive.
  platform::CancellationToken RoutineToken() const { return routines_.Token(); }

  int openCount = 0;

  static platform::TweenManager* Tweens();

 private:
  void FadeIn();
  void TranslateTexts();
  static platform::Task<> CloseCo(platform::CancellationToken token,
                                  platform::ComponentHandle<UGuiForm> self, float duration);

  static inline std::shared_ptr<const platform::FontLibrary> s_MainFont;
  platform::ComponentHandle<platform::Canvas> m_CachedCanvas;
  platform::ComponentHandle<platform::CanvasGroup> m_CanvasGroup;
  std::vector<platform::Canvas*> m_CachedCanvasContainer;
  int originalDepth = 0;
  bool m_IsEnd = false;
  platform::CancellationSource routines_;
};

// Registers form T (see above): reads "fadeTime" and T::kLayoutFields (then calls
// T::CheckLayout(form, fields), where a form has one, for checks across fields: it sees values
// and list lengths, not yet the objects references bind to), and makes
// instances by default construction plus a copy of those fields and of the enabled flag.
template <class T>
const FormFields<T>& LayoutFieldsOf() {
  if constexpr (requires { T::kLayoutFields; }) {
    return T::kLayoutFields;
  } else {
    static const FormFields<T> none;
    return none;
  }
}

template <class T>
bool RegisterForm(platform::ComponentFactory& factory) {
  static_assert(std::is_base_of_v<UGuiForm, T>, "a form derives from UGuiForm");
  platform::ComponentFactory::Entry entry;
  entry.typeName = std::string(T::kTypeName);
  entry.create = []() -> std::unique_ptr<platform::Component> { return std::make_unique<T>(); };
  entry.clone = [](const platform::Component& prototype) -> std::unique_ptr<platform::Component> {
    const T& from = static_cast<const T&>(prototype);
    auto made = std::make_unique<T>();
    made->SetEnabled(from.Enabled());
    made->FadeTime = from.FadeTime;
    for (const FormField<T>& field : LayoutFieldsOf<T>()) field.Copy(*made, from);
    return made;
  };
  entry.read = [](platform::Component& component, platform::ComponentFields& in) {
    T& form = static_cast<T&>(component);
    platform::FormFieldReader reader(in);
    form.FadeTime = in.Float("fadeTime", form.FadeTime);
    for (const FormField<T>& field : LayoutFieldsOf<T>()) field.Read(form, reader);
    if constexpr (requires { T::CheckLayout(form, in); }) T::CheckLayout(form, in);
  };
  return factory.Register(std::move(entry));
}

}  // namespace gobble
