#pragma once
// The host without a window: frames of a fixed 1/60 s with no sleeping, a 720 x 1280 screen
// (the design space itself, so scripted points need no mapping), and input from a script.
//
// Promises:
// - every frame lasts exactly FrameSeconds(), so the same script and seed give the same run;
// - PumpInput hands the touch state the scripted finger events due this frame; call it once
//   per frame, before TouchState::BeginFrame;
// - UseOffscreenVideo makes a GL context possible without a display (for screenshots): it
//   points SDL's video driver at its offscreen driver before any window is made.
#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchState.h"
#include "platform/render/IRenderer.h"

#include <cstdint>

namespace platform {

class HeadlessBackend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr int kScreenWidth = 720;
  static constexpr int kScreenHeight = 1280;

  double FrameSeconds() const { return kFrameSeconds; }
  // The whole screen is the picture.
  static RenderOutput Output();
  // ⌈seconds × 60⌉ frames; 0 for a negative or non-finite amount.
  static int64_t FramesFor(double seconds);
  static void UseOffscreenVideo();

  ScriptedTouchSource& Script() { return script_; }
  void PumpInput(TouchState& touches) { script_.Pump(touches); }

 private:
  ScriptedTouchSource script_;
};

}  // namespace platform
