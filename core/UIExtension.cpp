/*
 * Opens, finds and closes forms by table id, and drives two timed value glides. An id becomes an
 * asset name through its DRUIForm row, and the FormManager is asked about that name, so ids whose
 * rows give the same asset share their open state. The managers are fetched from GameEntry on each
 * call and may be null, in which case lookups and opens yield nothing. The groups that rows name
 * must exist before a form is opened, which InitUIGroups sees to.
 */
#include "core/UIExtension.h"

#include "core/GameEntry.h"
#include "core/constant/Constant.h"
#include "core/datatable/DRUIForm.h"
#include "core/utility/AssetUtility.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskWaits.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/FormManager.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/UiImage.h"
#include "ui/UGuiForm.h"
#include "ui/UGuiGroupHelper.h"

#include <algorithm>
#include <string>

namespace gobble::UIExtension {

namespace {

const DRUIForm* Row(int uiFormId) {
  platform::DataTableManager* tables = GameEntry::DataTable();
  if (tables == nullptr) return nullptr;
  return tables->GetDataTable<DRUIForm>().GetDataRow(uiFormId);
}

// Searches all groups when uiGroupName is empty, otherwise just the named one. A null result
// covers no manager, no row, an empty asset name, an unknown group and no open form alike.
platform::FormLogic* Find(int uiFormId, std::string_view uiGroupName) {
  platform::FormManager* forms = GameEntry::UI();
  const DRUIForm* row = Row(uiFormId);
  if (forms == nullptr || row == nullptr) return nullptr;
  const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
  if (asset.empty()) return nullptr;
  if (uiGroupName.empty()) return forms->GetUIForm(asset);
  platform::FormGroup* group = forms->GetUIGroup(uiGroupName);
  return group != nullptr ? group->GetForm(asset) : nullptr;
}

// Moves one float field of a component from where it is to `target` over `duration`, a step
// each frame (see FadeToAlpha). Ends quietly when the component goes.
template <class T>
platform::Task<> Glide(platform::CancellationToken /*cancel*/, platform::ComponentHandle<T> target,
                       float T::*field, float to, float duration) {
  T* component = target.Get();
  if (component == nullptr) co_return;
  const float start = component->*field;
  float elapsed = 0.0f;
  // The frame time is added before the write, so the first step already moves. Gliding 0 to 1 over
  // 1 second with 0.4-second frames writes 0.4, 0.8, then 1, the overshoot to 1.2 being clamped. A
  // duration of zero or less skips the loop and lands on the target at once.
  while (elapsed < duration) {
    platform::FrameLoop* loop = platform::FrameLoop::Current();
    elapsed += loop != nullptr ? loop->GetTime().DeltaTime() : 0.0f;
    // Resolved anew after each wait, as the component may have been destroyed while the task was
    // suspended and a kept pointer would dangle.
    component = target.Get();
    if (component == nullptr) co_return;
    const float k = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    component->*field = start + (to - start) * k;
    co_await platform::EndOfFrame();
  }
  if ((component = target.Get()) != nullptr) component->*field = to;
}

}  // namespace

void InitUIGroups(platform::FormManager& forms) {
  forms.SetGroupHelperCreator(
      [](platform::GameObject& object) { object.AddComponent<UGuiGroupHelper>(); });
  if (!forms.HasResourceLoader() && GameEntry::Resource() != nullptr) {
    platform::Log::Warning("The form manager was given no resource loader; it takes the game's.");
    forms.SetResourceLoader(GameEntry::Resource());
  }
  if (!forms.HasEventPool() && GameEntry::Event() != nullptr) {
    platform::Log::Warning("The form manager was given no event pool; it takes the game's.");
    forms.SetEventPool(GameEntry::Event());
  }
  // Groups already present keep their depth, so a repeated call adds nothing.
  for (const GroupInfo& group : Groups)
    if (!forms.HasUIGroup(group.name)) forms.AddUIGroup(group.name, group.depth);
}

std::optional<int> OpenUIForm(UIFormId uiFormId, platform::UserData userData) {
  return OpenUIForm(static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> OpenUIForm(int uiFormId, platform::UserData userData) {
  const DRUIForm* row = Row(uiFormId);
  if (row == nullptr) {
    platform::Log::Warning("Can not load UI form '{}' from data table.", uiFormId);
    return std::nullopt;
  }
  platform::FormManager* forms = GameEntry::UI();
  if (forms == nullptr) return std::nullopt;
  const std::string asset = AssetUtility::GetUIFormAsset(row->AssetName());
  if (asset.empty()) return std::nullopt;
  // A form still loading counts too, or a second request made before the first finished would open
  // another instance. Rows that allow several skip both checks.
  if (!row->AllowMultiInstance() && (forms->IsLoadingUIForm(asset) || forms->HasUIForm(asset)))
    return std::nullopt;
  const int serialId =
      forms->OpenUIForm(asset, row->UIGroupName(), Constant::AssetPriority::UIFormAsset,
                        row->PauseCoveredUIForm(), std::move(userData));
  // Serial id 0 means that nothing was opened.
  if (serialId == 0) return std::nullopt;
  return serialId;
}

bool HasUIForm(UIFormId uiFormId, std::string_view uiGroupName) {
  return HasUIForm(static_cast<int>(uiFormId), uiGroupName);
}

bool HasUIForm(int uiFormId, std::string_view uiGroupName) {
  return Find(uiFormId, uiGroupName) != nullptr;
}

UGuiForm* GetUIForm(UIFormId uiFormId, std::string_view uiGroupName) {
  return GetUIForm(static_cast<int>(uiFormId), uiGroupName);
}

// The cast makes this narrower than HasUIForm: an open form whose logic is not a UGuiForm counts
// there but gives nullptr here.
UGuiForm* GetUIForm(int uiFormId, std::string_view uiGroupName) {
  return dynamic_cast<UGuiForm*>(Find(uiFormId, uiGroupName));
}

void CloseUIForm(UGuiForm& form) {
  if (platform::FormManager* forms = GameEntry::UI()) forms->CloseUIForm(form);
}

std::string CloseUIForm(int uiFormId, platform::UserData userData) {
  platform::FormManager* forms = GameEntry::UI();
  UGuiForm* form = GetUIForm(uiFormId);
  if (forms == nullptr || form == nullptr) return {};
  // Copied before the close, after which the form may no longer be there to ask.
  std::string name = form->AssetName();
  forms->CloseUIForm(*form, std::move(userData));
  return name;
}

platform::Task<> FadeToAlpha(platform::CancellationToken cancel,
                             platform::ComponentHandle<platform::CanvasGroup> canvasGroup,
                             float alpha, float duration) {
  return Glide(cancel, canvasGroup, &platform::CanvasGroup::alpha, alpha, duration);
}

platform::Task<> SmoothValue(platform::CancellationToken cancel,
                             platform::ComponentHandle<platform::UiImage> slider, float value,
                             float duration) {
  // Half-way through, a glide from 0.2 to 0.8 reads 0.5.
  return Glide(cancel, slider, &platform::UiImage::fillAmount, value, duration);
}

}  // namespace gobble::UIExtension
