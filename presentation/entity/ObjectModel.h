#pragma once
// A body model shown for an owner entity (the hero's and the contest eaters' models): on show
// it attaches itself to the owner under the data's attach point and sits exactly on it
// (position zero, no rotation, scale one relative to the attach point).
#include "platform/engine/scene/ObjectHandle.h"
#include "presentation/entity/Entity.h"
#include "presentation/entity/EntityData.h"

#include <memory>
#include <string_view>

namespace gobble {

class ObjectModelData : public EntityData {
 public:
  // `attachPoint`: an object of the owner entity (its root or a descendant); an empty handle
  // attaches to the owner's root.
  ObjectModelData(int entityId, int typeId, int owner, platform::ObjectHandle point, int tag = 0)
      : EntityData(entityId, typeId), ownerId(owner), attachPoint(point), mark(tag) {}

  int ownerId;
  platform::ObjectHandle attachPoint;
  int mark;  // a free tag the owner reads back through GetMark()
};

class ObjectModel : public Entity {
 public:
  static constexpr std::string_view kLogicName = "ObjectModel";

  void OnShow(const platform::UserData& userData) override;
  void OnAttachTo(platform::EntityLogic& parentEntity, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;

  int GetMark() const { return data_ ? data_->mark : 0; }
  int OwnerId() const { return data_ ? data_->ownerId : 0; }

 private:
  std::shared_ptr<ObjectModelData> data_;
};

}  // namespace gobble
