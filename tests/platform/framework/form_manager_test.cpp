// The form manager: groups and depth, the open/close/pool cycle, pause-covered forms, events,
// failures, and what a layout may get wrong without stopping the form.
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/FormEvents.h"
#include "platform/framework/FormLogic.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/FormWidgets.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/uikit/UiEvent.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

namespace {

using platform::FormLogic;
using platform::FormManager;
using platform::Log;
using platform::LogLevel;

// Points at the running fixture's `calls` between SetUp and TearDown and is null otherwise. Record
// checks for null, so a hook that runs outside that span is dropped.
std::vector<std::string>* g_calls = nullptr;

// A handle whose object is gone counts as inactive, so callers that must tell the two apart have
// to check IsValid as well.
bool ActiveSelf(platform::ObjectHandle handle) {
  const platform::GameObject* object = handle.Get();
  return object != nullptr && object->ActiveSelf();
}

// An entry is the asset name, a colon and the hook, such as "Assets/UI/A.json:open". The asset
// name must therefore be set before the first hook runs.
void Record(const FormLogic& f, const std::string& what) {
  if (g_calls != nullptr) g_calls->push_back(f.AssetName() + ":" + what);
}

// A form that writes down every hook it hears.
class RecordingForm : public FormLogic {
 public:
  // The layouts select this form by writing the same text as a component's "type".
  static constexpr std::string_view kTypeName = "RecordingForm";
  std::string_view TypeName() const override { return kTypeName; }

  platform::ObjectHandle m_Title;
  int clicks = 0;
  std::string lastArgument;
  int updates = 0;
  // No group or form depth in these tests is -1, so the start value shows that OnDepthChanged has
  // not been called yet.
  int groupDepth = -1;
  int depthInGroup = -1;

 protected:
  // The names must match the strings in the layouts' "onClick" lists. "OnOkButtonClick" takes no
  // argument, while "Say" receives the text between the parentheses, so "Say(hello)" stores
  // "hello".
  void RegisterHandlers(platform::FormHandlers& handlers) override {
    handlers.Add("OnOkButtonClick", [this] { ++clicks; });
    handlers.Add("Say", [this](const std::string& arg) { lastArgument = arg; });
  }
  // The base hook runs before the entry is written, as in OnOpen, OnClose, OnPause and OnResume,
  // so an entry means that the base class's part is already done.
  void OnInit(const platform::UserData& d) override {
    FormLogic::OnInit(d);
    Record(*this, "init");
  }
  void OnOpen(const platform::UserData& d) override {
    FormLogic::OnOpen(d);
    Record(*this, "open");
  }
  void OnClose(bool s, const platform::UserData& d) override {
    FormLogic::OnClose(s, d);
    // Shutdown closes get a text of their own, which keeps them out of the count of ordinary
    // "close" entries.
    Record(*this, s ? "close(shutdown)" : "close");
  }
  void OnRecycle() override { Record(*this, "recycle"); }
  void OnPause() override {
    FormLogic::OnPause();
    Record(*this, "pause");
  }
  void OnResume() override {
    FormLogic::OnResume();
    Record(*this, "resume");
  }
  void OnCover() override { Record(*this, "cover"); }
  void OnReveal() override { Record(*this, "reveal"); }
  void OnRefocus(const platform::UserData&) override { Record(*this, "refocus"); }
  // Counted instead of recorded: Frame updates the forms, and "update" entries would break the
  // tests that compare the whole call list.
  void OnUpdate(float, float) override { ++updates; }
  void OnDepthChanged(int g, int d) override {
    groupDepth = g;
    depthInGroup = d;
  }
};

// A widget of the game's own with a bindable event.
class TestButton : public platform::Component, public platform::IFormEventSource {
 public:
  static constexpr std::string_view kTypeName = "TestButton";
  std::string_view TypeName() const override { return kTypeName; }
  // This hands out the address of a member, so the pointer is good only as long as the button
  // itself.
  void CollectFormEvents(std::vector<platform::UiEvent*>& out) override { out.push_back(&onClick); }
  void Click() { onClick.Invoke(); }
  platform::UiEvent onClick;
};

// `title` is JSON text, not a plain string, so its quotes belong to the argument. The default
// yields "title": "#title", which refers to the child whose id is "title".
std::string Layout(const std::string& title = "\"#title\"") {
  // The second literal needs the `json` delimiter: "Say(hello)" contains a closing parenthesis
  // followed by a quote, which would end a plain raw string early.
  return R"({"name": "Form", "components": [{"type": "RecordingForm", "title": )" + title + "}" +
         R"json(], "children": [
      {"name": "Title", "id": "title"},
      {"name": "Buttons", "children": [
        {"name": "Ok", "components": [{"type": "TestButton",
                                       "onClick": ["OnOkButtonClick", "Say(hello)"]}]}]}]})json";
}

// Runs a real form manager with its loader, factory, scenes and event pool, but on layouts held in
// memory. Put adds a layout, Frame drives loading and events, and the outcome is read from `calls`
// (hooks in order), `received` (events in order) and the captured log.
class FormManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    Log::StartCapture();
    // The binder ties the layout key "title" to m_Title. A layout without that key still opens,
    // with a warning.
    platform::RegisterFormLogic<RecordingForm>(factory,
                                               [](RecordingForm&, platform::FormFieldReader& r) {
                                                 r.Bind("title", &RecordingForm::m_Title);
                                               });
    // The button keeps just the handler names at this point; they are matched to the form's
    // handlers when the form is set up, which is where an unknown name is reported.
    factory.Register<TestButton>([](TestButton& b, platform::ComponentFields& in) {
      b.onClick.SetHandlerNames(in.Strings("onClick"));
    });
    // The loader puts this root in place of the leading "Assets", so "Assets/UI/A.json" is looked
    // up as "/mem/UI/A.json". Put has to build the same key.
    loader.SetAssetRoot("/mem");
    // Both callbacks look into `files` at the time of the call, so a test may add or replace a
    // layout after SetUp. They capture `this`, which ties the loader's use to the life of the
    // fixture.
    loader.SetFileAccess({[this](const std::string& path, std::string& out, std::string& why) {
                            auto it = files.find(path);
                            if (it == files.end()) {
                              why = "no such file";
                              return false;
                            }
                            out = it->second;
                            return true;
                          },
                          [this](const std::string& path) { return files.count(path) != 0; }});
    forms.SetSceneManager(&scenes);
    forms.SetComponentFactory(&factory);
    forms.SetResourceLoader(&loader);
    forms.SetEventPool(&events);
    // The depths 0 and 2 come back as `groupDepth` in the forms of each group.
    forms.AddUIGroup("Default", 0);
    forms.AddUIGroup("PopUp", 2);
    events.Subscribe(platform::OpenUIFormSuccessEventArgs::EventId(), this,
                     &FormManagerTest::OnEvent);
    events.Subscribe(platform::OpenUIFormFailureEventArgs::EventId(), this,
                     &FormManagerTest::OnEvent);
    events.Subscribe(platform::CloseUIFormCompleteEventArgs::EventId(), this,
                     &FormManagerTest::OnEvent);
    Put("Assets/UI/A.json", Layout());
    Put("Assets/UI/B.json", Layout());
  }
  // Shutdown runs while g_calls is still set, so hooks of forms that are still open can be
  // recorded. A test that has already shut the manager down comes through here as well, so a
  // second Shutdown must be harmless.
  void TearDown() override {
    forms.Shutdown();
    events.Clear();
    Log::StopCapture();
    g_calls = nullptr;
  }

  // substr(7) cuts off "Assets/": "Assets/UI/A.json" becomes "/mem/UI/A.json". The asset name must
  // begin with that prefix, and one shorter than seven characters would throw. An existing entry
  // is replaced.
  void Put(const std::string& asset, const std::string& text) {
    files["/mem/" + asset.substr(7)] = text;
  }
  // One frame: loads complete, then the queued events go out.
  void Frame() {
    // The loader goes first so that a finished layout reaches the manager in this frame, and the
    // events follow so that the announcement is delivered in the same frame too.
    loader.Update(0.016f, 0.016f);
    forms.Update(0.016f, 0.016f);
    events.Update();
    scenes.EndOfFrame();
  }
  // The id comes back whether or not the form opened, so a caller that is not sure of its layout
  // has to check Get for null. A single frame is enough to load and open a layout.
  int OpenAndLoad(const std::string& asset, const std::string& group, bool pauseCovered = false) {
    const int id = forms.OpenUIForm(asset, group, 0, pauseCovered);
    Frame();
    return id;
  }
  // The cast is unchecked. It holds because every layout that opens here has a RecordingForm as
  // its logic; an id without an open form stays null.
  RecordingForm* Get(int id) { return static_cast<RecordingForm*>(forms.GetUIForm(id)); }
  // Whole entries are compared, so counting "close" does not pick up "close(shutdown)".
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  // One handler serves the three event types and tells them apart by the cast. User data is added
  // when it holds an int, so opening with 42 gives "success 1 data 42", and opening without data
  // gives just "success 1".
  void OnEvent(const void*, const platform::GameEventArgs& e) {
    if (const auto* ok = dynamic_cast<const platform::OpenUIFormSuccessEventArgs*>(&e)) {
      received.push_back("success " + std::to_string(ok->serialId));
      if (const int* v = std::any_cast<int>(&ok->userData))
        received.back() += " data " + std::to_string(*v);
    } else if (const auto* bad = dynamic_cast<const platform::OpenUIFormFailureEventArgs*>(&e)) {
      received.push_back("failure " + std::to_string(bad->serialId));
    } else if (const auto* closed =
                   dynamic_cast<const platform::CloseUIFormCompleteEventArgs*>(&e)) {
      received.push_back("closed " + std::to_string(closed->serialId));
    }
  }

  // Members are destroyed from the bottom up: `forms` goes first, while the pool, loader, factory
  // and scenes it was given still exist, and `calls` goes last.
  std::vector<std::string> calls;
  std::vector<std::string> received;
  std::map<std::string, std::string> files;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ResourceLoader loader;
  platform::EventPool events;
  FormManager forms;
};

TEST_F(FormManagerTest, OpensOnALaterFrameAndAnnouncesIt) {
  const int id = forms.OpenUIForm("Assets/UI/A.json", "Default", 0, false, 42);
  // Ids start at 1, which leaves 0 free to mean that the open was refused.
  EXPECT_EQ(id, 1);
  EXPECT_TRUE(forms.IsLoadingUIForm(id));
  EXPECT_TRUE(forms.IsLoadingUIForm("Assets/UI/A.json"));
  EXPECT_FALSE(forms.HasUIForm(id));
  // OpenUIForm has only started the load, so no instance exists yet and no hook can have run.
  EXPECT_TRUE(calls.empty());

  Frame();
  EXPECT_FALSE(forms.IsLoadingUIForm(id));
  ASSERT_TRUE(forms.HasUIForm("Assets/UI/A.json"));
  RecordingForm* form = Get(id);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Available());
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->GroupName(), "Default");
  // The list is compared whole: a form that opens on top of its group gets init, open and reveal
  // in this order, with no pause or cover in between.
  EXPECT_EQ(calls, (std::vector<std::string>{"Assets/UI/A.json:init", "Assets/UI/A.json:open",
                                             "Assets/UI/A.json:reveal"}));
  // The user data passed to OpenUIForm comes back unchanged in the success event.
  EXPECT_EQ(received, (std::vector<std::string>{"success 1 data 42"}));
  // The field is bound to the layout's object.
  ASSERT_TRUE(form->m_Title.IsValid());
  EXPECT_EQ(form->m_Title->Name(), "Title");
  // Serial ids keep counting.
  EXPECT_EQ(forms.OpenUIForm("Assets/UI/B.json", "Default"), 2);
}

TEST_F(FormManagerTest, ClosedInstancesArePooledAndReusedWithoutASecondInit) {
  const int first = OpenAndLoad("Assets/UI/A.json", "Default");
  // The handle is taken before the close, because afterwards the id no longer leads to a form. It
  // is what identifies the instance when it comes back.
  platform::ObjectHandle object = Get(first)->OwnerHandle();
  forms.CloseUIForm(first);
  // Pumping the events is enough here: the close itself has finished within CloseUIForm, and just
  // its announcement is queued.
  events.Update();
  EXPECT_FALSE(forms.HasUIForm(first));
  EXPECT_EQ(forms.PooledInstanceCount("Assets/UI/A.json"), 1u);
  EXPECT_FALSE(ActiveSelf(object));
  EXPECT_EQ(Count("Assets/UI/A.json:close"), 1);
  EXPECT_EQ(Count("Assets/UI/A.json:recycle"), 1);

  // The pooled instance opens at once, in the same call.
  const int second = forms.OpenUIForm("Assets/UI/A.json", "PopUp");
  // A reused instance still gets a new serial id, so an old id does not lead to the new opening.
  EXPECT_EQ(second, first + 1);
  ASSERT_NE(Get(second), nullptr);
  EXPECT_EQ(Get(second)->OwnerHandle(), object);
  // The pool belongs to the asset and not to the group: an instance closed in "Default" reopens in
  // "PopUp".
  EXPECT_EQ(Get(second)->GroupName(), "PopUp");
  EXPECT_TRUE(ActiveSelf(object));
  // Across both openings there is one init but two opens, so state set up in OnInit has to survive
  // the pool, and state for one opening belongs in OnOpen.
  EXPECT_EQ(Count("Assets/UI/A.json:init"), 1);
  EXPECT_EQ(Count("Assets/UI/A.json:open"), 2);
  events.Update();
  EXPECT_EQ(received, (std::vector<std::string>{"success 1", "closed 1", "success 2"}));

  // Beyond the capacity closed instances are destroyed.
  forms.SetInstanceCapacity(1);
  const int third = OpenAndLoad("Assets/UI/A.json", "PopUp");  // from the cached layout
  // The first object is in use again as `second`, so the pool is empty and a new instance has to
  // be built.
  EXPECT_NE(Get(third)->OwnerHandle(), object);
  // With a capacity of 1 the first close fills the pool and the second finds it full, so the count
  // stays at 1 instead of reaching 2.
  forms.CloseUIForm(second);
  forms.CloseUIForm(third);
  EXPECT_EQ(forms.PooledInstanceCount("Assets/UI/A.json"), 1u);
}

TEST_F(FormManagerTest, APauseCoveredFormPausesAndCoversTheFormsBelow) {
  const int a = OpenAndLoad("Assets/UI/A.json", "Default");
  // The flag belongs to the form being opened and acts on those under it: A hears cover and pause,
  // and is hidden, because B was opened with it set.
  const int b = OpenAndLoad("Assets/UI/B.json", "Default", true);
  EXPECT_EQ(Count("Assets/UI/A.json:cover"), 1);
  EXPECT_EQ(Count("Assets/UI/A.json:pause"), 1);
  EXPECT_FALSE(Get(a)->Visible());
  // Depth counts from the bottom of the group.
  EXPECT_EQ(Get(a)->depthInGroup, 1);
  // The newest form is on top, so A at the bottom has depth 1 and B has 2.
  EXPECT_EQ(Get(b)->depthInGroup, 2);
  EXPECT_EQ(forms.GetUIGroup("Default")->CurrentForm(), Get(b));

  // Paused forms get no update.
  const int updatesOfA = Get(a)->updates;
  const int updatesOfB = Get(b)->updates;
  // Called directly rather than through Frame, so exactly one update separates the counters from
  // the values saved above.
  forms.Update(0.1f, 0.1f);
  EXPECT_EQ(Get(a)->updates, updatesOfA);
  EXPECT_EQ(Get(b)->updates, updatesOfB + 1);

  forms.CloseUIForm(b);
  EXPECT_EQ(Count("Assets/UI/A.json:resume"), 1);
  // The first reveal came when A opened, the second from B leaving the top.
  EXPECT_EQ(Count("Assets/UI/A.json:reveal"), 2);
  EXPECT_TRUE(Get(a)->Visible());
  EXPECT_EQ(Get(a)->depthInGroup, 1);
}

// B is opened without the pause flag, so A hears cover alone: it stays visible and is not paused.
TEST_F(FormManagerTest, AFormThatDoesNotPauseOnlyCoversAndRefocusBringsAFormBack) {
  const int a = OpenAndLoad("Assets/UI/A.json", "Default");
  const int b = OpenAndLoad("Assets/UI/B.json", "Default");
  EXPECT_EQ(Count("Assets/UI/A.json:cover"), 1);
  EXPECT_EQ(Count("Assets/UI/A.json:pause"), 0);
  EXPECT_TRUE(Get(a)->Visible());

  // A moves from the bottom to the top, so the depths swap: A goes from 1 to 2 and B from 2 to 1.
  // A gets its second reveal, and B is covered for the first time.
  forms.RefocusUIForm(*Get(a));
  EXPECT_EQ(Count("Assets/UI/A.json:refocus"), 1);
  EXPECT_EQ(Count("Assets/UI/A.json:reveal"), 2);
  EXPECT_EQ(Count("Assets/UI/B.json:cover"), 1);
  EXPECT_EQ(Get(a)->depthInGroup, 2);
  EXPECT_EQ(Get(b)->depthInGroup, 1);
}

TEST_F(FormManagerTest, GroupsKeepTheirFormsAndDepth) {
  // A name already in use and an empty name are both refused. The existing group keeps its depth:
  // the form opened in "Default" below still sees 0 and not 5.
  EXPECT_FALSE(forms.AddUIGroup("Default", 5));
  EXPECT_FALSE(forms.AddUIGroup("", 1));
  EXPECT_EQ(forms.UIGroupCount(), 2u);

  const int a = OpenAndLoad("Assets/UI/A.json", "PopUp");
  // The first instance is open and not in the pool, so it can't be reused and the asset gets a
  // second one.
  const int b = OpenAndLoad("Assets/UI/A.json", "Default");  // a second instance of one asset
  EXPECT_EQ(forms.GetUIForms("Assets/UI/A.json").size(), 2u);
  EXPECT_EQ(Get(a)->groupDepth, 2);
  EXPECT_EQ(Get(b)->groupDepth, 0);
  // The instance is a child of its group's object.
  EXPECT_EQ(Get(a)->Owner()->Parent()->Handle(), forms.GetUIGroup("PopUp")->Object());

  // The new depth reaches forms that are already open at once, without a frame in between.
  forms.GetUIGroup("PopUp")->SetDepth(4);
  EXPECT_EQ(Get(a)->groupDepth, 4);

  // Closing a group's forms leaves the others open.
  forms.CloseUIForm(*Get(a));
  EXPECT_TRUE(forms.HasUIForm(b));
  EXPECT_EQ(forms.GetUIGroup("PopUp")->FormCount(), 0u);

  Log::StartCapture();
  // An unknown group is refused in the call itself, with 0 and an error in the log, so no load
  // starts and no event follows.
  EXPECT_EQ(forms.OpenUIForm("Assets/UI/A.json", "Nowhere"), 0);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "UI group 'Nowhere'"));
}

TEST_F(FormManagerTest, FailedOpensAnnounceTheFailureAndLeaveNothingBehind) {
  struct Case {
    std::string asset;
    std::string text;  // empty: no file at all
    std::string errorNeedle;
  };
  // The opens fail at three stages: the file can't be read, the JSON is cut off, and a valid
  // layout holds no form logic component.
  const std::vector<Case> cases = {
      {"Assets/UI/Missing.json", "", "Assets/UI/Missing.json"},
      {"Assets/UI/Broken.json", "{\"name\": ", "Assets/UI/Broken.json"},
      {"Assets/UI/NoLogic.json", R"({"name": "Bare", "children": [{"name": "c"}]})",
       "no form logic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    if (!c.text.empty()) Put(c.asset, c.text);
    received.clear();
    // Starting the capture anew for each case keeps the errors of the previous one out of the
    // count below.
    Log::StartCapture();
    // A bad asset still gets an id, since the trouble shows up during loading. The failure event
    // carries the same id, so a caller can match the two.
    const int id = forms.OpenUIForm(c.asset, "Default");
    Frame();
    EXPECT_EQ(received, (std::vector<std::string>{"failure " + std::to_string(id)}));
    EXPECT_FALSE(forms.HasUIForm(id));
    EXPECT_FALSE(forms.IsLoadingUIForm(id));
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, c.errorNeedle));
    size_t errors = 0;
    for (const auto& line : Log::Captured()) errors += line.level == LogLevel::Error ? 1 : 0;
    // One failure is reported once, not again by each layer it passes through.
    EXPECT_EQ(errors, 1u);
    scenes.EndOfFrame();
    const platform::GameObject* groupObject = forms.GetUIGroup("Default")->Object().Get();
    ASSERT_NE(groupObject, nullptr);
    // Instances hang below their group's object, so a half-built one left over from the failure
    // would show up as a child.
    EXPECT_EQ(groupObject->ChildCount(), 0u);
  }
}

TEST_F(FormManagerTest, ClosingAFormWhileItLoadsCancelsIt) {
  const int id = forms.OpenUIForm("Assets/UI/A.json", "Default");
  forms.CloseUIForm(id);
  EXPECT_FALSE(forms.IsLoadingUIForm(id));
  Frame();
  EXPECT_FALSE(forms.HasUIForm(id));
  // Cancelling is silent: no success, failure or close event follows, and no hook runs.
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(calls.empty());

  // The same through CloseAllLoadingUIForms, which leaves open forms alone.
  const int open = OpenAndLoad("Assets/UI/B.json", "Default");
  const int late = forms.OpenUIForm("Assets/UI/Other.json", "Default");
  // The layout exists before the next frame, so the form's absence at the end comes from the
  // cancellation and not from a missing file.
  Put("Assets/UI/Other.json", Layout());
  EXPECT_EQ(forms.GetAllLoadingUIFormSerialIds(), (std::vector<int>{late}));
  forms.CloseAllLoadingUIForms();
  Frame();
  EXPECT_TRUE(forms.HasUIForm(open));
  EXPECT_FALSE(forms.HasUIForm(late));

  Log::StartCapture();
  // An unknown id is reported as a warning and changes nothing else.
  forms.CloseUIForm(999);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Can not find UI form '999'"));
}

TEST_F(FormManagerTest, LayoutMistakesAreWarningsAndTheFormStillOpens) {
  // Three mistakes at once: no value for the "title" field, a handler name the form does not
  // register, and an entry with an unclosed parenthesis. They stand beside a good handler to show
  // that it still gets bound.
  Put("Assets/UI/Loose.json",
      R"json({"name": "Loose", "components": [{"type": "RecordingForm"}], "children": [
          {"name": "Ok", "components": [{"type": "TestButton",
                                         "onClick": ["OnOkButtonClick", "OnNothing", "Bad("]}]}]})json");
  const int id = OpenAndLoad("Assets/UI/Loose.json", "Default");
  RecordingForm* form = Get(id);
  ASSERT_NE(form, nullptr);
  // An unbound field stays an invalid handle, so form code has to check a field the layout may
  // omit.
  EXPECT_FALSE(form->m_Title.IsValid());
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Assets/UI/Loose.json"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "form field 'title' is not bound"));
  // The warning gives the asset and the object's path from the root, here 'Loose/Ok', which is
  // what leads to the faulty entry in the layout.
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning,
                                    "UI form layout 'Assets/UI/Loose.json': object 'Loose/Ok': "
                                    "handler 'OnNothing' is not bound."));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "handler 'Bad(' is not bound"));
  // The handler that exists works.
  auto* button = form->Owner()->FindDescendant("Ok")->GetComponent<TestButton>();
  // All names in the list belong to one event; the two that could not be bound are skipped when it
  // fires.
  button->Click();
  EXPECT_EQ(form->clicks, 1);
}

TEST_F(FormManagerTest, HandlersTakeTheirArgumentAndBindOncePerInstance) {
  const int id = OpenAndLoad("Assets/UI/A.json", "Default");
  // The raw pointer stays good across the close below because the instance goes to the pool and is
  // not destroyed.
  auto* button = Get(id)->Owner()->Find("Buttons/Ok")->GetComponent<TestButton>();
  button->Click();
  EXPECT_EQ(Get(id)->clicks, 1);
  EXPECT_EQ(Get(id)->lastArgument, "hello");
  forms.CloseUIForm(id);
  const int again = forms.OpenUIForm("Assets/UI/A.json", "Default");
  button->Click();
  // The count goes from 1 to 2 because the pooled instance keeps its fields. Had reopening bound
  // the handlers again, this click would have added two and given 3.
  EXPECT_EQ(Get(again)->clicks, 2);  // one binding, still pointing at the same instance
}

TEST_F(FormManagerTest, ShutdownClosesEveryFormAndDropsLoads) {
  const int a = OpenAndLoad("Assets/UI/A.json", "Default");
  platform::ObjectHandle object = Get(a)->OwnerHandle();
  // B is still loading when Shutdown comes, so both states are covered: an open form and a pending
  // load.
  forms.OpenUIForm("Assets/UI/B.json", "Default");
  forms.Shutdown();
  EXPECT_EQ(Count("Assets/UI/A.json:close(shutdown)"), 1);
  // Shutdown destroys instances instead of pooling them, so handles kept by other code become
  // invalid.
  EXPECT_FALSE(object.IsValid());
  // This frame gives B's load the chance to complete after the shutdown; it must not create a
  // form.
  Frame();
  EXPECT_EQ(Count("Assets/UI/B.json:init"), 0);
  // A manager that has been shut down refuses further opens with 0.
  EXPECT_EQ(forms.OpenUIForm("Assets/UI/A.json", "Default"), 0);
}

}  // namespace
