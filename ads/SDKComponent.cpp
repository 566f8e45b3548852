#include "ads/SDKComponent.h"

#include "platform/engine/Log.h"

namespace gobble {

void SDKComponent::Initialize() {
  initialized = true;
  platform::Log::Info("No analytics sink is attached; reports go nowhere.");
}

}  // namespace gobble
