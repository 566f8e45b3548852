#pragma once
// Base of every game entity logic (the hero, foods, effects, models, decorations, ...).
//
// On show it takes its EntityData from the user data, names its object "[Entity <id>]",
// places the object at the data's local position, rotation and scale, and then calls
// SubscribeEvent; on hide it calls UnsubscribeEvent before the base hide. User data that is
// not an EntityData is logged as an Error and the entity keeps its asset's placement and
// subscribes to nothing. CachedAnimator is the first Animator below the object, found once,
// when the instance is first initialised.
#include "platform/anim/Animator.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/EntityLogic.h"
#include "presentation/entity/EntityData.h"

#include <memory>

namespace gobble {

class Entity : public platform::EntityLogic {
 public:
  // The EntityManager's id of this entity (the data's Id).
  int Id() const { return EntityId(); }
  // The data's TypeId, or 0 before a valid show.
  int ResId() const { return m_EntityData ? m_EntityData->TypeId() : 0; }
  const std::shared_ptr<EntityData>& Data() const { return m_EntityData; }
  const platform::ComponentHandle<platform::Animator>& CachedAnimator() const {
    return cachedAnimator_;
  }

  void OnInit(const platform::UserData& userData) override;
  void OnRecycle() override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnAttached(platform::EntityLogic& childEntity, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;
  void OnDetached(platform::EntityLogic& childEntity, const platform::UserData& userData) override;
  void OnAttachTo(platform::EntityLogic& parentEntity, platform::Transform& parentTransform,
                  const platform::UserData& userData) override;
  void OnDetachFrom(platform::EntityLogic& parentEntity,
                    const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

  // Where derived logics put their EventPool subscriptions; empty here.
  virtual void SubscribeEvent() {}
  virtual void UnsubscribeEvent() {}

  // Hides this entity if its manager still shows it; otherwise does nothing.
  void HideSelf();

 protected:
  std::shared_ptr<EntityData> m_EntityData;

 private:
  platform::ComponentHandle<platform::Animator> cachedAnimator_;
};

}  // namespace gobble
