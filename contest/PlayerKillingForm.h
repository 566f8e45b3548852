#pragma once
// The contest itself: both eaters at the table for a count of ten seconds, their kcal totals
// in short notation, the player's bite gauge, and the big 3-2-1-0 at the end.
//
// Promises:
// - opening closes the HUD (the result forms open it again), hides the main game's hero, shows 0
// for both totals and an empty gauge, and starts
//   the contest: the player at (-0.5, 0, 0), the opponent at (0.5, 0, 0);
// - the count shows 10 down to 0, one second of game time each, then holds the 0 for one more
//   second (11 s in all); 3, 2, 1 and 0 also show big, pulse and tick (sound 7);
// - at the end "Kcal.Temp" holds the player's total, both eaters stop (a bite in flight still
//   reports), and the success form opens with sound 5 when the player has at least as much as
//   the opponent (a tie is the player's), else the failure form with sound 6; two seconds
//   later the eaters are hidden and the form closes at once;
// - the gauge follows EatAnimationPercentPk while the form is open. Closing hides any eater
//   still shown; a closed form's routine stops where it is.
#include "contest/PlayerKillingFormData.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/EventPool.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/FoodButton.h"
#include "ui/UGuiForm.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

namespace gobble {

class PlayerKillingForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "PlayerKillingForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int kCountSeconds = 10;
  static constexpr int kTickSoundId = 7;
  static constexpr int kSuccessSoundId = 5;
  static constexpr int kFailedSoundId = 6;
  static constexpr glm::vec3 kPlayerPosition{-0.5f, 0.0f, 0.0f};
  static constexpr glm::vec3 kOpponentPosition{0.5f, 0.0f, 0.0f};

  PlayerKillingForm() = default;

  static const FormFields<PlayerKillingForm> kLayoutFields;

  void OnHero1KcalCB(int64_t kcal);
  void OnHero2KcalCB(int64_t kcal);
  void ShowHero();
  void HideHero();
  void StopHero();

  int64_t Kcal1() const { return kcal1; }
  int64_t Kcal2() const { return kcal2; }
  int HeroEntityId1() const { return heroEntityId1; }
  int HeroEntityId2() const { return heroEntityId2; }
  const PlayerKillingFormData& Data() const { return data; }

  // Layout fields.
  platform::ComponentHandle<platform::UiText> kcal1Text;
  platform::ComponentHandle<platform::UiText> kcal2Text;
  platform::ComponentHandle<platform::UiText> secondText;
  platform::ComponentHandle<platform::UiText> secondText2;
  platform::ComponentHandle<FoodButton> food;
  platform::ComponentHandle<platform::UiImage> foodPercent;

 protected:
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

 private:
  bool IsCurrent(int serial) const { return Available() && SerialId() == serial; }
  int ShowOne(bool isPlayer, int32_t role, int32_t colorId, int32_t foodId, int32_t eatLevel);
  void OnEatAnimationPercentPk(const void* sender, const platform::GameEventArgs& e);
  static platform::Task<> Contest(platform::ComponentHandle<PlayerKillingForm> self, int serial);

  int heroEntityId1 = 0;
  int heroEntityId2 = 0;
  int64_t kcal1 = 0;
  int64_t kcal2 = 0;
  PlayerKillingFormData data;
  platform::EventSubscriptions subscriptions;
};

}  // namespace gobble
