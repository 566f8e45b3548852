// The form base: fades, the close routine, open counts and subscriptions, depth of nested
// canvases, text translation, the group helper's sorting, and finding children by name.
#include "UiFormTestSupport.h"

#include "core/UIExtension.h"
#include "core/utility/StringExtension.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/UiText.h"
#include "ui/SceneChangeForm.h"

#include <array>

namespace gobble_test {
namespace {

// No CanvasGroup, Canvas or children, so the fade tests using this layout depend on the form base
// adding the group itself.
constexpr const char* kPlain = R"({"name": "Plain", "components": [{"type": "CountingForm"}]})";

class UGuiFormTest : public UiFormFixture {};

// A form whose layout fields are declared once; its subscriptions cannot be copied, so the
// base must make its instances without a copy constructor.
class FieldsForm : public gobble::UGuiForm {
 public:
  // Layouts name the component by this string: the "type" in Fields.json has to match it for the
  // form to be built.
  static constexpr std::string_view kTypeName = "FieldsForm";
  std::string_view TypeName() const override { return kTypeName; }

  platform::ComponentHandle<platform::UiText> title;
  platform::ObjectHandle panel;
  // Listed in kLayoutFields but given no key by the test's layout, so the handle stays null and
  // the reader has something to warn about.
  platform::ObjectHandle missing;
  // The default differs from the layout's [0, 0.5, 1, 1], so a value that was never read shows up
  // in the test.
  glm::vec4 onColor{1, 1, 1, 1};
  // All-zero means "not set" to CheckLayout, so both entries must start at zero.
  std::array<glm::vec4, 2> tints{glm::vec4(0), glm::vec4(0)};
  platform::EventSubscriptions subscriptions;
  static const gobble::FormFields<FieldsForm> kLayoutFields;
  // The check across fields sees the fields already read.
  static void CheckLayout(const FieldsForm& form, platform::ComponentFields& in) {
    // Fires only when the second tint is set and the first still has its zero default, which is
    // what the test's layout gives: tint1 is red and tint0 is left out.
    if (form.tints[1] != glm::vec4(0) && form.tints[0] == glm::vec4(0))
      in.Warn("tint1 without tint0");
  }
};

// A plain name is the layout key itself. The array goes under its stem and the index is appended,
// so "tint1" lands in tints[1]. FadeTime is inherited from the form base and is bound the same way
// as the form's own members.
const gobble::FormFields<FieldsForm> FieldsForm::kLayoutFields = {
    {"title", &FieldsForm::title},     {"panel", &FieldsForm::panel},
    {"missing", &FieldsForm::missing}, {"onColor", &FieldsForm::onColor},
    {"tint", &FieldsForm::tints},      {"fadeTime", &FieldsForm::FadeTime},
};

TEST_F(UGuiFormTest, DeclaredLayoutFieldsAreReadCheckedAndCopiedIntoEveryInstance) {
  // Registration comes before the first open because the layout refers to the form by type name
  // only.
  gobble::RegisterForm<FieldsForm>(factory);
  Put("Assets/Fields.json", R"({"name": "Fields", "components": [{"type": "FieldsForm",
      "title": "#title", "panel": "#panel", "onColor": [0, 0.5, 1, 1],
      "tint1": [1, 0, 0, 1], "fadeTime": 0.5}],
      "children": [{"name": "Title", "id": "title", "components": [{"type": "Text"}]},
                   {"name": "Panel", "id": "panel"}]})");
  // Two instances of the same layout: the second is a copy of the layout's prototype.
  std::array<FieldsForm*, 2> made{};
  // The loop variable is a reference to the array slot, so each opened form is kept in made for
  // the checks below. The lookup by id follows a frame, which gives the open time to finish.
  for (FieldsForm*& form : made) {
    const int id = forms.OpenUIForm("Assets/Fields.json", "Default", 0, true);
    Frame();
    form = dynamic_cast<FieldsForm*>(forms.GetUIForm(id));
    ASSERT_NE(form, nullptr);
  }
  // Guards the loop below: if the manager handed back one form twice, the per-instance checks
  // would pass without testing a copy.
  ASSERT_NE(made[0], made[1]);
  for (FieldsForm* form : made) {
    const platform::UiText* title = form->title.Get();
    const platform::GameObject* titleObject = title != nullptr ? title->Owner() : nullptr;
    const platform::GameObject* panel = form->panel.Get();
    ASSERT_NE(titleObject, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(titleObject->Name(), "Title");
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->Parent(), form->Owner()) << "bound in its own instance";
    EXPECT_EQ(form->missing.Get(), nullptr);
    EXPECT_EQ(form->onColor, glm::vec4(0, 0.5f, 1, 1));
    // The layout has no tint0, so the first entry keeps its default while its neighbour is read.
    EXPECT_EQ(form->tints[0], glm::vec4(0));
    EXPECT_EQ(form->tints[1], glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(form->FadeTime, 0.5f);
  }
  // Counts over the whole captured log, after both opens. A warning raised for each instance would
  // give 2 here.
  int missingWarnings = 0;
  for (const platform::LogLine& line : platform::Log::Captured())
    if (line.level == platform::LogLevel::Warning &&
        line.text.find("form field 'missing' is not bound in the layout") != std::string::npos) {
      ++missingWarnings;
      EXPECT_NE(line.text.find("FieldsForm"), std::string::npos) << line.text;
    }
  EXPECT_EQ(missingWarnings, 1);
  int checkWarnings = 0;
  for (const platform::LogLine& line : platform::Log::Captured())
    if (line.level == platform::LogLevel::Warning &&
        line.text.find("tint1 without tint0") != std::string::npos)
      ++checkWarnings;
  EXPECT_EQ(checkWarnings, 1) << "once for the layout, not once for each instance";
}

TEST_F(UGuiFormTest, OpeningFadesInFromZeroAndCountsEveryOpen) {
  Put("Assets/Plain.json", kPlain);
  CountingForm* form = Open("Assets/Plain.json");
  ASSERT_NE(form, nullptr);
  const platform::CanvasGroup* group = form->CachedCanvasGroup();
  ASSERT_NE(group, nullptr);  // added when the layout has none
  // A bound instead of exactly zero leaves room for a first step of the fade during the open.
  EXPECT_LT(group->alpha, 0.2f);
  EXPECT_EQ(form->OpenCount(), 1);
  EXPECT_EQ(form->subscribed, 1);
  Run(0.35);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  // With true the close skips the fade: no frame runs before the next two checks, yet the form is
  // already unsubscribed and unavailable.
  form->Close(true);
  EXPECT_EQ(form->unsubscribed, 1);
  EXPECT_FALSE(form->Available());

  CountingForm* again = Open("Assets/Plain.json");
  ASSERT_EQ(again, form);  // the pooled instance
  EXPECT_EQ(again->OpenCount(), 2);
  // Every open subscribes anew, paired with the one unsubscribe of the close above. A pooled form
  // that kept its old subscriptions would get each event twice.
  EXPECT_EQ(again->subscribed, 2);
  EXPECT_EQ(again->CachedCanvasGroup(), group);
  // The group had reached 1 before the close, so a value left over from the first use fails here.
  // A reused form has to start clear again.
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

// With the first Close at 0 s, the second comes at 0.15 s and restarts the 0.3 s fade, moving its
// end from 0.30 to 0.45. The form must therefore still be open at 0.40 and closed at 0.50.
TEST_F(UGuiFormTest, ClosingTwiceRestartsTheFadeAndClosesOnce) {
  Put("Assets/Plain.json", kPlain);
  CountingForm* form = Open("Assets/Plain.json");
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->CachedCanvasGroup(), nullptr);
  // Lets the opening fade finish, so that an alpha below 1 later can only come from the close.
  Run(0.5);
  form->Close();
  Run(0.15);
  const platform::CanvasGroup* group = form->CachedCanvasGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_LT(group->alpha, 1.0f);
  form->Close();
  Run(0.25);
  EXPECT_TRUE(form->Available());  // the first routine's 0.3 s have passed, the second's not
  Run(0.1);
  EXPECT_FALSE(form->Available());
  EXPECT_EQ(form->unsubscribed, 1);

  // Close on a closed (inactive) form does nothing.
  form->Close();
  // Longer than a whole fade, so a close routine started by mistake would have ended and raised
  // the count to 2.
  Run(0.4);
  EXPECT_EQ(form->unsubscribed, 1);
}

TEST_F(UGuiFormTest, NestedCanvasesFollowTheFormDepth) {
  Put("Assets/Nested.json", R"({"name": "Nested",
      "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "CountingForm"}],
      "children": [{"name": "Inner", "components": [{"type": "Canvas", "sortingOrder": 7,
                                                     "overrideSorting": true}]}]})");
  Open("Assets/Nested.json");
  Open("Assets/Nested.json");
  CountingForm* top = Open("Assets/Nested.json");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->OriginalDepth(), 5);
  // Worked out as 2 * 1000 for the group, 3 * 10 for the place in it and 5 from the layout, which
  // makes 2035.
  EXPECT_EQ(top->Depth(), 2035);  // group depth 2, third in its group, laid out at 5
  // The inner canvas was laid out 2 above the form's own (7 against 5) and keeps that distance:
  // 2035 + 2.
  EXPECT_EQ(top->Owner()->FindChild("Inner")->GetComponent<platform::Canvas>()->sortingOrder, 2037);
  // The group's own canvas sorts by the group depth.
  EXPECT_EQ(top->Owner()->Parent()->GetComponent<platform::Canvas>()->sortingOrder, 2000);

  // Closing the one below moves the top form down a place; the offsets stay.
  forms.CloseUIForm(*forms.GetUIForms("Assets/Nested.json").back());
  // Now second in the group: 2000 + 20 + 5. No frame runs after the close, so the depths are
  // refreshed within the close call.
  EXPECT_EQ(top->Depth(), 2025);
  EXPECT_EQ(top->Owner()->FindChild("Inner")->GetComponent<platform::Canvas>()->sortingOrder, 2027);
}

TEST_F(UGuiFormTest, TextsAreTranslatedOnceByTheirKeys) {
  // The only key with a text. It is added before the open because the form translates its labels
  // while opening.
  localization->AddRawString("Menu.Start", "Start");
  Put("Assets/Texts.json", R"({"name": "Texts", "components": [{"type": "CountingForm"}],
      "children": [
        {"name": "Known", "components": [{"type": "Text", "text": "Menu.Start"}]},
        {"name": "Unknown", "active": false, "components": [{"type": "Text", "text": "Menu.Nope"}]},
        {"name": "Empty", "components": [{"type": "Text", "text": ""}]}]})");
  CountingForm* form = Open("Assets/Texts.json");
  ASSERT_NE(form, nullptr);
  // Looks the label up afresh on each call and returns a marker text when it is absent, so a
  // broken layout fails a comparison instead of dereferencing null.
  auto text = [&](const char* name) -> std::string {
    const platform::GameObject* child = form->Owner()->FindChild(name);
    const platform::UiText* label =
        child != nullptr ? child->GetComponent<platform::UiText>() : nullptr;
    return label != nullptr ? label->text : "(no label)";
  };
  EXPECT_EQ(text("Known"), "Start");
  EXPECT_EQ(text("Unknown"), "<NoKey>Menu.Nope");  // inactive ones too
  // An empty text is not treated as an unknown key, so it gets no "<NoKey>" prefix.
  EXPECT_EQ(text("Empty"), "");
  // A second open does not translate the translated text again.
  form->Close(true);
  Open("Assets/Texts.json");
  // A second pass would look up "Start" as a key and give "<NoKey>Start". The lambda still reads
  // through the first form pointer, which relies on the pool handing back the same instance.
  EXPECT_EQ(text("Known"), "Start");
}

TEST(UGuiGroupHelperTest, SortsTheGroupByDepth) {
  platform::SceneManager scenes;
  platform::GameObject* object = scenes.Persistent().CreateObject("Group");
  auto* helper = object->AddComponent<gobble::UGuiGroupHelper>();
  helper->SetDepth(3);
  // The test adds no canvas itself; it has to come with the helper, and SetDepth must work before
  // any frame has run.
  auto* canvas = object->GetComponent<platform::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 3000);
}

TEST(UGuiFormStaticTest, AMissingMainFontIsAnError) {
  // Capture has to be running before the call, since the error is looked for in the captured
  // lines.
  platform::Log::StartCapture();
  gobble::UGuiForm::SetMainFont(nullptr);
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Error, "Main font is invalid."));
  EXPECT_EQ(gobble::UGuiForm::MainFont(), nullptr);
  platform::Log::StopCapture();
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

TEST(ToChildTest, FindsADescendantByNameAndItsPath) {
  platform::Log::StartCapture();
  platform::SceneManager scenes;
  platform::GameObject* root = scenes.Persistent().CreateObject("Root");
  root->CreateChild("Body")->CreateChild("Head");
  platform::GameObject* head = gobble::StringExtension::ToChildTransform("Head", *root);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Name(), "Head");
  EXPECT_EQ(gobble::StringExtension::ToChildPath("Head", *root), "Body/Head");
  // Has to be checked before the failing lookups: the captured log accumulates, and "Tail" adds
  // this same warning.
  EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Warning, "错误:找不到子物体"));
  EXPECT_EQ(gobble::StringExtension::ToChildTransform("Tail", *root), nullptr);
  EXPECT_EQ(gobble::StringExtension::ToChildPath("Tail", *root), "");
  EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Warning, "错误:找不到子物体"));
  platform::Log::StopCapture();
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

TEST_F(UGuiFormTest, FadeToAlphaRunsLinearlyOverItsDurationAndEndsExactly) {
  platform::GameObject* object = scenes.Persistent().CreateObject("Faded");
  auto* group = object->AddComponent<platform::CanvasGroup>();
  group->alpha = 1.0f;
  platform::CancellationSource cancel;
  // The fade starts from the group's current alpha; the arguments give the target and the
  // duration. From 1 to 0.2 in 0.5 s, the half-way value is 1 - 0.8 / 2 = 0.6.
  gobble::UIExtension::FadeToAlpha(
      cancel.Token(), platform::ComponentHandle<platform::CanvasGroup>(group), 0.2f, 0.5f)
      .Forget();
  Run(0.25);
  EXPECT_NEAR(group->alpha, 0.6f, 0.05f);
  // 0.55 s in total, past the end, where the value must be exactly the target and not the last
  // step near it.
  Run(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 0.2f);

  // Cancelled half-way, it stops where it was.
  gobble::UIExtension::FadeToAlpha(
      cancel.Restart(), platform::ComponentHandle<platform::CanvasGroup>(group), 1.0f, 1.0f)
      .Forget();
  Run(0.5);
  cancel.Cancel();
  const float stopped = group->alpha;
  // 1.1 s since the start of a one-second fade, so a routine that ignored the cancel would have
  // reached 1 by now.
  Run(0.6);
  EXPECT_FLOAT_EQ(group->alpha, stopped);
  // Shows the cancel came before the end; a finished fade would also hold still and pass the check
  // above.
  EXPECT_LT(stopped, 1.0f);
}

}  // namespace
}  // namespace gobble_test

namespace gobble_test {
namespace {

// The scene-change curtain: half a second to come in from clear, and at least 60 frames to
// clear again, closing only once it is clear.
TEST_F(UGuiFormTest, TheCurtainFadesInOverHalfASecondAndClearsOverSixtyFramesBeforeClosing) {
  Put("Assets/Curtain.json", R"({"name": "Curtain", "components": [{"type": "SceneChangeForm"}]})");
  const int id = forms.OpenUIForm("Assets/Curtain.json", "Default");
  // An extra frame runs only if the open has not finished yet, because frames spent here count
  // towards the fade measured below.
  if (!forms.HasUIForm(id)) Frame();
  auto* curtain = dynamic_cast<gobble::SceneChangeForm*>(forms.GetUIForm(id));
  ASSERT_NE(curtain, nullptr);
  const platform::CanvasGroup* group = curtain->CachedCanvasGroup();
  ASSERT_NE(group, nullptr);
  Run(0.25);  // about half way (the frame of the open counts too)
  EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
  Run(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);

  curtain->CloseEffect();
  Frame();
  // The first frame after CloseEffect does not lower the alpha yet, so the count of falling steps
  // starts with the next one.
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  for (int i = 0; i < 30; ++i) Frame();
  // Thirty steps of about 1/60 each bring it to one half; the tolerance allows for two steps
  // either way.
  EXPECT_NEAR(group->alpha, 0.5f, 0.04f);
  // Brings the total to 60 frames since CloseEffect: 1 + 30 + 29.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_TRUE(forms.HasUIForm(id)) << "still clearing after 60 frames";
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FALSE(forms.HasUIForm(id));
  // The group is read after the form has left the manager and shows the alpha it closed at. The
  // limit is just above one step of 1/60, so closing two steps early would fail.
  EXPECT_LT(group->alpha, 0.02f);
}

}  // namespace
}  // namespace gobble_test
