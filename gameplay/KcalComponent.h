#pragma once
// The kcal balance (calories eaten and not yet sold), the highest balance ever reached, the
// full test, and the growth curves that turn a kcal amount into the hero's body shape, scale,
// camera distance and pitch and the sky colours.
//
// Both balances persist as decimal texts ("Setting.Kcal", "Setting.MaxKcal"). At launch they
// are set directly, without saving or announcing; every later change of the balance is saved
// and announced as the Kcal event (64-bit channel). Sums saturate at the 64-bit limits instead
// of wrapping, so a long session can never turn a balance negative.
//
// The curves read no state (the contest heroes use them with their own kcal) and compute in
// single precision, with the steps at the range bounds kept.
#include "platform/engine/Task.h"
#include "platform/framework/ServiceComponent.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <utility>

namespace gobble {

class KcalComponent : public platform::ServiceComponent {
 public:
  int64_t GetAllKcal() const { return allKcal; }
  int64_t GetMaxKcalRecord() const { return maxKcal; }
  // Set the field only (launch): no save, no event.
  void InitKcal(int64_t value) { allKcal = value; }
  void InitMaxKcal(int64_t value) { maxKcal = value; }

  // One bite's kcal: nothing when already full, else added whole (the bite that crosses the
  // capacity ends above it), saved, announced, and the record raised. `updateUI` is kept for
  // the callers; the balance is announced either way.
  void AddKcal(int64_t count, bool updateUI);
  // A reward: the balance rises at once (no full test, no record); after `invokeFrameCount`
  // frames the display counts up over `frameCount` frames in steps of coin / frameCount, then
  // shows the true balance.
  platform::Task<> AddKcalAsync(int64_t coin, int32_t frameCount, int32_t invokeFrameCount);
  void SubKcal(int64_t count);
  // Empties the balance, saves and announces 0; the caller credits the coins.
  void Sell();
  // The balance has reached the capacity of the current max-kcal level.
  bool IsFullKcal() const;
  void RefreshMaxKcal();

  // Write the key, then save the store.
  void SaveAllKcal();
  void SaveMaxKcal();
  // Announces the balance as the Kcal event.
  void UpdateAllKcalUI();

  // Growth curves.
  static float GetBlendShape(int64_t kcal);
  static glm::vec3 GetScale(int64_t kcal);
  static float GetCameraDistance(int64_t kcal);
  static float GetCameraRotX(int64_t kcal);
  // (first, second) sky colours, alpha 1.
  static std::pair<glm::vec4, glm::vec4> GetSkyboxColor(int64_t kcal);

 private:
  void AfterBite();

  int64_t allKcal = 0;
  int64_t maxKcal = 0;
};

// a + b and a - b clamped to the 64-bit range.
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingSub(int64_t a, int64_t b);

}  // namespace gobble
