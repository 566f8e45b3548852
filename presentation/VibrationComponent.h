#pragma once
// The player's vibration switch, persisted as "Setting.Vibration". Playing haptics behind the
// switch comes with the input and haptics work.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class VibrationComponent : public platform::ServiceComponent {
 public:
  bool SwitchOn() const { return switchOn; }
  // Sets the switch, writes "Setting.Vibration" and saves.
  void SetSwitch(bool sw);

 private:
  bool switchOn = true;
};

}  // namespace gobble
