#pragma once
// Readies the packaged resources for loading, then changes to preload on the next update. The
// packaged resources are the files under the asset root, which the ResourceLoader reads as
// they are, so there is nothing to unpack: initialisation completes at once ("Init resources
// complete."). An asset root that that does not exist is reported; the loads of preload then fail
// with their own lines.
#include "core/procedure/ProcedureBase.h"

namespace gobble {

class ProcedureInitResources : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }

 protected:
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;

 private:
  void OnInitResourcesComplete();

  bool initResourcesComplete = false;
};

}  // namespace gobble
