#pragma once
// Chooses the resource path on its first update: in editor resource mode straight to preload
// ("Editor resource mode detected."), otherwise the packaged resources, initialised by
// ProcedureInitResources ("Package resource mode detected."). The game ships its resources
// in the package, so the updatable path (version check and resource update) has no
// procedures. On enter it sets up the game's UI groups, so that every later procedure can open
// forms.
#include "core/procedure/ProcedureBase.h"

namespace gobble {

class ProcedureSplash : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }

 protected:
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;
};

}  // namespace gobble
