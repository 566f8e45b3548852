/*
 * Keeps the hero's lasting progress by passing upgrades and buffs to its helpers and handling the
 * height record itself. Init starts the helpers and then listens for the hero's top point;
 * Shutdown stops both and drops the subscription. Level changes go through the Add methods, which
 * stop at the top level.
 */
#include "gameplay/HeroComponent.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "gameplay/CoinComponent.h"
#include "platform/framework/SettingsStore.h"

#include <utility>

namespace gobble {

namespace {
using Vector3Args = CustomEventArgsOf<Vector3Variable>;
}

void HeroComponent::Init() {
  buffHelper.Init();
  upgradeHelper.Init();
  platform::EventPool* events = GameEntry::Event();
  // Listening only while there are no subscriptions keeps a second Init from handling each top
  // point twice.
  if (events == nullptr || !subscriptions.Empty()) return;
  subscriptions.Listen(*events, Vector3Args::EventId(), this, &HeroComponent::OnHeroTopPoint);
}

void HeroComponent::Shutdown() {
  buffHelper.Shutdown();
  upgradeHelper.Shutdown();
  subscriptions.Reset();
}

void HeroComponent::AddLvEatSecond() {
  if (upgradeHelper.IsMaxLvEatAnimationSecond()) return;
  upgradeHelper.SetLvEatAnimationSecond(upgradeHelper.LvEatAnimationSecond() + 1);
}

void HeroComponent::AddLvEarning() {
  if (upgradeHelper.IsMaxLvEarning()) return;
  upgradeHelper.SetLvEarning(upgradeHelper.LvEarning() + 1);
}

void HeroComponent::AddLvOfflineIncome() {
  if (upgradeHelper.IsMaxLvOfflineIncome()) return;
  upgradeHelper.SetLvOfflineIncome(upgradeHelper.LvOfflineIncome() + 1);
}

void HeroComponent::AddLvMaxKcal() {
  if (upgradeHelper.IsMaxLvMaxKcal()) return;
  upgradeHelper.SetLvMaxKcal(upgradeHelper.LvMaxKcal() + 1);
}

float HeroComponent::GetEarning(int32_t id) const {
  // A multiplier of 1.5 counts as 3 while the buff is on; GetEarningNoBuff gives the plain 1.5.
  return upgradeHelper.GetEarning(id) * (buffHelper.IsDoubleKcal() ? 2.0f : 1.0f);
}

int32_t HeroComponent::GetCouldUpgradeCount() const {
  const int64_t coin = GameEntry::Coin()->GetAllCoin();
  const PlayerHeroUpgradeHelper& u = upgradeHelper;
  // A track at the top level cannot be raised, whatever the coins: it is not counted (the top
  // row still has a price, and late in the game every track is at the top and affordable).
  const std::pair<int32_t, bool> tracks[] = {
      {u.LvEatAnimationSecond(), u.IsMaxLvEatAnimationSecond()},
      {u.LvEarning(), u.IsMaxLvEarning()},
      {u.LvMaxKcal(), u.IsMaxLvMaxKcal()},
  };
  int32_t count = 0;
  // The price depends on the level alone, so tracks at equal levels cost the same. Each is
  // compared with the full balance, so the count does not promise that the coins pay for all of
  // them together.
  for (const auto& [level, top] : tracks)
    if (!top && u.GetCoinValue(level) <= coin) ++count;
  return count;
}

void HeroComponent::SaveMaxHeight() {
  platform::SettingsStore* setting = GameEntry::Setting();
  setting->SetFloat(Constant::Setting::MaxHeight, maxHeight);
  setting->Save();
}

void HeroComponent::OnHeroTopPoint(const void* /*sender*/, const platform::GameEventArgs& e) {
  const Vector3Args* args = Vector3Args::From(e);
  if (args == nullptr || args->CustomId != CustomEventId::HeroTopPoint) return;
  // The store is written only when the record rises, not at each report of the head.
  if (args->Value.Value.y > maxHeight) {
    maxHeight = args->Value.Value.y;
    SaveMaxHeight();
  }
  FireCustom(*GameEntry::Event(), this, CustomEventId::HeroMaxHeight,
             Vector3Variable(0.0f, maxHeight, 0.0f));
}

}  // namespace gobble
