#pragma once
// The screen-shape factor against the 720 x 1280 design size: for a safe area of W x H pixels,
// N = H x 720 / W rounded to the nearest whole number (halves to the even neighbour) and the
// factor is N / 1280, so 1 for the design shape and above 1 for taller screens. The factor is
// computed when the component starts, from the safe area the host handed over or else from the
// whole screen the input maps; while the component is not active (the scene says so) it reads 1.
#include "platform/framework/ServiceComponent.h"

namespace gobble {

class AdaptationComponent : public platform::ServiceComponent {
 public:
  static constexpr int designWidth = 720;
  static constexpr int designHeight = 1280;

  // The factor of a safe area; 1 for a degenerate one.
  static float ComputeFixedArgs(int safeWidth, int safeHeight);

  void SetSafeArea(int safeWidth, int safeHeight) {
    fixedArgs = ComputeFixedArgs(safeWidth, safeHeight);
    safeAreaGiven = true;
  }
  void SetActive(bool value) { active = value; }
  bool IsActive() const { return active; }
  float GetFixedArgs() const { return active ? fixedArgs : 1.0f; }

  void Start() override;

 private:
  float fixedArgs = 1.0f;
  bool active = false;
  bool safeAreaGiven = false;
};

}  // namespace gobble
