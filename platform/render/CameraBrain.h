#pragma once
// Sits on the object of a real camera and drives it from the virtual cameras: each update it
// takes the live virtual camera (see VirtualCamera.h) and puts the camera there, blending from
// where the camera was over the default blend time whenever another virtual camera becomes
// the live one.
//
// Scene file fields: {"type": "CameraBrain", "defaultBlend": 2, "ease": "InOutSine",
//                     "ignoreTimeScale": false}
//
// Promises:
// - a blend time of 0 (or below) cuts at once; the first virtual camera the brain ever takes
//   is cut to as well;
// - a blend runs from the camera's state at the switch (mid-blend: the blended state) to the
//   live state of the new camera, eased; it counts game seconds unless ignoreTimeScale;
// - the same virtual camera going live again keeps the current shot (no blend); its new
//   targets apply at once;
// - with no live virtual camera the camera stays where it is;
// - the brain writes the world position and rotation of its object and the lens of the
//   CameraComponent on that object (field of view, orthographic size, clip planes).
#include "platform/engine/Ease.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/render/VirtualCamera.h"

namespace platform {

class SceneManager;

class CameraBrain : public Component {
 public:
  static constexpr std::string_view kTypeName = "CameraBrain";
  std::string_view TypeName() const override { return kTypeName; }

  CameraBrain() = default;
  CameraBrain(const CameraBrain& other);

  float DefaultBlendTime() const { return defaultBlendTime_; }
  void SetDefaultBlendTime(float seconds) { defaultBlendTime_ = seconds; }
  Ease BlendEase() const { return ease_; }
  void SetBlendEase(Ease ease) { ease_ = ease; }
  bool IgnoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

  // The virtual camera the brain follows now (empty before the first update that found one).
  ComponentHandle<VirtualCamera> ActiveCamera() const { return active_; }
  bool IsBlending() const {
    // A blend of n frames of dt ends on its n-th frame even when n * dt sums a little short.
    return blendDuration_ > 0.0f && blendElapsed_ < blendDuration_ - 1e-4f;
  }
  // The state written last.
  const CameraState& Output() const { return output_; }

  // The best live virtual camera of the loaded scenes (the persistent one included), or null.
  static VirtualCamera* FindLiveCamera(SceneManager& scenes);

  void UpdateBrain(SceneManager& scenes, float elapsed, float realElapsed);

 protected:
  void OnEnable() override;

 private:
  void Apply(const CameraState& state);
  CameraState Current() const;

  float defaultBlendTime_ = 2.0f;
  Ease ease_ = Ease::InOutSine;
  bool ignoreTimeScale_ = false;
  ComponentHandle<VirtualCamera> active_;
  bool everActive_ = false;
  CameraState blendFrom_;
  float blendDuration_ = 0.0f;
  float blendElapsed_ = 0.0f;
  CameraState output_;
};

}  // namespace platform
