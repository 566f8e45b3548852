// The operators of script expressions over one state, as a table.
#include "app/lib/qa/QaExpression.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gobble_test {
namespace {

using gobble::QaExpression;

// Parses each expression text, evaluates it against one fixed JSON state and compares the verdict
// with the table's. The state is parsed once and only read after that, so rows cannot influence
// each other. A row must parse before it is checked, so a false verdict is never confused with a
// syntax error. A second test looks past the verdict at whether the pointer led anywhere and which
// value it met.
const nlohmann::json& State() {
  static const nlohmann::json state = nlohmann::json::parse(R"({
    "frame": 120,
    "gameSeconds": 2.0,
    "procedure": "ProcedureMain",
    "coin": 9000000000123,
    "scenes": ["Menu", "Main"],
    "kcal": {"all": 0, "full": false},
    "settings": {"Setting.GameLevel": 3, "Setting.Lv.Earning": "12", "a/b": 1, "m~n": 2,
                 "Setting.Name": "小明"},
    "forms": [{"name": "GameMainForm", "alpha": 1.0}]
  })");
  return state;
}

struct Case {
  const char* expression;
  bool holds;
};

// GoogleTest prints a failing row through this operator, found because it shares Case's namespace;
// without it the report would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.expression;
}

class QaExpressionTest : public ::testing::TestWithParam<Case> {};

TEST_P(QaExpressionTest, HoldsOrNot) {
  QaExpression expression;
  std::string error;
  ASSERT_TRUE(QaExpression::Parse(GetParam().expression, expression, error)) << error;
  EXPECT_EQ(expression.Check(State()).holds, GetParam().holds);
}

// A pointer that leads nowhere makes even != false, so != is not simply the opposite of ==. The
// word contains looks for a substring in text, an element in an array and a key in an object. In a
// pointer ~1 stands for / and ~0 for ~, so /settings/a~1b reads the key "a/b" and finds 1.
INSTANTIATE_TEST_SUITE_P(
    Operators, QaExpressionTest,
    ::testing::Values(
        Case{"/frame == 120", true}, Case{"/frame == 120.0", true}, Case{"/frame == 121", false},
        Case{"/frame == \"120\"", false}, Case{"/procedure == \"ProcedureMain\"", true},
        Case{"/kcal/full == false", true}, Case{"/kcal == {\"all\": 0, \"full\": false}", true},
        Case{"/frame != 121", true}, Case{"/frame != 120", false},
        Case{"/nothing != 1", false},  // nothing to compare
        Case{"/frame < 121", true}, Case{"/frame < 120", false}, Case{"/frame <= 120", true},
        Case{"/frame > 119.5", true}, Case{"/frame >= 120", true}, Case{"/frame >= 121", false},
        Case{"/gameSeconds > 1.99", true},
        // 64-bit balances compare exactly.
        Case{"/coin > 9000000000122", true}, Case{"/coin < 9000000000124", true},
        Case{"/coin == 9000000000123", true}, Case{"/frame > -5", true},
        Case{"/procedure < \"ProcedureMenu\"", true},  // strings order as text
        Case{"/procedure < 3", false},                 // a string and a number: no order
        Case{"/scenes < 3", false}, Case{"/nothing < 3", false},
        Case{"/procedure contains \"Main\"", true}, Case{"/procedure contains \"Menu\"", false},
        Case{"/scenes contains \"Menu\"", true}, Case{"/scenes contains \"End\"", false},
        Case{"/settings contains \"Setting.GameLevel\"", true},
        Case{"/settings contains \"Setting.Nope\"", false}, Case{"/frame contains 1", false},
        Case{"/forms/0/name == \"GameMainForm\"", true}, Case{"/scenes/1 == \"Main\"", true},
        Case{"/settings/Setting.Name == \"小明\"", true}, Case{"/settings/a~1b == 1", true},
        Case{"/settings/m~0n == 2", true}, Case{"/settings/Setting.GameLevel exists", true},
        Case{"/settings/Setting.X exists", false}, Case{"/settings/Setting.X missing", true},
        Case{"/frame missing", false}, Case{"/scenes/7 missing", true},
        Case{"/scenes/x missing", true}, Case{"/frame/deeper missing", true}));

TEST(QaExpressionTest, ReportsWhatItFound) {
  QaExpression expression;
  std::string error;
  ASSERT_TRUE(QaExpression::Parse("/settings/Setting.GameLevel >= 5", expression, error));
  const gobble::QaCheckResult result = expression.Check(State());
  EXPECT_FALSE(result.holds);
  // Found and holds are separate answers: 3 >= 5 fails, yet the pointer did reach a value.
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.actual, 3);
  EXPECT_EQ(expression.Text(), "/settings/Setting.GameLevel >= 5");

  // Parsing into the same object again must replace the first expression; this key is absent, so
  // found turns false.
  ASSERT_TRUE(QaExpression::Parse("/settings/Setting.Nope == 5", expression, error));
  EXPECT_FALSE(expression.Check(State()).found);
}

}  // namespace
}  // namespace gobble_test
