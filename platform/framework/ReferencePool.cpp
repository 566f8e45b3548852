/*
 * Keeps one process-wide table of free lists, keyed by type, that lends out pointers to its lists
 * and takes released objects back into them.
 */
#include "platform/framework/ReferencePool.h"

#include <map>

namespace platform {
namespace {
std::map<std::type_index, std::unique_ptr<FreeList>>& Lists() {
  static std::map<std::type_index, std::unique_ptr<FreeList>> lists;
  return lists;
}
}  // namespace

FreeList* ReferencePool::Register(std::type_index type) {
  auto& slot = Lists()[type];
  // Each list has its own heap block, so the address that ListOf caches stays valid as the map
  // grows.
  if (!slot) slot = std::make_unique<FreeList>();
  return slot.get();
}

void ReferencePool::Release(IReference* ref) {
  if (ref == nullptr) return;
  ref->Clear();
  FreeList* list = ref->pool_;
  if (list == nullptr) {  // not made by the pool: nothing to return it to
    delete ref;
    return;
  }
  if (list->acquired > 0) --list->acquired;
  list->unused.emplace_back(ref);
}

void ReferencePool::ClearAll() {
  // Only the contents go: the lists themselves stay, since ListOf keeps pointers to them.
  for (auto& [type, list] : Lists()) list->unused.clear();
}

}  // namespace platform
