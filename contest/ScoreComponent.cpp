/*
 * Raises the best score and saves it; an equal or lower score returns before anything is stored or
 * written.
 */
#include "contest/ScoreComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/SettingsStore.h"

namespace gobble {

void ScoreComponent::SetBestScore(int32_t score) {
  if (score <= bestScore) return;
  bestScore = score;
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::BestScore, bestScore);
  setting->Save();
}

}  // namespace gobble
