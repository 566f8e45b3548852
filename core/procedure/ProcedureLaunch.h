#pragma once
// The entrance procedure. On enter it reads every persisted key once, with its default, and
// hands each value to the component that owns it (language, resource variant, sound groups,
// vibration, level, coins, score, hint stock, stars, role, player, upgrades, times, kcal,
// food, pop-up count, counters), seeds the blackboard and starts the ad and analytics layers,
// logging a line after each of the nineteen steps. On its first update it changes to the
// splash procedure.
//
// Stored text that is not what the game writes (a 64-bit balance that is not a decimal
// number, a time that does not read as "dd.MM.yyyy HH.mm.ss") gets a Warning and the key's
// default. If GameEntry is not filled when launch begins, it logs an Error naming the empty
// properties and does nothing else.
#include "core/procedure/ProcedureBase.h"

#include "platform/engine/WallClock.h"

#include <cstdint>
#include <string_view>

namespace gobble {

class ProcedureLaunch : public ProcedureBase {
 public:
  bool UseNativeDialog() const override { return true; }

  // The decimal text of a 64-bit balance as stored ("-12", "9000000000"); anything else (a
  // sign without digits, spaces, a fraction, a value out of range) returns false.
  static bool ParseInt64(std::string_view text, int64_t& value);

 protected:
  void OnEnter() override;
  void OnUpdate(float elapsed, float realElapsed) override;

 private:
  static void InitLanguageSettings();
  static void InitCurrentVariant();
  static void InitSoundSettings();
  static void InitVibrationSettings();
  static void InitLevelSettings();
  static void InitCoinSettings();
  static void InitScoreSettings();
  static void InitStockSettings();
  static void InitStarSettings();
  static void InitRoleSettings();
  static void InitPlayerSettings();
  static void InitUpgradeSettings();
  static void InitTimeSettings();
  static void InitKcalSettings();
  static void InitFoodSettings();
  static void InitPopUpSettings();
  static void InitCountSettings();
  static void InitDataNode();
  static void InitSdk();

  // A stored 64-bit decimal text, or `defaultValue` (with a Warning when the text is bad).
  static int64_t ReadInt64(const char* key, int64_t defaultValue);
  // A stored time, or now to whole seconds when the key is absent or does not parse.
  static platform::WallTime ReadTime(const char* key);
  static platform::WallTime NowToSeconds();

  bool ready = false;  // GameEntry was filled and every step ran
};

}  // namespace gobble
