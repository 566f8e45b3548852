#pragma once
// A food tile: an icon and a caption of the food's name, a line break and a kcal figure in the
// short number notation. With isShowMulKcal the figure is what one bite earns at the hero's
// current earning level without buffs (the food's kcal times the earning factor, truncated);
// otherwise the food's own kcal. SetFood(id) remembers the id and refreshes. The icon is the
// food's sprite of the normal UI atlas at its native size (once the atlas has come).
//
// Layout: {"type": "FoodButton", "icon": "Icon", "nameText": "Caption", "isShowMulKcal": true}.
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

// A food's name in the player's language: the dictionary's "Food.<Name>" when it has one.
std::string FoodDisplayName(const std::string& name);

class FoodButton : public platform::Component {
 public:
  static constexpr std::string_view kTypeName = "FoodButton";
  std::string_view TypeName() const override { return kTypeName; }

  FoodButton() = default;
  FoodButton(const FoodButton& other)
      : Component(other),
        icon(other.icon),
        nameText(other.nameText),
        isShowMulKcal(other.isShowMulKcal) {}

  int32_t GetId() const { return id; }
  void SetFood(int32_t foodId) {
    id = foodId;
    Refresh();
  }
  void Refresh();

  // The caption Refresh writes, for a food and a kcal figure (exposed for the HUD's tests).
  static std::string Caption(const std::string& name, int64_t kcal);

  platform::ComponentHandle<platform::UiImage> icon;
  platform::ComponentHandle<platform::UiText> nameText;
  bool isShowMulKcal = false;

 private:
  int32_t id = 0;
};

}  // namespace gobble
