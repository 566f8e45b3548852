/*
 * Passes the touches read by the InputComponent to the one active swipe component, once per Update
 * and with real elapsed time.
 */
#include "presentation/GestureComponent.h"

#include "core/GameEntry.h"
#include "presentation/InputComponent.h"
#include "presentation/SwipeGestureComponent.h"

namespace gobble {

void GestureComponent::Register(SwipeGestureComponent* component) {
  swipe = platform::ComponentHandle<SwipeGestureComponent>(component);
}

void GestureComponent::Unregister(const SwipeGestureComponent* component) {
  // When a second component has registered meanwhile, disabling the first must not drop the newer
  // one, so the handle is reset on a match alone.
  if (swipe.Get() == component) swipe.Reset();
}

SwipeGestureComponent* GestureComponent::Swipe() const {
  return swipe.Get();
}

void GestureComponent::Update(float, float realElapsed) {
  SwipeGestureComponent* active = swipe.Get();
  const InputComponent* input = GameEntry::Input();
  if (active == nullptr || input == nullptr || input->GetTouchState() == nullptr) return;
  active->Tick(*input->GetTouchState(), input->GetDesignSpace(), realElapsed);
}

}  // namespace gobble
