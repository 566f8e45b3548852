#pragma once
// The curtain over a scene change. It fades in over half a second from fully clear (after the
// base open); CloseEffect, called by the scene-change step and by the HUD when it opens,
// clears it again: opaque at once, then 60 steps of 1/60 alpha, each at least a frame and
// 1/120 s of game time apart, then it closes without a fade. Closing cancels a running effect.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "ui/UGuiForm.h"

#include <string_view>

namespace gobble {

class SceneChangeForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "SceneChangeForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr int kFadeOutSteps = 60;
  static constexpr double kStepSeconds = 1.0 / 120.0;

  SceneChangeForm() = default;
  // A copy (of the layout's prototype) starts with no effect of its own running.

  void CloseEffect();

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  static platform::Task<> CloseEffectAsync(platform::CancellationToken token,
                                           platform::ComponentHandle<SceneChangeForm> self);

  platform::CancellationSource cts;
};

}  // namespace gobble
