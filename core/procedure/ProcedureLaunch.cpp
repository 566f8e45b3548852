/*
 * Reads the saved settings and hands each to the component that works with it, then moves on to
 * the splash. OnEnter runs the Init steps in one pass and sets `ready` at the end, which is what
 * OnUpdate waits for. The steps dereference GameEntry's components without checks of their own,
 * relying on the test for missing properties that OnEnter makes first. Bad values do not stop the
 * launch: the read helpers replace them with a usable one and leave a trace of it. The language
 * step has to precede the variant step, which chooses by the language in force.
 */
#include "core/procedure/ProcedureLaunch.h"

#include "ads/AdsComponent.h"
#include "ads/SDKComponent.h"
#include "contest/LevelComponent.h"
#include "contest/ScoreComponent.h"
#include "contest/StarComponent.h"
#include "contest/StockComponent.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/events/Variable.h"
#include "core/procedure/ProcedureSplash.h"
#include "gameplay/CoinComponent.h"
#include "gameplay/CountComponent.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "gameplay/KcalComponent.h"
#include "gameplay/RoleComponent.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/SettingsStore.h"
#include "platform/framework/SoundManager.h"
#include "presentation/VibrationComponent.h"

#include <fmt/format.h>

#include <any>
#include <charconv>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace gobble {

namespace {

using platform::Language;
using platform::Log;
namespace Key = Constant::Setting;

// Dereferences without a check, so it may be called only once OnEnter has found no property
// missing.
platform::SettingsStore& Setting() {
  return *GameEntry::Setting();
}

// A stored number below the least the game can run with (a level, an id): the least, said once.
int32_t ReadAtLeast(const char* key, int32_t defaultValue, int32_t least) {
  // A stored 0 with a least of 1 gives 1. The stored number is not rewritten here, so the warning
  // returns at the next launch unless something else saves the setting.
  const int32_t value = Setting().GetInt(key, defaultValue);
  if (value >= least) return value;
  Log::Warning("Setting '{}' holds {}, below {}; {} is used instead.", key, value, least, least);
  return least;
}

// A balance can not be negative: a stored one below 0 is read as 0.
int64_t NotNegative(const char* key, int64_t value) {
  // A stored -5 comes back as 0, while 0 itself passes without a warning.
  if (value >= 0) return value;
  Log::Warning("Setting '{}' holds {}, a negative balance; 0 is used instead.", key, value);
  return 0;
}

}  // namespace

void ProcedureLaunch::OnEnter() {
  const std::vector<std::string_view> missing = GameEntry::MissingProperties();
  if (!missing.empty()) {
    // Every step below goes through GameEntry; with a hole in it launch cannot run at all.
    Log::Error("Launch cannot run: GameEntry has no {} ({} of {} properties are empty).",
               fmt::join(missing, ", "), missing.size(),
               GameEntry::kBuiltinCount + GameEntry::kCustomCount);
    // Returns with `ready` not set, so OnUpdate does not go on to the splash with components
    // missing.
    return;
  }

  InitLanguageSettings();
  Log::Info("Init language settings complete, current language is '{}'.",
            platform::LanguageName(GameEntry::Localization()->GetLanguage()));
  InitCurrentVariant();
  Log::Info("Init current variant complete.");
  InitSoundSettings();
  Log::Info("Init sound settings complete.");
  InitVibrationSettings();
  Log::Info("Init vibration settings complete.");
  InitLevelSettings();
  Log::Info("Init level settings complete");
  InitCoinSettings();
  Log::Info("Init coin settings complete");
  InitScoreSettings();
  Log::Info("Init score settings complete");
  InitStockSettings();
  Log::Info("Init stock settings complete");
  InitStarSettings();
  Log::Info("Init star settings complete");
  InitRoleSettings();
  Log::Info("Init skin settings complete");
  InitPlayerSettings();
  Log::Info("Init player settings complete");
  InitUpgradeSettings();
  Log::Info("Init upgrade settings complete");
  InitTimeSettings();
  Log::Info("Init time settings complete");
  InitKcalSettings();
  Log::Info("Init kcal settings complete");
  InitFoodSettings();
  Log::Info("Init food settings complete");
  InitPopUpSettings();
  Log::Info("Init popUp settings complete");
  InitCountSettings();
  Log::Info("Init Count settings complete");
  InitDataNode();
  Log::Info("Init dataNode settings complete");
  InitSdk();
  Log::Info("Init sdk complete");
  ready = true;
}

void ProcedureLaunch::OnUpdate(float /*elapsed*/, float /*realElapsed*/) {
  // Changing from an update, not at the end of OnEnter, lets this state finish being entered
  // before it is left.
  if (ready) ChangeState<ProcedureSplash>();
}

void ProcedureLaunch::InitLanguageSettings() {
  const platform::BaseComponent& base = *GameEntry::Base();
  // With editor resources and a chosen editor language, neither the localization nor the stored
  // setting is touched.
  if (base.EditorResourceMode() && base.EditorLanguage() != Language::Unspecified) return;

  platform::LocalizationManager& localization = *GameEntry::Localization();
  // The device language is the starting value, and a stored language that parses replaces it.
  Language language = localization.SystemLanguage();
  if (Setting().HasSetting(Key::Language)) {
    const std::string stored = Setting().GetString(Key::Language);
    // Parsed into a variable of its own, so that a failed parse leaves the device language in
    // `language`.
    Language parsed = Language::Unspecified;
    if (platform::TryParseLanguage(stored, parsed))
      language = parsed;
    else
      Log::Warning("Setting '{}' holds '{}', which is not a language; the device language is used.",
                   Key::Language, stored);
  }
  // The game ships two languages; anything else runs in English, and the choice is kept so
  // the next launch does not have to make it again. A supported language is never written.
  if (language != Language::ChineseSimplified && language != Language::English) {
    // This also replaces a stored language that parses but is not one of the two; the device
    // language is not tried in that case.
    language = Language::English;
    Setting().SetString(Key::Language, platform::LanguageName(language));
    Setting().Save();
  }
  // Set after the fallback, so that only one of the two shipped languages is ever passed on from
  // here.
  localization.SetLanguage(language);
}

void ProcedureLaunch::InitCurrentVariant() {
  if (GameEntry::Base()->EditorResourceMode()) return;
  // A two-way choice is enough: outside editor resource mode InitLanguageSettings has already
  // narrowed the language to Chinese or English.
  const bool chinese = GameEntry::Localization()->GetLanguage() == Language::ChineseSimplified;
  GameEntry::Resource()->SetCurrentVariant(chinese ? "zh-cn" : "en-us");
}

void ProcedureLaunch::InitSoundSettings() {
  struct Group {
    const char* name;
    float defaultVolume;
  };
  // The volumes apply to a group with none stored: music then starts at 0.3, the two effect groups
  // at full volume. The names also build the setting keys, so renaming one here would lose the
  // player's stored choice.
  static constexpr Group groups[] = {{"Music", 0.3f}, {"Sound", 1.0f}, {"UISound", 1.0f}};
  platform::SoundManager& sound = *GameEntry::Sound();
  for (const Group& group : groups) {
    // The groups take the stored choice as it is; only the sound settings write it back.
    const bool muted = Setting().GetBool(Key::SoundGroupMutedKey(group.name), false);
    const float volume =
        Setting().GetFloat(Key::SoundGroupVolumeKey(group.name), group.defaultVolume);
    // If the mute is refused the volume is not tried, so an unknown group gives one warning and
    // the loop goes on to the next.
    if (!sound.SetGroupMute(group.name, muted) || !sound.SetGroupVolume(group.name, volume))
      Log::Warning("Sound group '{}' is invalid.", group.name);
  }
}

void ProcedureLaunch::InitVibrationSettings() {
  // Vibration is on until a stored choice says otherwise.
  GameEntry::Vibration()->SetSwitch(Setting().GetBool(Key::Vibration, true));
}

void ProcedureLaunch::InitLevelSettings() {
  LevelComponent& level = *GameEntry::Level();
  // Levels count from 1, so a missing level and one stored as 0 or less both start at 1.
  level.SetShowLevel(ReadAtLeast(Key::GameLevel, 1, 1));
  level.InitLevelStartCountDic(
      Setting().GetObject<std::vector<int32_t>>(Key::LevelStartCountDic, {}));
  level.InitLevelFailedCountDic(
      Setting().GetObject<std::vector<int32_t>>(Key::LevelFailedCountDic, {}));
}

void ProcedureLaunch::InitCoinSettings() {
  // ReadInt64 deals with missing or unreadable text, NotNegative with the sign: "-5" parses and
  // then becomes 0, while "12x" does not parse and gives the default 0.
  GameEntry::Coin()->SetAllCoin(NotNegative(Key::GameCoin, ReadInt64(Key::GameCoin, 0)));
}

void ProcedureLaunch::InitScoreSettings() {
  GameEntry::Score()->SetBestScore(Setting().GetInt(Key::BestScore, 0));
}

void ProcedureLaunch::InitStockSettings() {
  GameEntry::Stock()->InitHintCount(Setting().GetInt(Key::StockHint, 1));
}

void ProcedureLaunch::InitStarSettings() {
  // The fallback is a list with a single 0, not an empty list.
  GameEntry::Star()->InitStarGroup(Setting().GetObject<std::vector<int32_t>>(Key::StarGroup, {0}));
}

void ProcedureLaunch::InitRoleSettings() {
  RoleComponent& role = *GameEntry::Role();
  role.InitCurrentRoleId(ReadAtLeast(Key::RoleCurrentId, 1, 1));
  // With nothing stored the role list starts empty, unlike the food list, which starts with id 1.
  role.InitRoleLockInfoId(Setting().GetObject<std::vector<int32_t>>(Key::RoleLockInfo, {}));
}

void ProcedureLaunch::InitPlayerSettings() {
  HeroComponent& hero = *GameEntry::Hero();
  hero.InitIsCreatedPlayer(Setting().GetBool(Key::IsCreatedPlayer, false));
  hero.InitPlayerName(Setting().GetString(Key::PlayerName, PlayerHeroCreatorHelper::kDefaultName));
  hero.InitPlayerGender(Setting().GetInt(Key::PlayerGender, 1));
  hero.InitMaxHeight(Setting().GetFloat(Key::MaxHeight, 2.0f));
}

void ProcedureLaunch::InitUpgradeSettings() {
  HeroComponent& hero = *GameEntry::Hero();
  // Each level is the id of a row in the Upgrade table, hence the floor of 1 on all four.
  hero.InitLvEatAnimationSecond(ReadAtLeast(Key::LvEatAnimationSecond, 1, 1));
  hero.InitLvEarning(ReadAtLeast(Key::LvEarning, 1, 1));
  hero.InitLvOfflineIncome(ReadAtLeast(Key::LvOfflineIncome, 1, 1));
  hero.InitLvMaxKcal(ReadAtLeast(Key::LvMaxKcal, 1, 1));
  // Comes last, so that the four levels are already in place when Init runs.
  hero.Init();
}

void ProcedureLaunch::InitTimeSettings() {
  TimeComponent& time = *GameEntry::Time();
  // With neither time stored, both start at the current time. Each call reads the clock itself, so
  // the two may differ by a second.
  time.InitLastTime(ReadTime(Key::LastTime));
  time.InitFirstOpenTime(ReadTime(Key::FirstOpenTime));
  time.InitGameOpenCount(Setting().GetInt(Key::GameOpenCount, 0));
}

void ProcedureLaunch::InitKcalSettings() {
  KcalComponent& kcal = *GameEntry::Kcal();
  // Both amounts go through the same two steps as the coins: parsed as 64 bits, then kept from
  // being negative.
  kcal.InitKcal(NotNegative(Key::Kcal, ReadInt64(Key::Kcal, 0)));
  kcal.InitMaxKcal(NotNegative(Key::MaxKcal, ReadInt64(Key::MaxKcal, 0)));
}

void ProcedureLaunch::InitFoodSettings() {
  FoodComponent& food = *GameEntry::Food();
  food.InitCurrentFoodId(ReadAtLeast(Key::FoodCurrentId, 1, 1));
  // The fallback list holds id 1, the same food that the line above falls back to, so the two
  // agree on a first launch.
  food.InitFoodLockInfoId(Setting().GetObject<std::vector<int32_t>>(Key::FoodLockInfo, {1}));
}

void ProcedureLaunch::InitPopUpSettings() {
  GameEntry::PopUp()->InitPopUpCount(Setting().GetInt(Key::PopUpCount, 0));
}

void ProcedureLaunch::InitCountSettings() {
  // With nothing stored, the component gets a default-made CountInfo.
  GameEntry::Count()->InitInfo(Setting().GetObject<CountInfo>(Key::CountInfo, CountInfo{}));
}

void ProcedureLaunch::InitDataNode() {
  // These values belong to one run: they are set afresh here and not read from the settings. The
  // entity logic holder goes in as a shared_ptr, so those who fetch the node share one
  // ObjectVariable and see what is put into it later.
  platform::DataNodeTree& dataNode = *GameEntry::DataNode();
  dataNode.SetData(Constant::DataNode::SkipMenuScene, true);
  dataNode.SetData(Constant::DataNode::IsPlayingMusic, false);
  dataNode.SetData(Constant::DataNode::IsOpenPopUp, false);
  // An empty holder: the camera point puts its entity logic into it when it is shown.
  dataNode.SetData(Constant::DataNode::CameraPointEntityLogic,
                   std::any(std::make_shared<ObjectVariable>()));
}

void ProcedureLaunch::InitSdk() {
  // Runs after the other steps, so the stored state has been handed out before ads and SDK start.
  GameEntry::Ads()->Initialize();
  GameEntry::SDK()->Initialize();
}

// Returns false and leaves `value` untouched unless the whole text is one number. "-42" is taken;
// an empty text, "+5", " 7" and "12abc" are refused.
bool ProcedureLaunch::ParseInt64(std::string_view text, int64_t& value) {
  // Digits with an optional leading minus only: from_chars alone would also take a partial
  // number ("12abc") if the end were not checked.
  if (text.empty() || text.front() == '+') return false;
  int64_t parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed, 10);
  // A number too large for 64 bits, such as 9223372036854775808, shows up as an error code;
  // trailing characters show up as `stop` short of `end`.
  if (error != std::errc() || stop != end) return false;
  value = parsed;
  return true;
}

// Such amounts are stored as decimal text, because they can exceed the 32 bits that the GetInt
// settings are read into. A missing key gives the default without a word.
int64_t ProcedureLaunch::ReadInt64(const char* key, int64_t defaultValue) {
  if (!Setting().HasSetting(key)) return defaultValue;
  const std::string text = Setting().GetString(key, std::to_string(defaultValue));
  int64_t value = 0;
  if (ParseInt64(text, value)) return value;
  // The player's amount is kept in the file for someone to mend; the game plays on the default.
  Setting().HoldUnreadable(key, "a whole number");
  return defaultValue;
}

// A missing time is normal on a first launch and is not logged; a stored text that does not parse
// is. Both give the current time in whole seconds.
platform::WallTime ProcedureLaunch::ReadTime(const char* key) {
  if (!Setting().HasSetting(key)) return NowToSeconds();
  const std::string text = Setting().GetString(key);
  if (const std::optional<platform::WallTime> stored = platform::ParseClockTime(text))
    return *stored;
  Log::Warning("Setting '{}' holds '{}', which is not a time; the current time is used instead.",
               key, text);
  return NowToSeconds();
}

platform::WallTime ProcedureLaunch::NowToSeconds() {
  // With a clock at 12:00:05.7 the result is 12:00:05, so the value used now equals the one read
  // back after it is saved.
  const platform::WallTime now = GameEntry::Time()->Now();
  // The time as it will be stored: formatting drops the fraction of the second.
  if (const std::optional<platform::WallTime> whole =
          platform::ParseClockTime(platform::FormatClockTime(now)))
    return *whole;
  // Reached only when the formatted text does not parse back. Rounding down keeps the result from
  // lying in the future.
  return std::chrono::floor<std::chrono::seconds>(now);
}

}  // namespace gobble
