#include "ui/AdaptationComponent.h"

#include "core/GameEntry.h"
#include "presentation/InputComponent.h"

#include <cfenv>
#include <cmath>

namespace gobble {

float AdaptationComponent::ComputeFixedArgs(int safeWidth, int safeHeight) {
  if (safeWidth <= 0 || safeHeight <= 0) return 1.0f;
  const double exact = static_cast<double>(safeHeight) * designWidth / safeWidth;
  // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double n = std::nearbyint(exact);
  std::fesetround(previous);
  return static_cast<float>(n / designHeight);
}

void AdaptationComponent::Start() {
  if (safeAreaGiven) return;
  const InputComponent* input = GameEntry::Input();
  if (input == nullptr) return;
  // Without a notch or bars to keep clear of, the safe area is the whole picture.
  const glm::vec2 screen = input->GetDesignSpace().ScreenSize();
  fixedArgs = ComputeFixedArgs(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

}  // namespace gobble
