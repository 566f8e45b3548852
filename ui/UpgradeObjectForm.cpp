/*
 * Offers the player a food beyond those unlocked so far, in exchange for a rewarded ad. OnOpen
 * works out the offered id and either closes at once or shows both foods through ShowFood. The get
 * button opens the ad, and OnGetCallback grants the food and closes the form. The id stored in
 * nextFoodId at open is the one shown and later granted, so it must stay unchanged in between.
 * SetCountedOpen keeps the form's place among the open pop-ups balanced between open and close.
 */
#include "ui/UpgradeObjectForm.h"

#include "ads/AdsComponent.h"
#include "ads/AdsPlacement.h"
#include "ads/SDKComponent.h"
#include "contest/GameComponent.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/CustomEventArgs.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/Hero.h"
#include "gameplay/HeroComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/LocalizationManager.h"
#include "ui/SpriteAtlasComponent.h"

#include <cmath>
#include <functional>
#include <string>

namespace gobble {

namespace {

// The food's name in the player's language: the dictionary's "Food.<Name>" when it has one.
std::string DisplayName(const std::string& name) {
  const platform::LocalizationManager* localization = GameEntry::Localization();
  // For a food called "Apple" the key is "Food.Apple"; without that entry, or without a
  // localization manager, the raw name "Apple" is shown.
  const std::string key = "Food." + name;
  if (localization != nullptr && localization->HasRawString(key))
    return localization->GetString(key);
  return name;
}

}  // namespace

const FormFields<UpgradeObjectForm> UpgradeObjectForm::kLayoutFields = {
    {"currentFoodNameText", &UpgradeObjectForm::currentFoodNameText},
    {"nextFoodNameText", &UpgradeObjectForm::nextFoodNameText},
    {"currentFoodKcalText", &UpgradeObjectForm::currentFoodKcalText},
    {"nextFoodKcalText", &UpgradeObjectForm::nextFoodKcalText},
    {"currentFoodImg", &UpgradeObjectForm::currentFoodImg},
    {"nextFoodImg", &UpgradeObjectForm::nextFoodImg},
};

void UpgradeObjectForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnGetButtonClick", std::function<void()>([this] { OnGetButtonClick(); }));
}

void UpgradeObjectForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  const FoodComponent* food = GameEntry::Food();
  if (food == nullptr) {
    platform::Log::Warning("UpgradeObjectForm: no food catalogue; the offer is not shown.");
    Close(true);
    return;
  }
  // Both ids are stored before the range test, so they hold this open's values even when the form
  // closes at once.
  currentFoodId = food->GetCurrentFoodId();
  // With food 5 as the highest unlocked, the offer is 7. A catalogue of 7 foods still allows it,
  // since 7 < 7 is false; one of 6 closes the form.
  nextFoodId = food->GetMaxUnlockId() + kOfferStep;
  if (food->GetAllCount() < nextFoodId || food->IsUnlockLastFood()) {
    Close(true);
    return;
  }
  ShowFood(currentFoodId, currentFoodNameText, currentFoodKcalText, currentFoodImg);
  ShowFood(nextFoodId, nextFoodNameText, nextFoodKcalText, nextFoodImg);
  // Reached only once both foods are shown, so the early exits above never count the form as an
  // open pop-up.
  SetCountedOpen(true);
  if (SDKComponent* sdk = GameEntry::SDK()) sdk->MissionCustom("PopUp_UpgradeFood", {});
}

// Fills one side of the comparison; OnOpen calls it once for each food. Each widget is checked on
// its own, so a missing one leaves the others filled.
void UpgradeObjectForm::ShowFood(int32_t foodId,
                                 const platform::ComponentHandle<platform::UiText>& nameText,
                                 const platform::ComponentHandle<platform::UiText>& kcalText,
                                 const platform::ComponentHandle<platform::UiImage>& image) const {
  const FoodComponent* food = GameEntry::Food();
  const HeroComponent* hero = GameEntry::Hero();
  if (food == nullptr) return;
  if (platform::UiText* label = nameText.Get()) label->text = DisplayName(food->GetName(foodId));
  if (platform::UiText* label = kcalText.Get()) {
    // What one bite of it earns now, buffs aside.
    const float earning = hero != nullptr ? hero->GetEarningNoBuff(hero->GetLvEarning()) : 1.0f;
    // An earning of 1.5 and a food of 200 kcal give 300. Without a hero the factor is 1, which
    // shows the food's plain kcal.
    const int64_t kcal =
        LongExtension::FromReal(earning * static_cast<float>(food->GetKcal(foodId)));
    label->text = LongExtension::ToSimpleString(kcal);
  }
  SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  if (platform::UiImage* icon = image.Get(); icon != nullptr && sprites != nullptr) {
    icon->color = glm::vec4(1.0f);  // the sprite in its own colours, untinted
    sprites->SetSprite(image, food->GetIcon(foodId), SpriteAtlasType::NormalUI);
    // Nothing here waits for the sizing to finish; its result is dropped on purpose with Forget.
    SpriteAtlasComponent::SetNativeSize(image).Forget();
  }
}

void UpgradeObjectForm::OnGetButtonClick() {
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) {
    platform::Log::Warning("UpgradeObjectForm: no ads component; food {} is not granted.",
                           nextFoodId);
    return;
  }
  AdsEventInfo info;
  info.Location = AdsPlacement::RewFormGetFood;
  // The answer may come frames later; it belongs to this open of the form only.
  const platform::ComponentHandle<UpgradeObjectForm> self(this);
  // The handle alone cannot tell a form that was closed and opened again from the one that asked.
  // The serial number taken here can, so a late answer does not grant the food of a newer offer.
  const int serial = SerialId();
  ads->OpenRewardAd(info, [self, serial](AdState state) {
    UpgradeObjectForm* form = self.Get();
    if (form != nullptr && form->Available() && form->SerialId() == serial)
      form->OnGetCallback(state);
  });
}

void UpgradeObjectForm::OnGetCallback(AdState adState) {
  if (adState != AdState::PlayComplete) return;
  FoodComponent* food = GameEntry::Food();
  if (food == nullptr) return;
  // Uses the id stored at open. Working it out again after the unlock would start from a higher
  // unlocked food: with 7 unlocked, it would give 9 instead of 7.
  food->UnlockFood(nextFoodId);
  food->SetCurrentFoodId(nextFoodId);
  // Fired after the unlock and the change of current food, so a listener that asks the catalogue
  // finds the new food already in place.
  if (platform::EventPool* events = GameEntry::Event())
    FireCustom(*events, this, CustomEventId::FoodChange, nextFoodId);
  if (CountComponent* count = GameEntry::Count()) count->AddUnlockFoodWithAdsCount();
  const GameComponent* game = GameEntry::Game();
  if (Hero* hero = game != nullptr ? game->GetHero() : nullptr)
    hero->ShowFood(nextFoodId);
  else
    platform::Log::Info("Food {} is unlocked; there is no hero to show it on.", nextFoodId);
  // Comes last because the steps above still use the form, as the event's sender and for
  // nextFoodId.
  Close(true);
}

void UpgradeObjectForm::SetCountedOpen(bool open) {
  // A form that closed at once, showing nothing, was never counted among the open pop-ups.
  if (open == countedOpen) return;
  // The test above lets only real changes through, so each MarkPopUpOpen(true) is matched by at
  // most one MarkPopUpOpen(false), even if closing is repeated.
  countedOpen = open;
  MarkPopUpOpen(open);
}

void UpgradeObjectForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  // The pacing check does not depend on countedOpen, so it also applies to an offer that closed
  // without showing anything.
  if (!isShutdown && !IsQuietClose(userData)) {
    if (TimeComponent* time = GameEntry::Time())
      time->PlayTimeFlowAds();
    else
      platform::Log::Warning("UpgradeObjectForm closes without the time keeping: no pacing check.");
  }
  // Runs on shutdown and quiet closes too, so the pop-up count is given back whichever way the
  // form ends. It follows the pacing check, which therefore runs while the form is still counted.
  SetCountedOpen(false);
  UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace gobble
