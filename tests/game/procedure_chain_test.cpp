// The procedure chain from preload through the scene changes, on a small headless host with
// the real assets: the menu is skipped on a fresh start, the cover takes half a second of game
// time, the menu waits for its start button once skipping is off, and scene ids without a row
// leave the machine in the scene-change procedure.
#include "core/GameEntry.h"
#include "core/UIExtension.h"
#include "core/constant/Constant.h"
#include "core/datatable/DataTableExtension.h"
#include "core/procedure/ProcedureChangeScene.h"
#include "core/procedure/ProcedureEnd.h"
#include "core/procedure/ProcedureMain.h"
#include "core/procedure/ProcedureMenu.h"
#include "core/procedure/ProcedurePreload.h"
#include "core/procedure/SceneChangeCover.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ComponentFactory.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigStore.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FormManager.h"
#include "platform/framework/LocalizationManager.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/ResourceLoader.h"
#include "platform/framework/SceneLoader.h"
#include "platform/framework/SoundManager.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/UiComponents.h"
#include "ui/CommonButton.h"
#include "ui/MenuMainForm.h"
#include "ui/ThemeComponent.h"
#include "ui/UiFormComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::Log;
using platform::LogLevel;

// Builds a headless host from the framework's components and steps the procedures through it with
// simulated time. SetUp adds the components, hands them their collaborators, registers the
// procedures and only then starts the registry and the preload procedure; TearDown takes this
// apart again. Tests advance with Frame or RunUntil, ask In which procedure is current, and search
// the captured log for loads and warnings. The cover's timing is also tested alone at the end,
// without the host.
class ProcedureChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capturing starts first so that messages from the set-up count too: one test demands that the
    // whole capture holds no error line.
    Log::StartCapture();
    loop.MakeCurrent();
    gobble::DataTableExtension::RegisterDataRows();
    platform::RegisterUiComponents(factory);
    gobble::RegisterUiFormComponents(factory);

    // The component gets the address of the loop's own clock, the same one the tests read through
    // loop.GetTime().
    registry.Add<platform::BaseComponent>().SetTime(&loop.GetTime());
    auto& config = registry.Add<platform::ConfigStore>();
    nodes = &registry.Add<platform::DataNodeTree>();
    auto& tables = registry.Add<platform::DataTableManager>();
    auto& entities = registry.Add<platform::EntityManager>();
    auto& events = registry.Add<platform::EventComponent>();
    auto& localization = registry.Add<platform::LocalizationManager>();
    machine = &registry.Add<platform::ProcedureMachine>();
    auto& resource = registry.Add<platform::ResourceLoader>();
    auto& sceneLoader = registry.Add<platform::SceneLoader>();
    registry.Add<platform::SoundManager>();
    forms = &registry.Add<platform::FormManager>();
    registry.Add<gobble::ThemeComponent>();

    resource.SetAssetRoot(std::string(GOBBLE_SOURCE_DIR) + "/assets");
    // The names passed by address from here on are references into the registry or members of the
    // fixture, so the pointers stay good after SetUp returns.
    config.SetResourceLoader(&resource);
    config.SetEventPool(&events);
    tables.SetResourceLoader(&resource);
    tables.SetEventPool(&events);
    localization.SetResourceLoader(&resource);
    localization.SetEventPool(&events);
    localization.SetLanguage(platform::Language::English);
    entities.SetSceneManager(&scenes);
    entities.SetResourceLoader(&resource);
    entities.SetComponentFactory(&factory);
    entities.SetEventPool(&events);
    sceneLoader.SetSceneManager(&scenes);
    sceneLoader.SetResourceLoader(&resource);
    sceneLoader.SetComponentFactory(&factory);
    sceneLoader.SetEventPool(&events);
    forms->SetSceneManager(&scenes);
    forms->SetComponentFactory(&factory);
    forms->SetResourceLoader(&resource);
    forms->SetEventPool(&events);

    // Tests and procedures reach these states by type, so each target of a state change has to be
    // in the list before Initialize takes ownership of it.
    std::vector<std::unique_ptr<platform::ProcedureState>> procedures;
    procedures.push_back(std::make_unique<gobble::ProcedurePreload>());
    procedures.push_back(std::make_unique<gobble::ProcedureChangeScene>());
    procedures.push_back(std::make_unique<gobble::ProcedureMenu>());
    procedures.push_back(std::make_unique<gobble::ProcedureMain>());
    procedures.push_back(std::make_unique<gobble::ProcedureEnd>());
    machine->Initialize(std::move(procedures));

    // The static accessors are filled once the components are in the registry and before any
    // procedure runs; the tests themselves go through GameEntry::Scene().
    gobble::GameEntry::InitBuiltinComponents(registry);
    gobble::GameEntry::InitCustomComponents(registry);
    gobble::UIExtension::InitUIGroups(*forms);
    // Set before the preload procedure starts, so the first visit to the menu already finds it.
    nodes->SetData(gobble::Constant::DataNode::SkipMenuScene, true);

    // events is itself a reference, so capturing it by reference binds the component in the
    // registry and not a local of SetUp.
    loop.Hooks().events = [&events] { events.Update(); };
    loop.Hooks().update = [this](float elapsed, float realElapsed) {
      registry.UpdateAll(elapsed, realElapsed);
    };
    // The components are started before the first procedure, which works through them.
    registry.StartAll();
    machine->StartProcedure<gobble::ProcedurePreload>();
  }

  // The order runs from users to used: the machine stops while the components its procedures call
  // are still there, and the static accessors are cleared before the registry lets its components
  // go. Log capture ends last, so messages from the shutdown are still caught.
  void TearDown() override {
    machine->Shutdown();
    registry.ShutdownAll();
    loop.Shutdown();
    gobble::GameEntry::Clear();
    registry.Clear();
    scenes.EndOfFrame();
    platform::ReferencePool::ClearAll();
    Log::StopCapture();
  }

  // The step is passed in, not measured, so game time does not depend on the machine's speed. The
  // scene manager's end-of-frame work is called by hand after each frame.
  void Frame(double seconds = 1.0 / 60.0) {
    loop.RunFrame(seconds);
    scenes.EndOfFrame();
  }
  // Runs frames until `done` holds; false after `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last. The default limit of 600 frames is 10 seconds of game time.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  bool In(const char* procedure) const { return machine->CurrentProcedureName() == procedure; }

  platform::FrameLoop loop;
  platform::SceneManager scenes;
  platform::ComponentFactory factory;
  platform::ComponentRegistry registry;
  // These three pointers are borrowed from the registry: SetUp fills them, and they must not be
  // used once TearDown has cleared it.
  platform::ProcedureMachine* machine = nullptr;
  platform::FormManager* forms = nullptr;
  platform::DataNodeTree* nodes = nullptr;
};

TEST_F(ProcedureChainTest, AFreshStartReachesTheMainSceneWithoutTouchingTheMenu) {
  ASSERT_TRUE(RunUntil([&] { return In("ProcedureMenu"); }));
  EXPECT_TRUE(Log::CapturedContains(
      LogLevel::Info, "Load scene 'Assets/GameMain/Scenes/Release/Menu.scene.json' OK."));
  // Taken on the frame the menu procedure is first seen, as the start for measuring the cover. At
  // 1/60 s a frame, half a second is about 30 frames.
  const double menuEntered = loop.GetTime().TimeSinceStart();

  ASSERT_TRUE(RunUntil([&] { return In("ProcedureMain"); }));
  EXPECT_TRUE(Log::CapturedContains(
      LogLevel::Info, "Load scene 'Assets/GameMain/Scenes/Release/Main.scene.json' OK."));
  // The cover lasted at least half a second of game time.
  EXPECT_GE(loop.GetTime().TimeSinceStart() - menuEntered, 0.5);
  // The menu closed itself; the curtain stays (it is in the "Top" group) until the HUD closes it.
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::MenuMainForm));
  EXPECT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm, "Top"));
  // Only the main scene is loaded now.
  EXPECT_EQ(gobble::GameEntry::Scene()->GetLoadedSceneAssetNames(),
            (std::vector<std::string>{"Assets/GameMain/Scenes/Release/Main.scene.json"}));
  // Warnings are let through; an error line fails the test and its text is printed.
  for (const auto& line : Log::Captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(ProcedureChainTest, AfterQuittingTheMenuWaitsForItsStartButton) {
  ASSERT_TRUE(RunUntil([&] { return In("ProcedureMain"); }));
  // The flag is changed while the main procedure still runs, so the coming visit to the menu sees
  // skipping turned off.
  nodes->SetData(gobble::Constant::DataNode::SkipMenuScene, false);
  machine->GetProcedure<gobble::ProcedureMain>()->GotoMenu();
  ASSERT_TRUE(RunUntil([&] { return In("ProcedureMenu"); }));
  ASSERT_TRUE(
      RunUntil([&] { return gobble::UIExtension::HasUIForm(gobble::UIFormId::MenuMainForm); }));
  // 120 frames are two seconds, four times the cover's length, so a menu that still skipped would
  // have been left by now.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(In("ProcedureMenu"));

  // The layout's start button is bound to the form's handler.
  gobble::UGuiForm* menu = gobble::UIExtension::GetUIForm(gobble::UIFormId::MenuMainForm);
  ASSERT_NE(menu, nullptr);
  platform::GameObject* start = menu->Owner()->FindDescendant("StartButton");
  ASSERT_NE(start, nullptr);
  auto* button = start->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  // The press goes through the button component found in the loaded layout, not straight to a
  // handler, so the binding is tested along with the scene change.
  EXPECT_TRUE(button->Press());
  EXPECT_TRUE(RunUntil([&] { return In("ProcedureMain"); }));
}

TEST_F(ProcedureChainTest, ASceneIdWithoutARowLeavesTheMachineChangingScene) {
  ASSERT_TRUE(RunUntil([&] { return In("ProcedureMain"); }));
  // The id has to be in the machine's data before the state changes, since the scene-change
  // procedure takes its target from there.
  machine->SetData("NextSceneId", int32_t{4});
  machine->ChangeState<gobble::ProcedureChangeScene>();
  // Sixty frames are one second of game time, enough to show that the machine stays put and is not
  // merely a few frames late.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(In("ProcedureChangeScene"));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Can not load scene '4' from data table."));
}

TEST_F(ProcedureChainTest, FormsOpenByIdOnceUnlessTheirRowAllowsMore) {
  ASSERT_TRUE(RunUntil([&] { return In("ProcedureMain"); }));
  // MenuMainForm allows one instance: the second call in the same frame opens nothing. (With
  // skipping off, so that the pooled menu form stays open.)
  nodes->SetData(gobble::Constant::DataNode::SkipMenuScene, false);
  // An empty optional means that nothing was opened; no frame runs between the two calls, so the
  // first has to count at once.
  const std::optional<int> first = gobble::UIExtension::OpenUIForm(gobble::UIFormId::MenuMainForm);
  EXPECT_TRUE(first.has_value());
  EXPECT_FALSE(gobble::UIExtension::OpenUIForm(gobble::UIFormId::MenuMainForm).has_value());
  // An id without a row gives an empty result and a warning, and later lookups of it simply answer
  // false.
  EXPECT_FALSE(gobble::UIExtension::OpenUIForm(99).has_value());
  EXPECT_TRUE(
      Log::CapturedContains(LogLevel::Warning, "Can not load UI form '99' from data table."));
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(99));
  // Group-scoped lookups.
  EXPECT_TRUE(gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm, "Top"));
  // The form is open, but a lookup by group answers false in any of the groups asked here other
  // than its own.
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm, "Default"));
  EXPECT_FALSE(gobble::UIExtension::HasUIForm(gobble::UIFormId::SceneChangeForm, "Nowhere"));
  EXPECT_NE(gobble::UIExtension::GetUIForm(gobble::UIFormId::SceneChangeForm), nullptr);
}

TEST(SceneChangeCoverTest, CountsGameTimeFromTheFirstUpdate) {
  struct Case {
    std::vector<float> frames;
    int changesAt;  // index of the update that ends the cover
  };
  // In the last case the sums run 0.2, 0.4, 0.4, 0.6, so the update at index 3 ends the cover. In
  // the second, 0.25 + 0.25 is exactly 0.5 in floating point, which shows that reaching the limit
  // is enough.
  const std::vector<Case> cases = {
      {{0.6f}, 0},                    // one long frame ends it at once
      {{0.25f, 0.25f}, 1},            // exactly half a second
      {{0.2f, 0.2f, 0.0f, 0.2f}, 3},  // a frame of stopped time adds nothing
  };
  for (const Case& c : cases) {
    // The cover keeps its progress in the caller's two variables, so each case has to begin with
    // fresh ones.
    bool started = false;
    float seconds = 0.0f;
    // Stays -1 until Tick returns true; the loop condition then stops, so only the first such
    // update is recorded.
    int changed = -1;
    for (size_t i = 0; i < c.frames.size() && changed < 0; ++i)
      if (gobble::SceneChangeCover::Tick(started, seconds, c.frames[i]))
        changed = static_cast<int>(i);
    EXPECT_TRUE(started);
    EXPECT_EQ(changed, c.changesAt);
  }
}

}  // namespace
