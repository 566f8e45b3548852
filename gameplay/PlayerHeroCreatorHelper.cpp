/*
 * Holds the player profile in memory and passes each real change to the settings store at once;
 * the getters do not read the store, so saved values must first come in through the Init
 * operations.
 */
#include "gameplay/PlayerHeroCreatorHelper.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "platform/framework/SettingsStore.h"

namespace gobble {

void PlayerHeroCreatorHelper::SetIsCreatedPlayer(bool value) {
  if (isCreatedPlayer == value) return;
  isCreatedPlayer = value;
  GameEntry::Setting()->SetBool(Constant::Setting::IsCreatedPlayer, value);
  GameEntry::Setting()->Save();
}

void PlayerHeroCreatorHelper::SetPlayerName(const std::string& value) {
  // Setting "Player" on a fresh profile matches the default and writes no key.
  if (playerName == value) return;
  playerName = value;
  GameEntry::Setting()->SetString(Constant::Setting::PlayerName, value);
  GameEntry::Setting()->Save();
}

void PlayerHeroCreatorHelper::SetPlayerGender(int32_t value) {
  if (playerGender == value) return;
  playerGender = value;
  GameEntry::Setting()->SetInt(Constant::Setting::PlayerGender, value);
  GameEntry::Setting()->Save();
}

}  // namespace gobble
