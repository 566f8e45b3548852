/*
 * Ties a form's open and close to the shared pop-up flag and lets an offer press a button of the
 * main HUD. Derived forms supply the event name and say whether their close counts as a break;
 * this base does the counting, the analytics call and the ad pacing around the form base's own
 * steps.
 */
#include "pacing/PopUpForm.h"

#include "ads/SDKComponent.h"
#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "pacing/PopUpComponent.h"
#include "pacing/TimeComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/FormWidgets.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiEvent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gobble {

namespace {

bool Names(const platform::UiEvent& event, std::string_view handler) {
  const auto& names = event.HandlerNames();
  return std::find(names.begin(), names.end(), handler) != names.end();
}

}  // namespace

void PopUpForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  SetOpenPopUp(true);
  SendEvent(OpenEventName());
}

void PopUpForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  if (PacesOnClose() && !isShutdown && !IsQuietClose(userData)) {
    if (TimeComponent* time = GameEntry::Time())
      time->PlayTimeFlowAds();
    else
      platform::Log::Warning("Pop-up '{}' closes without the time keeping: no pacing check.",
                             AssetName());
  }
  // Runs on every path, shutdown included; a form left counted would keep the flag up and hold
  // back the offers.
  SetOpenPopUp(false);
  UGuiForm::OnClose(isShutdown, userData);
}

void PopUpForm::SetOpenPopUp(bool open) {
  // A repeated report stops here. Without this, one form closing twice while another is open would
  // take the count from 2 to 0 and drop the flag under the open form.
  if (open == countedOpen) return;
  countedOpen = open;
  MarkPopUpOpen(open);
}

void PopUpForm::SendEvent(std::string_view name) {
  SDKComponent* sdk = GameEntry::SDK();
  if (sdk == nullptr) {
    platform::Log::Warning("No analytics: '{}' is not sent.", name);
    return;
  }
  sdk->MissionCustom(std::string(name), {});
}

int32_t PopUpForm::ShowPlayerLevel() {
  const LevelComponent* level = GameEntry::Level();
  return level != nullptr ? level->ShowPlayerLevel() : 1;
}

bool PopUpForm::RunMainFormHandler(std::string_view handler) {
  UGuiForm* hud = UIExtension::GetUIForm(UIFormId::GameMainForm);
  if (hud == nullptr || hud->Owner() == nullptr) {
    platform::Log::Info("The main HUD is not open: '{}' does not run.", handler);
    return false;
  }
  // The HUD's own binding decides what its button does; run the same listeners a tap would.
  std::vector<platform::Button*> buttons;
  hud->Owner()->GetComponentsInChildren(buttons, true);
  for (platform::Button* button : buttons) {
    if (!Names(button->onClick, handler)) continue;
    button->onClick.Invoke();
    return true;
  }
  // Reached only when no Button matched: events that other widgets expose are searched in the same
  // way. In both passes the first match runs and ends the search, so a handler bound to two
  // controls runs once.
  std::vector<platform::IFormEventSource*> sources;
  hud->Owner()->GetComponentsInChildren(sources, true);
  for (platform::IFormEventSource* source : sources) {
    std::vector<platform::UiEvent*> events;
    source->CollectFormEvents(events);
    for (platform::UiEvent* event : events) {
      if (!Names(*event, handler)) continue;
      event->Invoke();
      return true;
    }
  }
  platform::Log::Warning("The main HUD has no button bound to '{}'.", handler);
  return false;
}

}  // namespace gobble
