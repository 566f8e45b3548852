#pragma once
// Haptic feedback behind the player's vibration switch (GameEntry::Vibration()). The switch is
// persisted as "Setting.Vibration"; while it is off nothing plays.
//
// The haptics themselves (a log line, a visual pulse for the renderer, gamepad rumble when a
// backend set it) live in GetHaptics(); the application wires the rumble and reads the pulse
// there. Update advances the pulse by real time.
#include "platform/framework/ServiceComponent.h"
#include "platform/input/Haptics.h"

namespace gobble {

class VibrationComponent : public platform::ServiceComponent {
 public:
  bool SwitchOn() const { return switchOn; }
  // Sets the switch, writes "Setting.Vibration" and saves.
  void SetSwitch(bool sw);
  // Plays the haptic when the switch is on; otherwise does nothing.
  void PlayVibration(platform::HapticType hapticType);

  platform::Haptics& GetHaptics() { return haptics; }
  const platform::Haptics& GetHaptics() const { return haptics; }

  void Update(float elapsed, float realElapsed) override;

 private:
  bool switchOn = true;
  platform::Haptics haptics;
};

}  // namespace gobble
