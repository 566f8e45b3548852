#pragma once
// The splash panel of the very first scene: it fades in, fills its progress bar as the
// framework scene loads (the bone animation follows the bar, 1.833 s of animation for a full
// bar), and fades out when the menu hides it. The one live instance is reached through
// Instance() and survives scene loads (the host moves it to the persistent scene).
//
// Show (when the component wakes): opacity 0, fill 0; ten steps of +0.1 opacity 20 ms apart;
// 20 ms; the host's scene load starts (StartLoad); 20 ms; a target r drawn in 0.8..0.95; then
// each frame while fill < r - 0.01 the fill moves towards progress x r (while the load's
// progress is below 0.9 r) or towards r, by at most 0.02 a frame.
// Hide: cancels the show; +0.02 fill each 10 ms up to 0.99 (a fade-in still under way goes on
// meanwhile, +0.05 opacity a step); fill 1 and 200 ms; while the host says a scene change is
// still under way, frames (at most kSceneChangeWaitFrames); ten steps of -0.1 opacity 20 ms
// apart; then the splash object is destroyed. Hiding a splash that is gone does nothing.
//
// The panel covers the whole picture with its own sky, so nothing the launch draws under it
// (the scene-change curtain's black, a scene loading) shows through; waiting out the scene
// change lets it give way to the new scene, not to the curtain over it.
#include "platform/anim/BoneAnimation2D.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/UiImage.h"

#include <functional>
#include <optional>
#include <string_view>

namespace gobble {

class SplashComponent : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "SplashComponent";
  static constexpr float kAnimationSeconds = 1.833f;
  std::string_view TypeName() const override { return kTypeName; }

  SplashComponent() = default;
  SplashComponent(const SplashComponent& other)
      : Component(other),
        splash(other.splash),
        sliderImage(other.sliderImage),
        cg(other.cg),
        skeleton(other.skeleton) {}

  // The live splash, or nullptr.
  static SplashComponent* Instance() { return s_Instance.Get(); }

  // What the host gives the splash: starting the framework scene's load, and its progress 0..1.
  static void SetSceneLoad(std::function<void()> start, std::function<float()> progress);
  // Whether a scene change is under way (its curtain up); empty: never.
  static void SetSceneChanging(std::function<bool()> changing);
  static constexpr int kSceneChangeWaitFrames = 240;

  void Hide();
  float Fill() const;
  float Alpha() const;

  // Layout-set.
  platform::ObjectHandle splash;
  platform::ComponentHandle<platform::UiImage> sliderImage;
  platform::ComponentHandle<platform::CanvasGroup> cg;
  platform::ComponentHandle<platform::BoneAnimation2D> skeleton;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static platform::Task<> ShowTask(platform::CancellationToken token,
                                   platform::ComponentHandle<SplashComponent> self);
  static platform::Task<> HideTask(platform::CancellationToken token,
                                   platform::ComponentHandle<SplashComponent> self);
  void SetFill(float fill);
  void SetAlpha(float alpha);

  static inline platform::ComponentHandle<SplashComponent> s_Instance;
  static inline std::function<void()> s_StartLoad;
  static inline std::function<float()> s_Progress;
  static inline std::function<bool()> s_SceneChanging;
  platform::CancellationSource ctsShow;
  platform::CancellationSource ctsHide;
  bool started_ = false;
};

}  // namespace gobble
