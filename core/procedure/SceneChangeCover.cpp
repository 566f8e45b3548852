/*
 * Keeps no state of its own: the flag and the sum belong to the caller, who must reset both before
 * another cover.
 */
#include "core/procedure/SceneChangeCover.h"

#include "core/UIExtension.h"

namespace gobble::SceneChangeCover {

bool Tick(bool& changeStart, float& changeStartSeconds, float elapsed) {
  changeStartSeconds += elapsed;
  if (!changeStart) {
    changeStart = true;
    UIExtension::OpenUIForm(UIFormId::SceneChangeForm);
  }
  return changeStartSeconds >= kCoverSeconds;
}

}  // namespace gobble::SceneChangeCover
