// The per-frame flags of the first finger over scripted touch sequences: enter, stay and out,
// touches that begin on UI, further fingers, lost fingers and the forced tap.
#include "presentation/InputComponent.h"

#include "core/constant/Constant.h"
#include "platform/engine/Log.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gobble_test {
namespace {

using platform::ScriptedTouchSource;

// A button covers the square (0, 0)..(100, 100); a world-space label on another layer covers
// the whole screen and must never count as UI.
void Raycast(glm::vec2 p, std::vector<platform::UiRaycastHit>& hits) {
  hits.push_back({{}, gobble::Constant::Layer::UI3DLayerId()});
  if (p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100)
    hits.push_back({{}, gobble::Constant::Layer::UILayerId()});
}

constexpr glm::vec2 kTable{400, 600};
constexpr glm::vec2 kButton{50, 50};

class InputComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::StartCapture();
    input.SetTouchState(&touches);
    input.SetUiRaycaster(Raycast);
  }
  void TearDown() override { platform::Log::StopCapture(); }

  // One frame; its flags as "E" (enter), "S" (stay), "O" (out) or "-" for none.
  std::string Frame() {
    script.Pump(touches);
    touches.BeginFrame();
    input.Update(1.0f / 60.0f, 1.0f / 60.0f);
    std::string flags;
    if (input.TouchEnter()) flags += "E";
    if (input.TouchStay()) flags += "S";
    if (input.TouchOut()) flags += "O";
    EXPECT_EQ(input.HaveInput(), !flags.empty());
    // No finger, or a finger that belongs to the UI: nothing at all is reported.
    if (touches.TouchCount() == 0 || input.ClickUI()) {
      EXPECT_EQ(input.TouchPosition(), glm::vec2(0.0f));
      EXPECT_EQ(input.TouchOffset(), glm::vec2(0.0f));
    }
    return flags.empty() ? "-" : flags;
  }
  std::vector<std::string> Frames(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(Frame());
    return out;
  }

  platform::TouchState touches;
  ScriptedTouchSource script;
  gobble::InputComponent input;
};

TEST_F(InputComponentTest, FlagsFollowTheFirstFingerAndUiTouchesAreDroppedForTheirWholeLife) {
  struct Case {
    const char* what;
    std::function<void(ScriptedTouchSource&)> script;
    std::vector<std::string> flags;
  };
  const std::vector<Case> cases = {
      {"tap on the table", [](ScriptedTouchSource& s) { s.Tap(kTable); }, {"E", "O", "-"}},
      {"tap on a button", [](ScriptedTouchSource& s) { s.Tap(kButton); }, {"-", "-", "-"}},
      {"held on the table",
       [](ScriptedTouchSource& s) {
         s.Down(0, kTable);
         s.Wait(3);
         s.Up(0, kTable);
       },
       {"E", "S", "S", "O", "-"}},
      {"table, slid over a button",
       [](ScriptedTouchSource& s) { s.Drag(0, kTable, kButton, 2); },
       {"E", "S", "S", "O", "-"}},
      {"button, slid onto the table",
       [](ScriptedTouchSource& s) { s.Drag(0, kButton, kTable, 2); },
       {"-", "-", "-", "-", "-"}},
      {"a second finger while the first is down",
       [](ScriptedTouchSource& s) {
         s.Down(0, kTable);
         s.Wait(1);
         s.Down(1, kTable + glm::vec2{50, 0});
         s.Wait(1);
         s.Tap(kTable + glm::vec2{0, 50}, 2);
         s.Wait(1);
         s.Up(0, kTable);
       },
       {"E", "S", "S", "O"}},
      {"a lost finger",
       [](ScriptedTouchSource& s) {
         s.Down(0, kTable);
         s.Wait(1);
         s.Cancel(0);
       },
       {"E", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.script(script);
    EXPECT_EQ(Frames(static_cast<int>(c.flags.size())), c.flags);
    // Clear the stage for the next case.
    while (touches.TouchCount() > 0 || !script.Idle()) {
      for (const platform::Touch& t : touches.Touches())
        if (t.IsDown()) touches.PushUp(t.fingerId, t.position);
      Frame();
    }
  }
}

TEST_F(InputComponentTest, PositionOffsetAndTheUiHitsOfTheLastTest) {
  script.Down(0, kTable);
  script.Wait(1);
  script.Move(0, kTable + glm::vec2{10, -4});
  Frame();
  EXPECT_EQ(input.TouchPosition(), kTable);
  EXPECT_EQ(input.TouchOffset(), glm::vec2(0.0f));
  EXPECT_FALSE(input.ClickUI());
  EXPECT_TRUE(input.ClickObjGroup().empty());  // the label on another layer is dropped
  Frame();
  EXPECT_EQ(input.TouchPosition(), (kTable + glm::vec2{10, -4}));
  EXPECT_EQ(input.TouchOffset(), glm::vec2(10, -4));

  script.Up(0, kTable);
  script.Wait(2);
  script.Down(0, kButton);
  Frames(3);
  EXPECT_TRUE(input.ClickUI());
  ASSERT_EQ(input.ClickObjGroup().size(), 1u);
  EXPECT_EQ(input.ClickObjGroup()[0].layer, gobble::Constant::Layer::UILayerId());
}

TEST_F(InputComponentTest, AForcedTapHoldsUntilTheNextFrameOverwritesIt) {
  input.ForceSetTouch();
  EXPECT_TRUE(input.TouchEnter());
  EXPECT_TRUE(input.HaveInput());
  EXPECT_FALSE(input.TouchStay());
  EXPECT_FALSE(input.TouchOut());
  EXPECT_EQ(Frame(), "-");

  // Over a held finger, the forced tap replaces "stay" for the rest of the frame only.
  script.Down(0, kTable);
  Frames(2);
  input.ForceSetTouch();
  EXPECT_TRUE(input.TouchEnter());
  EXPECT_FALSE(input.TouchStay());
  EXPECT_EQ(Frame(), "S");
}

TEST_F(InputComponentTest, WithoutATouchStateEveryFrameIsEmptyAndSaidOnce) {
  gobble::InputComponent bare;
  bare.Update(0.1f, 0.1f);
  bare.ForceSetTouch();
  bare.Update(0.1f, 0.1f);
  EXPECT_FALSE(bare.HaveInput());
  EXPECT_FALSE(bare.TouchEnter());
  size_t warnings = 0;
  for (const platform::LogLine& line : platform::Log::Captured())
    warnings += line.level == platform::LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1u);
  EXPECT_FALSE(bare.LoseControl());
}

}  // namespace
}  // namespace gobble_test
