#pragma once
// The one place through which the game shows, hides, attaches and waits for entities.
//
// Each show operation takes the user data (a derived EntityData), looks its TypeId up in the
// Entity table, turns the row's AssetName into the entity asset path, and asks the
// EntityManager to show the entity with the kind's logic, group and load priority:
//
//   ShowHero, ShowFood, ShowPkHeroPlayer, ShowPkHeroNpc   "Base"          100
//   ShowCameraPoint                                       "Misc"          100
//   ShowDecorations, ShowAccessoryDecorations             "Misc"           30
//   ShowObjectModel                                       "Model"          30
//   ShowFoodEffect, ShowEffect, ShowAccessoryEffect       "Effect"         10
//   ShowDisplayObject                                     "DisplayObject"  80
//   ShowBulletinBoard                                     "BulletinBoard"  30
//   ShowDamage, ShowAccessoryDamage                       "Damage"        100
//   ShowAccessoryText                                     "Text"           30
//
// The logics of this folder register themselves on first use. The logics that live elsewhere
// (Hero, Food, FoodEffect, PkHeroPlayer, PkHeroNpc, CameraPoint) are shown by name and must be
// registered with platform::EntityLogicRegistry by their owners before the first show (the
// template ShowEntity<T> does it for any logic with a kLogicName).
//
// Failures: no data logs the warning "Data is invalid."; a type id the table lacks logs
// "Can not load entity id '<id>' from data table."; either way nothing is shown.
//
// The usual flow: id = GenerateSerialId(); build the data; show; then
// `if (co_await IsLoadEntitySuccess(manager, id)) { ...GetGameEntity(manager, id)... }`.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/framework/EntityLogicRegistry.h"
#include "platform/framework/EntityManager.h"
#include "presentation/entity/EntityData.h"

#include <memory>
#include <string_view>

namespace platform {
class Transform;
}

namespace gobble {

class AccessoryDamageData;
class AccessoryDecorationsData;
class AccessoryEffectData;
class AccessoryTextData;
class BulletinBoardData;
class DamageData;
class DecorationsData;
class DisplayObjectData;
class EffectData;
class Entity;
class ObjectModelData;

namespace EntityExtension {

// -1, -2, -3, ...: never reused within a run, never a positive table id.
int GenerateSerialId();
// Back to the start of a run (the next id is -1). For the application start and tests.
void ResetSerialId();

// The eight groups of the game, with their pool settings. Groups already there are left as
// they are. ShowEntity adds a missing group itself, so calling this is optional.
void AddEntityGroups(platform::EntityManager& manager);

// Steps 1-3 of every show operation, with the logic named.
void ShowEntity(platform::EntityManager& manager, std::string_view logicType,
                std::string_view entityGroup, int priority, std::shared_ptr<EntityData> data);
// The same for a logic class T with a kLogicName, registering it first.
template <class T>
void ShowEntity(platform::EntityManager& manager, std::string_view entityGroup, int priority,
                std::shared_ptr<EntityData> data) {
  platform::EntityLogicRegistry::Instance().Register<T>(T::kLogicName);
  ShowEntity(manager, T::kLogicName, entityGroup, priority, std::move(data));
}

void ShowHero(platform::EntityManager& manager, std::shared_ptr<EntityData> data);
void ShowFood(platform::EntityManager& manager, std::shared_ptr<EntityData> data);
void ShowPkHeroPlayer(platform::EntityManager& manager, std::shared_ptr<EntityData> data);
void ShowPkHeroNpc(platform::EntityManager& manager, std::shared_ptr<EntityData> data);
void ShowCameraPoint(platform::EntityManager& manager, std::shared_ptr<EntityData> data);
void ShowFoodEffect(platform::EntityManager& manager, std::shared_ptr<EntityData> data);
void ShowDecorations(platform::EntityManager& manager, std::shared_ptr<DecorationsData> data);
void ShowAccessoryDecorations(platform::EntityManager& manager,
                              std::shared_ptr<AccessoryDecorationsData> data);
void ShowObjectModel(platform::EntityManager& manager, std::shared_ptr<ObjectModelData> data);
void ShowEffect(platform::EntityManager& manager, std::shared_ptr<EffectData> data);
void ShowAccessoryEffect(platform::EntityManager& manager,
                         std::shared_ptr<AccessoryEffectData> data);
void ShowDisplayObject(platform::EntityManager& manager, std::shared_ptr<DisplayObjectData> data);
// NameBulletinBoard when the data is a NameBulletinBoardData, else BulletinBoard.
void ShowBulletinBoard(platform::EntityManager& manager, std::shared_ptr<BulletinBoardData> data);
void ShowDamage(platform::EntityManager& manager, std::shared_ptr<DamageData> data);
void ShowAccessoryDamage(platform::EntityManager& manager,
                         std::shared_ptr<AccessoryDamageData> data);
void ShowAccessoryText(platform::EntityManager& manager, std::shared_ptr<AccessoryTextData> data);

void HideEntity(platform::EntityManager& manager, Entity& entity);
// The game logic of the shown entity with that id, or nullptr. For use within the call.
Entity* GetGameEntity(platform::EntityManager& manager, int entityId);
void AttachEntity(platform::EntityManager& manager, Entity& entity, int ownerId,
                  std::string_view parentTransformPath, platform::UserData userData = {});
void AttachEntity(platform::EntityManager& manager, Entity& entity, int ownerId,
                  platform::Transform& parentTransform, platform::UserData userData = {});

// Polls HasEntity at once and then once a frame: true as soon as the entity is shown, false
// after 100 frames without it. The manager must outlive the task (it is a service of the run).
platform::Task<bool> IsLoadEntitySuccess(platform::EntityManager& manager, int entityId,
                                         platform::CancellationToken cancellation = {});
// On each of 100 frames, beginning at once, hides the entity if it is shown; ends after the
// 100th frame, so an entity still loading when it was called is caught too.
platform::Task<> HideEntityAsync(platform::EntityManager& manager, int entityId,
                                 platform::CancellationToken cancellation = {});

}  // namespace EntityExtension
}  // namespace gobble
