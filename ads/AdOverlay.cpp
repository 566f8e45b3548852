#include "ads/AdOverlay.h"

#include "ads/AdOverlayForm.h"
#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/Log.h"
#include "platform/framework/FormManager.h"

#include <string>

namespace gobble {

AdOverlayForm* AdOverlay::Form() const {
  const platform::FormManager* forms = GameEntry::UI();
  if (forms == nullptr || serialId == 0) return nullptr;
  return dynamic_cast<AdOverlayForm*>(forms->GetUIForm(serialId));
}

void AdOverlay::Update(const platform::AdOverlayState& state) {
  platform::FormManager* forms = GameEntry::UI();
  if (forms == nullptr || failed) return;
  const bool wanted = state.showing || state.bannerVisible;
  AdOverlayForm* form = Form();
  if (form == nullptr && serialId != 0 && !forms->IsLoadingUIForm(serialId)) {
    // Asked for and neither loading nor open: closed from outside (a scene change may drop
    // it while it loads), or its layout failed. A few misses in a row mean the latter.
    if (!seenOpen && ++misses >= kMaxMisses) {
      failed = true;
      platform::Log::Warning("The ad overlay form did not open; ads play without a picture.");
      return;
    }
    serialId = 0;
    seenOpen = false;
  }
  if (!wanted) {
    if (form != nullptr || (serialId != 0 && forms->IsLoadingUIForm(serialId)))
      forms->CloseUIForm(serialId);
    serialId = 0;
    seenOpen = false;
    return;
  }
  if (form != nullptr) {
    seenOpen = true;
    misses = 0;
    form->Show(state);
    return;
  }
  if (serialId != 0 || !forms->HasUIGroup(kGroupName)) return;  // loading, or too early
  serialId = forms->OpenUIForm(AssetUtility::GetUIFormAsset(kFormName), kGroupName,
                               Constant::AssetPriority::UIFormAsset, false);
  if (serialId == 0) {
    failed = true;
    return;
  }
  if ((form = Form()) != nullptr) {
    seenOpen = true;
    misses = 0;
    form->Show(state);
  }
}

void AdOverlay::Reset() {
  serialId = 0;
  seenOpen = false;
}

}  // namespace gobble
