// The name field: focus by click, typing through the text source, limits, the end of an edit,
// and the caret in the drawing.
#include "UiTestSupport.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/UiImage.h"

#include <gtest/gtest.h>

namespace gobble_test {
namespace {

using namespace platform;

// Builds a field with a label and a placeholder plus a second image to press, and drives them as a
// player would. Presses go straight to the UI system, while typed text waits in the queue until a
// Frame hands it to the focused field. The listeners set in the constructor record each switch of
// text input in imeStates and count finished edits in ended.
struct FieldScene : UiFixture {
  TextInputQueue typing;
  std::vector<bool> imeStates;
  InputField* field = nullptr;
  UiText* label = nullptr;
  GameObject* hint = nullptr;
  int ended = 0;

  FieldScene() : UiFixture(720, 1280, true) {
    typing.onActiveChanged = [this](bool on) { imeStates.push_back(on); };
    ui.SetTextInput(&typing);
    GameObject* box = Box(canvas, "Name", 100, 100, 400, 80);
    box->AddComponent<UiImage>();
    GameObject* text = Box(box, "Text", 0, 0, 400, 80);
    label = text->AddComponent<UiText>();
    label->raycastTarget = false;
    hint = Box(box, "Placeholder", 0, 0, 400, 80);
    hint->AddComponent<UiText>()->text = "Your name";
    field = box->AddComponent<InputField>();
    field->textComponent = ComponentHandle<UiText>(label);
    field->placeholder = hint->Handle();
    field->characterLimit = 6;
    field->onEndEdit.AddListener([this] { ++ended; });
    Box(canvas, "Elsewhere", 100, 400, 400, 80)->AddComponent<UiImage>();
    // Lays the scene out once, so the first press has rectangles to hit.
    Frame();
  }
  void Click(glm::vec2 at) {
    PointerSample s;
    s.phase = PointerSample::Phase::Down;
    s.position = at;
    ui.ProcessPointer(s);
    s.phase = PointerSample::Phase::Up;
    ui.ProcessPointer(s);
    Frame();
  }
};

TEST(InputField, AClickFocusesItAndTypingFillsItUpToTheLimit) {
  FieldScene s;
  EXPECT_FALSE(s.field->IsFocused());
  // Pixel y counts from the bottom: the box starts 100 below the top of 1280 and is 80 high, so it
  // spans 1100 to 1180 and 1140 is its middle.
  s.Click({300, 1140});
  EXPECT_TRUE(s.field->IsFocused());
  EXPECT_EQ(s.imeStates, (std::vector<bool>{true}));
  EXPECT_FALSE(s.hint->ActiveSelf());
  s.typing.PushText("Tom");
  s.typing.PushText("\xe5\x90\x83\n");  // 吃, and a control character that is dropped
  s.Frame();
  EXPECT_EQ(s.field->Text(), "Tom\xe5\x90\x83");
  EXPECT_EQ(s.label->text, s.field->Text());
  s.typing.PushBackspace();  // removes the whole Chinese character
  // The backspace leaves "Tom", so a limit of 6 has room for "myl"; the rest of the push is cut
  // off rather than the whole push refused.
  s.typing.PushText("mylongname");
  s.Frame();
  EXPECT_EQ(s.field->Text(), "Tommyl");  // six characters
  s.typing.PushSubmit();
  s.Frame();
  EXPECT_FALSE(s.field->IsFocused());
  EXPECT_EQ(s.ended, 1);
  EXPECT_EQ(s.imeStates, (std::vector<bool>{true, false}));
}

TEST(InputField, APressElsewhereEndsTheEditAndTheCaretOnlyShowsWhileFocused) {
  FieldScene s;
  NullRenderer renderer;
  auto quads = [&] {
    renderer.BeginFrame(s.ui.Output());
    s.ui.Draw(renderer);
    renderer.EndFrame();
    return renderer.UiLists().empty() ? size_t{0} : renderer.UiLists()[0].QuadCount();
  };
  // With text in the field the placeholder is hidden before and after the click, so the caret
  // alone can change the quad count.
  s.field->SetText("Ann");
  s.Frame();
  const size_t unfocused = quads();
  s.Click({300, 1140});
  const size_t focused = quads();
  EXPECT_EQ(focused, unfocused + 1);  // the caret
  // The middle of the other image, which spans 800 to 880.
  s.Click({300, 840});
  EXPECT_FALSE(s.field->IsFocused());
  EXPECT_EQ(s.ended, 1);
  EXPECT_EQ(quads(), unfocused);
  s.field->SetText("");
  s.Frame();
  EXPECT_TRUE(s.hint->ActiveSelf());
}

}  // namespace
}  // namespace gobble_test
