#pragma once
// The heads-up display over the eating scene: the kcal stock against its capacity, coins, the
// current and next food, the badge of affordable upgrades, the three ad buffs with their
// countdowns, the contest and next-role buttons, the player's name and height markers, and the
// multiplier sale offer.
//
// Promises:
// - every open runs the whole opening sequence (fresh cancellation sources, displays
//   refreshed, GameStart fired, the kcal tips' target written to "UI.KcalFlyEndPos", level
//   start analytics, the tutorial on the very first open of the very first launch, the
//   multiplier offer cycle started, the next-role button refreshed);
// - while open it follows the game's events (Kcal, Coin, food, role, upgrade, buff, height);
// - a buff countdown shows 30 down to 0, one second of game time each, then fires BuffEnd:
//   the buff lasts 31 s. Countdowns outlive a close; a new grant of the same buff restarts it;
// - the sale pays one coin per kcal (or goes through the sold pop-up when an interstitial is
//   due); rewarded ads grant only on PlayComplete;
// - a layout field the form needs and does not get is a Warning naming the form and the field
//   when the layout loads; the form opens and everything else works.
#include "ads/AdState.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/framework/EventPool.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/BreathAnimator.h"
#include "ui/FoodButton.h"
#include "ui/UGuiForm.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class FormFieldReader;
}

namespace gobble {

class GameMainForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "GameMainForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr int kBuffSeconds = 30;        // shown 30 down to 0: 31 s in all
  static constexpr int kMultiSellFrames = 1800;  // frames the multiplier ring takes
  static constexpr double kMultiSellWaitSeconds = 30.0;
  static constexpr float ftVar = 2.5f;  // world units to displayed feet

  GameMainForm() = default;

  static const FormFields<GameMainForm> kLayoutFields;

  // Buttons (bound by name in the layout).
  void OnSettingButtonClick();
  void OnBattleButtonClick();
  void OnBagButtonClick();
  void OnUpgradeButtonClick();
  void OnBuffAutoClickButtonClick();
  void OnBuffBothHandButtonClick();
  void OnBuffDoubleKcalButtonClick();
  void OnSellButtonClick();
  void OnSellMultiButtonClick();
  void OnUnlockNextFoodWithMoneyButtonClick();
  void OnUnlockNextFoodWithAdsButtonClick();
  void OnRestartButtonClick();
  void OnSkipButtonClick();
  void OnUnlockRoleButtonClick();
  void OnQuitButtonClick();
  // The pause corner: shows the panel of restart, skip and menu (play pauses as under a
  // pop-up while it shows); resume hides it.
  void OnPauseButtonClick();
  void OnResumeButtonClick();
  bool IsPausePanelShown() const;

  // The height label of a world height: y x ftVar with two decimals, then "ft".
  static std::string HeightLabel(float y);
  // The name as the label shows it: a player who never chose one is the default name in the
  // player's language.
  static std::string NameLabel(const std::string& playerName);
  int MultiSellValue() const { return multiSellValue; }
  int MultiSellShowCount() const { return multiSellShowCount; }

  // Layout fields.
  platform::ComponentHandle<platform::UiText> kcalText;
  platform::ComponentHandle<platform::UiImage> kcalSliderImg;
  platform::ObjectHandle kcalMaxMark;
  platform::ObjectHandle kcalMaxUpgradeEffect;
  platform::ComponentHandle<platform::UiText> moneyText;
  platform::ComponentHandle<FoodButton> currentFood;
  platform::ComponentHandle<FoodButton> nextFood;
  platform::ComponentHandle<platform::UiText> nextFoodMoneyText;
  platform::ObjectHandle foodIcon3;
  platform::ComponentHandle<platform::UiImage> foodFillAmount;
  platform::ObjectHandle moneyStartPos;
  platform::ObjectHandle moneyEndPos;
  platform::ObjectHandle upgradeTip;
  platform::ObjectHandle buffAutoClickTrans;
  platform::ObjectHandle buffBothHandTrans;
  platform::ObjectHandle buffDoubleKcalTrans;
  platform::ObjectHandle pkTrans;
  platform::ObjectHandle kcalFlyEndPos;
  platform::ObjectHandle nameTrans;
  platform::ComponentHandle<platform::UiText> nameText;
  platform::ObjectHandle line1Trans;
  platform::ComponentHandle<platform::UiText> line1Text;
  platform::ObjectHandle line2Trans;
  platform::ComponentHandle<platform::UiText> line2Text;
  platform::ComponentHandle<platform::UiImage> bugBgImg;
  // The buy button's two looks (affordable, not affordable): two colours of the same image.
  std::array<glm::vec4, 2> bugBgColorGroup{glm::vec4(0.30f, 0.78f, 0.36f, 1.0f),
                                           glm::vec4(0.55f, 0.55f, 0.58f, 1.0f)};
  platform::ObjectHandle multiSellTrans;
  platform::ComponentHandle<platform::UiImage> multiSellImg;
  platform::ComponentHandle<platform::UiText> multiSellText;
  platform::ObjectHandle unlockRoleTrans;
  platform::ComponentHandle<platform::UiImage> unlockRoleImg;
  platform::ComponentHandle<platform::UiText> unlockRoleText;
  platform::ComponentHandle<BreathAnimator> breathAnimator;
  platform::ObjectHandle unlockEffect1;
  platform::ObjectHandle unlockEffect2;
  platform::ObjectHandle pausePanel;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnResume() override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SubscribeEvent() override;
  void UnsubscribeEvent() override;

 private:
  void ShowPausePanel(bool show);
  // Refreshes.
  void UpdateKcal(int64_t curKcal);
  void RefreshMoney(int64_t coin);
  void RefreshFoodIconButton();
  void RefreshUpgradeTip();
  void RefreshBuyBg();
  void RefreshBuff();
  void RefreshUnlockRole(bool isFoodUnlock);
  void PlayKcalEffect();

  // Actions.
  void SellDirect(int64_t multiple);
  void UnlockNextFood(bool withAds);
  void ShowFoodOnHero(int32_t foodId);
  void StartBuff(int32_t buffId);
  void OpenRewardAd(const char* location, void (GameMainForm::*callback)(AdState),
                    int32_t level = 0);
  void OnBuffAutoClickCallback(AdState adState);
  void OnBuffBothHandCallback(AdState adState);
  void OnBuffDoubleKcalCallback(AdState adState);
  void OnSellMultiCallback(AdState adState);
  void OnUnlockNextFoodCallback(AdState adState);
  void OnSkipCallback(AdState adState);
  void SendMissionBegin();

  // Flows.
  static platform::Task<> BuffAsync(platform::CancellationToken token,
                                    platform::ObjectHandle buffTrans, int32_t buffId,
                                    const void* sender);
  static platform::Task<> MultiSellCycle(platform::CancellationToken token,
                                         platform::ComponentHandle<GameMainForm> self);
  static platform::Task<> MultiSellRing(platform::ComponentHandle<GameMainForm> self, int serial);
  static platform::Task<> ShowUnlockEffect11(platform::CancellationToken token,
                                             platform::ComponentHandle<GameMainForm> self);
  static platform::Task<> ShowUnlockEffect2(platform::CancellationToken token,
                                            platform::ComponentHandle<GameMainForm> self);
  void ShowMultiSell();
  void HideMultiSell();
  void ShowUnlockEffect1();

  // Event handlers, one per channel.
  void OnCustom(const void* sender, const platform::GameEventArgs& e);
  void OnCustomInt(const void* sender, const platform::GameEventArgs& e);
  void OnCustomIntVariable(const void* sender, const platform::GameEventArgs& e);
  void OnCustomFloat(const void* sender, const platform::GameEventArgs& e);
  void OnCustomLong(const void* sender, const platform::GameEventArgs& e);
  void OnCustomString(const void* sender, const platform::GameEventArgs& e);
  void OnCustomVector3(const void* sender, const platform::GameEventArgs& e);

  // Puts the marker where the main camera shows the world point on the HUD's canvas.
  void MoveMarker(platform::ObjectHandle marker, const glm::vec3& worldPoint);

  glm::vec3 currentFoodPos{0.0f};
  int multiSellShowCount = -1;
  int multiSellValue = 2;
  // Which showing of the offer the running ring belongs to; a newer showing takes over.
  int multiSellSerial = 0;
  platform::CancellationSource buffCts1;
  platform::CancellationSource buffCts2;
  platform::CancellationSource buffCts3;
  platform::CancellationSource ctsMultiSell;
  platform::CancellationSource unlockEffectCts;
  // The food swap's own source: the role-progress effect that follows an unlock restarts
  // unlockEffectCts, and sharing it cut the swap off with the tile still at the next food.
  platform::CancellationSource foodSwapCts;
  // Canvas units a record marker may sit above the name before the name stops moving up.
  static constexpr float kNameClearance = 40.0f;
  void KeepNameClearOfRecord();
  platform::EventSubscriptions subscriptions;
  bool warnedNoHero = false;
};

}  // namespace gobble
