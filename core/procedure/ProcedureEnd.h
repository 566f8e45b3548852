#pragma once
// The end scene. On enter it closes the scene-change form with its closing effect; after
// GotoMenu it covers the screen for half a second and changes scene to "Scene.Menu".
#include "core/procedure/ProcedureBase.h"

namespace gobble {

class ProcedureEnd : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return false; }
  void GotoMenu() { gotoMenu = true; }

 protected:
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;

 private:
  bool gotoMenu = false;
  bool changeStart = false;
  float changeStartSeconds = 0.0f;
};

}  // namespace gobble
