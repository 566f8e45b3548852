/*
 * Answers whether the device is online, from a forced value if one is set, else from the system's
 * interface list. It sends no traffic, so a running interface counts as online whatever lies
 * beyond it.
 */
#include "platform/sdk/NetworkReachability.h"

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define GOBBLE_HAS_IFADDRS 1
#endif

namespace platform {

Reachability NetworkReachability::Sample() const {
  // The first test asks whether a value is forced at all, the second which one, so a forced false
  // is not taken for no override.
  if (override_)
    return *override_ ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
  return SampleSystem();
}

Reachability NetworkReachability::SampleSystem() {
#ifdef GOBBLE_HAS_IFADDRS
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool found = false;
  for (const ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
    // getifaddrs can list an interface without an address, and reading its family would
    // dereference null.
    if (it->ifa_addr == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    const unsigned flags = it->ifa_flags;
    // A match ends the loop through found, not through a return, so the list is still freed.
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
            (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return found ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
#else
  // A browser build has no interface list; it counts as online.
  return Reachability::ReachableViaLocalAreaNetwork;
#endif
}

}  // namespace platform
