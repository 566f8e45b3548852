// ProcedureMachine: the hook order of a run, changes asked for from inside hooks, lookups by
// type and name, shutdown, and the procedure data.
#include "filesystem_test_support.h"
#include "platform/engine/Log.h"
#include "platform/framework/ProcedureMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_side {

// Every hook appends "<Name>.<Hook>" to one shared journal, so a test reads the whole order.
class Recorded : public platform::ProcedureState {
 public:
  // The journal is borrowed, not owned: only the pointer is kept, so the vector must still exist
  // whenever a hook may run, OnDestroy included.
  explicit Recorded(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  // Name() is virtual and asked on each note. The procedures below don't override it, yet the
  // tests expect entries such as "ProcedureLaunch.Init", so the default name is the class name
  // without its namespace.
  void Note(const std::string& what) { journal_->push_back(Name() + "." + what); }
  void OnInit() override { Note("Init"); }
  void OnEnter() override { Note("Enter"); }
  // Seconds become whole milliseconds, which keeps float formatting out of the comparison: 0.5f
  // and 0.25f are noted as "Update(500,250)". Elapsed comes first and real elapsed second, so
  // swapped arguments would show.
  void OnUpdate(float elapsed, float realElapsed) override {
    Note("Update(" + std::to_string(static_cast<int>(elapsed * 1000)) + "," +
         std::to_string(static_cast<int>(realElapsed * 1000)) + ")");
  }
  void OnLeave(bool isShutdown) override { Note(isShutdown ? "Leave(shutdown)" : "Leave"); }
  void OnDestroy() override { Note("Destroy"); }

  std::vector<std::string>* journal_;
};

// Declared early because the procedures refer to each other in a circle: launch asks for the scene
// change, that asks for the menu, and the menu can ask for either of them again.
class ProcedureChangeScene;
class ProcedureMenu;

// Changes to the scene change on its first update, then writes a note after asking.
class ProcedureLaunch : public Recorded {
 public:
  using Recorded::Recorded;

 protected:
  void OnUpdate(float elapsed, float realElapsed) override {
    Recorded::OnUpdate(elapsed, realElapsed);
    // This only files a request. The hook runs on to its end, so "AfterAsking" lands in the
    // journal before "Leave"; a switch made inside the call would reverse the two.
    ChangeState<ProcedureChangeScene>();
    Note("AfterAsking");
  }
};

// Goes straight on to the menu from OnEnter.
class ProcedureChangeScene : public Recorded {
 public:
  using Recorded::Recorded;
  // Tests set this to false when the machine should come to rest here instead of moving on to the
  // menu.
  bool passThrough = true;

 protected:
  void OnEnter() override {
    // Noted before asking, so that "Enter" is in the journal whatever the request leads to.
    Recorded::OnEnter();
    if (passThrough) ChangeState<ProcedureMenu>();
  }
};

class ProcedureMenu : public Recorded {
 public:
  using Recorded::Recorded;
  // Each flag turns on one kind of request. With all of them false the menu asks for nothing,
  // which makes it the place where a normal run settles.
  bool askTwice = false;
  bool askWhileLeaving = false;
  bool askForUnknown = false;

 protected:
  void OnUpdate(float elapsed, float realElapsed) override;
  void OnLeave(bool isShutdown) override {
    Recorded::OnLeave(isShutdown);
    // Asked for while a change is already being carried out. The machine drops this request with a
    // warning and goes on to the target it had.
    if (askWhileLeaving) ChangeState<ProcedureLaunch>();
  }
};

// Build() leaves this type out on purpose, so a request for it names a procedure the machine does
// not have.
class ProcedureNeverAdded : public Recorded {
 public:
  using Recorded::Recorded;
};

// Defined outside the class because ProcedureNeverAdded is declared only after ProcedureMenu.
void ProcedureMenu::OnUpdate(float elapsed, float realElapsed) {
  Recorded::OnUpdate(elapsed, realElapsed);
  if (askForUnknown) ChangeState<ProcedureNeverAdded>();
  if (askTwice) {
    ChangeState<ProcedureLaunch>();
    ChangeState<ProcedureChangeScene>();  // the last request wins
  }
}

// Two procedures that hand the machine back and forth from OnEnter, for ever.
class PingB;
// Derives straight from ProcedureState, without a journal, because the limit test looks only at
// the log and the current procedure.
class PingA : public platform::ProcedureState {
 protected:
  void OnEnter() override;
};
class PingB : public platform::ProcedureState {
 protected:
  void OnEnter() override { ChangeState<PingA>(); }
};
void PingA::OnEnter() {
  ChangeState<PingB>();
}

// Its reported name differs from its class name, which separates lookup by type from the name the
// machine shows.
class Renamed : public platform::ProcedureState {
 public:
  std::string Name() const override { return "ProcedureCustom"; }
};

}  // namespace game_side

namespace {

using namespace game_side;
using gobble_test::CapturedLog;
using platform::LogLevel;
using platform::ProcedureMachine;
using platform::ProcedureState;
using Journal = std::vector<std::string>;

class ProcedureMachineTest : public ::testing::Test {
 protected:
  // The order of this list matters: the Init and Destroy entries expected below follow it,
  // whichever procedure is started first.
  void Build() {
    std::vector<std::unique_ptr<ProcedureState>> list;
    list.push_back(std::make_unique<ProcedureLaunch>(&journal));
    list.push_back(std::make_unique<ProcedureChangeScene>(&journal));
    list.push_back(std::make_unique<ProcedureMenu>(&journal));
    // Ownership moves to the machine, so tests reach the procedures through GetProcedure
    // afterwards. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(machine.Initialize(std::move(list)));
  }
  // Swapping empties the journal, so each check sees just the hooks that ran since the previous
  // Take().
  Journal Take() {
    Journal taken;
    taken.swap(journal);
    return taken;
  }

  // Declared before the machine and therefore destroyed after it, so the procedures' journal
  // pointers stay valid while the machine is torn down.
  Journal journal;
  ProcedureMachine machine;
};

TEST_F(ProcedureMachineTest, ARunCallsTheHooksInOrder) {
  Build();
  EXPECT_EQ(Take(),
            (Journal{"ProcedureLaunch.Init", "ProcedureChangeScene.Init", "ProcedureMenu.Init"}));
  EXPECT_EQ(machine.CurrentProcedure(), nullptr);
  EXPECT_EQ(machine.CurrentProcedureName(), "");
  machine.Update(0.016f, 0.016f);  // not started: nothing runs
  EXPECT_TRUE(Take().empty());

  ASSERT_TRUE(machine.StartProcedure<ProcedureLaunch>());
  // Starting enters the procedure at once, with no Update needed in between.
  EXPECT_EQ(Take(), Journal{"ProcedureLaunch.Enter"});
  EXPECT_EQ(machine.CurrentProcedureName(), "ProcedureLaunch");

  // Launch asks for the scene change in its update and keeps running to the end of it; the
  // scene change asks for the menu in OnEnter, which follows at once.
  machine.Update(0.5f, 0.25f);
  EXPECT_EQ(Take(), (Journal{"ProcedureLaunch.Update(500,250)", "ProcedureLaunch.AfterAsking",
                             "ProcedureLaunch.Leave", "ProcedureChangeScene.Enter",
                             "ProcedureChangeScene.Leave", "ProcedureMenu.Enter"}));
  EXPECT_EQ(machine.CurrentProcedure(), machine.GetProcedure<ProcedureMenu>());
  EXPECT_EQ(machine.CurrentProcedureName(), "ProcedureMenu");

  machine.Update(0.1f, 0.2f);
  machine.Update(0.1f, 0.2f);
  // Two updates of 0.1 give 0.2. The real time would add up to 0.4, and the 0.5 spent in launch is
  // not included, so the clock counts elapsed time and starts again on entry.
  EXPECT_FLOAT_EQ(machine.CurrentProcedureTime(), 0.2f);
  EXPECT_EQ(Take(), (Journal{"ProcedureMenu.Update(100,200)", "ProcedureMenu.Update(100,200)"}));

  machine.Shutdown();
  // Only the current procedure gets a Leave, marked as shutdown. After that every procedure is
  // destroyed in list order, not in reverse.
  EXPECT_EQ(Take(), (Journal{"ProcedureMenu.Leave(shutdown)", "ProcedureLaunch.Destroy",
                             "ProcedureChangeScene.Destroy", "ProcedureMenu.Destroy"}));
  EXPECT_EQ(machine.CurrentProcedure(), nullptr);
  machine.Shutdown();
  machine.Update(0.1f, 0.1f);
  EXPECT_TRUE(Take().empty()) << "a second shutdown and later updates do nothing";
}

TEST_F(ProcedureMachineTest, TheLastChangeAskedForInAHookWins) {
  Build();
  // Otherwise the scene change would pass straight on to the menu and add more entries to the
  // expected journal.
  machine.GetProcedure<ProcedureChangeScene>()->passThrough = false;
  machine.StartProcedure<ProcedureMenu>();
  machine.GetProcedure<ProcedureMenu>()->askTwice = true;
  // Discards the Init and Enter entries so that the next check starts with the update.
  Take();
  machine.Update(0, 0);
  // ProcedureLaunch never appears: the second request replaced the first before either was carried
  // out.
  EXPECT_EQ(Take(), (Journal{"ProcedureMenu.Update(0,0)", "ProcedureMenu.Leave",
                             "ProcedureChangeScene.Enter"}));
}

TEST_F(ProcedureMachineTest, ChangesThatCannotHappenAreReportedAndChangeNothing) {
  Build();
  CapturedLog log;
  EXPECT_FALSE(machine.ChangeState<ProcedureMenu>()) << "not started yet";
  EXPECT_FALSE(machine.StartProcedure<ProcedureNeverAdded>());
  ASSERT_TRUE(machine.StartProcedure<ProcedureMenu>());
  EXPECT_FALSE(machine.StartProcedure<ProcedureMenu>()) << "already started";
  machine.GetProcedure<ProcedureMenu>()->askForUnknown = true;
  // The request for the unknown type fails inside the update, and the menu simply stays current,
  // as the name check below confirms.
  machine.Update(0, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ProcedureNeverAdded"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "already started"));
  EXPECT_EQ(machine.CurrentProcedureName(), "ProcedureMenu");

  // The procedure being left does not get to choose where the machine goes.
  auto* menu = machine.GetProcedure<ProcedureMenu>();
  menu->askForUnknown = false;
  menu->askWhileLeaving = true;
  machine.GetProcedure<ProcedureChangeScene>()->passThrough = false;
  CapturedLog leaving;
  // Called from outside any hook, the change is complete when the call returns, so the new name
  // can be read without an Update.
  EXPECT_TRUE(machine.ChangeState<ProcedureChangeScene>());
  EXPECT_TRUE(leaving.Contains(LogLevel::Warning, "while leaving"));
  EXPECT_EQ(machine.CurrentProcedureName(), "ProcedureChangeScene");
}

TEST(ProcedureMachineLimits, EndlessChangesFromOnEnterStopWithAnError) {
  ProcedureMachine machine;
  std::vector<std::unique_ptr<ProcedureState>> list;
  list.push_back(std::make_unique<PingA>());
  list.push_back(std::make_unique<PingB>());
  ASSERT_TRUE(machine.Initialize(std::move(list)));
  CapturedLog log;
  EXPECT_TRUE(machine.StartProcedure<PingA>());
  // PingA and PingB would hand over without end inside StartProcedure. The machine gives up after
  // 64 changes in a row, yet the start still counts as successful and one of the two remains
  // current.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "changed 64 times in a row"));
  EXPECT_NE(machine.CurrentProcedure(), nullptr);
}

TEST(ProcedureMachineLimits, BuildingIsChecked) {
  ProcedureMachine machine;
  CapturedLog log;
  // A refused empty list does not use up the one initialization: the proper list below is still
  // accepted.
  EXPECT_FALSE(machine.Initialize({}));
  std::vector<std::unique_ptr<ProcedureState>> list;
  list.push_back(std::make_unique<PingA>());
  list.push_back(std::make_unique<PingA>());
  list.push_back(nullptr);
  list.push_back(std::make_unique<Renamed>());
  // Bad entries are skipped rather than failing the whole list. Of PingA, a second PingA, null and
  // Renamed, the first and last remain, hence the count of 2.
  EXPECT_TRUE(machine.Initialize(std::move(list)));
  EXPECT_FALSE(machine.Initialize({}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'PingA' was given twice"));
  EXPECT_EQ(machine.ProcedureCount(), 2u);
  EXPECT_TRUE(machine.HasProcedure<Renamed>());
  EXPECT_FALSE(machine.HasProcedure<PingB>());
  EXPECT_EQ(machine.GetProcedure<PingB>(), nullptr);
  EXPECT_EQ(machine.NameOf(machine.GetProcedure<Renamed>()), "ProcedureCustom");
}

TEST(ProcedureMachineData, NamedValuesWithTypedDefaults) {
  ProcedureMachine machine;
  // The braces fix the stored type. Reading a value back works only with a default of that same
  // type, as the GameMode check below shows.
  machine.SetData("NextSceneId", int32_t{2});
  machine.SetData("GameMode", uint8_t{1});
  EXPECT_TRUE(machine.HasData("NextSceneId"));
  EXPECT_EQ(machine.GetData("NextSceneId", int32_t{0}), 2);
  EXPECT_EQ(machine.GetData("GameMode", uint8_t{0}), 1);
  EXPECT_EQ(machine.GetData("Missing", int32_t{-1}), -1);

  CapturedLog log;
  EXPECT_EQ(machine.GetData("GameMode", int32_t{-1}), -1);  // a byte is not an int32
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'GameMode' holds byte, not int32"));

  // Setting an existing name replaces its value; it does not add a second entry.
  machine.SetData("NextSceneId", int32_t{3});
  EXPECT_EQ(machine.GetData("NextSceneId", int32_t{0}), 3);
  EXPECT_TRUE(machine.RemoveData("NextSceneId"));
  EXPECT_FALSE(machine.RemoveData("NextSceneId"));
  // Without a default the lookup yields a null pointer for a name that is not there.
  EXPECT_EQ(machine.GetData("NextSceneId"), nullptr);
  // Only GameMode is left: the read with the wrong type did not remove it.
  EXPECT_EQ(machine.AllData().size(), 1u);
}

}  // namespace
