#include "pacing/MaxKcalForm.h"

#include "core/UIExtension.h"

#include <functional>

namespace gobble {

void MaxKcalForm::RegisterHandlers(platform::FormHandlers& handlers) {
  PopUpForm::RegisterHandlers(handlers);
  handlers.Add("OnSellButtonClick", std::function<void()>([this] { OnSellButtonClick(); }));
  handlers.Add("OnUpgradeButtonClick", std::function<void()>([this] { OnUpgradeButtonClick(); }));
  handlers.Add("OnCloseButtonClick", std::function<void()>([this] { OnCloseButtonClick(); }));
  handlers.Add("OnAutoCloseEvent", std::function<void()>([this] { OnAutoCloseEvent(); }));
}

void MaxKcalForm::OnSellButtonClick() {
  // Closed first, so the HUD's sale (which may open the sale pop-up) finds no pop-up open.
  Close(true);
  RunMainFormHandler(kHudSellHandler);
  SendEvent("PopUp_MaxKcal_Sell");
}

void MaxKcalForm::OnUpgradeButtonClick() {
  Close();
  UIExtension::OpenUIForm(UIFormId::UpgradeForm);
  SendEvent("PopUp_MaxKcal_Upgrade");
}

void MaxKcalForm::OnCloseButtonClick() {
  Close();
  SendEvent("PopUp_MaxKcal_Close");
}

void MaxKcalForm::OnAutoCloseEvent() {
  // The auto-close widget closes the form (with its fade) right after this.
  RunMainFormHandler(kHudSellHandler);
  SendEvent("PopUp_MaxKcal_AutoClose");
}

}  // namespace gobble
