/*
 * Plays the game by itself for a number of frames and samples its progress over time. Play calls
 * Turn every kTapFrames frames, and a turn makes at most one move, in a fixed order: answer an
 * open form, create the player, sell a full store, buy the cheapest upgrade, else tap. Buttons go
 * through Press, while taps are put into the session's scripted touches ahead of the frame that
 * runs next. Moves are counted in tally_, and samples_ gathers the rows that MinuteOfFoods
 * searches.
 */
#include "app/lib/PacingBot.h"

#include "ads/AdOverlayForm.h"
#include "app/lib/StateDump.h"
#include "app/lib/qa/QaFormDriver.h"
#include "app/lib/qa/QaScript.h"
#include "contest/GameComponent.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/uikit/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace gobble {

namespace {

using Track = PlayerHeroUpgradeHelper::Track;

// The bot's finger; the QA driver's own fingers are 0 and 1.
constexpr platform::Touch::FingerId kFinger = 7;

// Forms that sit beside play and want nothing from the player.
constexpr std::array<std::string_view, 3> kQuietForms = {"GameMainForm", "TipForm",
                                                         "SceneChangeForm"};

// Pop-ups the bot answers with one particular button rather than a close.
struct Answer {
  std::string_view form;
  std::string_view handler;
  int64_t PacingTally::*count;
};
constexpr std::array<Answer, 4> kAnswers = {{
    {"SoldForm", "OnClaimBtnClick", &PacingTally::sales},
    {"MaxKcalForm", "OnSellButtonClick", &PacingTally::sales},
    {"MenuMainForm", "OnStartButtonClick", nullptr},
    {"CreatePlayerForm", "OnStartButtonClick", nullptr},
}};

// The buttons that turn an offer down, tried in this order.
constexpr std::array<std::string_view, 2> kDeclines = {"Close", "OnCloseButtonClick"};

bool IsQuiet(std::string_view name) {
  return std::find(kQuietForms.begin(), kQuietForms.end(), name) != kQuietForms.end();
}

// The time a tapped bite takes at an eat-animation duration, as the eating loop times it.
double TappedBiteSeconds(double eatAnimationSeconds) {
  // The floor wins for short animations: 0.4 s gives a bite of 0.2 s, while 0.2 s gives 0.13 s,
  // not 0.1 s.
  return std::max(eatAnimationSeconds * 0.5, 0.13);
}

}  // namespace

int64_t PacingBot::FramesFor(double hours) {
  // Written as a negation so that NaN gives 0 too, like zero and negative hours.
  if (!(hours > 0.0)) return 0;
  const double frames = std::round(hours * 3600.0 / GameApp::kFrameSeconds);
  // The largest int64_t becomes 2^63 as a double, one above what fits, so >= catches each positive
  // value the cast could not hold, infinity included.
  return frames >= static_cast<double>(std::numeric_limits<int64_t>::max())
             ? std::numeric_limits<int64_t>::max()
             : static_cast<int64_t>(frames);
}

// frame_ runs on across calls, so tapping and sampling keep their rhythm when a run is played in
// pieces.
void PacingBot::Play(int64_t frames) {
  if (samples_.empty()) TakeSample();
  for (int64_t i = 0; i < frames && session_.IsRunning() && !session_.ShouldStop(); ++i) {
    if (frame_ % kTapFrames == 0) {
      Turn();
      FollowFoods();
    }
    session_.RunFrame();
    ++frame_;
    if (frame_ % kSampleFrames == 0) TakeSample();
  }
  // Samples the end of a run that stops between two sampling points; on such a point the loop has
  // already done it.
  if (frame_ % kSampleFrames != 0) TakeSample();
}

// Samples are in time order, so the first match is the earliest: with 1 food at minute 0 and 3 at
// minute 2.5, asking for 2 gives 2.5. A count that was not reached gives -1.
double PacingBot::MinuteOfFoods(int32_t foods) const {
  for (const PacingSample& sample : samples_)
    if (sample.foods >= foods) return sample.minute;
  return -1.0;
}

std::string PacingBot::ToCsv(const std::vector<PacingSample>& samples) {
  std::string text(kCsvHeader);
  text += '\n';
  for (const PacingSample& s : samples)
    text += fmt::format("{:.3f},{},{},{},{},{},{},{}\n", s.minute, s.foods, s.coins, s.kcal,
                        s.lvEatSecond, s.lvEarning, s.lvOfflineIncome, s.lvMaxKcal);
  return text;
}

bool PacingBot::Turn() {
  bool waiting = false;
  bool hudOpen = false;
  if (HandleOpenForms(waiting, hudOpen)) return true;
  // With an ad card up the form walk stops early, and hudOpen may be false though the HUD is
  // loaded. So waiting is checked as well before a missing HUD is taken to mean a missing player.
  if (!waiting && !hudOpen) return CreatePlayer();
  if (waiting) return false;
  platform::ComponentRegistry& registry = session_.App().Registry();
  const auto* nodes = registry.Get<platform::DataNodeTree>();
  // A pop-up the bot could not answer holds the game.
  if (nodes != nullptr && nodes->GetData<bool>(Constant::DataNode::IsOpenPopUp, false))
    return false;

  // Press comes last in the condition, so the button is touched only on a full, non-empty store;
  // if it does not take, the turn goes on to buying or tapping.
  const auto* kcal = registry.Get<KcalComponent>();
  if (kcal != nullptr && kcal->GetAllKcal() > 0 && kcal->IsFullKcal() &&
      Press("GameMainForm/@OnSellButtonClick")) {
    ++tally_.sales;
    return true;
  }
  if (BuyCheapest()) return true;
  session_.Touch().Tap(glm::vec2(QaScript::kEatingCentreX, QaScript::kEatingCentreY), kFinger);
  ++tally_.taps;
  return true;
}

bool PacingBot::HandleOpenForms(bool& waiting, bool& hudOpen) {
  const auto* forms = session_.App().Registry().Get<platform::FormManager>();
  if (forms == nullptr) return false;
  std::vector<std::string> popUps;
  creationFormOpen_ = false;
  // Names are gathered first and pressed afterwards, so a press that opens or closes forms cannot
  // disturb this walk. The ad branch presses inside it but returns at once.
  for (platform::FormLogic* form : forms->GetAllLoadedUIForms()) {
    if (!form->Available()) continue;
    std::string name = StateDump::FormName(form->AssetName());
    if (name == AdOverlayForm::kTypeName) {
      // The overlay also carries the banner strip; only the full-screen card holds play.
      const auto* overlay = dynamic_cast<const AdOverlayForm*>(form);
      const platform::GameObject* card = overlay != nullptr ? overlay->card.Get() : nullptr;
      if (card == nullptr || !card->ActiveInHierarchy()) continue;
      // Nothing under the card can be reached; its close control shows once it may be used.
      waiting = true;
      if (!Press(name + "/@OnCloseButtonClick")) return false;
      ++tally_.adsClosed;
      return true;
    }
    if (name == "GameMainForm") hudOpen = true;
    if (name == "CreatePlayerForm") creationFormOpen_ = true;
    if (!IsQuiet(name)) popUps.push_back(std::move(name));
  }
  for (const std::string& name : popUps) {
    const auto answer = std::find_if(kAnswers.begin(), kAnswers.end(),
                                     [&](const Answer& a) { return a.form == name; });
    if (answer != kAnswers.end()) {
      if (Press(name + "/@" + std::string(answer->handler))) {
        if (answer->count != nullptr) ++(tally_.*(answer->count));
        return true;
      }
      // A form with its own answer is not tried with the decline buttons, even when the press
      // failed.
      continue;
    }
    for (std::string_view decline : kDeclines) {
      if (Press(name + "/@" + std::string(decline))) {
        ++tally_.offersDeclined;
        return true;
      }
    }
  }
  return false;
}

bool PacingBot::CreatePlayer() {
  platform::ComponentRegistry& registry = session_.App().Registry();
  auto* hero = registry.Get<HeroComponent>();
  auto* role = registry.Get<RoleComponent>();
  const auto* game = registry.Get<GameComponent>();
  // creationFormOpen_ comes from HandleOpenForms, which must have run earlier in the same turn.
  // When a condition here fails, the count of waiting turns starts again; if kCreateTurns were 3,
  // two turns would pass and the third would create the player.
  if (hero == nullptr || role == nullptr || game == nullptr || hero->GetIsCreatedPlayer() ||
      game->GetHero() == nullptr || creationFormOpen_) {
    heroWithoutHud_ = 0;
    return false;
  }
  // The level scene shows the hero and opens the creation form a moment later; a creation form
  // that is open gets its start button pressed. Only when none came does the bot start the
  // player as that button does: the boy's role, the player created, the HUD opened.
  if (++heroWithoutHud_ < kCreateTurns) return false;
  heroWithoutHud_ = 0;
  session_.App().Loop().MakeCurrent();
  role->UnlockRole(hero->GetPlayerGender());
  hero->SetIsCreatedPlayer(true);
  UIExtension::OpenUIForm(UIFormId::GameMainForm);
  return true;
}

// The reason for a missing button is dropped, since the bot also uses this to probe for buttons
// that may not be there.
bool PacingBot::Press(const std::string& path) {
  const QaFormDriver forms(session_.App().Registry().Get<platform::FormManager>());
  std::string why;
  platform::Button* button = forms.FindButton(path, why);
  if (button == nullptr) return false;
  session_.App().Loop().MakeCurrent();
  return button->Press();
}

bool PacingBot::IsEatSecondUseful() const {
  const auto* hero = session_.App().Registry().Get<HeroComponent>();
  if (hero == nullptr) return false;
  // A bite shorter than the time between two taps leaves the hand idle until the next tap.
  const double bite = TappedBiteSeconds(hero->GetEatAnimationSecond(hero->GetLvEatSecond()));
  // If taps were 0.2 s apart, a 0.5 s animation would give a 0.25 s bite and a faster level would
  // help; at 0.3 s the bite is 0.15 s and it no longer would.
  return bite > kTapFrames * GameApp::kFrameSeconds;
}

bool PacingBot::BuyCheapest() {
  platform::ComponentRegistry& registry = session_.App().Registry();
  const auto* hero = registry.Get<HeroComponent>();
  const auto* food = registry.Get<FoodComponent>();
  const auto* coin = registry.Get<CoinComponent>();
  if (hero == nullptr || food == nullptr || coin == nullptr) return false;
  if (!hero->UpgradeHelper().IsTableReady() || food->GetAllCount() == 0) return false;

  // Track 0 stands for the next food.
  int32_t best = -1;
  int64_t price = std::numeric_limits<int64_t>::max();
  if (!food->IsUnlockLastFood()) {
    best = 0;
    price = food->GetCoinValue(food->GetTargetUnlockFoodId());
  }
  const PlayerHeroUpgradeHelper& levels = hero->UpgradeHelper();
  const struct {
    Track track;
    int32_t level;
    bool top;
  } tracks[] = {
      {Track::Earning, levels.LvEarning(), levels.IsMaxLvEarning()},
      {Track::MaxKcal, levels.LvMaxKcal(), levels.IsMaxLvMaxKcal()},
      {Track::EatSecond, levels.LvEatAnimationSecond(), levels.IsMaxLvEatAnimationSecond()},
  };
  for (const auto& t : tracks) {
    if (t.top || (t.track == Track::EatSecond && !IsEatSecondUseful())) continue;
    const int64_t cost = hero->GetCoinValue(t.level);
    // Strictly less, so on a tie the earlier candidate stays: the food, then Earning, MaxKcal and
    // EatSecond. GetCoinValue is given just the level, so tracks at equal levels do tie.
    if (cost < price) {
      price = cost;
      best = t.track;
    }
  }
  // If the cheapest is too dear, so are the others, and the turn falls back to a tap. With a food
  // at 500 and Earning at 300, 299 coins buy nothing and 300 buy Earning.
  if (best < 0 || coin->GetAllCoin() < price) return false;
  if (best != 0) return BuyLevel(best);
  // A press that takes does not prove a purchase, so the unlock count is compared before and
  // after.
  const int32_t before = food->GetAllUnlockCount();
  if (!Press("GameMainForm/@OnUnlockNextFoodWithMoneyButtonClick")) return false;
  if (food->GetAllUnlockCount() <= before) return false;
  ++tally_.foodsBought;
  return true;
}

// Buys on the components directly instead of through a button. It checks the top level and the
// coins itself, so a caller need not have done so.
bool PacingBot::BuyLevel(int32_t track) {
  platform::ComponentRegistry& registry = session_.App().Registry();
  auto* hero = registry.Get<HeroComponent>();
  auto* coin = registry.Get<CoinComponent>();
  if (hero == nullptr || coin == nullptr) return false;
  const PlayerHeroUpgradeHelper& levels = hero->UpgradeHelper();
  int32_t level = 0;
  bool top = true;
  switch (track) {
    case Track::EatSecond:
      level = levels.LvEatAnimationSecond();
      top = levels.IsMaxLvEatAnimationSecond();
      break;
    case Track::Earning:
      level = levels.LvEarning();
      top = levels.IsMaxLvEarning();
      break;
    case Track::MaxKcal:
      level = levels.LvMaxKcal();
      top = levels.IsMaxLvMaxKcal();
      break;
    default:
      return false;
  }
  const int64_t price = hero->GetCoinValue(level);
  if (top || coin->GetAllCoin() < price) return false;
  session_.App().Loop().MakeCurrent();
  coin->SubCoin(price);
  if (track == Track::EatSecond) hero->AddLvEatSecond();
  if (track == Track::Earning) hero->AddLvEarning();
  if (track == Track::MaxKcal) hero->AddLvMaxKcal();
  ++tally_.levelsBought;
  return true;
}

// A count going from 0 to 1 just sets lastFoods_; from 1 to 2 it also takes a sample, which dates
// the unlock to within one turn instead of one sampling interval.
void PacingBot::FollowFoods() {
  const auto* food = session_.App().Registry().Get<FoodComponent>();
  if (food == nullptr) return;
  const int32_t foods = food->GetAllUnlockCount();
  // The catalogue loads during the first frames: only unlocks after that count.
  if (lastFoods_ > 0 && foods > lastFoods_) TakeSample();
  lastFoods_ = foods;
}

void PacingBot::TakeSample() {
  const platform::ComponentRegistry& registry = session_.App().Registry();
  PacingSample sample;
  // kSampleFrames serves as the number of frames in a minute, so half of it gives 0.5.
  sample.minute = static_cast<double>(frame_) / static_cast<double>(kSampleFrames);
  if (const auto* food = registry.Get<FoodComponent>()) sample.foods = food->GetAllUnlockCount();
  if (const auto* coin = registry.Get<CoinComponent>()) sample.coins = coin->GetAllCoin();
  if (const auto* kcal = registry.Get<KcalComponent>()) sample.kcal = kcal->GetAllKcal();
  if (const auto* hero = registry.Get<HeroComponent>()) {
    sample.lvEatSecond = hero->GetLvEatSecond();
    sample.lvEarning = hero->GetLvEarning();
    sample.lvOfflineIncome = hero->GetLvOfflineIncome();
    sample.lvMaxKcal = hero->GetLvMaxKcal();
  }
  samples_.push_back(sample);
}

}  // namespace gobble
