#pragma once
// The shared part of the id-indexed asset lists placed on models and widgets (clips, curves,
// materials, transforms, ...): one array set in the asset, read by index.
//
// GetWithId(id) is the element at index id (ids start at 0); an id outside the array is a
// caller error, answered with a Warning naming the list and nullptr, never a crash.
// AllCount() is the array's length. Derived lists name their array as the asset does
// (`clipGroup`, `stringGroup`, ...) and expose it through Items().
#include "platform/engine/Log.h"
#include "platform/engine/scene/Component.h"

#include <vector>

namespace gobble {

template <class Derived, class T>
class IdCollection : public platform::Component {
 public:
  std::string_view TypeName() const override { return Derived::kTypeName; }

  const T* GetWithId(int id) const {
    const std::vector<T>& items = static_cast<const Derived&>(*this).Items();
    if (id < 0 || static_cast<size_t>(id) >= items.size()) {
      platform::Log::Warning("{} has no element with id {} (it holds {}).", Derived::kTypeName, id,
                             items.size());
      return nullptr;
    }
    return &items[static_cast<size_t>(id)];
  }
  int AllCount() const {
    return static_cast<int>(static_cast<const Derived&>(*this).Items().size());
  }
};

}  // namespace gobble
