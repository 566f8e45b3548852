/*
 * Keeps the kcal balance and its record, and computes the growth curves from a kcal amount alone.
 * A change of the balance goes through the same path: the field first, then the settings store,
 * then the Kcal event, so listeners hear of a value that has already been handed to the store.
 * Only bites raise the record and can offer the full-kcal pop-up; rewards, subtractions and sales
 * leave both alone.
 */
#include "gameplay/KcalComponent.h"

#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/BalanceCountUp.h"
#include "gameplay/HeroComponent.h"
#include "pacing/PopUpComponent.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace gobble {

// A sum can overflow only when both operands have the same sign, so the sign of `b` tells which
// limit was passed: the maximum plus 1 stays the maximum.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Here overflow needs operands of different signs, and taking away a negative `b` goes past the
// top, so the test is the reverse of the one in SaturatingAdd.
int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

void KcalComponent::AddKcal(int64_t count, bool /*updateUI*/) {
  // With a capacity of 100, a bite of 10 at 95 ends at 105, and the next one stops here. AfterBite
  // is therefore reached with a full hero only by the bite that fills him; if the pop-up is
  // refused then, further bites do not offer it again until the balance has dropped below the
  // capacity.
  if (IsFullKcal()) return;
  allKcal = SaturatingAdd(allKcal, count);
  SaveAllKcal();
  UpdateAllKcalUI();
  RefreshMaxKcal();
  AfterBite();
}

void KcalComponent::AfterBite() {
  // The bite that fills the hero offers the full-kcal pop-up, when the scheduler allows one and
  // the tutorial is not showing.
  if (!IsFullKcal()) return;
  const PopUpComponent* popUp = GameEntry::PopUp();
  if (popUp == nullptr || !popUp->IsCouldShowPopUpMaxKcal()) return;
  if (UIExtension::HasUIForm(UIFormId::TutorialsForm)) return;
  UIExtension::OpenUIForm(UIFormId::MaxKcalForm);
}

// A plain function, so the reward is added and saved during the call itself and does not depend on
// the count-up finishing. The lambda reads the balance when it is called, which takes in bites or
// sales made meanwhile. It captures `this`, so the component must outlive the task.
platform::Task<> KcalComponent::AddKcalAsync(int64_t coin, int32_t frameCount,
                                             int32_t invokeFrameCount) {
  const int64_t shown = allKcal;
  allKcal = SaturatingAdd(allKcal, coin);
  SaveAllKcal();
  return CountUpBalance(this, CustomEventId::Kcal, shown, coin, frameCount, invokeFrameCount,
                        [this] { return allKcal; });
}

void KcalComponent::SubKcal(int64_t count) {
  allKcal = SaturatingSub(allKcal, count);
  SaveAllKcal();
  UpdateAllKcalUI();
}

void KcalComponent::Sell() {
  allKcal = 0;
  SaveAllKcal();
  UpdateAllKcalUI();
  if (platform::SoundManager* sound = GameEntry::Sound())
    SoundExtension::PlaySound(*sound, SoundExtension::SellSoundId);
}

bool KcalComponent::IsFullKcal() const {
  const HeroComponent* hero = GameEntry::Hero();
  const auto& upgrade = hero->UpgradeHelper();
  return allKcal >= upgrade.GetMaxKcal(upgrade.LvMaxKcal());
}

void KcalComponent::RefreshMaxKcal() {
  // The record only rises here, and an equal balance costs no write to the store.
  if (allKcal <= maxKcal) return;
  maxKcal = allKcal;
  SaveMaxKcal();
}

void KcalComponent::SaveAllKcal() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetString(Constant::Setting::Kcal, std::to_string(allKcal));
  setting->Save();
}

void KcalComponent::SaveMaxKcal() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetString(Constant::Setting::MaxKcal, std::to_string(maxKcal));
  setting->Save();
}

void KcalComponent::UpdateAllKcalUI() {
  FireCustom(*GameEntry::Event(), this, CustomEventId::Kcal, allKcal);
}

namespace {

// The base size shared by the scale and the camera distance. Each range adds a gentler second
// term than the one below it, so the curve steps down a little at each bound from 50,000 on.
float BaseSize(int64_t kcal) {
  const float k = static_cast<float>(kcal);
  const float body = std::sqrt(k / 30.0f);
  // The added 1 keeps the size at 1 for a balance of 0, where the root term vanishes.
  if (kcal < 5000) return body + 1.0f;
  if (kcal < 50000) return body + std::sqrt(k / 2000.0f * 0.5f);
  if (kcal < 500000) return body + std::sqrt(k / 20000.0f * 0.5f);
  if (kcal < 5000000) return body + std::sqrt(k / 200000.0f * 0.5f);
  if (kcal < 50000000) return body + std::sqrt(k / 2000000.0f * 0.5f);
  if (kcal < 100000000) return body + std::sqrt(k / 20000000.0f * 0.5f);
  // 1825.7418 is sqrt(100,000,000 / 30), the value of `body` at this bound. The curve carries on
  // from there with a much slower root.
  return std::sqrt(k / 10000000.0f) + 1825.7418f;
}

}  // namespace

// Reaches 60 at 20 kcal, jumps to 70.5 at 21 and stays at 100 from 80 on.
float KcalComponent::GetBlendShape(int64_t kcal) {
  const float shape =
      kcal <= 20 ? 3.0f * static_cast<float>(kcal) : static_cast<float>(kcal) * 0.5f + 60.0f;
  return std::min(shape, 100.0f);
}

glm::vec3 KcalComponent::GetScale(int64_t kcal) {
  const float s = BaseSize(kcal);
  return {s, s, s};
}

float KcalComponent::GetCameraDistance(int64_t kcal) {
  return BaseSize(kcal) * 5.0f + 2.0f;
}

float KcalComponent::GetCameraRotX(int64_t kcal) {
  // Gives 2 at 0 kcal and 6 at 120, and meets the upper limit of 10 at 480.
  const float pitch = (std::sqrt(static_cast<float>(kcal) / 30.0f) + 1.0f) * 2.0f;
  return std::clamp(pitch, 1.0f, 10.0f);
}

std::pair<glm::vec4, glm::vec4> KcalComponent::GetSkyboxColor(int64_t kcal) {
  const glm::vec4 nearFirst(0.0f, 0.08f, 0.37f, 1.0f);
  const glm::vec4 nearSecond(0.69f, 0.91f, 1.0f, 1.0f);
  const glm::vec4 farFirst(0.0f, 0.002f, 0.01f, 1.0f);
  const glm::vec4 farSecond(0.005f, 0.0f, 0.33f, 1.0f);
  const float d = GetCameraDistance(kcal);
  if (d < 8.0f) return {nearFirst, nearSecond};
  if (d > 3000.0f) return {farFirst, farSecond};
  const float t = d - 8.0f;
  // 2992 is the span from 8 to 3000, so the blend is half-way at a distance of 1504. It follows
  // the camera distance, not the kcal, and so shares the steps of BaseSize.
  glm::vec4 first = nearFirst + (farFirst - nearFirst) / 2992.0f * t;
  glm::vec4 second = nearSecond + (farSecond - nearSecond) / 2992.0f * t;
  first.a = 1.0f;
  second.a = 1.0f;
  return {first, second};
}

}  // namespace gobble
