/*
 * Holds the hint count and writes it to the settings store on every change, so memory and store
 * move together; GameEntry must have its settings store before any of these calls.
 */
#include "contest/StockComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/SettingsStore.h"

namespace gobble {

void StockComponent::InitHintCount(int32_t count) {
  hintCount = count;
  SaveHintCount();
}

void StockComponent::AddHintCount(int32_t count) {
  hintCount += count;
  SaveHintCount();
}

void StockComponent::SubHintCount(int32_t count) {
  hintCount -= count;
  SaveHintCount();
}

void StockComponent::SaveHintCount() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetInt(Constant::Setting::StockHint, hintCount);
  setting->Save();
}

}  // namespace gobble
