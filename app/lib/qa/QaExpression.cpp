/*
 * Turns one line of script text into a pointer, an operator and a literal, then tests the three
 * against a JSON state. Parse takes words off the front of the text in that order, because the
 * operator decides whether a literal may follow. Check looks the pointer up first and hands the
 * value found to ==, Order or Contains, so a lookup that reaches nothing is settled before any
 * comparison counts. Check changes neither the expression nor the state, so one parsed expression
 * can be tested again on later states.
 */
#include "app/lib/qa/QaExpression.h"
#include "app/lib/qa/QaText.h"
#include "platform/engine/JsonParse.h"

#include <array>
#include <utility>

namespace gobble {

namespace {

using nlohmann::json;

// Parse matches a whole word against this table, so "<" standing before "<=" does no harm. An
// operator needs a row here both for Parse to accept it and for QaOpText to spell it.
constexpr std::array<std::pair<std::string_view, QaOp>, 9> kOps = {{
    {"==", QaOp::Equal},
    {"!=", QaOp::NotEqual},
    {"<", QaOp::Less},
    {"<=", QaOp::LessEqual},
    {">", QaOp::Greater},
    {">=", QaOp::GreaterEqual},
    {"contains", QaOp::Contains},
    {"exists", QaOp::Exists},
    {"missing", QaOp::Missing},
}};

using QaText::IsSpace;
using QaText::NextWord;
using QaText::Trim;

// -1, 0 or 1 as a is below, equal to or above b; 2 when the two cannot be ordered.
int Order(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    // Integers compare exactly (64-bit balances), anything with a fraction as doubles.
    if (a.is_number_integer() && b.is_number_integer()) {
      if (a.is_number_unsigned() || b.is_number_unsigned()) {
        const bool aNeg = !a.is_number_unsigned() && a.get<int64_t>() < 0;
        const bool bNeg = !b.is_number_unsigned() && b.get<int64_t>() < 0;
        // Opposite signs settle it before any conversion: -1 read as uint64_t would become
        // 18446744073709551615 and rank above 5.
        if (aNeg != bNeg) return aNeg ? -1 : 1;
        if (aNeg) {
          const int64_t x = a.get<int64_t>(), y = b.get<int64_t>();
          return x < y ? -1 : (x > y ? 1 : 0);
        }
        // Neither is negative here, so uint64_t holds both exactly, including values above the
        // int64_t range.
        const uint64_t x = a.get<uint64_t>(), y = b.get<uint64_t>();
        return x < y ? -1 : (x > y ? 1 : 0);
      }
      const int64_t x = a.get<int64_t>(), y = b.get<int64_t>();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.get<double>(), y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Strings order byte by byte, not by the number they spell: "10" comes below "9".
  if (a.is_string() && b.is_string()) {
    const int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return 2;
}

bool Contains(const json& haystack, const json& needle) {
  if (haystack.is_string())
    return needle.is_string() && haystack.get_ref<const std::string&>().find(
                                     needle.get_ref<const std::string&>()) != std::string::npos;
  if (haystack.is_array()) {
    for (const json& element : haystack)
      if (element == needle) return true;
    return false;
  }
  // Only the object's own member names count, not its values or names nested deeper.
  if (haystack.is_object())
    return needle.is_string() && haystack.contains(needle.get_ref<const std::string&>());
  return false;
}

}  // namespace

std::string_view QaOpText(QaOp op) {
  for (const auto& [text, value] : kOps)
    if (value == op) return text;
  return "?";
}

// out is filled as parsing goes, so after a false return it may mix new and old parts; use it only
// on true.
bool QaExpression::Parse(std::string_view text, QaExpression& out, std::string& error) {
  std::string_view rest = text;
  const std::string_view pointer = NextWord(rest);
  if (pointer.empty()) {
    error = "an expression needs a pointer, an operator and a value";
    return false;
  }
  if (pointer.front() != '/') {
    error = "bad pointer '" + std::string(pointer) + "': a JSON Pointer starts with '/'";
    return false;
  }
  // json_pointer checks the escapes (~0, ~1); a bad one throws, which stays in here.
  try {
    out.pointer_ = json::json_pointer(std::string(pointer));
  } catch (const json::exception& e) {
    error = "bad pointer '" + std::string(pointer) + "': " + e.what();
    return false;
  }
  out.pointerText_ = std::string(pointer);

  const std::string_view opText = NextWord(rest);
  bool known = false;
  for (const auto& [name, op] : kOps) {
    if (name == opText) {
      out.op_ = op;
      known = true;
    }
  }
  if (!known) {
    error = opText.empty()
                ? std::string("the operator is missing after '") + std::string(pointer) + "'"
                : "unknown operator '" + std::string(opText) + "'";
    return false;
  }
  // HasValue reads out.op_, so this test has to come after the loop that sets it.
  if (!out.HasValue()) {
    if (!rest.empty()) {
      error =
          "'" + std::string(opText) + "' takes no value, but '" + std::string(rest) + "' follows";
      return false;
    }
    // Drops a literal left from an earlier Parse into the same object.
    out.value_ = json();
    return true;
  }
  if (rest.empty()) {
    error = "the value is missing after '" + std::string(opText) + "'";
    return false;
  }
  json value;
  std::string why;
  if (!platform::ParseJsonBounded(rest, value, why)) {
    // A literal too long to show whole is shown by its start.
    constexpr size_t kShown = 60;
    const std::string shown =
        rest.size() > kShown ? std::string(rest.substr(0, kShown)) + "..." : std::string(rest);
    error = "bad literal '" + shown + "' (strings need double quotes): " + why;
    return false;
  }
  out.value_ = std::move(value);
  return true;
}

QaCheckResult QaExpression::Check(const json& state) const {
  QaCheckResult result;
  // A pointer that walks into an array with a word, or past a number, reaches nothing.
  try {
    result.found = state.contains(pointer_);
    if (result.found) result.actual = state.at(pointer_);
  } catch (const nlohmann::json::exception&) {
    result.found = false;
    result.actual = json();
  }
  switch (op_) {
    case QaOp::Exists:
      result.holds = result.found;
      break;
    case QaOp::Missing:
      result.holds = !result.found;
      break;
    case QaOp::Equal:
      // Without found, a pointer that reaches nothing would satisfy == null, since actual is null
      // then.
      result.holds = result.found && result.actual == value_;
      break;
    case QaOp::NotEqual:
      result.holds = result.found && result.actual != value_;
      break;
    case QaOp::Less:
    case QaOp::LessEqual:
    case QaOp::Greater:
    case QaOp::GreaterEqual: {
      if (!result.found) break;
      // For "/frame >= 30" on {"frame": 42}, Order gives 1, and 1 >= 0 holds.
      const int order = Order(result.actual, value_);
      // The 2 has to be caught here: it is above 0, so > and >= would otherwise hold for a string
      // against a number. Leaving holds false fails all four ordering operators.
      if (order == 2) break;
      result.holds = op_ == QaOp::Less        ? order < 0
                     : op_ == QaOp::LessEqual ? order <= 0
                     : op_ == QaOp::Greater   ? order > 0
                                              : order >= 0;
      break;
    }
    case QaOp::Contains:
      result.holds = result.found && Contains(result.actual, value_);
      break;
  }
  return result;
}

std::string QaExpression::Text() const {
  std::string text = pointerText_ + " " + std::string(QaOpText(op_));
  // dump writes the literal anew, so [1, 2] comes back as [1,2].
  if (HasValue()) text += " " + value_.dump();
  return text;
}

}  // namespace gobble
