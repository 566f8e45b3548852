/*
 * Implements the life cycle that the game's forms inherit. OnInit finds or adds the canvas and
 * canvas group and keeps handles to them, which the depth, fade and input-lock methods then go
 * through. Opening restarts the routines, fades in and subscribes; closing cancels and
 * unsubscribes in turn. A fading Close starts an alpha tween and a delayed coroutine of the same
 * length that ends in CloseSelf. All fades target the same canvas group, so a new one replaces the
 * one still running.
 */
#include "ui/UGuiForm.h"

#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/events/CustomEventArgs.h"
#include "core/events/CustomEventId.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/TransformTweens.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/input/Haptics.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/UiText.h"
#include "presentation/VibrationComponent.h"

#include <cstdlib>
#include <string>

namespace gobble {

namespace {

// Kills the group's running fade and tweens its alpha to `alpha`.
void FadeAlpha(platform::TweenManager& tweens,
               platform::ComponentHandle<platform::CanvasGroup> handle, float alpha,
               float duration) {
  platform::CanvasGroup* group = handle.Get();
  if (group == nullptr) return;
  tweens.KillByTarget(group);
  // The callbacks hold the handle and look the group up at each tick, so a group destroyed in
  // mid-fade is skipped. The raw pointer serves as the tween's target, which is what KillByTarget
  // matches for the next fade.
  tweens.To(
      [handle] {
        const platform::CanvasGroup* g = handle.Get();
        return g != nullptr ? g->alpha : 0.0f;
      },
      [handle](float a) {
        if (platform::CanvasGroup* g = handle.Get()) g->alpha = a;
      },
      alpha, duration, platform::TweenOptions().WithTarget(group));
}

}  // namespace

// Null when no frame loop is current; callers then skip the animation or jump to its end.
platform::TweenManager* UGuiForm::Tweens() {
  platform::FrameLoop* loop = platform::FrameLoop::Current();
  return loop != nullptr ? &loop->GetTweens() : nullptr;
}

void UGuiForm::SetMainFont(std::shared_ptr<const platform::FontLibrary> mainFont) {
  if (!mainFont) {
    platform::Log::Error("Main font is invalid.");
    return;
  }
  s_MainFont = std::move(mainFont);
}

// Reads the canvas's present order, which is 0 until OnInit has set the handle.
int UGuiForm::Depth() const {
  const platform::Canvas* canvas = m_CachedCanvas.Get();
  return canvas != nullptr ? canvas->sortingOrder : 0;
}

void UGuiForm::RegisterHandlers(platform::FormHandlers& handlers) {
  handlers.Add("PlayUISound", [this](const std::string& argument) {
    char* end = nullptr;
    const long id = std::strtol(argument.c_str(), &end, 10);
    // The whole argument must be a number: "12" passes, "12a" stops at the 'a' and is refused. The
    // empty string needs its own test, because strtol returns 0 for it with end already at the
    // terminator.
    if (argument.empty() || end == nullptr || *end != '\0') {
      platform::Log::Warning("UI form '{}': PlayUISound needs a UI sound id, not '{}'.",
                             AssetName(), argument);
      return;
    }
    PlayUISound(static_cast<int>(id));
  });
  handlers.Add("PlayVibration", std::function<void()>([this] { PlayVibration(); }));
  handlers.Add("Close", std::function<void()>([this] { Close(); }));
}

void UGuiForm::OnInit(const platform::UserData& userData) {
  FormLogic::OnInit(userData);
  platform::GameObject* owner = Owner();
  auto* canvas = owner->GetComponent<platform::Canvas>();
  if (canvas == nullptr) canvas = owner->AddComponent<platform::Canvas>();
  canvas->overrideSorting = true;
  // Taken before any OnDepthChanged adds to the order, so it remains the layout's own value and
  // can serve as the fixed part of each later depth.
  originalDepth = canvas->sortingOrder;
  m_CachedCanvas = platform::ComponentHandle<platform::Canvas>(canvas);

  auto* group = owner->GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = owner->AddComponent<platform::CanvasGroup>();
  m_CanvasGroup = platform::ComponentHandle<platform::CanvasGroup>(group);

  auto* rect = owner->GetComponent<platform::RectTransform>();
  if (rect == nullptr) rect = owner->AddComponent<platform::RectTransform>();
  rect->StretchToParent();
  owner->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  // The UI kit raycasts every canvas of the "UI" layer: nothing more to add for input.
  TranslateTexts();
}

void UGuiForm::TranslateTexts() {
  TranslateTexts(*Owner());
}

// Replaces each key by its translation in place, so run it once per object: a second pass would
// look up the translated string as if it were a key.
void UGuiForm::TranslateTexts(platform::GameObject& root) {
  platform::LocalizationManager* localization = GameEntry::Localization();
  if (localization == nullptr) return;
  std::vector<platform::UiText*> texts;
  root.GetComponentsInChildren(texts, true);
  // The UI kit has one kind of label; it is translated as the plain texts are: every
  // non-empty text is a dictionary key.
  for (platform::UiText* text : texts)
    if (!text->text.empty()) text->text = localization->GetString(text->text);
}

void UGuiForm::FadeIn() {
  platform::CanvasGroup* group = m_CanvasGroup.Get();
  if (group == nullptr) return;
  // Starts from transparent even on resume. With no tween manager nothing would raise the alpha
  // again, so it is set to 1 at once.
  group->alpha = 0.0f;
  platform::TweenManager* tweens = Tweens();
  if (tweens == nullptr) {
    group->alpha = 1.0f;
    return;
  }
  FadeAlpha(*tweens, m_CanvasGroup, 1.0f, FadeTime);
}

void UGuiForm::OnOpen(const platform::UserData& userData) {
  // A pooled form opens again after its close cancelled the last run: its routines start a
  // fresh one, or every routine of the new open would end at its first wait.
  routines_.Restart();
  FormLogic::OnOpen(userData);
  FadeIn();
  // A derived OnOpen that calls this base first has its handlers live before the rest of its own
  // body runs.
  SubscribeEvent();
  ++openCount;
}

void UGuiForm::OnResume() {
  FormLogic::OnResume();
  FadeIn();
}

void UGuiForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  routines_.Cancel();
  UnsubscribeEvent();
  FormLogic::OnClose(isShutdown, userData);
}

void UGuiForm::OnDisable() {
  // Makes a fading Close return early while the object is inactive; OnEnable clears it.
  m_IsEnd = true;
  // Routines run on the form's object: they end when it goes inactive.
  routines_.Cancel();
}

void UGuiForm::Close(bool ignoreFade) {
  // Drops a close that is still waiting, so a second call cannot end in two CloseSelf calls.
  routines_.Cancel();
  if (ignoreFade) {
    CloseSelf();
    return;
  }
  if (m_IsEnd || !Available()) return;
  if (platform::TweenManager* tweens = Tweens()) FadeAlpha(*tweens, m_CanvasGroup, 0.0f, FadeTime);
  // The wait runs even when there is no tween manager, so the form still closes after FadeTime,
  // just without a visible fade.
  CloseCo(routines_.Restart(), platform::ComponentHandle<UGuiForm>(this), FadeTime).Forget();
}

platform::Task<> UGuiForm::CloseCo(platform::CancellationToken /*token*/,
                                   platform::ComponentHandle<UGuiForm> self, float duration) {
  co_await platform::Delay(duration);
  // The form may be gone after the wait, which is why the coroutine is static and holds a handle
  // instead of this.
  if (UGuiForm* form = self.Get()) form->CloseSelf();
}

// Shifts every canvas by one delta so nested ones keep their distance. With group 2, depth 4 and
// originalDepth 3 the target is 2000 + 40 + 3 = 2043; from an old depth of 1013 the delta is 1030,
// and a nested canvas at 1015 moves to 2045. Repeating the call with the same depths gives a delta
// of 0.
void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  const int oldDepth = Depth();
  FormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  const int delta =
      uiGroupDepth * GroupDepthFactor + depthInUIGroup * DepthFactor - oldDepth + originalDepth;
  Owner()->GetComponentsInChildren(m_CachedCanvasContainer, true);
  for (platform::Canvas* canvas : m_CachedCanvasContainer) canvas->sortingOrder += delta;
  // The member is only scratch space; clearing it keeps its capacity and leaves no raw canvas
  // pointers behind between calls.
  m_CachedCanvasContainer.clear();
}

void UGuiForm::PlayUISound(int uiSoundId) {
  if (platform::SoundManager* sound = GameEntry::Sound())
    SoundExtension::PlayUISound(*sound, uiSoundId);
}

void UGuiForm::PlayVibration() {
  if (VibrationComponent* vibration = GameEntry::Vibration())
    vibration->PlayVibration(platform::HapticType::Selection);
}

// "Open" refers to the mask, not the input: this one makes the form's controls unresponsive, and
// CloseCanvasInputMask makes them respond again.
void UGuiForm::OpenCanvasInputMask() {
  if (platform::CanvasGroup* group = m_CanvasGroup.Get()) group->interactable = false;
}

void UGuiForm::CloseCanvasInputMask() {
  if (platform::CanvasGroup* group = m_CanvasGroup.Get()) group->interactable = true;
}

void UGuiForm::FireRefreshAllUIEvent() {
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::RefreshUIForm);
}

// One pulse, not a loop: up to 1.2 in duration1, then down to 1.0 in duration2, whatever scale the
// object had before. The second half looks up both the object and the tween manager again, since
// either may be gone by then.
void UGuiForm::DoBreath(platform::GameObject& trans, float duration1, float duration2) {
  platform::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return;
  platform::ObjectHandle handle = trans.Handle();
  platform::TransformTweens::Scale(
      *tweens, trans, 1.2f, duration1,
      platform::TweenOptions().WithEase(platform::Ease::OutQuad).OnComplete([handle, duration2] {
        platform::TweenManager* t = Tweens();
        if (platform::GameObject* o = handle.Get(); o != nullptr && t != nullptr)
          platform::TransformTweens::Scale(
              *t, *o, 1.0f, duration2, platform::TweenOptions().WithEase(platform::Ease::OutQuad));
      }));
}

}  // namespace gobble
