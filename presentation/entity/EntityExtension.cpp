/*
 * Turns a request to show some kind of entity into one call on the EntityManager. The
 * kind-specific functions fix the logic, group and priority and lead into the ShowEntity that
 * takes a logic name, which finds the table row and asset path, makes sure the group exists and
 * passes the data on as UserData. Kinds with a typed data class go through the local Show
 * template, so their logic is registered first. Hiding, lookup and attaching forward to the
 * manager, and two coroutines poll it frame by frame.
 */
#include "presentation/entity/EntityExtension.h"

#include "core/GameEntry.h"
#include "core/datatable/DREntity.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableManager.h"
#include "presentation/entity/AccessoryDamage.h"
#include "presentation/entity/AccessoryDecorations.h"
#include "presentation/entity/AccessoryEffect.h"
#include "presentation/entity/AccessoryText.h"
#include "presentation/entity/BulletinBoard.h"
#include "presentation/entity/Damage.h"
#include "presentation/entity/Decorations.h"
#include "presentation/entity/DisplayObject.h"
#include "presentation/entity/Effect.h"
#include "presentation/entity/Entity.h"
#include "presentation/entity/NameBulletinBoard.h"
#include "presentation/entity/ObjectModel.h"

namespace gobble::EntityExtension {
namespace {

// Holds the last id handed out, and 0 before the first. It is a plain int shared by all callers,
// so ids must be generated from one thread.
int serialId = 0;

struct GroupSetup {
  const char* name;
  platform::EntityGroupSettings settings;
};

// Pools sized to what one screen shows at most: a hero, a food and a model or two, a handful
// of effects; hidden instances are kept a minute before they are released.
const GroupSetup kGroups[] = {
    {"Base", {60.0f, 8, 60.0f}},          {"Model", {60.0f, 8, 60.0f}},
    {"Effect", {30.0f, 16, 30.0f}},       {"Misc", {60.0f, 8, 60.0f}},
    {"DisplayObject", {60.0f, 8, 60.0f}}, {"BulletinBoard", {60.0f, 8, 60.0f}},
    {"Damage", {30.0f, 16, 30.0f}},       {"Text", {30.0f, 16, 30.0f}},
};

// Does nothing for a group that already exists, so it can run before every show without disturbing
// settings made elsewhere.
void EnsureGroup(platform::EntityManager& manager, std::string_view name) {
  if (manager.HasEntityGroup(name)) return;
  for (const GroupSetup& group : kGroups) {
    if (name == group.name) {
      manager.AddEntityGroup(name, group.settings);
      return;
    }
  }
  // A name outside kGroups still gets a group, with the manager's default settings, so the show
  // that follows has somewhere to go.
  manager.AddEntityGroup(name);
}

// Converts shared_ptr<D> to shared_ptr<EntityData> on the way. That matters beyond overload
// choice: EntityDataOf matches the stored type exactly and would find nothing if the derived
// pointer were wrapped. D must be a complete type here for the conversion to compile, hence the
// includes of the data classes.
template <class T, class D>
void Show(platform::EntityManager& manager, std::string_view group, int priority,
          std::shared_ptr<D> data) {
  ShowEntity<T>(manager, group, priority, std::move(data));
}

}  // namespace

int GenerateSerialId() {
  // Decrements before returning, so from 0 the first calls give -1, -2 and -3.
  return --serialId;
}

// Ids handed out earlier come round again after this, so call it only when no entity or pending
// task still uses one.
void ResetSerialId() {
  serialId = 0;
}

void AddEntityGroups(platform::EntityManager& manager) {
  for (const GroupSetup& group : kGroups) EnsureGroup(manager, group.name);
}

void ShowEntity(platform::EntityManager& manager, std::string_view logicType,
                std::string_view entityGroup, int priority, std::shared_ptr<EntityData> data) {
  // Tested before anything else because the table lookup reads the type id from the data.
  if (data == nullptr) {
    platform::Log::Warning("Data is invalid.");
    return;
  }
  const DREntity* row = nullptr;
  if (platform::DataTableManager* tables = GameEntry::DataTable())
    row = tables->GetDataTable<DREntity>().GetDataRow(data->TypeId());
  // Reached both when there is no table manager and when the table lacks the id, so the same
  // warning covers either case.
  if (row == nullptr) {
    platform::Log::Warning("Can not load entity id '{}' from data table.", data->TypeId());
    return;
  }
  // A refused asset name was logged by the path rules; nothing is read.
  const std::string asset = AssetUtility::GetEntityAsset(row->AssetName());
  if (asset.empty()) return;
  EnsureGroup(manager, entityGroup);
  // Copied out first because the call below moves the data, and the order in which arguments are
  // evaluated is not fixed: reading the id there could dereference an emptied pointer.
  const int id = data->Id();
  manager.ShowEntity(id, logicType, asset, entityGroup, priority,
                     platform::UserData(std::move(data)));
}

void ShowHero(platform::EntityManager& manager, std::shared_ptr<EntityData> data) {
  ShowEntity(manager, "Hero", "Base", 100, std::move(data));
}

void ShowFood(platform::EntityManager& manager, std::shared_ptr<EntityData> data) {
  ShowEntity(manager, "Food", "Base", 100, std::move(data));
}

void ShowPkHeroPlayer(platform::EntityManager& manager, std::shared_ptr<EntityData> data) {
  ShowEntity(manager, "PkHeroPlayer", "Base", 100, std::move(data));
}

void ShowPkHeroNpc(platform::EntityManager& manager, std::shared_ptr<EntityData> data) {
  ShowEntity(manager, "PkHeroNpc", "Base", 100, std::move(data));
}

void ShowCameraPoint(platform::EntityManager& manager, std::shared_ptr<EntityData> data) {
  ShowEntity(manager, "CameraPoint", "Misc", 100, std::move(data));
}

void ShowFoodEffect(platform::EntityManager& manager, std::shared_ptr<EntityData> data) {
  ShowEntity(manager, "FoodEffect", "Effect", 10, std::move(data));
}

// The typed parameter turns passing another kind's data into a compile error; the logic itself
// could only discover the mismatch on show.
void ShowDecorations(platform::EntityManager& manager, std::shared_ptr<DecorationsData> data) {
  Show<Decorations>(manager, "Misc", 30, std::move(data));
}

void ShowAccessoryDecorations(platform::EntityManager& manager,
                              std::shared_ptr<AccessoryDecorationsData> data) {
  Show<AccessoryDecorations>(manager, "Misc", 30, std::move(data));
}

void ShowObjectModel(platform::EntityManager& manager, std::shared_ptr<ObjectModelData> data) {
  Show<ObjectModel>(manager, "Model", 30, std::move(data));
}

void ShowEffect(platform::EntityManager& manager, std::shared_ptr<EffectData> data) {
  Show<Effect>(manager, "Effect", 10, std::move(data));
}

void ShowAccessoryEffect(platform::EntityManager& manager,
                         std::shared_ptr<AccessoryEffectData> data) {
  Show<AccessoryEffect>(manager, "Effect", 10, std::move(data));
}

void ShowDisplayObject(platform::EntityManager& manager, std::shared_ptr<DisplayObjectData> data) {
  Show<DisplayObject>(manager, "DisplayObject", 80, std::move(data));
}

void ShowBulletinBoard(platform::EntityManager& manager, std::shared_ptr<BulletinBoardData> data) {
  // Picks the logic by the data's runtime class, so callers use one function for both boards. Null
  // data fails the cast too and takes the else branch, where ShowEntity logs the warning.
  if (std::dynamic_pointer_cast<NameBulletinBoardData>(data) != nullptr) {
    Show<NameBulletinBoard>(manager, "BulletinBoard", 30, std::move(data));
  } else {
    Show<BulletinBoard>(manager, "BulletinBoard", 30, std::move(data));
  }
}

void ShowDamage(platform::EntityManager& manager, std::shared_ptr<DamageData> data) {
  Show<Damage>(manager, "Damage", 100, std::move(data));
}

void ShowAccessoryDamage(platform::EntityManager& manager,
                         std::shared_ptr<AccessoryDamageData> data) {
  Show<AccessoryDamage>(manager, "Damage", 100, std::move(data));
}

void ShowAccessoryText(platform::EntityManager& manager, std::shared_ptr<AccessoryTextData> data) {
  Show<AccessoryText>(manager, "Text", 30, std::move(data));
}

void HideEntity(platform::EntityManager& manager, Entity& entity) {
  manager.HideEntity(entity);
}

Entity* GetGameEntity(platform::EntityManager& manager, int entityId) {
  // Gives nullptr for an unknown id and also for a logic that does not derive from Entity, so
  // callers need just one check.
  return dynamic_cast<Entity*>(manager.GetEntity(entityId));
}

void AttachEntity(platform::EntityManager& manager, Entity& entity, int ownerId,
                  std::string_view parentTransformPath, platform::UserData userData) {
  // The entity passed in becomes the child, and ownerId names the one it is attached to.
  manager.AttachEntity(entity.Id(), ownerId, parentTransformPath, std::move(userData));
}

void AttachEntity(platform::EntityManager& manager, Entity& entity, int ownerId,
                  platform::Transform& parentTransform, platform::UserData userData) {
  manager.AttachEntity(entity.Id(), ownerId, parentTransform, std::move(userData));
}

platform::Task<bool> IsLoadEntitySuccess(platform::EntityManager& manager, int entityId,
                                         platform::CancellationToken cancellation) {
  (void)cancellation;  // adopted by the task itself
  // Checks before it waits, so an entity that is already shown completes the task without losing a
  // frame. If all 100 checks fail, one more frame passes before the false result.
  for (int frame = 0; frame < 100; ++frame) {
    if (manager.HasEntity(entityId)) co_return true;
    co_await platform::NextFrame();
  }
  co_return false;
}

platform::Task<> HideEntityAsync(platform::EntityManager& manager, int entityId,
                                 platform::CancellationToken cancellation) {
  (void)cancellation;
  for (int frame = 0; frame < 100; ++frame) {
    // Does not stop after a successful hide: an entity shown again under the same id within the
    // 100 frames is hidden again. Callers should therefore take a fresh serial id for a new show.
    // Testing HasEntity each time keeps the other frames from asking the manager to hide an absent
    // entity.
    if (manager.HasEntity(entityId)) manager.HideEntity(entityId);
    co_await platform::NextFrame();
  }
}

}  // namespace gobble::EntityExtension
