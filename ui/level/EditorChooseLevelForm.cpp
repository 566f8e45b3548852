/*
 * Turns presses on a digit pad into a level number and hands it to PlayLevel. The typed text lives
 * in showStr: the digit and clear handlers change it and redraw the label through Show, and Enter
 * parses it. OnInit wires the digit buttons in code, while Clear and Enter are reached by handler
 * name. OnOpen empties the text, so nothing typed in an earlier visit carries over.
 */
#include "ui/level/EditorChooseLevelForm.h"

#include "contest/LevelComponent.h"
#include "core/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/uikit/Button.h"
#include "ui/level/LevelPlay.h"

#include <charconv>
#include <functional>
#include <vector>

namespace gobble {

const FormFields<EditorChooseLevelForm> EditorChooseLevelForm::kLayoutFields = {
    {"showText", &EditorChooseLevelForm::showText},
    {"numberGroup", &EditorChooseLevelForm::numberGroup},
};

void EditorChooseLevelForm::RegisterHandlers(platform::FormHandlers& handlers) {
  UGuiForm::RegisterHandlers(handlers);
  handlers.Add("OnClearButtonClick", std::function<void()>([this] { OnClearButtonClick(); }));
  handlers.Add("OnEnterButtonClick", std::function<void()>([this] { OnEnterButtonClick(); }));
}

void EditorChooseLevelForm::OnInit(const platform::UserData& userData) {
  UGuiForm::OnInit(userData);
  platform::GameObject* group = numberGroup.Get();
  if (group == nullptr) return;
  // The listeners hold a handle rather than a raw this, so a press after the form is gone finds
  // null and does nothing.
  const platform::ComponentHandle<EditorChooseLevelForm> self(this);
  for (size_t k = 0; k < group->ChildCount(); ++k) {
    platform::GameObject* child = group->ChildAt(k);
    // The position gives the digit: child 0 is 1, child 8 is 9, and child 9 gives 10 % 10 = 0.
    // Reordering the children in the layout therefore changes what they type.
    const int digit = static_cast<int>((k + 1) % 10);
    std::vector<platform::UiText*> labels;
    child->GetComponentsInChildren(labels, true);
    if (!labels.empty()) labels.front()->text = std::to_string(digit);
    if (auto* button = child->GetComponent<platform::Button>()) {
      button->onClick.AddListener([self, digit] {
        if (EditorChooseLevelForm* form = self.Get()) form->OnNumberButtonClick(digit);
      });
    }
  }
}

void EditorChooseLevelForm::OnOpen(const platform::UserData& userData) {
  UGuiForm::OnOpen(userData);
  showStr.clear();
  Show(showStr);
}

void EditorChooseLevelForm::Show(const std::string& text) {
  if (platform::UiText* label = showText.Get()) label->text = text;
}

void EditorChooseLevelForm::OnNumberButtonClick(int digit) {
  // A fresh number after a refused one; nothing past the longest level number.
  if (showStr.size() >= kMaxDigits) return;
  showStr += static_cast<char>('0' + digit);
  Show(showStr);
}

void EditorChooseLevelForm::OnClearButtonClick() {
  showStr.clear();
  Show(showStr);
}

// With 12 rows the limit is 1200. With no level component or an empty table the row count is
// raised to 1, so levels 1 to 100 are still accepted.
int32_t EditorChooseLevelForm::MaxLevel() {
  const LevelComponent* levels = GameEntry::Level();
  const int32_t rows = levels != nullptr ? levels->WholeResLevel() : 0;
  return std::max(rows, 1) * 100;
}

void EditorChooseLevelForm::OnEnterButtonClick() {
  int64_t level = 0;
  const char* begin = showStr.data();
  const char* end = begin + showStr.size();
  const auto [at, error] = std::from_chars(begin, end, level);
  // The whole text must parse, so an empty pad is refused. Leading zeros are harmless: "007" reads
  // as 7, while "0" parses but fails the lower bound.
  const bool parsed = !showStr.empty() && error == std::errc() && at == end;
  if (!parsed || level < 1 || level > MaxLevel()) {
    platform::Log::Info("Number pad: '{}' is not a level from 1 to {}; the level stays.", showStr,
                        MaxLevel());
    const platform::LocalizationManager* localization = GameEntry::Localization();
    // The message goes to the label and not into showStr. Clearing showStr afterwards without
    // another Show keeps the message visible until the next digit replaces it.
    Show(localization != nullptr ? localization->GetString("EditorLevel.Invalid", MaxLevel())
                                 : std::string());
    showStr.clear();
    return;
  }
  PlayLevel(static_cast<int32_t>(level));
}

}  // namespace gobble
