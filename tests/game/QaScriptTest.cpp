// Reading QA scripts: what each command line becomes, and every kind of wrong line, reported
// with its number.
#include "app/lib/qa/QaScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace gobble_test {
namespace {

using gobble::QaCommandKind;
using gobble::QaScript;

TEST(QaScriptTest, ReadsEveryCommandSkippingCommentsAndBlankLines) {
  const QaScript script = QaScript::Parse(
      "# a fresh start\n"
      "\n"
      "frames 30   # half a second\n"
      "seconds 0.5\n"
      "seconds 0.1\n"
      "until /procedure == \"Procedure#Main\" within 2.5\n"
      "until /frame >= 10\n"
      "tap\n"
      "tap 100 200.5\n"
      "touch down 1 2\n"
      "touch move 3 4\n"
      "touch up\n"
      "click GameMainForm/@OnSellButtonClick\n"
      "type PlayerCreateForm/Name/Input \"Ann #1\"\n"
      "clock +2d\n"
      "clock +90\n"
      "clock set \"01.01.2027 08.00.00\"\n"
      "ads rewarded close-early\n"
      "ads interstitial hang\n"
      "ads reset\n"
      "net off\n"
      "restart\n"
      "kill\n"
      "expect /settings/Setting.GameLevel exists\n"
      "dump\n"
      "dump out.json\n"
      "screenshot shot.png\n"
      "quit\n");
  // errors.front() is evaluated only when the assertion fails, that is when there is an error to
  // show.
  ASSERT_TRUE(script.Ok()) << script.errors.front().line << ": " << script.errors.front().message;
  // 28 lines less the comment and the blank one; from here c[i] stands for line i + 3.
  ASSERT_EQ(script.commands.size(), 26u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].kind, QaCommandKind::Frames);
  EXPECT_EQ(c[0].frames, 30);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[1].frames, 30);  // ⌈0.5 × 60⌉
  EXPECT_EQ(c[2].frames, 6);   // 0.1 × 60 is not a hair over 6
  // A '#' inside quotes is no comment; "within" ends the expression.
  EXPECT_EQ(c[3].kind, QaCommandKind::Until);
  EXPECT_EQ(c[3].expression.Value(), "Procedure#Main");
  // 2.5 × 60; the limit is kept as frames as well as seconds.
  EXPECT_EQ(c[3].frames, 150);
  EXPECT_EQ(c[4].seconds, QaScript::kDefaultUntilSeconds);
  // With no "within" the default limit applies: 60 s × 60 frames.
  EXPECT_EQ(c[4].frames, 3600);
  // A tap without a point falls on the eating centre.
  EXPECT_EQ(c[5].point, glm::vec2(QaScript::kEatingCentreX, QaScript::kEatingCentreY));
  EXPECT_EQ(c[6].point, glm::vec2(100.0f, 200.5f));
  EXPECT_EQ(c[7].kind, QaCommandKind::TouchDown);
  EXPECT_EQ(c[8].kind, QaCommandKind::TouchMove);
  EXPECT_EQ(c[9].kind, QaCommandKind::TouchUp);
  EXPECT_EQ(c[10].path, "GameMainForm/@OnSellButtonClick");
  EXPECT_EQ(c[11].path, "PlayerCreateForm/Name/Input");
  EXPECT_EQ(c[11].text, "Ann #1");
  EXPECT_EQ(c[12].clockStep, std::chrono::duration<double>(2 * 86400));
  // A bare amount counts as seconds; the d above stands for days of 86400 s.
  EXPECT_EQ(c[13].clockStep, std::chrono::duration<double>(90));
  EXPECT_EQ(c[14].clockTime, *platform::ParseClockTime("01.01.2027 08.00.00"));
  EXPECT_EQ(c[15].text, "rewarded");
  EXPECT_EQ(c[15].outcome, "close-early");
  EXPECT_EQ(c[16].text, "interstitial");
  EXPECT_EQ(c[16].outcome, "hang");
  EXPECT_EQ(c[17].text, "reset");
  // reset takes the place of the ad kind and has no outcome.
  EXPECT_TRUE(c[17].outcome.empty());
  EXPECT_EQ(c[18].text, "off");
  EXPECT_EQ(c[19].kind, QaCommandKind::Restart);
  EXPECT_EQ(c[20].kind, QaCommandKind::Kill);
  EXPECT_EQ(c[21].kind, QaCommandKind::Expect);
  // Empty means that no file was named.
  EXPECT_TRUE(c[22].path.empty());
  EXPECT_EQ(c[23].path, "out.json");
  EXPECT_EQ(c[24].kind, QaCommandKind::Screenshot);
  EXPECT_EQ(c[25].kind, QaCommandKind::Quit);
  // Finds the kind anywhere in the script, here in the last command but one.
  EXPECT_TRUE(script.Uses(QaCommandKind::Screenshot));
}

struct BadLine {
  const char* line;
  const char* message;  // a part of the error
};

// GoogleTest prints the parameter of a failed test with this; without it, the struct would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const BadLine& bad) {
  return out << bad.line;
}

class QaScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(QaScriptErrorTest, IsReportedWithItsLineNumber) {
  // A good line before and after: the error names line 2 only, and nothing of it is kept.
  const QaScript script =
      QaScript::Parse(std::string("frames 1\n") + GetParam().line + "\nframes 2\n");
  // ASSERT, because errors[0] is read next; exactly one also means that a wrong line is not
  // reported twice.
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0].line, 2);
  EXPECT_NE(script.errors[0].message.find(GetParam().message), std::string::npos)
      << script.errors[0].message;
  // Parsing goes on after the wrong line: both frames commands are there.
  EXPECT_EQ(script.commands.size(), 2u);
}

// No name function here, so the tests are numbered: the lines hold spaces and quotes, which a test
// name may not. Each message is only a part of the reported one. Some lines miss by a single
// point: 31.02.2027 has the right shape but is no day, and in a JSON pointer ~ may be followed
// only by 0 or 1, which rules out /a~2b. A week is 604800 s, or 36288000 frames at 60 a second.
INSTANTIATE_TEST_SUITE_P(
    Lines, QaScriptErrorTest,
    ::testing::Values(
        BadLine{"jump 3", "unknown command 'jump'"}, BadLine{"frames", "whole number"},
        BadLine{"frames -1", "whole number"}, BadLine{"frames 2.5", "whole number"},
        BadLine{"frames 3 4", "no arguments"}, BadLine{"seconds x", "number of seconds"},
        BadLine{"tap 10", "two numbers"}, BadLine{"touch sideways", "touch is"},
        BadLine{"touch up 3 4", "no arguments"}, BadLine{"click GameMainForm", "FORM/OBJECT"},
        BadLine{"type Form/Field", "the text"}, BadLine{"type Form/Field \"open", "quoted string"},
        BadLine{"clock 3d", "clock is"}, BadLine{"clock +3w", "amount like"},
        BadLine{"clock set 01.01.2027", "quoted time"},
        BadLine{"clock set \"31.02.2027 08.00.00\"", "is not a time"},
        BadLine{"ads banner complete", "ads is"},
        BadLine{"ads interstitial later", "complete, close-early, fail, not-ready, hang"},
        BadLine{"ads rewarded", "not ''"}, BadLine{"ads reset now", "no arguments"},
        BadLine{"net maybe", "net is"}, BadLine{"restart now", "no arguments"},
        BadLine{"screenshot", "the file"}, BadLine{"expect frame == 1", "bad pointer"},
        BadLine{"expect /a~2b == 1", "bad pointer"},
        BadLine{"expect /frame === 1", "unknown operator"},
        BadLine{"expect /frame", "operator is missing"},
        BadLine{"expect /frame ==", "value is missing"},
        BadLine{"expect /procedure == ProcedureMain", "bad literal"},
        BadLine{"expect /frame exists 3", "takes no value"},
        BadLine{"until /frame > 1 within", "bad literal"},
        // Amounts past a week of game time would run for years, or wrap round to 0 frames.
        BadLine{"frames 999999999999", "a week"}, BadLine{"seconds 1e15", "a week"},
        BadLine{"seconds 1e300", "a week"}, BadLine{"seconds nan", "number of seconds"},
        BadLine{"until /frame > 1 within 1e300", "a week"},
        BadLine{"clock +1e300d", "a thousand years"},
        BadLine{"clock set \"01.01.2300 00.00.00\"", "the clock holds times from"},
        BadLine{"expect /frame == 1e999", "number overflow"}));

// A literal nested far deeper than any state is refused while it is read: kept, it would
// overflow the stack when compared or printed.
TEST(QaScriptTest, DeeplyNestedLiteralsAreRefused) {
  // As many closing as opening brackets, so the depth is the only thing wrong with the literal.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // until is tried as well, since its literal has to be parted from the "within" that follows.
  for (const std::string& line :
       {"expect /food == " + deep, "until /food == " + deep + " within 1"}) {
    const QaScript script = QaScript::Parse(line);
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_NE(script.errors[0].message.find("nests deeper than"), std::string::npos)
        << script.errors[0].message.substr(0, 200);
    EXPECT_LT(script.errors[0].message.size(), 300u);  // the literal is not repeated whole
  }
  // A few levels are fine.
  EXPECT_TRUE(QaScript::Parse("expect /food == [[[1]], {\"a\": [2]}]").Ok());
}

TEST(QaScriptTest, EveryWrongLineIsReported) {
  // The wrong lines are 1, 3 and 6: the blank line and the comment count, and the \r\n after the
  // good line neither adds a line nor spoils the command.
  const QaScript script = QaScript::Parse("jump\nframes 1\r\nfly\n\n# done\nexpect x\n");
  ASSERT_EQ(script.errors.size(), 3u);
  EXPECT_EQ(script.errors[0].line, 1);
  EXPECT_EQ(script.errors[1].line, 3);
  EXPECT_EQ(script.errors[2].line, 6);
  EXPECT_FALSE(script.Ok());
}

}  // namespace
}  // namespace gobble_test
