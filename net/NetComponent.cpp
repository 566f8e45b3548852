/*
 * Counts reachable samples window by window in one coroutine launched by Start, and asks for the
 * blocker after a poor window. The counters are members, so the getters show the window in
 * progress.
 */
#include "net/NetComponent.h"

#include "core/UIExtension.h"
#include "core/UIFormId.h"
#include "platform/engine/Log.h"

namespace gobble {

void NetComponent::Start() {
  CheckLoop(cts.Token()).Forget();
}

void NetComponent::Shutdown() {
  cts.Cancel();
}

platform::Task<> NetComponent::CheckLoop(platform::CancellationToken token) {
  (void)token;
  for (;;) {
    netCheckTrueCount = 0;
    for (samplesInWindow = 0; samplesInWindow < kSamplesPerWindow;) {
      co_await platform::Delay(kSampleSeconds);
      if (IsReachable()) ++netCheckTrueCount;
      ++samplesInWindow;
    }
    // Counts of 0 and 1 block; 2 of 5 is enough to go on.
    if (netCheckTrueCount <= kBlockAtMost) {
      ++blockerRequests;
      platform::Log::Info("The network was reachable in {} of {} samples; play is blocked.",
                          netCheckTrueCount, kSamplesPerWindow);
      // The UIForm table refuses a second blocker while one is open.
      UIExtension::OpenUIForm(UIFormId::NetCheckForm);
    }
  }
}

}  // namespace gobble
