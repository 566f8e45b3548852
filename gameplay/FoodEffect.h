#pragma once
// The crumbs of one bite: when shown, the first particle system below the entity takes its
// start colours at random from the gradient of its data (the food's), and restarts; the entity
// hides itself once it has been shown for kLifeSeconds of game time.
#include "platform/render/Gradient.h"
#include "presentation/entity/Entity.h"
#include "presentation/entity/EntityData.h"

#include <memory>
#include <string_view>

namespace gobble {

class FoodEffectData : public EntityData {
 public:
  FoodEffectData(int entityId, int typeId, platform::Gradient colors)
      : EntityData(entityId, typeId), gradient(std::move(colors)) {}

  platform::Gradient gradient;
};

class FoodEffect : public Entity {
 public:
  static constexpr std::string_view kLogicName = "FoodEffect";
  static constexpr float kLifeSeconds = 3.0f;
  // Gravity on the crumbs per unit of the burst's scale.
  static constexpr float kCrumbGravity = 0.3f;

  void OnShow(const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

  float CurSeconds() const { return static_cast<float>(curSeconds); }

 private:
  std::shared_ptr<FoodEffectData> data;
  double curSeconds = 0.0;  // double, so that 180 frames of 1/60 s reach 3 s exactly
};

}  // namespace gobble
