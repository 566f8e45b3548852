/*
 * Drives a splash panel through two coroutines that share the panel's opacity and bar fill.
 * OnEnable starts ShowTask, which fades in, calls the host's load callback and creeps the bar to a
 * stop short of full; Hide cancels that and starts HideTask, which fills the rest, fades out and
 * destroys the owner. Both are static and hold a handle to the component, resolving it again after
 * a wait because it may have gone meanwhile. The host's callbacks live in statics, so they can be
 * set before a splash exists.
 */
#include "ui/SplashComponent.h"

#include "platform/engine/Random.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <clocale>

namespace gobble {

namespace {

// The step is clamped so it lands on the target instead of passing it: from 0.50 towards 0.51 with
// a step of 0.02 the result is 0.51. A lower target moves the value down.
float MoveTowards(float current, float target, float maxDelta) {
  if (target > current) return std::min(target, current + maxDelta);
  return std::max(target, current - maxDelta);
}

}  // namespace

// The start callback has to be set before ShowTask reaches it, about 220 ms after enabling; an
// empty one is skipped there.
void SplashComponent::SetSceneLoad(std::function<void()> start, std::function<float()> progress) {
  s_StartLoad = std::move(start);
  s_Progress = std::move(progress);
}

void SplashComponent::SetSceneChanging(std::function<bool()> changing) {
  s_SceneChanging = std::move(changing);
}

float SplashComponent::Fill() const {
  const platform::UiImage* image = sliderImage.Get();
  return image != nullptr ? image->fillAmount : 0.0f;
}

void SplashComponent::SetFill(float fill) {
  if (platform::UiImage* image = sliderImage.Get()) image->fillAmount = fill;
  if (platform::BoneAnimation2D* bones = skeleton.Get())
    bones->SetTrackTime(fill * kAnimationSeconds);
}

// Without a canvas group this reads as fully opaque.
float SplashComponent::Alpha() const {
  const platform::CanvasGroup* group = cg.Get();
  return group != nullptr ? group->alpha : 1.0f;
}

void SplashComponent::SetAlpha(float alpha) {
  if (platform::CanvasGroup* group = cg.Get()) group->alpha = alpha;
}

void SplashComponent::OnEnable() {
  // Enabling the component again must not replay the fade-in or start the scene load twice.
  if (started_) return;
  started_ = true;
  s_Instance = platform::ComponentHandle<SplashComponent>(this);
  // Numbers are formatted and parsed the same way everywhere, whatever the device says.
  std::setlocale(LC_NUMERIC, "C");
  ShowTask(ctsShow.Restart(), s_Instance).Forget();
}

void SplashComponent::OnDestroy() {
  ctsShow.Cancel();
  ctsHide.Cancel();
  // A handle that already points at another live splash is left alone.
  if (s_Instance.Get() == this || !s_Instance.IsValid()) s_Instance.Reset();
}

void SplashComponent::Hide() {
  if (Owner() == nullptr || Owner()->IsDestroyed()) return;
  // The show has to stop first, as both tasks write the same fill and opacity.
  ctsShow.Cancel();
  HideTask(ctsHide.Restart(), platform::ComponentHandle<SplashComponent>(this)).Forget();
}

platform::Task<> SplashComponent::ShowTask(platform::CancellationToken /*token*/,
                                           platform::ComponentHandle<SplashComponent> self) {
  if (SplashComponent* s = self.Get()) {
    s->SetAlpha(0.0f);
    s->SetFill(0.0f);
    if (platform::GameObject* panel = s->splash.Get()) panel->SetActive(true);
  }
  for (int i = 1; i <= 10; ++i) {
    co_await platform::Delay(0.02);
    if (SplashComponent* s = self.Get()) s->SetAlpha(static_cast<float>(i) * 0.1f);
  }
  co_await platform::Delay(0.02);
  if (s_StartLoad) s_StartLoad();
  co_await platform::Delay(0.02);
  const float r = platform::Random::Default().Range(0.8f, 0.95f);
  while (true) {
    SplashComponent* s = self.Get();
    if (s == nullptr) co_return;
    const float fill = s->Fill();
    // With r at 0.9 the show ends at a fill of 0.89; the remainder is left to HideTask.
    if (fill >= r - 0.01f) co_return;
    const float p = s_Progress ? s_Progress() : 1.0f;
    // With r at 0.9, progress 0.5 aims at 0.45, and from 0.81 on the aim is 0.9 itself. No
    // progress callback counts as finished.
    s->SetFill(p < 0.9f * r ? MoveTowards(fill, p * r, 0.02f) : MoveTowards(fill, r, 0.02f));
    co_await platform::NextFrame();
  }
}

platform::Task<> SplashComponent::HideTask(platform::CancellationToken /*token*/,
                                           platform::ComponentHandle<SplashComponent> self) {
  while (true) {
    SplashComponent* s = self.Get();
    if (s == nullptr) co_return;
    if (s->Fill() >= 0.99f) break;
    s->SetFill(std::min(1.0f, s->Fill() + 0.02f));
    // A hide that comes during the fade-in (a quick launch) finishes it at the show's pace while
    // the bar fills, so the fade-out below starts from a panel that was fully seen.
    s->SetAlpha(std::min(1.0f, s->Alpha() + 0.05f));
    co_await platform::Delay(0.01);
  }
  if (SplashComponent* s = self.Get()) s->SetFill(1.0f);
  co_await platform::Delay(0.2);
  // The frame cap lets the fade-out go ahead even if the scene change never reports its end.
  for (int i = 0; i < kSceneChangeWaitFrames && s_SceneChanging && s_SceneChanging(); ++i)
    co_await platform::NextFrame();
  for (int i = 9; i >= 0; --i) {
    if (SplashComponent* s = self.Get()) s->SetAlpha(static_cast<float>(i) * 0.1f);
    co_await platform::Delay(0.02);
  }
  if (SplashComponent* s = self.Get()) {
    platform::GameObject* owner = s->Owner();
    s->ctsShow.Cancel();
    // Destroying the object ends this task's own source too: nothing runs after it.
    owner->Destroy();
  }
}

}  // namespace gobble
