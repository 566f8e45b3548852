#pragma once
// The event pool as a service of the root object, so that it is created, found by type and
// shut down with the others. Delivery is not part of the per-frame service update: the frame
// loop dispatches events in its own phase, before the updates (call Update() on it then).
// Shutting down drops the events still queued, releasing their arguments.
#include "platform/framework/EventPool.h"
#include "platform/framework/ServiceComponent.h"

namespace platform {

class EventComponent : public ServiceComponent, public EventPool {
 public:
  using EventPool::Update;
  void Update(float elapsed, float realElapsed) override {
    (void)elapsed;
    (void)realElapsed;
  }
  void Shutdown() override { Clear(); }
};

}  // namespace platform
