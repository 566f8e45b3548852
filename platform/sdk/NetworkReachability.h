#pragma once
// Internet reachability as the operating system sees it: reachable when some interface other
// than loopback is up and running with an IPv4 or IPv6 address. A forced value (the command
// line's net on/off, a test) replaces the system's view until cleared.
#include <cstdint>
#include <optional>

namespace platform {

enum class Reachability : uint8_t { NotReachable, ReachableViaLocalAreaNetwork };

class NetworkReachability {
 public:
  Reachability Sample() const;
  bool IsReachable() const { return Sample() != Reachability::NotReachable; }

  void SetOverride(std::optional<bool> reachable) { override_ = reachable; }
  std::optional<bool> Override() const { return override_; }

  // The system's own view, ignoring any override.
  static Reachability SampleSystem();

 private:
  std::optional<bool> override_;
};

}  // namespace platform
