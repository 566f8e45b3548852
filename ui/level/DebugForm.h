#pragma once
// The hidden debug form (opened by OpenDebug's tenth tap): the debugger window, the free-reward
// switch of the ads, the mediation SDK's own debugger panel, the level and the coins up and
// down, the number pad and the level chooser. A line at the top shows the level, the coins
// and the switch.
//
// Handlers: OnLogButtonClick, OnFreeRewardAdsButtonClick, OnMediationDebuggerButtonClick,
// OnCloseMediationDebuggerClick, OnChangeLevel(N), OnChangeCoin(N), OnChooseLevelButtonClick
// (the number pad), OnLevelListButtonClick (the level chooser), Close.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string_view>

namespace gobble {

class DebugForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "DebugForm";
  std::string_view TypeName() const override { return kTypeName; }

  DebugForm() = default;

  static const FormFields<DebugForm> kLayoutFields;

  void OnLogButtonClick();
  void OnFreeRewardAdsButtonClick();
  void OnMediationDebuggerButtonClick();
  void OnCloseMediationDebuggerClick();
  // The level moves by `value` (never below 1).
  void ChangeLevel(int32_t value);
  // The coins move by `value` (never below 0), saved and shown.
  void ChangeCoin(int64_t value);
  void OnChooseLevelButtonClick();
  void OnLevelListButtonClick();

  platform::ComponentHandle<platform::UiText> stateText;
  platform::ObjectHandle mediationPanel;
  platform::ComponentHandle<platform::UiText> mediationText;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;

 private:
  void RefreshState();
};

}  // namespace gobble
