#pragma once
// Samples internet reachability and blocks play while the network is gone.
//
// Promises:
// - From Start to Shutdown it runs windows of five samples, one every 5 s of scaled game time
//   (so a stopped game time stops them); after a window in which at most one sample found the
//   network reachable it opens the blocker NetCheckForm, then the next window begins at once,
//   also while the blocker is open. No blocker can open in the first 25 s of game time.
// - Reachability() is the one view of the network the game has: the operating system's,
//   unless forced (the command line's --net, the QA driver's `net`, a test). The blocker
//   samples the same view.
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/framework/ServiceComponent.h"
#include "platform/sdk/NetworkReachability.h"

#include <cstdint>

namespace gobble {

class NetComponent : public platform::ServiceComponent {
 public:
  static constexpr int32_t kSamplesPerWindow = 5;
  static constexpr double kSampleSeconds = 5.0;
  // A window with at most this many reachable samples opens the blocker.
  static constexpr int32_t kBlockAtMost = 1;

  void Start() override;
  void Shutdown() override;

  platform::NetworkReachability& Reachability() { return reachability; }
  const platform::NetworkReachability& Reachability() const { return reachability; }
  bool IsReachable() const { return reachability.IsReachable(); }

  // Reachable samples of the current window.
  int32_t NetCheckTrueCount() const { return netCheckTrueCount; }
  // Samples taken so far in the current window (0 to 4; 5 only while the window ends).
  int32_t SamplesInWindow() const { return samplesInWindow; }
  // How many times a window ended in the blocker being asked for.
  int32_t BlockerRequests() const { return blockerRequests; }

 private:
  platform::Task<> CheckLoop(platform::CancellationToken token);

  platform::NetworkReachability reachability;
  int32_t netCheckTrueCount = 0;
  int32_t samplesInWindow = 0;
  int32_t blockerRequests = 0;
  platform::CancellationSource cts;
};

}  // namespace gobble
