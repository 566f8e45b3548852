#pragma once
// Pools of reusable objects (event arguments and the like), one free list per concrete type.
// Acquire hands out a cleared instance, reusing a released one when there is one; Release
// calls Clear() and keeps the instance for the next Acquire of the same type. Frame-thread only.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <vector>

namespace platform {

struct FreeList;

class IReference {
 public:
  virtual ~IReference() = default;
  // Puts the object back to its freshly made state; called on release.
  virtual void Clear() = 0;

 private:
  friend class ReferencePool;
  FreeList* pool_ = nullptr;  // the free list this instance returns to
};

struct FreeList {
  std::vector<std::unique_ptr<IReference>> unused;
  size_t acquired = 0;  // instances handed out and not yet released
};

class ReferencePool {
 public:
  template <class T>
  static T* Acquire() {
    FreeList& list = ListOf<T>();
    ++list.acquired;
    if (!list.unused.empty()) {
      IReference* ref = list.unused.back().release();
      list.unused.pop_back();
      return static_cast<T*>(ref);
    }
    T* made = new T();
    static_cast<IReference*>(made)->pool_ = &list;
    return made;
  }

  // Clears the object and keeps it for reuse. Releasing nullptr does nothing.
  static void Release(IReference* ref);

  template <class T>
  static size_t UnusedCount() {
    return ListOf<T>().unused.size();
  }
  template <class T>
  static size_t AcquiredCount() {
    return ListOf<T>().acquired;
  }
  // Frees every unused instance of every type (shutdown, tests).
  static void ClearAll();

 private:
  template <class T>
  static FreeList& ListOf() {
    static FreeList* list = Register(typeid(T));
    return *list;
  }
  static FreeList* Register(std::type_index type);
};

}  // namespace platform
