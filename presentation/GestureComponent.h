#pragma once
// Holds the active swipe gesture of the scene (GameEntry::Gesture()) and ticks it every frame
// with the touch state the InputComponent reads. Keeps a handle, so a swipe component that was
// destroyed without being disabled first is simply dropped.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class SwipeGestureComponent;

class GestureComponent : public platform::ServiceComponent {
 public:
  // The last registered swipe component becomes the active one.
  void Register(SwipeGestureComponent* component);
  // Clears the active one when it is `component`.
  void Unregister(const SwipeGestureComponent* component);
  // The active swipe component, or nullptr. For use within the call.
  SwipeGestureComponent* Swipe() const;

  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override { swipe.Reset(); }

 private:
  platform::ComponentHandle<SwipeGestureComponent> swipe;
};

}  // namespace gobble
