/*
 * Hands the factory one reader per component type, which copies the scene's fields into a
 * component and supplies defaults for absent ones.
 */
#include "presentation/InputSceneComponents.h"

#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/ComponentFields.h"
#include "presentation/JoystickLogin.h"
#include "presentation/SwipeGestureComponent.h"

#include <string>

namespace gobble {

void RegisterInputSceneComponents(platform::ComponentFactory& factory) {
  factory.Register<SwipeGestureComponent>([](SwipeGestureComponent& c,
                                             platform::ComponentFields& in) {
    c.swipeTouchCount = in.Int("swipeTouchCount", 1);
    c.swipeThresholdSeconds = in.Float("swipeThresholdSeconds", 0.0f);
    // An unknown mode assigns nothing: swipeMode keeps its member default, Immediately, which is
    // the mode the warning reports.
    const std::string mode = in.String("swipeMode", "Immediately");
    if (mode == "OnRelease")
      c.swipeMode = platform::SwipeRecognizer::EndMode::OnRelease;
    else if (mode == "Immediately")
      c.swipeMode = platform::SwipeRecognizer::EndMode::Immediately;
    else
      in.Warn("swipeMode '" + mode + "' is neither Immediately nor OnRelease; Immediately used");
  });
  factory.Register<JoystickLogin>([](JoystickLogin& c, platform::ComponentFields& in) {
    // The fallbacks are the component's own initial values, so an object without these fields gets
    // the centre (160, 240) and a radius of 120.
    c.center = in.Vec2("center", c.center);
    c.radius = in.Float("radius", c.radius);
  });
}

}  // namespace gobble
