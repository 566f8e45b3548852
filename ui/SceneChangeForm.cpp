/*
 * Drives the alpha of the form's canvas group: opening hands a fade-in to UIExtension, while
 * CloseEffect steps the alpha down in a coroutine and then closes the form. Each first kills the
 * tweens on the group, so that they do not write the same alpha.
 */
#include "ui/SceneChangeForm.h"

#include "core/UIExtension.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/TweenManager.h"

namespace gobble {

void SceneChangeForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  const platform::CancellationToken token = cts.Restart();
  platform::CanvasGroup* group = CachedCanvasGroup();
  if (group == nullptr) return;
  // The base fade-in gives way to the curtain's own, slower one.
  if (platform::TweenManager* tweens = Tweens()) tweens->KillByTarget(group);
  group->alpha = 0.0f;
  UIExtension::FadeToAlpha(token, platform::ComponentHandle<platform::CanvasGroup>(group), 1.0f,
                           kFadeInSeconds)
      .Forget();
}

void SceneChangeForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  cts.Cancel();
  UGuiForm::OnClose(isShutdown, userData);
}

void SceneChangeForm::CloseEffect() {
  CloseEffectAsync(cts.Restart(), platform::ComponentHandle<SceneChangeForm>(this)).Forget();
}

platform::Task<> SceneChangeForm::CloseEffectAsync(
    platform::CancellationToken /*token*/, platform::ComponentHandle<SceneChangeForm> self) {
  // Looks the form up anew at each use, since it may be gone after a wait. Without a canvas group
  // the steps change nothing, but the form still closes at the end.
  const auto group = [&self]() -> platform::CanvasGroup* {
    SceneChangeForm* form = self.Get();
    return form != nullptr ? form->CachedCanvasGroup() : nullptr;
  };
  if (platform::CanvasGroup* g = group()) {
    if (platform::TweenManager* tweens = Tweens()) tweens->KillByTarget(g);
    g->alpha = 1.0f;
  }
  co_await platform::NextFrame();
  // After 30 steps the alpha is about 0.5. As a step takes at least a frame, 60 frames a second
  // make the fade last a second or more, not the 0.5 s the delays add up to.
  for (int i = 0; i < kFadeOutSteps; ++i) {
    co_await platform::Delay(kStepSeconds);
    if (platform::CanvasGroup* g = group()) g->alpha -= 1.0f / static_cast<float>(kFadeOutSteps);
  }
  co_await platform::NextFrame();
  if (SceneChangeForm* form = self.Get()) form->Close(true);
}

}  // namespace gobble
