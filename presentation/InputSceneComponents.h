#pragma once
// Registers the input components that scenes may place (SwipeGestureComponent, JoystickLogin)
// with the factory the object-tree loader reads scenes through.
//
// Fields in a scene file:
//   SwipeGestureComponent: "swipeTouchCount" (int, 1), "swipeMode" ("Immediately" or
//     "OnRelease"), "swipeThresholdSeconds" (float, 0 = no limit);
//   JoystickLogin: "center" ([x, y] design pixels), "radius" (design pixels).
namespace platform {
class ComponentFactory;
}

namespace gobble {

void RegisterInputSceneComponents(platform::ComponentFactory& factory);

}  // namespace gobble
