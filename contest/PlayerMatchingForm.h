#pragma once
// The contest's matching screen: the player and a randomly drawn opponent side by side, each
// with its food icon, the food's kcal and its bite duration ("{0}SEC"), and a still preview
// of each body on the 3D-in-UI layer; fight starts the contest, back returns to the HUD.
//
// Promises:
// - opening ends the running game (game end), draws the opponent (a food near the player's,
//   an eat level near the player's, any role) and shows the two previews at heroPos1/heroPos2
//   plus (0, -0.9, 200); the cards slide in from the sides over 0.5 s and the two badges fade
//   in after them;
// - back runs the interstitial pacing check, closes at once and reopens the HUD (closing it
//   first when it is still open), which starts the game again;
// - fight closes at once and opens the contest form with the eight chosen values;
// - closing hides both previews. A food or role id beyond the tables (a damaged save) is
//   replaced by the first row with a Warning.
#include "contest/PlayerKillingFormData.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class ComponentFields;
}

namespace gobble {

class PlayerMatchingForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "PlayerMatchingForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr float kSlideDistance = 700.0f;
  static constexpr glm::vec3 kHeroOffset{0.0f, -0.9f, 200.0f};

  PlayerMatchingForm() = default;

  static const FormFields<PlayerMatchingForm> kLayoutFields;
  // After the fields: transGroup must hold the four animated elements.
  static void CheckLayout(const PlayerMatchingForm& form, platform::ComponentFields& in);

  void OnFightButtonClick();
  void OnBackButtonClick();

  // The values the fight hands on.
  PlayerKillingFormData Chosen() const;
  int HeroEntityId1() const { return heroEntityId1; }
  int HeroEntityId2() const { return heroEntityId2; }

  // Layout fields.
  platform::ComponentHandle<platform::UiImage> foodImg1;
  platform::ComponentHandle<platform::UiImage> foodImg2;
  platform::ComponentHandle<platform::UiText> kcalText1;
  platform::ComponentHandle<platform::UiText> kcalText2;
  platform::ComponentHandle<platform::UiText> secondText1;
  platform::ComponentHandle<platform::UiText> secondText2;
  platform::ObjectHandle heroPos1;
  platform::ObjectHandle heroPos2;
  // 0 slides in from the left, 1 from the right; the images of 2 and 3 fade in last.
  std::vector<platform::ObjectHandle> transGroup;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  platform::ObjectHandle Element(size_t i) const {
    return i < transGroup.size() ? transGroup[i] : platform::ObjectHandle();
  }
  void ShowSide(int32_t foodId, int32_t eatLevel, platform::ComponentHandle<platform::UiImage>& img,
                platform::ComponentHandle<platform::UiText>& kcal,
                platform::ComponentHandle<platform::UiText>& second);
  int ShowPreview(bool isPlayer, int32_t role, int32_t food, int32_t eatLevel,
                  const platform::ObjectHandle& pos);
  void HideHeroes();
  static platform::Task<> Entrance(platform::CancellationToken token,
                                   platform::ComponentHandle<PlayerMatchingForm> self);

  std::array<glm::vec3, 2> localPosGroup{glm::vec3(0.0f), glm::vec3(0.0f)};
  int heroEntityId1 = 0;
  int heroEntityId2 = 0;
  int32_t hero1FoodId = 1;
  int32_t hero2FoodId = 1;
  int32_t hero1EatSecondLv = 1;
  int32_t hero2EatSecondLv = 1;
  int32_t hero1Gender = 1;
  int32_t hero2Gender = 1;
  int32_t hero1ColorId = 0;
  int32_t hero2ColorId = 0;
};

}  // namespace gobble
