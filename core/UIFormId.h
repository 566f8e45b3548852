#pragma once
// Every form of the game by id. The UIForm table row of the same id names its layout, its UI
// group and its multi-instance and pause-covered flags.
#include <cstdint>

namespace gobble {

enum class UIFormId : uint8_t {
  Undefined = 0,
  SettingsForm = 1,
  ConstantForm = 2,
  MenuMainForm = 3,
  GameMainForm = 4,
  GameSuccessForm = 5,
  GameFailedForm = 6,
  GameExitForm = 7,
  ChooseLevelForm = 11,
  ChooseSkinForm = 12,
  SettingsButtonForm = 21,
  CountdownForm = 22,
  EffectCoinForm = 23,
  UnlockSkinForm = 31,
  UpgradeForm = 32,
  ChooseBonusForm = 33,
  TutorialsForm = 34,
  CreatePlayerForm = 41,
  PlayerMatchingForm = 42,
  PlayerKillingForm = 43,
  UpgradeObjectForm = 51,
  OfflineKcalForm = 52,
  BuffBothHandForm = 53,
  BuffDoubleKcalForm = 54,
  BuffAutoClickForm = 55,
  TipForm = 56,
  UnlockRoleForm = 57,
  NetCheckForm = 58,
  MaxKcalForm = 59,
  SoldForm = 61,
  SceneChangeForm = 201,
  InputMaskForm = 203,
  GameMaskForm = 204,
  CopyrightForm = 222,
  DebugForm = 233,
  EditorChooseLevelForm = 241,
};

}  // namespace gobble
