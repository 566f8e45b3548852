#include "ui/FoodButton.h"

#include "core/GameEntry.h"
#include "core/utility/LongExtension.h"
#include "gameplay/FoodComponent.h"
#include "gameplay/HeroComponent.h"
#include "platform/framework/LocalizationManager.h"

#include <array>
#include <cmath>

namespace gobble {

namespace {

// Soft tile colours, one per food id in turn.
constexpr std::array<glm::vec4, 6> kIconTints = {
    glm::vec4(1.00f, 0.55f, 0.50f, 1.0f), glm::vec4(0.96f, 0.78f, 0.45f, 1.0f),
    glm::vec4(1.00f, 0.62f, 0.80f, 1.0f), glm::vec4(0.98f, 0.90f, 0.40f, 1.0f),
    glm::vec4(0.70f, 0.82f, 1.00f, 1.0f), glm::vec4(0.62f, 0.90f, 0.62f, 1.0f)};

// The food's name in the player's language: the dictionary's "Food.<Name>" when it has one.
std::string DisplayName(const std::string& name) {
  const platform::LocalizationManager* localization = GameEntry::Localization();
  const std::string key = "Food." + name;
  if (localization != nullptr && localization->HasRawString(key))
    return localization->GetString(key);
  return name;
}

}  // namespace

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
      kcal = static_cast<int64_t>(std::trunc(earning * static_cast<float>(kcal)));
    }
  }
  if (platform::UiText* text = nameText.Get())
    text->text = Caption(DisplayName(food->GetName(id)), kcal);
  if (platform::UiImage* image = icon.Get()) {
    if (id > 0) image->color = kIconTints[static_cast<size_t>(id - 1) % kIconTints.size()];
  }
}

}  // namespace gobble
