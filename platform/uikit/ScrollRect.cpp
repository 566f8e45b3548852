/*
 * Turns drags into movement of a content rectangle that glides on after release. OnDrag moves the
 * content at once and sums the distance covered; Tick turns that sum into a smoothed velocity and
 * spends it once the drag ends. Movement goes through ScrollBy, which applies the bounds and fires
 * onValueChanged. The bounds use rectangles from the layout pass, so nothing is clamped before one
 * has run.
 */
#include "platform/uikit/ScrollRect.h"

#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kStopSpeed = 1.0f;  // design units per second

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  return Owner() != nullptr ? Owner()->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 ScrollRect::Correction() const {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr || !c->WasLaidOut() || !v->WasLaidOut()) return {};
  // CurrentRect includes any anchoredPosition change since the last layout, so ScrollBy can move
  // first and ask for the fix after. With a viewport spanning y 0 to 100 and content from 20 to
  // 320, the fix is -20.
  const UiRect cr = c->CurrentRect();
  // The content lives in the viewport's frame, whose origin is the viewport's parent frame.
  const UiRect vr = v->LastRect();
  glm::vec2 fix(0.0f);
  if (vertical) {
    if (cr.Size().y <= vr.Size().y || cr.max.y < vr.max.y) {
      fix.y = vr.max.y - cr.max.y;
    } else if (cr.min.y > vr.min.y) {
      fix.y = vr.min.y - cr.min.y;
    }
  }
  if (horizontal) {
    if (cr.Size().x <= vr.Size().x || cr.min.x > vr.min.x) {
      fix.x = vr.min.x - cr.min.x;
    } else if (cr.max.x < vr.max.x) {
      fix.x = vr.max.x - cr.max.x;
    }
  }
  return fix;
}

bool ScrollRect::ScrollBy(glm::vec2 delta) {
  RectTransform* c = Content();
  if (c == nullptr) return false;
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  const glm::vec2 before = c->anchoredPosition;
  c->anchoredPosition += delta;
  c->anchoredPosition += Correction();
  if (c->anchoredPosition == before) return false;
  onValueChanged.Invoke();
  return true;
}

bool ScrollRect::Tick(float dt) {
  RectTransform* c = Content();
  // Written this way, the test refuses a NaN time step along with zero and negative ones; dt is a
  // divisor below.
  if (c == nullptr || !(dt > 0.0f)) return false;
  if (dragging_) {
    const glm::vec2 now = dragDelta_ / dt;
    // At 60 frames a second this closes a sixth of the gap to the measured speed. Ticks without
    // movement pull it towards zero, so holding still before release weakens the glide.
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
    dragDelta_ = glm::vec2(0.0f);
    return false;
  }
  const glm::vec2 before = c->anchoredPosition;
  if (inertia && (std::abs(velocity_.x) > kStopSpeed || std::abs(velocity_.y) > kStopSpeed)) {
    ScrollBy(velocity_ * dt);
    const glm::vec2 moved = c->anchoredPosition - before;
    // Hitting a bound ends the glide on that axis.
    if (std::abs(moved.x) < std::abs(velocity_.x * dt) * 0.5f) velocity_.x = 0.0f;
    if (std::abs(moved.y) < std::abs(velocity_.y * dt) * 0.5f) velocity_.y = 0.0f;
    // The time step is the exponent, so the decay does not depend on frame rate: at 0.135, a speed
    // of 1000 becomes 135 after one second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  } else {
    velocity_ = glm::vec2(0.0f);
    const glm::vec2 fix = Correction();
    // A zero move still applies the correction and fires onValueChanged.
    if (fix != glm::vec2(0.0f)) ScrollBy(glm::vec2(0.0f));
  }
  return c->anchoredPosition != before;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (e.button != PointerButton::Primary) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  dragDelta_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  const glm::vec2 units = e.delta / std::max(e.pixelsPerUnit, 1e-6f);
  RectTransform* c = Content();
  const glm::vec2 before = c != nullptr ? c->anchoredPosition : glm::vec2(0.0f);
  ScrollBy(units);
  // Counts the movement left after clamping, so pushing against a bound builds up no speed.
  if (c != nullptr) dragDelta_ += c->anchoredPosition - before;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

float ScrollRect::VerticalNormalizedPosition() const {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr || !c->WasLaidOut()) return 1.0f;
  const UiRect cr = c->CurrentRect();
  const UiRect vr = v->LastRect();
  const float range = cr.Size().y - vr.Size().y;
  if (range <= 0.0f) return 1.0f;
  // Content 300 high in a viewport 100 high has a range of 200; with its top 50 above the
  // viewport's, the result is 1 - 50 / 200 = 0.75.
  return std::clamp(1.0f - (cr.max.y - vr.max.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr || !c->WasLaidOut() || !std::isfinite(value)) return;
  const UiRect cr = c->CurrentRect();
  const float range = std::max(cr.Size().y - v->LastRect().Size().y, 0.0f);
  const float wantTop = v->LastRect().max.y + (1.0f - std::clamp(value, 0.0f, 1.0f)) * range;
  const bool was = vertical;
  // ScrollBy and Correction skip a disabled axis, so it is switched on for this move and then
  // restored.
  vertical = true;
  ScrollBy({0.0f, wantTop - cr.max.y});
  vertical = was;
}

float ScrollRect::HorizontalNormalizedPosition() const {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr || !c->WasLaidOut()) return 0.0f;
  const UiRect cr = c->CurrentRect();
  const UiRect vr = v->LastRect();
  const float range = cr.Size().x - vr.Size().x;
  if (range <= 0.0f) return 0.0f;
  // 0 with the left edges aligned, 1 with the right edges aligned.
  return std::clamp((vr.min.x - cr.min.x) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* c = Content();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr || !c->WasLaidOut() || !std::isfinite(value)) return;
  const UiRect cr = c->CurrentRect();
  const float range = std::max(cr.Size().x - v->LastRect().Size().x, 0.0f);
  const float wantLeft = v->LastRect().min.x - std::clamp(value, 0.0f, 1.0f) * range;
  const bool was = horizontal;
  horizontal = true;
  ScrollBy({wantLeft - cr.min.x, 0.0f});
  horizontal = was;
}

}  // namespace platform
