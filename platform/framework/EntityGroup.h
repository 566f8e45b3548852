#pragma once
// One entity group of the EntityManager: a name, the object its entities live under, and the
// pool of hidden instances kept for reuse.
//
// Pool rules: a hidden entity's object goes into the pool under its asset name; a show of the
// same asset takes the most recently pooled one. At most InstanceCapacity objects are kept
// (the oldest go first), and every InstanceAutoReleaseInterval seconds the objects pooled for
// InstanceExpireTime seconds or longer are released. Releasing runs the release function the
// manager passes (the logic's OnRecycle, then the object is destroyed). Objects that vanished
// from the scene meanwhile are dropped from the pool quietly.
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectHandle.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct EntityGroupSettings {
  float instanceAutoReleaseInterval = 60.0f;  // seconds between expiry checks
  int instanceCapacity = 16;                  // hidden objects kept for reuse
  float instanceExpireTime = 60.0f;           // seconds a hidden object is kept at most
};

class EntityGroup {
 public:
  using ReleaseFn = std::function<void(GameObject&)>;

  EntityGroup(std::string name, const EntityGroupSettings& settings);

  const std::string& Name() const { return name_; }
  const EntityGroupSettings& Settings() const { return settings_; }
  // Negative capacities and times are taken as 0; a shrunk capacity applies at the next Trim.
  void SetSettings(const EntityGroupSettings& settings);

  // The object entities of this group are children of (empty until the manager made it).
  ObjectHandle Root() const { return root_; }
  void SetRoot(ObjectHandle root) { root_ = root; }

  // Shown entities of this group; kept by the manager.
  size_t EntityCount() const { return entityCount_; }
  void SetEntityCount(size_t count) { entityCount_ = count; }

  size_t UnusedInstanceCount() const { return unused_.size(); }
  // The most recently pooled live object of this asset, taken out of the pool; nullptr if
  // there is none.
  GameObject* TakeUnused(std::string_view assetName);
  // Pools `object` (already hidden and reissued), then releases the oldest beyond capacity.
  void PutUnused(std::string assetName, GameObject& object, double now, const ReleaseFn& release);
  // Releases expired objects when the release interval has passed since the last check.
  void Update(double now, const ReleaseFn& release);
  // Releases every pooled object of this group.
  void ReleaseAll(const ReleaseFn& release);

 private:
  struct Unused {
    std::string assetName;
    ObjectHandle object;
    double since;
  };
  void ReleaseAt(size_t index, const ReleaseFn& release);
  void TrimToCapacity(const ReleaseFn& release);

  std::string name_;
  EntityGroupSettings settings_;
  ObjectHandle root_;
  size_t entityCount_ = 0;
  std::vector<Unused> unused_;  // oldest first
  double lastCheck_ = 0.0;
};

}  // namespace platform
