/*
 * Fills a food tile from its id: the name goes through FoodDisplayName, the figure through
 * Caption, and the text and the icon are each skipped on their own when the objects they need are
 * missing.
 */
#include "ui/FoodButton.h"

#include "core/GameEntry.h"
#include "core/utility/LongExtension.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "platform/framework/LocalizationManager.h"
#include "ui/SpriteAtlasComponent.h"

#include <cmath>

namespace gobble {

std::string FoodDisplayName(const std::string& name) {
  const platform::LocalizationManager* localization = GameEntry::Localization();
  const std::string key = "Food." + name;
  // A food without a dictionary entry shows its raw name, not the key.
  if (localization != nullptr && localization->HasRawString(key))
    return localization->GetString(key);
  return name;
}

std::string FoodButton::Caption(const std::string& name, int64_t kcal) {
  return name + "\n" + LongExtension::ToSimpleString(kcal);
}

void FoodButton::Refresh() {
  const FoodComponent* food = GameEntry::Food();
  if (food == nullptr) return;
  int64_t kcal = food->GetKcal(id);
  if (isShowMulKcal) {
    if (const HeroComponent* hero = GameEntry::Hero()) {
      const float earning = hero->GetEarningNoBuff(hero->GetLvEarning());
      // A factor of 1.5 on 25 kcal gives 37.5 and is shown as 37.
      kcal = LongExtension::FromReal(earning * static_cast<float>(kcal));
    }
  }
  if (platform::UiText* text = nameText.Get())
    text->text = Caption(FoodDisplayName(food->GetName(id)), kcal);
  SpriteAtlasComponent* sprites = GameEntry::SpriteAtlas();
  if (sprites != nullptr && icon.Get() != nullptr) {
    sprites->SetSprite(icon, food->GetIcon(id), SpriteAtlasType::NormalUI);
    // Left to run on its own, since the size is known only once the sprite has come.
    SpriteAtlasComponent::SetNativeSize(icon).Forget();
  }
}

}  // namespace gobble
