/*
 * Decides whether a joint lies at or below a listed path, matching whole path segments and
 * stopping at the first hit.
 */
#include "platform/anim/AvatarMask.h"

namespace platform {

bool AvatarMask::Includes(std::string_view jointPath) const {
  if (paths_.empty()) return true;
  for (const std::string& path : paths_) {
    if (path.empty() || jointPath == path) return true;
    if (jointPath.size() > path.size() && jointPath.compare(0, path.size(), path) == 0 &&
        jointPath[path.size()] == '/')
      return true;
  }
  return false;
}

}  // namespace platform
