#pragma once
// The fan-out of analytics reports to the analytics sinks.
//
// For now it holds only what needs no SDK: Initialize runs once at launch, after the ads
// component, and collects the sinks, of which there are none yet (they come with the
// analytics work), so nothing is reported anywhere.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class SDKComponent : public platform::ServiceComponent {
 public:
  void Initialize();
  bool IsInitialized() const { return initialized; }

 private:
  bool initialized = false;
};

}  // namespace gobble
