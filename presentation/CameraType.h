#pragma once
// The virtual cameras of the camera rig. Every value but Null is also the index of the rig's
// child that carries the virtual camera of that type.
#include <cstdint>

namespace gobble {

enum class CameraType : int8_t {
  Null = -1,        // no change
  MenuDefault = 0,  // menu view
  MainDefault = 1,  // main game view; camera points select it
  MainSuccess = 2,  // level won
  MainFail = 3,     // level lost
  MenuShow = 4,     // menu showcase view
};

}  // namespace gobble
