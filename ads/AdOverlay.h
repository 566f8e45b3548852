#pragma once
// Keeps the ad overlay form (AdOverlayForm, Top group) in step with the SDK stand-in: open
// while a full-screen ad or the banner shows, closed otherwise, and fed the overlay state
// every frame.
//
// Promises:
// - Without a form manager, or before the Top group exists, it does nothing.
// - A form that fails to open kMaxMisses times in a row (its layout missing or broken) is not
//   asked for again, with one Warning; one closed by someone else (a scene change closing
//   every form) is opened again at the next frame that needs it.
#include "platform/sdk/AdMediationSdk.h"

#include <string_view>

namespace gobble {

class AdOverlayForm;

class AdOverlay {
 public:
  static constexpr std::string_view kFormName = "AdOverlayForm";
  static constexpr const char* kGroupName = "Top";
  static constexpr int kMaxMisses = 3;

  void Update(const platform::AdOverlayState& state);
  // Forgets the form (the form manager closes it on its own shutdown).
  void Reset();

  // The open overlay form, or nullptr.
  AdOverlayForm* Form() const;
  bool HasFailed() const { return failed; }

 private:
  int serialId = 0;
  bool seenOpen = false;
  bool failed = false;
  int misses = 0;
};

}  // namespace gobble
