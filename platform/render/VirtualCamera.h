#pragma once
// A virtual camera: a camera placement and lens that the CameraBrain on a real camera moves
// to. It frames a follow target from a distance along its own view direction and aims at a
// look-at target; the game turns it through its object's rotation and zooms it through the
// framing distance and the field of view.
//
// Scene file fields:
//   {"type": "VirtualCamera", "priority": 10, "follow": "#point", "lookAt": "#point",
//    "distance": 10, "followOffset": [0, 0, 0], "lookAtOffset": [0, 0, 0],
//    "body": "Framing" | "Transform", "aim": "LookAt" | "Transform",
//    "fov": 60, "orthographicSize": 5, "near": 0.3, "far": 1000}
//
// How the state is worked out (State()):
// - position: with body "Framing" and a follow target, the target's world position plus
//   followOffset, moved back `distance` along the view direction given by the object's world
//   rotation; otherwise the object's own world position;
// - rotation: with aim "LookAt" and a look-at target (not at the camera's own position), the
//   rotation that looks from the position at the target plus lookAtOffset, world up kept up;
//   otherwise the object's world rotation.
// With the same target for both and no offsets the two agree, so turning the object orbits
// the camera round the target.
//
// Live: of the live virtual cameras the brain takes the one with the highest priority, and of
// equals the one that went live last (each going live, such as a deactivate and reactivate,
// counts anew). Targets are handles: a destroyed target reads as none.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace platform {

// A camera placement and lens, as a virtual camera wants it and as a brain blends it.
struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // t = 0: a, t = 1: b; rotations the shorter way round.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

enum class VirtualCameraBody : uint8_t { Framing, Transform };
enum class VirtualCameraAim : uint8_t { LookAt, Transform };

class VirtualCamera : public Component {
 public:
  static constexpr std::string_view kTypeName = "VirtualCamera";
  std::string_view TypeName() const override { return kTypeName; }

  VirtualCamera() = default;
  VirtualCamera(const VirtualCamera& other);

  ObjectHandle follow;
  ObjectHandle lookAt;
  int priority = 10;
  float cameraDistance = 10.0f;
  glm::vec3 followOffset{0.0f};
  glm::vec3 lookAtOffset{0.0f};
  VirtualCameraBody body = VirtualCameraBody::Framing;
  VirtualCameraAim aim = VirtualCameraAim::LookAt;
  // The lens.
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  CameraState State() const;

  // Increases every time a virtual camera goes live; 0 while this one never was.
  uint64_t LiveSerial() const { return liveSerial_; }

 protected:
  void OnEnable() override;

 private:
  uint64_t liveSerial_ = 0;
};

}  // namespace platform
