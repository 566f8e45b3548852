#pragma once
// The number pad of the debug form: digit buttons 1 ... 9, 0 (the children of numberGroup, in
// that order) type a level, Clear empties it, Enter sets it and starts play with it (from the
// main scene back through the menu, from the menu into play).
//
// Enter with nothing typed, or a number outside 1 .. (levels in the Level table) x 100,
// changes nothing: the pad says which levels it takes and the typed text starts again.
#include "platform/engine/scene/ComponentHandle.h"
#include "platform/engine/scene/ObjectHandle.h"
#include "platform/uikit/UiText.h"
#include "ui/UGuiForm.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

class EditorChooseLevelForm : public UGuiForm {
 public:
  static constexpr std::string_view kTypeName = "EditorChooseLevelForm";
  std::string_view TypeName() const override { return kTypeName; }
  static constexpr size_t kMaxDigits = 9;

  EditorChooseLevelForm() = default;

  static const FormFields<EditorChooseLevelForm> kLayoutFields;

  void OnNumberButtonClick(int digit);
  void OnClearButtonClick();
  void OnEnterButtonClick();
  const std::string& ShowStr() const { return showStr; }
  // The highest level Enter takes.
  static int32_t MaxLevel();

  platform::ComponentHandle<platform::UiText> showText;
  platform::ObjectHandle numberGroup;

 protected:
  void RegisterHandlers(platform::FormHandlers& handlers) override;
  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void Show(const std::string& text);

  std::string showStr;
};

}  // namespace gobble
