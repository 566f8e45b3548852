/*
 * Keeps a small state per pointer and turns each sample into calls on the handler interfaces of
 * the objects under it. A sample is raycast once, the hit updates enter and exit, and the phase
 * then drives press, drag, release and click. A press stores the objects that take the press and
 * the drag, and later samples go to those, wherever the pointer is by then. State holds handles
 * rather than pointers because handlers may destroy objects between samples.
 */
#include "platform/uikit/UiEventSystem.h"

#include "platform/engine/scene/GameObject.h"

#include <vector>

namespace platform {
namespace {

template <class I>
bool Handles(const GameObject& o) {
  std::vector<I*> found;
  o.GetComponents(found);
  for (I* h : found) {
    // The handler interface does not give access to the component's state, so the cast crosses
    // over to the Component side of the same object.
    const auto* c = dynamic_cast<const Component*>(h);
    if (c != nullptr && c->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The first object from `start` up that has a live handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o != nullptr; o = o->Parent())
    if (Handles<I>(*o)) return o;
  return nullptr;
}

// Calls `f` on each live handler of kind I on the object (which handlers may destroy).
template <class I, class F>
void Send(const ObjectHandle& target, F f) {
  GameObject* o = target.Get();
  if (o == nullptr) return;
  std::vector<I*> found;
  // The handlers are gathered before the first call, so one that a handler adds meanwhile is not
  // called in this round.
  o->GetComponents(found);
  for (I* h : found) {
    const auto* c = dynamic_cast<const Component*>(h);
    if (c == nullptr || !c->IsActiveAndEnabled() || !target.IsValid()) continue;
    f(*h);
  }
}

// The object itself first, then its parents up to the root.
std::vector<ObjectHandle> Chain(GameObject* o) {
  std::vector<ObjectHandle> chain;
  for (; o != nullptr; o = o->Parent()) chain.push_back(o->Handle());
  return chain;
}

}  // namespace

void UiEventSystem::Process(const TouchState& touches, const UiLayout& layout) {
  const glm::vec2 origin(static_cast<float>(layout.View().x), static_cast<float>(layout.View().y));
  for (const Touch& t : touches.Touches()) {
    PointerSample s;
    s.pointerId = t.fingerId;
    s.position = origin + t.position;
    switch (t.phase) {
      case TouchPhase::Began:
        s.phase = PointerSample::Phase::Down;
        break;
      case TouchPhase::Moved:
        s.phase = PointerSample::Phase::Move;
        break;
      // A resting finger sends nothing, so a drag gets no OnDrag while the finger is still.
      case TouchPhase::Stationary:
        continue;
      case TouchPhase::Ended:
        s.phase = PointerSample::Phase::Up;
        break;
      case TouchPhase::Canceled:
        s.phase = PointerSample::Phase::Cancel;
        break;
    }
    Process(s, layout);
  }
}

void UiEventSystem::Process(const PointerSample& sample, const UiLayout& layout) {
  // The first sample of an id creates its state. References into a std::map survive changes to
  // other entries, and the erase calls below come after the last use of this one.
  PointerState& state = pointers_[sample.pointerId];
  const UiElement* hitElement = layout.Raycast(sample.position);
  GameObject* hit = hitElement != nullptr ? hitElement->object : nullptr;

  PointerEventData data;
  data.pointerId = sample.pointerId;
  data.button = sample.button;
  data.position = sample.position;
  data.delta = sample.position - state.lastPosition;
  data.pressPosition = state.pressPosition;
  data.dragging = state.dragging;
  // With nothing under the pointer there is no element to ask, so the scale for the whole view
  // stands in.
  data.pixelsPerUnit =
      hitElement != nullptr ? hitElement->pixelsPerUnit.y : UiLayout::CanvasScale(layout.View());
  data.pointerPress = state.press;
  state.lastPosition = sample.position;

  switch (sample.phase) {
    case PointerSample::Phase::Hover:
    // Both are handled alike: whether a button is down is read from the state, not from the phase.
    case PointerSample::Phase::Move: {
      UpdateEnter(state, hit, data);
      if (!state.pressed || state.button != PointerButton::Primary) break;
      if (!state.dragging && state.drag.IsValid()) {
        const glm::vec2 moved = sample.position - state.pressPosition;
        // Compares squares to avoid a root: a move of (6, 8) gives 100 and starts the drag, (7, 7)
        // gives 98 and does not.
        if (moved.x * moved.x + moved.y * moved.y >= kDragThreshold * kDragThreshold) {
          state.dragging = true;
          data.dragging = true;
          // The first drag step covers the whole way from the press, so what is dragged
          // keeps up with the finger.
          data.delta = sample.position - state.pressPosition;
          Send<IDragHandler>(state.drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
          // A drag that another object took ends the press without a click.
          if (state.press.IsValid() && !(state.press == state.drag)) {
            Send<IPointerHandler>(state.press, [&](IPointerHandler& h) { h.OnPointerUp(data); });
            // With the handle empty, the later Release sends no second OnPointerUp. When one
            // object takes both press and drag, the handle stays and its OnPointerUp comes at the
            // release.
            state.press.Reset();
            data.pointerPress.Reset();
          }
          // Also covers the object that is both pressed and dragged: a drag never ends in a click.
          state.eligibleForClick = false;
        }
      }
      // Runs in the same sample as OnBeginDrag too, so the handler gets the first, longer delta in
      // both calls.
      if (state.dragging) Send<IDragHandler>(state.drag, [&](IDragHandler& h) { h.OnDrag(data); });
      break;
    }
    case PointerSample::Phase::Down: {
      UpdateEnter(state, hit, data);
      hadPress_ = true;
      // Records the object hit by the raycast, not the parent that handles the press, and does so
      // for every button.
      lastPressHit_ = hit != nullptr ? hit->Handle() : ObjectHandle();
      state.pressed = true;
      state.button = sample.button;
      state.pressPosition = sample.position;
      state.dragging = false;
      data.pressPosition = sample.position;
      // Without this a new touch at (300, 200) would report that whole distance, since its
      // lastPosition starts at zero.
      data.delta = glm::vec2(0.0f);
      data.dragging = false;
      GameObject* press = FindHandler<IPointerHandler>(hit);
      state.press = press != nullptr ? press->Handle() : ObjectHandle();
      data.pointerPress = state.press;
      state.eligibleForClick = true;
      // Searched apart from the press, so the two may differ: a press can go to a child while a
      // parent above it takes the drag.
      GameObject* drag =
          sample.button == PointerButton::Primary ? FindHandler<IDragHandler>(hit) : nullptr;
      state.drag = drag != nullptr ? drag->Handle() : ObjectHandle();
      Send<IPointerHandler>(state.press, [&](IPointerHandler& h) { h.OnPointerDown(data); });
      break;
    }
    case PointerSample::Phase::Up:
      Release(state, hit, data, true);
      // Exit comes after up and click. A mouse keeps its state, so its next move is compared with
      // the object it is still over.
      if (sample.isTouch) UpdateEnter(state, nullptr, data);
      if (sample.isTouch) pointers_.erase(sample.pointerId);
      break;
    case PointerSample::Phase::Cancel:
      // The pressed object still gets its OnPointerUp and a running drag its OnEndDrag, so neither
      // is left waiting; only the click is withheld.
      Release(state, hit, data, false);
      UpdateEnter(state, nullptr, data);
      pointers_.erase(sample.pointerId);
      break;
  }
}

// Ends a press in a fixed order: up, then click, then end of drag. The handles are cleared last
// because the calls need them.
void UiEventSystem::Release(PointerState& state, GameObject* hit, PointerEventData& data,
                            bool click) {
  // An up without a matching down, or a cancelled hover, has nothing to end.
  if (!state.pressed) return;
  Send<IPointerHandler>(state.press, [&](IPointerHandler& h) { h.OnPointerUp(data); });
  GameObject* releasedOn = FindHandler<IPointerHandler>(hit);
  // The release is resolved upward just as the press was, so letting go over a child of the
  // pressed object still clicks, unless that child handles pointers itself.
  if (click && state.eligibleForClick && state.button == PointerButton::Primary &&
      releasedOn != nullptr && state.press == releasedOn->Handle())
    Send<IPointerHandler>(state.press, [&](IPointerHandler& h) { h.OnPointerClick(data); });
  if (state.dragging) Send<IDragHandler>(state.drag, [&](IDragHandler& h) { h.OnEndDrag(data); });
  state.pressed = false;
  state.dragging = false;
  state.press.Reset();
  state.drag.Reset();
}

void UiEventSystem::UpdateEnter(PointerState& state, GameObject* hit, PointerEventData& data) {
  const ObjectHandle now = hit != nullptr ? hit->Handle() : ObjectHandle();
  if (now == state.enter && (hit != nullptr || !state.enter.IsValid())) return;
  // Both chains are fixed before any handler runs, so one that moves objects in the tree does not
  // change who is told.
  const std::vector<ObjectHandle> oldChain = Chain(state.enter.Get());
  const std::vector<ObjectHandle> newChain = Chain(hit);
  auto contains = [](const std::vector<ObjectHandle>& chain, const ObjectHandle& h) {
    for (const ObjectHandle& c : chain)
      if (c == h) return true;
    return false;
  };
  // Set before the exits, so OnPointerExit already sees where the pointer went.
  data.pointerEnter = now;
  // Exits run from the innermost object outward, enters from the outermost inward. Moving between
  // two buttons of one panel sends an exit to the first and an enter to the second; the panel is
  // in both chains and hears nothing.
  for (const ObjectHandle& o : oldChain)
    if (!contains(newChain, o))
      Send<IPointerHandler>(o, [&](IPointerHandler& h) { h.OnPointerExit(data); });
  for (size_t i = newChain.size(); i-- > 0;)
    if (!contains(oldChain, newChain[i]))
      Send<IPointerHandler>(newChain[i], [&](IPointerHandler& h) { h.OnPointerEnter(data); });
  state.enter = now;
}

}  // namespace platform
