/*
 * Keeps hidden objects in a list ordered by when they were pooled, so reuse searches from the back
 * while expiry and trimming take from the front. The caller supplies the clock and the release
 * function; that order holds only while the clock never runs backwards.
 */
#include "platform/framework/EntityGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// NaN and infinity become 0 too, so an infinite expire time means "at once", not "never".
float NonNegative(float value) {
  return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

EntityGroup::EntityGroup(std::string name, const EntityGroupSettings& settings)
    : name_(std::move(name)) {
  SetSettings(settings);
}

void EntityGroup::SetSettings(const EntityGroupSettings& settings) {
  settings_.instanceAutoReleaseInterval = NonNegative(settings.instanceAutoReleaseInterval);
  // TrimToCapacity casts this to size_t, where -1 would turn into a huge limit.
  settings_.instanceCapacity = std::max(settings.instanceCapacity, 0);
  settings_.instanceExpireTime = NonNegative(settings.instanceExpireTime);
}

GameObject* EntityGroup::TakeUnused(std::string_view assetName) {
  // Testing before the decrement keeps the unsigned index from wrapping: three entries are visited
  // as 2, 1, 0. Erasing entry i leaves the lower ones in place.
  for (size_t i = unused_.size(); i-- > 0;) {
    if (unused_[i].assetName != assetName) continue;
    GameObject* object = unused_[i].object.Get();
    unused_.erase(unused_.begin() + static_cast<std::ptrdiff_t>(i));
    // A pooled object someone destroyed is just forgotten; look further.
    if (object != nullptr && !object->IsDestroyed()) return object;
  }
  return nullptr;
}

void EntityGroup::PutUnused(std::string assetName, GameObject& object, double now,
                            const ReleaseFn& release) {
  // Added before trimming, so with capacity 0 the object just pooled is released at once.
  unused_.push_back({std::move(assetName), object.Handle(), now});
  TrimToCapacity(release);
}

void EntityGroup::Update(double now, const ReleaseFn& release) {
  if (now - lastCheck_ < settings_.instanceAutoReleaseInterval) return;
  lastCheck_ = now;
  TrimToCapacity(release);
  // Oldest first: stop at the first object that has not expired yet.
  while (!unused_.empty() && now - unused_.front().since >= settings_.instanceExpireTime)
    ReleaseAt(0, release);
}

void EntityGroup::ReleaseAll(const ReleaseFn& release) {
  while (!unused_.empty()) ReleaseAt(unused_.size() - 1, release);
}

void EntityGroup::ReleaseAt(size_t index, const ReleaseFn& release) {
  // Out of the list first: the release hooks may show or hide entities of this group.
  ObjectHandle handle = unused_[index].object;
  unused_.erase(unused_.begin() + static_cast<std::ptrdiff_t>(index));
  if (GameObject* object = handle.Get(); object != nullptr && !object->IsDestroyed())
    release(*object);
}

void EntityGroup::TrimToCapacity(const ReleaseFn& release) {
  while (unused_.size() > static_cast<size_t>(settings_.instanceCapacity)) ReleaseAt(0, release);
}

}  // namespace platform
