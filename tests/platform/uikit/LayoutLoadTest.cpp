// UI components read from an object-tree layout: fields, enumerations, handler names and
// references; a wrong value is a Warning naming file and object, and the layout still loads.
#include "UiTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTreeLoader.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UiImage.h"
#include "platform/uikit/UiText.h"

#include <gtest/gtest.h>

namespace gobble_test {
namespace {

using namespace platform;

// One layout text is parsed into a tree, the tree is instantiated under the fixture's canvas, and
// the live components are then read back by path. Its single wrong value is the fillMethod
// "Sideways"; the other members must load without a warning. References such as "Sell/Label" are
// paths from the form's root, the same paths that Find takes on the instantiated form.
constexpr const char* kLayout = R"({
  "name": "SoldForm", "layer": "UI",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "sortingOrder": 7, "overrideSorting": true},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": false}
  ],
  "children": [
    {"name": "Bar", "layer": "UI", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 20]},
      {"type": "Image", "atlas": "TestAtlas", "sprite": "blue", "imageType": "Filled",
       "fillMethod": "Sideways", "fillAmount": 0.25, "color": [1, 0.5, 0]}]},
    {"name": "Sell", "id": "sell", "layer": "UI", "components": [
      {"type": "RectTransform"},
      {"type": "Image"},
      {"type": "Button", "onClick": ["OnSellButtonClick", "PlayVibration"],
       "targetGraphic": "Sell/Label", "transition": "None"}],
     "children": [{"name": "Label", "layer": "UI", "components": [
       {"type": "RectTransform"},
       {"type": "Text", "text": "卖出 Sell", "fontSize": 40, "alignment": "LowerRight",
        "outline": true, "outlineColor": [0, 0, 0, 0.8]}]}]},
    {"name": "List", "layer": "UI", "components": [
      {"type": "RectTransform"}, {"type": "RectMask"},
      {"type": "ScrollRect", "content": "List/Content", "horizontal": true, "vertical": false},
      {"type": "VirtualList", "spacing": 4}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
    {"name": "Name", "components": [
      {"type": "RectTransform"},
      {"type": "InputField", "textComponent": "Name/Text", "characterLimit": 12,
       "text": "Player", "onEndEdit": ["OnNameEntered"]}],
     "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
  ]
})";

TEST(UiLayoutFile, ComponentsLoadWithTheirFieldsReferencesAndHandlerNames) {
  UiFixture f;
  ObjectTreeLoader loader(f.factory);
  Log::StartCapture();
  // The first argument is the name that warnings quote; the layout itself comes from the second.
  auto tree = loader.Parse("UI/UIForms/SoldForm.json", kLayout);
  const auto lines = Log::StopCapture();
  ASSERT_TRUE(tree);
  // One warning: the unknown fill method, naming file, object and the field.
  int warnings = 0;
  // The warning has to carry all three names at once. The object path in it begins with the root,
  // "SoldForm/Bar", whereas Find below starts under the root with "Bar".
  for (const LogLine& l : lines) {
    if (l.level != LogLevel::Warning) continue;
    ++warnings;
    EXPECT_NE(l.text.find("UI/UIForms/SoldForm.json"), std::string::npos) << l.text;
    EXPECT_NE(l.text.find("SoldForm/Bar"), std::string::npos) << l.text;
    EXPECT_NE(l.text.find("fillMethod"), std::string::npos) << l.text;
  }
  // Exactly one also means that the three-number colour, the handler lists and the references were
  // read without complaint.
  EXPECT_EQ(warnings, 1);

  // Capture has ended by now, so the count above covers parsing and not instantiation.
  GameObject* form = tree->Instantiate(*f.canvas);
  ASSERT_NE(form, nullptr);
  auto* canvas = &Comp<Canvas>(form);
  EXPECT_EQ(canvas->sortingOrder, 7);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_FLOAT_EQ(Comp<CanvasGroup>(form).alpha, 0.5f);
  EXPECT_EQ(Comp<RectTransform>(form).anchorMax, glm::vec2(1, 1));

  auto* bar = &Comp<UiImage>(form->Find("Bar"));
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);  // the default, after the warning
  // This member follows the bad fillMethod in the same component, so one wrong value does not cost
  // the fields around it.
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  // The layout gives three numbers; the missing alpha becomes 1.
  EXPECT_EQ(bar->color, glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(bar->spriteName, "blue");

  auto* button = &Comp<Button>(form->Find("Sell"));
  // Handler names are kept as text in the order of the file; nothing is bound to them in this
  // test.
  EXPECT_EQ(button->onClick.HandlerNames(),
            (std::vector<std::string>{"OnSellButtonClick", "PlayVibration"}));
  EXPECT_EQ(button->transition, ButtonTransition::None);
  // The target is a child of the button's own object, so the reference can be resolved only once
  // that child exists. The path still starts at the form and not at the button.
  EXPECT_EQ(button->targetGraphic.Get(), &Comp<UiText>(form->Find("Sell/Label")));
  EXPECT_FALSE(button->IsInteractable());  // the form's canvas group is locked

  auto* label = &Comp<UiText>(form->Find("Sell/Label"));
  EXPECT_EQ(label->text, "卖出 Sell");
  EXPECT_EQ(label->alignment, TextAlignment::LowerRight);
  EXPECT_TRUE(label->outline);

  auto* scroll = &Comp<ScrollRect>(form->Find("List"));
  EXPECT_EQ(scroll->Content(), &Comp<RectTransform>(form->Find("List/Content")));
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);

  auto* field = &Comp<InputField>(form->Find("Name"));
  EXPECT_EQ(field->characterLimit, 12);
  EXPECT_EQ(field->Text(), "Player");
  // The layout's Text component has no text of its own, so "Player" can only have come from the
  // field, which copies its text into the label.
  EXPECT_EQ(field->textComponent.Get()->text, "Player");  // shown once the field is live
  EXPECT_EQ(field->onEndEdit.HandlerNames(), (std::vector<std::string>{"OnNameEntered"}));
}

}  // namespace
}  // namespace gobble_test
