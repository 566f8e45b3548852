#pragma once
// A timed effect hanging on an owner entity (the double-kcal glow on the hero): on show it
// attaches itself under the owner at its data's child path and sits exactly on that point;
// it hides itself once it has lived its keep time, unless that is -1.
#include "presentation/entity/AccessoryObjectData.h"
#include "presentation/entity/EffectData.h"
#include "presentation/entity/Entity.h"

#include <memory>
#include <string>
#include <string_view>

namespace gobble {

class AccessoryEffectData : public AccessoryObjectData {
 public:
  AccessoryEffectData(int entityId, int typeId, int ownerId, std::string attachPoint,
                      float keepTime)
      : AccessoryObjectData(entityId, typeId, ownerId),
        m_AttachPoint(std::move(attachPoint)),
        m_KeepTime(keepTime) {}

  std::string m_AttachPoint;  // child path below the owner's object
  float m_KeepTime;           // seconds; -1: until hidden
};

class AccessoryEffect : public Entity {
 public:
  static constexpr std::string_view kLogicName = "AccessoryEffect";

  void OnShow(const platform::UserData& userData) override;
  void OnAttachTo(platform::EntityLogic& parentEntity, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

  bool IsEternalLife() const { return data_ && gobble::IsEternalLife(data_->m_KeepTime); }

 private:
  std::shared_ptr<AccessoryEffectData> data_;
  EffectLife life_;
};

}  // namespace gobble
