#pragma once
// The food in a hero's hand. When shown it finds the FoodInfo of its model, takes its size
// limit from the Food table, moves to the "UI3D" layer for a 3D-in-UI view, and attaches
// itself to its owner at the hand object. Every frame it eases its local scale so that its
// world size never exceeds the limit however large the hand grows (FixScale). A bite shrinks
// the visible model (the root's first child) to nothing over a number of frames
// (ChangeToZeroAsync) and ChangeToOne restores it. Hidden, the tree goes back to "Default".
#include "gameplay/FoodData.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/render/Gradient.h"
#include "presentation/entity/Entity.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>

namespace gobble {

class Food : public Entity {
 public:
  static constexpr std::string_view kLogicName = "Food";
  // The limit until a show has read the table.
  static constexpr float kDefaultMaxScale = 10.0f;

  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnAttachTo(platform::EntityLogic& parentEntity, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

  // The FoodInfo gradient; white when the model carries none.
  platform::Gradient GetGradient() const;
  // Frame 0 ends at once; otherwise the first child's scale goes (frame - 1) / frame, ...,
  // 1 / frame, 0, one value per frame. Ends quietly when the food is hidden meanwhile.
  platform::Task<> ChangeToZeroAsync(int frame);
  void ChangeToOne();
  // The local scale that keeps the world scale within maxScale, set at once or eased by 0.1
  // of the way.
  void FixScale(bool useLerp);

  float MaxScale() const { return maxScale; }
  const std::shared_ptr<FoodData>& GetData() const { return data; }

  // The local scale (all axes) for a parent whose world scale is `parentScale` on x.
  static float TargetScale(float parentScale, float maxScale);

 private:
  platform::Transform* VisibleModel() const;

  std::shared_ptr<FoodData> data;
  platform::ObjectHandle parentTrans;
  float maxScale = kDefaultMaxScale;
};

}  // namespace gobble
