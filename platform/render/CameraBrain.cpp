/*
 * Drives the owner's transform and camera lens from whichever VirtualCamera is live, easing over
 * when another one takes its place. UpdateBrain picks the camera, advances the blend clock and
 * passes the resulting state to Apply. Apply also keeps that state in output_, which is where the
 * next blend starts.
 */
#include "platform/render/CameraBrain.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/CameraComponent.h"

#include <cmath>
#include <vector>

namespace platform {

// Only the settings are copied; the live camera and any running blend stay with the original.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Component(other),
      defaultBlendTime_(other.defaultBlendTime_),
      ease_(other.ease_),
      ignoreTimeScale_(other.ignoreTimeScale_) {}

// The highest priority wins and equal priorities go to the larger LiveSerial. On a full tie the
// first found stays, with the persistent scene searched first. Null when no virtual camera is
// active and enabled.
VirtualCamera* CameraBrain::FindLiveCamera(SceneManager& scenes) {
  VirtualCamera* best = nullptr;
  std::vector<VirtualCamera*> found;
  const auto consider = [&](const Scene& scene) {
    found.clear();
    scene.GetComponents(found);
    for (VirtualCamera* v : found) {
      if (!v->IsActiveAndEnabled()) continue;
      if (best == nullptr || v->priority > best->priority ||
          (v->priority == best->priority && v->LiveSerial() > best->LiveSerial()))
        best = v;
    }
  };
  consider(scenes.Persistent());
  for (size_t i = 0; i < scenes.SceneCount(); ++i) consider(*scenes.SceneAt(i));
  return best;
}

// Forgetting the earlier camera makes the next one a cut, even if a blend was running when the
// brain was disabled.
void CameraBrain::OnEnable() {
  output_ = Current();
  active_.Reset();
  everActive_ = false;
  blendDuration_ = 0.0f;
}

CameraState CameraBrain::Current() const {
  CameraState s;
  if (const GameObject* owner = Owner()) {
    s.position = owner->GetTransform().Position();
    s.rotation = owner->GetTransform().Rotation();
    if (const auto* camera = owner->GetComponent<CameraComponent>()) {
      const Camera& lens = camera->Lens();
      s.fieldOfView = lens.fieldOfView;
      s.orthographicSize = lens.orthographicSize;
      s.nearClip = lens.nearClip;
      s.farClip = lens.farClip;
    }
  }
  return s;
}

void CameraBrain::UpdateBrain(SceneManager& scenes, float elapsed, float realElapsed) {
  if (!IsActiveAndEnabled()) return;
  VirtualCamera* live = FindLiveCamera(scenes);
  if (live == nullptr) {
    // The owner keeps its last pose. everActive_ is left alone, so a camera that turns up later
    // blends from that pose if one was live before.
    active_.Reset();
    return;
  }
  const float dt = ignoreTimeScale_ ? realElapsed : elapsed;
  if (ComponentHandle<VirtualCamera>(live) != active_) {
    // The very first shot is a cut: there is nothing to blend from.
    const bool hadCamera = everActive_;
    active_ = ComponentHandle<VirtualCamera>(live);
    everActive_ = true;
    if (hadCamera && defaultBlendTime_ > 0.0f && std::isfinite(defaultBlendTime_)) {
      // Starts from what was last shown, not from the old camera's state, so a switch in the
      // middle of a blend does not jump.
      blendFrom_ = output_;
      blendDuration_ = defaultBlendTime_;
      blendElapsed_ = 0.0f;
    } else {
      blendDuration_ = 0.0f;
    }
  } else if (IsBlending() && std::isfinite(dt) && dt > 0.0f) {
    // Skipped in the frame of the switch, so a blend begins at exactly 0. With a blend time of 2,
    // half a second later the ease gets 0.25.
    blendElapsed_ += dt;
  }
  // Read afresh each frame, so a blend follows a target that is still moving.
  const CameraState target = live->State();
  if (IsBlending()) {
    Apply(
        CameraState::Lerp(blendFrom_, target, EvaluateEase(ease_, blendElapsed_ / blendDuration_)));
  } else {
    blendDuration_ = 0.0f;
    Apply(target);
  }
}

void CameraBrain::Apply(const CameraState& state) {
  output_ = state;
  GameObject* owner = Owner();
  if (owner == nullptr) return;
  owner->GetTransform().SetPositionAndRotation(state.position, state.rotation);
  if (auto* camera = owner->GetComponent<CameraComponent>()) {
    Camera& lens = camera->Lens();
    lens.fieldOfView = state.fieldOfView;
    lens.orthographicSize = state.orthographicSize;
    lens.nearClip = state.nearClip;
    lens.farClip = state.farClip;
  }
}

}  // namespace platform
