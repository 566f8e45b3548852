#pragma once
// The profile made at player creation: whether the player exists, the name and the gender
// (1 boy, 2 girl; it doubles as the id of the role that creation unlocks). The Init operations
// only assign (launch); the setters write their key and save the store, and only on a change.
#include <cstdint>
#include <string>

namespace gobble {

class PlayerHeroCreatorHelper {
 public:
  // The name a new player has until they choose one. It is stored as it is, in English; the
  // screens show it in the player's language.
  static constexpr const char* kDefaultName = "Player";

  bool IsCreatedPlayer() const { return isCreatedPlayer; }
  const std::string& PlayerName() const { return playerName; }
  int32_t PlayerGender() const { return playerGender; }

  void SetIsCreatedPlayer(bool value);
  void SetPlayerName(const std::string& value);
  void SetPlayerGender(int32_t value);

  void InitIsCreatedPlayer(bool value) { isCreatedPlayer = value; }
  void InitPlayerName(std::string value) { playerName = std::move(value); }
  void InitPlayerGender(int32_t value) { playerGender = value; }

 private:
  bool isCreatedPlayer = false;
  std::string playerName = kDefaultName;
  int32_t playerGender = 1;
};

}  // namespace gobble
