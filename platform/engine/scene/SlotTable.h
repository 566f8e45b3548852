#pragma once
// Generation-checked slots: the storage behind object and component handles.
//
// Add() hands out an id {index, generation}; Get(id) returns the item only while that exact id
// is live. Remove() bumps the slot's generation before the slot is reused, so every id taken
// before no longer resolves, even when a new item later occupies the same index. Generation 0
// is never handed out, so a default id is always empty. Frame-thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: never a live item

  bool IsNull() const { return generation == 0; }
  bool operator==(const ObjectId&) const = default;
};

template <class T>
class SlotTable {
 public:
  ObjectId Add(T* item) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({nullptr, 1});
    }
    slots_[index].item = item;
    ++live_;
    return {index, slots_[index].generation};
  }

  // Ends `id`; a stale or null id is ignored.
  void Remove(ObjectId id) {
    if (!IsLive(id)) return;
    Slot& slot = slots_[id.index];
    slot.item = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
    --live_;
  }

  T* Get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.item : nullptr;
  }

  bool IsLive(ObjectId id) const { return Get(id) != nullptr; }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    T* item;
    uint32_t generation;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

}  // namespace platform

template <>
struct std::hash<platform::ObjectId> {
  size_t operator()(const platform::ObjectId& id) const noexcept {
    return std::hash<uint64_t>()((uint64_t{id.generation} << 32) | id.index);
  }
};
