/*
 * Keeps a keyed copy of a role's two background names in step with its columns and finds them by
 * key or by position.
 */
#include "core/datatable/DRRole.h"

#include "platform/engine/Log.h"

namespace gobble {
namespace {
const std::string kNoIconBg;
}

// Clearing first keeps the list at two entries when the same row object is parsed again.
void DRRole::BuildIconBgs() {
  iconBgs_.clear();
  iconBgs_.emplace_back(1, iconBg1_);
  iconBgs_.emplace_back(2, iconBg2_);
}

const std::string& DRRole::GetIconBg(int id) const {
  for (const auto& [key, name] : iconBgs_)
    if (key == id) return name;
  platform::Log::Error("GetIconBg with invalid id '{}'.", id);
  return kNoIconBg;
}

const std::string& DRRole::GetIconBgAt(int index) const {
  if (index < 0 || index >= IconBgCount()) {
    platform::Log::Error("GetIconBgAt with invalid index '{}'.", index);
    return kNoIconBg;
  }
  return iconBgs_[static_cast<size_t>(index)].second;
}

}  // namespace gobble
