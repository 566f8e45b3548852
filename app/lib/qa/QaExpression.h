#pragma once
// A check on the state dump, as scripts write it: `POINTER OP VALUE`.
//
// POINTER is a JSON Pointer (RFC 6901) into the dump, such as /settings/Setting.GameLevel;
// OP is one of == != < <= > >= contains exists missing; VALUE is a JSON literal (none after
// exists and missing).
//
// Promises:
// - == and != compare JSON values (3 == 3.0 holds); the ordering operators compare two numbers
//   or two strings and fail for anything else; contains holds for a substring of a string, an
//   element of an array or a member name of an object; exists and missing ask whether the
//   pointer reaches a value;
// - every operator but missing fails when the pointer reaches nothing;
// - Parse and Check never throw.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace gobble {

enum class QaOp : uint8_t {
  Equal,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Contains,
  Exists,
  Missing
};

std::string_view QaOpText(QaOp op);

struct QaCheckResult {
  bool holds = false;
  bool found = false;     // the pointer reached a value
  nlohmann::json actual;  // that value (null when not found)
};

class QaExpression {
 public:
  // False with the reason ("bad pointer ...", "unknown operator ...", "bad literal ...").
  static bool Parse(std::string_view text, QaExpression& out, std::string& error);

  QaCheckResult Check(const nlohmann::json& state) const;

  const std::string& PointerText() const { return pointerText_; }
  QaOp Op() const { return op_; }
  const nlohmann::json& Value() const { return value_; }
  bool HasValue() const { return op_ != QaOp::Exists && op_ != QaOp::Missing; }
  // The expression as written back: "/frame >= 30".
  std::string Text() const;

 private:
  std::string pointerText_;
  nlohmann::json::json_pointer pointer_;
  QaOp op_ = QaOp::Exists;
  nlohmann::json value_;
};

}  // namespace gobble
