#pragma once
// The game's form operations on top of the FormManager: forms are opened by UIFormId through
// the UIForm table, into the row's UI group with the row's pause-covered flag, at the form
// asset priority; single-instance forms are never opened twice. Plus the UI groups the game
// uses and the frame-driven alpha fade and slider glide.
#include "core/UIFormId.h"
#include "platform/engine/CancellationSource.h"
#include "platform/engine/Task.h"
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/framework/UserData.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class CanvasGroup;
class FormManager;
class UiImage;
}  // namespace platform

namespace gobble {

class UGuiForm;

namespace UIExtension {

// The UI groups of the game, bottom up, and their depths.
struct GroupInfo {
  const char* name;
  int depth;
};
inline constexpr GroupInfo Groups[] = {{"Default", 0}, {"Tip", 1}, {"PopUp", 2}, {"Top", 3}};

// Adds the game's UI groups (each with a UGuiGroupHelper) unless the manager has them, and
// hands the manager the loader and event pool when the application did not.
void InitUIGroups(platform::FormManager& forms);

// Opens the form of that id: none (with the warning "Can not load UI form '{id}' from data
// table.") without a table row; none when the row allows one instance and a form of the asset
// is loading or open; else the serial id.
std::optional<int> OpenUIForm(UIFormId uiFormId, platform::UserData userData = {});
std::optional<int> OpenUIForm(int uiFormId, platform::UserData userData = {});
// False without a row. Without a group name: whether a form of that asset is open anywhere;
// with one: whether that group exists and holds one.
bool HasUIForm(UIFormId uiFormId, std::string_view uiGroupName = {});
bool HasUIForm(int uiFormId, std::string_view uiGroupName = {});
// The open form's logic (same lookup as HasUIForm), or nullptr.
UGuiForm* GetUIForm(UIFormId uiFormId, std::string_view uiGroupName = {});
UGuiForm* GetUIForm(int uiFormId, std::string_view uiGroupName = {});
void CloseUIForm(UGuiForm& form);
// Closes the open form with this id, handing its close the user data; returns the closed
// form's asset name, or "" when none was open.
std::string CloseUIForm(int uiFormId, platform::UserData userData);

// Each frame adds the frame time to an elapsed counter and sets the alpha to the linear
// interpolation from its start value to `alpha` by elapsed / duration, then waits for the end
// of the frame; once elapsed reaches `duration` the alpha is exactly `alpha`. Ends quietly
// when the group goes or `cancel` is cancelled.
platform::Task<> FadeToAlpha(platform::CancellationToken cancel,
                             platform::ComponentHandle<platform::CanvasGroup> canvasGroup,
                             float alpha, float duration);
// The same for a slider's value. The game's sliders are filled images, so the value is the
// image's fill amount.
platform::Task<> SmoothValue(platform::CancellationToken cancel,
                             platform::ComponentHandle<platform::UiImage> slider, float value,
                             float duration);

}  // namespace UIExtension
}  // namespace gobble
