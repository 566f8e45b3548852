/*
 * Pays out the offline kcal along one of two paths that meet in CollectKcal. OnOpen stores the
 * offer and clears the collected flag; the base button pays at once and then asks for an
 * interstitial, while the multiple button pays only from its ad callback, after the amount has
 * been tripled. Both paths share the collected flag: each checks it before paying, and CollectKcal
 * sets it before doing anything else. The texts come from the dictionary, or from English patterns
 * when there is none.
 */
#include "pacing/OfflineKcalForm.h"

#include "ads/AdsComponent.h"
#include "ads/AdsPlacement.h"
#include "ads/AnalyticsFormat.h"
#include "ads/SDKComponent.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/utility/LongExtension.h"
#include "gameplay/KcalComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/LocalizationManager.h"
#include "presentation/VibrationComponent.h"
#include "ui/EffectCoinForm.h"
#include "ui/UiPoint.h"

#include <cmath>
#include <functional>
#include <limits>

namespace gobble {

namespace {

std::string ArgText(const std::string& text) {
  return text;
}
std::string ArgText(int64_t value) {
  return std::to_string(value);
}

// A dictionary string with its arguments, or the English pattern when there is no dictionary.
template <class... A>
std::string Localized(const platform::LocalizationManager* localization, std::string_view key,
                      std::string_view fallback, const A&... args) {
  if (localization != nullptr) return localization->GetString(key, args...);
  std::string text(fallback);
  // The extra empty string keeps the array from having zero length when no arguments are given.
  const std::string values[] = {ArgText(args)..., std::string()};
  for (size_t i = 0; i < sizeof...(A); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // Replaces only the first occurrence of each mark: "{0} h {1} min" with 2 and 14 becomes "2 h
    // 14 min".
    if (const size_t at = text.find(mark); at != std::string::npos)
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

void SendLevelEvent(std::string_view name) {
  if (SDKComponent* sdk = GameEntry::SDK())
    sdk->MissionCustom(std::string(name),
                       {{"Level", AnalyticsFormat::Level5(PopUpForm::ShowPlayerLevel())}});
}

}  // namespace

const FormFields<OfflineKcalForm> OfflineKcalForm::kLayoutFields = {
    {"kcalText", &OfflineKcalForm::kcalText},
    {"awayText", &OfflineKcalForm::awayText},
    {"kcalPos", &OfflineKcalForm::kcalPos},
};

// Infinite or NaN minutes count as 0, as do negative ones, and give "under a minute".
std::string OfflineKcalForm::AwayText(double minutes,
                                      const platform::LocalizationManager* localization) {
  // Whole minutes, kept within a range where days still fit a 64-bit count.
  const double clamped = std::isfinite(minutes) ? std::clamp(minutes, 0.0, 1e15) : 0.0;
  const int64_t total = static_cast<int64_t>(clamped);
  const int64_t days = total / (24 * 60);
  // 1,500 minutes are 25 hours in total; the remainder by 24 leaves 1 beside the 1 day, shown as
  // "1 d 1 h" with the minutes dropped.
  const int64_t hours = total / 60 % 24;
  const int64_t mins = total % 60;
  if (total < 1) return Localized(localization, "Offline.Away.Moment", "under a minute");
  if (total < 60) return Localized(localization, "Offline.Away.Minutes", "{0} min", mins);
  if (days == 0) return Localized(localization, "Offline.Away.Hours", "{0} h {1} min", hours, mins);
  return Localized(localization, "Offline.Away.Days", "{0} d {1} h", days, hours);
}

void OfflineKcalForm::RegisterHandlers(platform::FormHandlers& handlers) {
  PopUpForm::RegisterHandlers(handlers);
  handlers.Add("OnGetBaseKcalButtonClick",
               std::function<void()>([this] { OnGetBaseKcalButtonClick(); }));
  handlers.Add("OnGetMultipleKcalButtonClick",
               std::function<void()>([this] { OnGetMultipleKcalButtonClick(); }));
}

void OfflineKcalForm::OnOpen(const platform::UserData& userData) {
  PopUpForm::OnOpen(userData);
  // Cleared at each open, or an earlier payout would block this offer.
  collected = false;
  if (const auto* given = std::any_cast<OfflineKcalFormData>(&userData)) {
    data = *given;
  } else {
    // Back to 0 kcal, so an amount from an earlier opening can't be offered again.
    data = OfflineKcalFormData{};
    platform::Log::Warning("The offline kcal offer opened without its data; it offers nothing.");
  }
  if (platform::UiText* text = kcalText.Get())
    text->text = LongExtension::ToSimpleString(data.kcal) + " KCAL";
  const platform::LocalizationManager* localization = GameEntry::Localization();
  if (platform::UiText* text = awayText.Get())
    text->text = Localized(localization, "Offline.Body", "You were away for {0}.",
                           AwayText(data.minutes, localization));
}

void OfflineKcalForm::OnGetBaseKcalButtonClick() {
  if (collected) return;
  // Paid before the ads component is looked up, so a missing one costs only the interstitial.
  CollectKcal(data.kcal);
  SendLevelEvent("OfflineKcalBase");
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) return;
  AdsEventInfo info;
  info.Location = AdsPlacement::IntOfflineKcalBase;
  info.Level = ShowPlayerLevel();
  ads->OpenInterstitialAd(
      info, [](AdState) {}, true);
}

void OfflineKcalForm::OnGetMultipleKcalButtonClick() {
  if (collected) return;
  SendLevelEvent("OfflineKcalMul");
  AdsComponent* ads = GameEntry::Ads();
  if (ads == nullptr) {
    platform::Log::Warning("No ads component: the tripled offline kcal can not be offered.");
    // The collected flag is still false here, so the base amount can still be taken.
    return;
  }
  AdsEventInfo info;
  info.Location = AdsPlacement::RewOfflineKcalMul;
  info.Level = ShowPlayerLevel();
  const platform::ComponentHandle<OfflineKcalForm> self(this);
  // The handle covers a form that is gone, the serial one that has been opened again since: an
  // answer meant for the earlier opening must not pay out the new offer.
  const int serial = SerialId();
  ads->OpenRewardAd(info, [self, serial](AdState state) {
    OfflineKcalForm* form = self.Get();
    if (form != nullptr && form->Available() && form->SerialId() == serial)
      form->OnGetMultipleKcalCallback(state);
  });
}

void OfflineKcalForm::OnGetMultipleKcalCallback(AdState adState) {
  if (adState != AdState::PlayComplete || collected) return;
  // Three times the offer, stopping at the largest amount rather than wrapping round.
  const int64_t most = std::numeric_limits<int64_t>::max();
  // Dividing the limit avoids an overflow in the test itself: 200 becomes 600, while amounts above
  // 3,074,457,345,618,258,602 become the maximum. The result is stored, so Data() then reports the
  // raised amount.
  data.kcal = data.kcal > most / kMultiple ? most : data.kcal * kMultiple;
  CollectKcal(data.kcal);
}

void OfflineKcalForm::CollectKcal(int64_t amount) {
  collected = true;
  // Without a data node the flight ends at the origin, and the payout still goes on.
  glm::vec3 target(0.0f);
  if (const platform::DataNodeTree* nodes = GameEntry::DataNode())
    target = nodes->GetData<glm::vec3>(Constant::DataNode::KcalFlyEndPos, target);
  const platform::GameObject* from = kcalPos.Get();
  EffectCoinForm::Open(from != nullptr ? UiPoint::Of(*from) : glm::vec3(0.0f), target,
                       EffectCoinFormData::kKcal);
  if (VibrationComponent* vibration = GameEntry::Vibration())
    vibration->PlayVibration(platform::HapticType::LightImpact);
  Close();
  if (KcalComponent* kcal = GameEntry::Kcal())
    kcal->AddKcalAsync(amount, kCountUpFrames, kCountUpDelayFrames).Forget();
  else
    platform::Log::Warning("No kcal balance: the {} offline kcal are lost.", amount);
}

}  // namespace gobble
