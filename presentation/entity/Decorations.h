#pragma once
// A scene decoration (the theme's table, a tutorial level's props): on show the object and all
// its descendants go onto the data's layer; on hide they go back onto "Default", so a pooled
// decoration never carries its last layer into its next show.
#include "presentation/entity/Entity.h"
#include "presentation/entity/EntityData.h"

#include <memory>
#include <string_view>

namespace gobble {

class DecorationsData : public EntityData {
 public:
  DecorationsData(int entityId, int typeId, int layerId)
      : EntityData(entityId, typeId), layer(layerId) {}

  int layer;
};

class Decorations : public Entity {
 public:
  static constexpr std::string_view kLogicName = "Decorations";

  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;

 private:
  std::shared_ptr<DecorationsData> data_;
};

}  // namespace gobble
