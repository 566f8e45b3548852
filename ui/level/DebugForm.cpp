/*
 * Gives testers buttons to change level and coins, turn on free reward ads, and open the log
 * console, the mediation debugger and two level choosers. Typed amounts arrive as strings, pass
 * through Amount, and are limited to a valid range before they reach a component. Changes made
 * here end in RefreshState, which rewrites the state line, while the mediation panel is polled in
 * OnUpdate instead. Components may be absent, and the actions that need one then do nothing.
 */
#include "ui/level/DebugForm.h"

#include "ads/AdsComponent.h"
#include "ads/MediationAds.h"
#include "ads/SDKComponent.h"
#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/utility/LongExtension.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DebugConsole.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/LocalizationManager.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace gobble {

namespace {

// The handler's argument as a whole number; nullopt (with a Warning) for anything else.
std::optional<int64_t> Amount(const std::string& argument, const char* handler) {
  int64_t value = 0;
  const char* end = argument.data() + argument.size();
  // from_chars takes a leading minus but no plus sign or leading space, and stops at the first
  // character that does not fit. "12a" yields 12 with at short of end, so the test below rejects
  // it; a number too large for 64 bits is rejected through error.
  const auto [at, error] = std::from_chars(argument.data(), end, value);
  if (argument.empty() || error != std::errc() || at != end) {
    platform::Log::Warning("DebugForm: {} needs a whole number, not '{}'.", handler, argument);
    return std::nullopt;
  }
  return value;
}

}  // namespace

const FormFields<DebugForm> DebugForm::kLayoutFields = {
    {"stateText", &DebugForm::stateText},
    {"mediationPanel", &DebugForm::mediationPanel},
    {"mediationText", &DebugForm::mediationText},
};

void DebugForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnLogButtonClick", std::function<void()>([this] { OnLogButtonClick(); }));
  handlers.Add("OnFreeRewardAdsButtonClick",
               std::function<void()>([this] { OnFreeRewardAdsButtonClick(); }));
  handlers.Add("OnMediationDebuggerButtonClick",
               std::function<void()>([this] { OnMediationDebuggerButtonClick(); }));
  handlers.Add("OnCloseMediationDebuggerClick",
               std::function<void()>([this] { OnCloseMediationDebuggerClick(); }));
  handlers.Add("OnChangeLevel", [this](const std::string& argument) {
    // The clamp comes before the cast because the amount has 64 bits and ChangeLevel takes 32:
    // 5000000000 becomes 1000000 instead of wrapping to an unrelated number.
    if (const auto value = Amount(argument, "OnChangeLevel"))
      ChangeLevel(static_cast<int32_t>(std::clamp<int64_t>(*value, -1000000, 1000000)));
  });
  handlers.Add("OnChangeCoin", [this](const std::string& argument) {
    if (const auto value = Amount(argument, "OnChangeCoin")) ChangeCoin(*value);
  });
  handlers.Add("OnChooseLevelButtonClick",
               std::function<void()>([this] { OnChooseLevelButtonClick(); }));
  handlers.Add("OnLevelListButtonClick",
               std::function<void()>([this] { OnLevelListButtonClick(); }));
}

void DebugForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  const FoodComponent* food = GameEntry::Food();
  // Without a food catalogue the event is still sent, with FoodId 0.
  if (SDKComponent* sdk = GameEntry::SDK())
    sdk->MissionCustom("OPEN_DEBUG", {{"FoodId", food != nullptr ? food->GetMaxUnlockId() : 0}});
  RefreshState();
}

void DebugForm::OnUpdate(float elapsed, float realElapsed) {
  UGuiForm::OnUpdate(elapsed, realElapsed);
  // The mediation panel shows the SDK's state live while it is open.
  AdsComponent* ads = GameEntry::Ads();
  // The SDK holds the open or closed state and the panel only follows it. The show and close
  // buttons change the SDK, and the panel catches up at the next update.
  const bool shown = ads != nullptr && ads->Mediation().Sdk().IsMediationDebuggerShown();
  if (platform::GameObject* panel = mediationPanel.Get()) {
    if (panel->ActiveSelf() != shown) panel->SetActive(shown);
  }
  // Past this line ads is known to be non-null, since shown can be true only with an ads
  // component.
  if (!shown) return;
  if (platform::UiText* text = mediationText.Get()) {
    // Lines are joined with a break between them and none at the end, and the label is written
    // only when the result differs from what it shows.
    std::string lines;
    for (const std::string& line : ads->Mediation().Sdk().MediationDebuggerLines())
      lines += (lines.empty() ? "" : "\n") + line;
    if (text->text != lines) text->text = std::move(lines);
  }
}

// Called at open and after a change made through this form, not from OnUpdate, so coins earned
// elsewhere while it is open do not appear until the next call.
void DebugForm::RefreshState() {
  platform::UiText* text = stateText.Get();
  if (text == nullptr) return;
  const LevelComponent* level = GameEntry::Level();
  const CoinComponent* coin = GameEntry::Coin();
  const AdsComponent* ads = GameEntry::Ads();
  const platform::LocalizationManager* localization = GameEntry::Localization();
  // Holds a dictionary key, not the text to show; it is translated below and passed as the last
  // argument of "Debug.State". Missing ads count as off, and a missing level or coin component
  // shows as 0.
  const std::string on = ads != nullptr && ads->IsFreeRewardAds() ? "Debug.On" : "Debug.Off";
  text->text = localization != nullptr
                   ? localization->GetString(
                         "Debug.State", level != nullptr ? level->ShowPlayerLevel() : 0,
                         LongExtension::ToSimpleString(coin != nullptr ? coin->GetAllCoin() : 0),
                         localization->GetString(on))
                   : std::string();
}

void DebugForm::OnLogButtonClick() {
  if (platform::DebugConsole* console = GameEntry::Debugger()) console->SetVisible(true);
}

void DebugForm::OnFreeRewardAdsButtonClick() {
  // This button only switches the mode on; pressing it again leaves it on.
  if (AdsComponent* ads = GameEntry::Ads()) ads->SetFreeRewardAds(true);
  RefreshState();
}

void DebugForm::OnMediationDebuggerButtonClick() {
  if (AdsComponent* ads = GameEntry::Ads()) ads->Mediation().Sdk().ShowMediationDebugger();
}

void DebugForm::OnCloseMediationDebuggerClick() {
  if (AdsComponent* ads = GameEntry::Ads()) ads->Mediation().Sdk().HideMediationDebugger();
}

// The value is a step, not a target level: from level 3, a value of -10 gives -7, which is raised
// to 1.
void DebugForm::ChangeLevel(int32_t value) {
  LevelComponent* level = GameEntry::Level();
  if (level == nullptr) return;
  // No level 0 or below.
  const int64_t next = static_cast<int64_t>(level->ShowPlayerLevel()) + value;
  // The sum is made in 64 bits, so a level near the 32-bit maximum is capped there rather than
  // overflowing.
  level->SetShowLevel(
      static_cast<int32_t>(std::clamp<int64_t>(next, 1, std::numeric_limits<int32_t>::max())));
  RefreshState();
}

void DebugForm::ChangeCoin(int64_t value) {
  CoinComponent* coin = GameEntry::Coin();
  if (coin == nullptr) return;
  // Starting from at least 0 keeps most - all below from overflowing, and likewise all + value
  // when value is negative.
  const int64_t all = std::max<int64_t>(coin->GetAllCoin(), 0);
  const int64_t most = std::numeric_limits<int64_t>::max();
  // The room left is compared before adding, because signed overflow is undefined. With 5 below
  // the maximum, adding 10 gives the maximum; with 100 coins, -250 gives 0.
  const int64_t next =
      value >= 0 ? (value > most - all ? most : all + value) : std::max<int64_t>(all + value, 0);
  coin->SetAllCoin(next);
  RefreshState();
}

// Despite the similar names, this button opens EditorChooseLevelForm, and the level list button
// below opens ChooseLevelForm.
void DebugForm::OnChooseLevelButtonClick() {
  UIExtension::OpenUIForm(UIFormId::EditorChooseLevelForm);
}

void DebugForm::OnLevelListButtonClick() {
  UIExtension::OpenUIForm(UIFormId::ChooseLevelForm);
}

}  // namespace gobble
