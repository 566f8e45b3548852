/*
 * Turns pointer events into alpha changes on a canvas group and into calls of the click and hover
 * listeners. Alpha is changed through SetAlpha, which jumps, or FadeAlpha, which tweens; with a
 * frame loop running, both first kill the tweens targeting the group, so the latest request wins.
 * Hovers and presses ask IsInteractable before they fire.
 */
#include "ui/CommonButton.h"

#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/GameObject.h"

namespace gobble {

// Returns the cached group, or else finds or adds one on the owner and caches its handle. The copy
// constructor leaves the handle out, so a copied button resolves the group of its own object.
platform::CanvasGroup* CommonButton::Group() {
  if (platform::CanvasGroup* group = canvasGroup.Get()) return group;
  platform::GameObject* owner = Owner();
  if (owner == nullptr) return nullptr;
  auto* group = owner->GetComponent<platform::CanvasGroup>();
  if (group == nullptr) group = owner->AddComponent<platform::CanvasGroup>();
  canvasGroup = platform::ComponentHandle<platform::CanvasGroup>(group);
  return group;
}

float CommonButton::Alpha() const {
  // Reads the cached handle only: being const, this adds no group, and it reports 1 until one has
  // been resolved.
  const platform::CanvasGroup* group = canvasGroup.Get();
  return group != nullptr ? group->alpha : 1.0f;
}

bool CommonButton::IsInteractable() const {
  // Walk up from the button itself: any canvas group that says no disables it.
  for (const platform::GameObject* o = Owner(); o != nullptr; o = o->Parent()) {
    std::vector<platform::CanvasGroup*> groups;
    o->GetComponents(groups);
    for (const platform::CanvasGroup* g : groups)
      if (!g->interactable) return false;
  }
  return true;
}

void CommonButton::SetRaycastBlock(bool block) {
  platform::CanvasGroup* group = Group();
  if (group != nullptr && group->blocksRaycasts != block) group->blocksRaycasts = block;
}

void CommonButton::SetAlpha(float alpha) {
  platform::CanvasGroup* group = Group();
  if (group == nullptr) return;
  if (platform::FrameLoop* loop = platform::FrameLoop::Current())
    loop->GetTweens().KillByTarget(group);
  group->alpha = alpha;
}

void CommonButton::FadeAlpha(float alpha) {
  platform::CanvasGroup* group = Group();
  if (group == nullptr) return;
  platform::FrameLoop* loop = platform::FrameLoop::Current();
  if (loop == nullptr) {
    group->alpha = alpha;
    return;
  }
  platform::TweenManager& tweens = loop->GetTweens();
  tweens.KillByTarget(group);
  // The tween runs on after this call, so its callbacks keep a handle and resolve it each time;
  // once the group is gone they read 1 and write nothing.
  auto handle = canvasGroup;
  tweens.To(
      [handle] {
        const platform::CanvasGroup* g = handle.Get();
        return g != nullptr ? g->alpha : 1.0f;
      },
      [handle](float a) {
        if (platform::CanvasGroup* g = handle.Get()) g->alpha = a;
      },
      alpha, FadeTime, platform::TweenOptions().WithTarget(group));
}

void CommonButton::OnPointerEnter(const platform::PointerEventData& e) {
  if (e.button != platform::PointerButton::Primary || !IsInteractable()) return;
  FadeAlpha(OnHoverAlpha);
  m_OnHover.Invoke();
}

void CommonButton::OnPointerExit(const platform::PointerEventData& e) {
  if (e.button != platform::PointerButton::Primary) return;
  // Interactability is not asked here, so a button locked while hovered still fades back to 1.
  FadeAlpha(1.0f);
}

void CommonButton::OnPointerDown(const platform::PointerEventData& e) {
  if (e.button != platform::PointerButton::Primary || e.dragging) return;
  if (!IsInteractable()) {
    SetAlpha(1.0f);
    return;
  }
  SetAlpha(OnClickAlpha);
  // The listeners run last, so no member is touched after they return.
  if (clickInvokeState == ClickInvokeState::OnPointerDown) m_OnClick.Invoke();
}

void CommonButton::OnPointerUp(const platform::PointerEventData& e) {
  if (e.button != platform::PointerButton::Primary || e.dragging) return;
  if (!IsInteractable()) {
    SetAlpha(1.0f);
    return;
  }
  SetAlpha(OnHoverAlpha);
  if (clickInvokeState == ClickInvokeState::OnPointerUp) m_OnClick.Invoke();
}

void CommonButton::CollectFormEvents(std::vector<platform::UiEvent*>& out) {
  out.push_back(&m_OnClick);
  out.push_back(&m_OnHover);
}

void CommonButton::OnEnable() {
  SetAlpha(1.0f);
}

void CommonButton::OnDisable() {
  SetAlpha(1.0f);
}

}  // namespace gobble
