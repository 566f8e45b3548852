#pragma once
// The swipe gesture of a scene: placed on an object, it registers itself with the
// GestureComponent while enabled, which then ticks it every frame. On its first tick it makes
// its recognizer (any direction, a minimum distance of 0.2 design units, swipeThresholdSeconds
// as the time limit, exactly swipeTouchCount fingers); every tick re-applies the finger count
// and the end mode, so the scene can change them at run time. Each recognised swipe fires
// SwipeEndEventArgs with Angle = atan2(-distanceY, distanceX) in degrees.
#include "platform/engine/scene/Component.h"
#include "platform/input/SwipeRecognizer.h"

#include <cstdint>
#include <string_view>

namespace platform {
class ComponentFactory;
class DesignSpace;
class TouchState;
}  // namespace platform

namespace gobble {

class SwipeGestureComponent : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "SwipeGestureComponent";
  static constexpr float kMinimumDistanceUnits = 0.2f;

  std::string_view TypeName() const override { return kTypeName; }

  // One frame of touches; `elapsed` real seconds.
  void Tick(const platform::TouchState& touches, const platform::DesignSpace& space, float elapsed);
  const platform::SwipeRecognizer& Swipe() const { return swipe; }
  bool HasRecognizer() const { return created; }

  // The angle of a swipe that moved by (distanceX, distanceY) screen pixels, y up.
  static float SwipeAngle(float distanceX, float distanceY);

  int32_t swipeTouchCount = 1;
  platform::SwipeRecognizer::EndMode swipeMode = platform::SwipeRecognizer::EndMode::Immediately;
  float swipeThresholdSeconds = 0.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::SwipeRecognizer swipe;
  bool created = false;
};

}  // namespace gobble
