/*
 * Fills the rights notice each time the form opens. NoticeText puts the product name, version and
 * rights holder into the localized pattern, and OnOpen places the result in the first text found
 * under the layout's context object.
 */
#include "ui/CopyrightForm.h"

#include "ads/SdkConfigFile.h"
#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/ConfigStore.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/uikit/UiText.h"

#include <functional>
#include <vector>

namespace gobble {

namespace {

// A missing configuration or key gives an empty string after the warning, so the notice can still
// be built.
std::string Holder() {
  const platform::ConfigStore* config = GameEntry::Config();
  if (config == nullptr || !config->HasConfig(CopyrightForm::kHolderConfig)) {
    platform::Log::Warning("The rights holder is not configured ('{}').",
                           CopyrightForm::kHolderConfig);
    return {};
  }
  return config->GetString(CopyrightForm::kHolderConfig);
}

// The version the game reports to analytics, so the notice and the reports agree.
std::string Version() {
  // Load fills both settings together, so the ads part is needed for the call although only the
  // version is used. The configuration is loaded anew for each notice.
  platform::AdMediationSettings ads;
  platform::AnalyticsSettings analytics;
  SdkConfigFile::Load(ads, analytics);
  return analytics.appVersion;
}

}  // namespace

const FormFields<CopyrightForm> CopyrightForm::kLayoutFields = {
    {"context", &CopyrightForm::context},
};

void CopyrightForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnCloseButtonClick", std::function<void()>([this] { OnCloseButtonClick(); }));
}

// The argument order is fixed by the dictionary pattern: name, version, holder. Without
// localization the result is empty.
std::string CopyrightForm::NoticeText() {
  const platform::LocalizationManager* localization = GameEntry::Localization();
  if (localization == nullptr) return {};
  return localization->GetString(kNoticeKey, localization->GetString(kProductNameKey), Version(),
                                 Holder());
}

void CopyrightForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  platform::GameObject* holder = context.Get();
  if (holder == nullptr) return;
  // Only the first text found is written; further texts under the same object keep their layout
  // content. Without a context object the form opens with its texts untouched.
  std::vector<platform::UiText*> texts;
  holder->GetComponentsInChildren(texts, true);
  if (texts.empty()) {
    platform::Log::Warning("The rights notice has no text to show it in.");
    return;
  }
  texts.front()->text = NoticeText();
}

}  // namespace gobble
