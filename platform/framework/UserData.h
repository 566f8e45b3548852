#pragma once
// Caller data passed through asynchronous operations and handed back in their notifications.
// It may hold a pointer only for identity comparison ("is this my load?"), or an owned value.
#include <any>

namespace platform {

using UserData = std::any;

// True when `data` holds a pointer equal to `self` (any pointer type convertible to const void*).
template <class T>
bool IsUserData(const UserData& data, const T* self) {
  if (const auto* p = std::any_cast<T*>(&data)) return *p == self;
  if (const auto* p = std::any_cast<const T*>(&data)) return *p == self;
  return false;
}

}  // namespace platform
