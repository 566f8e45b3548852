#pragma once
// Creates the player's hero entity and keeps it for everyone who needs it. `GetHero` is empty
// until the first hero of the run has shown, and keeps its last value (reading empty once that
// hero is hidden) until the next CreateHero completes. A hero that does not show within 100
// frames is not retried.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"

namespace gobble {

class Hero;

class GameCreateHelper {
 public:
  platform::Task<> CreateHero(platform::CancellationToken token);
  Hero* GetHero() const;

 private:
  platform::ComponentHandle<Hero> hero;
};

}  // namespace gobble
