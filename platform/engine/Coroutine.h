#pragma once
// The one place that includes the coroutine header. Standard libraries that only ship the
// experimental header (libc++ 13, used by the web build) get the same names through the alias
// `platform::coro`, so the rest of the code writes `coro::coroutine_handle<>` and never cares.
#if __has_include(<coroutine>) && !defined(GOBBLE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace platform {
namespace coro = std;
}  // namespace platform
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace platform {
namespace coro = std::experimental;
}  // namespace platform
#else
#error "No coroutine header found: a C++20 standard library with coroutines is needed"
#endif
