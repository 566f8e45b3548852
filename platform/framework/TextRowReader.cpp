/*
 * Splits a row of separated text into fields and converts them to strings, numbers or booleans.
 * Each Read method takes one field through Next and passes it to the matching parser, so calls
 * must follow the order of the columns. A field is used up even if its conversion fails, and the
 * next read continues with the following column. On failure the output argument keeps its old
 * value.
 */
#include "platform/framework/TextRowReader.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {
namespace {

// Removing the carriage return lets the last field of a row with "\r\n" ending parse as well. A
// line feed is not removed.
std::string_view TrimSpace(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}

template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
  text = TrimSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Only one sign is accepted: "+-5" still begins with "-" here and fails, as does a lone "+".
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  // Parse the magnitude unsigned so that the most negative value is accepted.
  using U = std::make_unsigned_t<Int>;
  U magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // For int32_t the limit is 2147483647, or 2147483648 after a minus. "3000000000" fits the
  // unsigned type but is refused here, while "4294967296" already fails in from_chars.
  const U limit =
      negative ? U(std::numeric_limits<Int>::max()) + 1 : U(std::numeric_limits<Int>::max());
  if (magnitude > limit) return false;
  // Negating in unsigned arithmetic avoids signed overflow: for "-2147483648" the magnitude
  // 2147483648 wraps to itself and converts to the lowest int32_t.
  out = negative ? static_cast<Int>(U(0) - magnitude) : static_cast<Int>(magnitude);
  return true;
}

}  // namespace

bool TextRowReader::Next(std::string_view& field) {
  if (done_) return false;
  // Splitting comes before trimming, so a separator between two trim characters still ends the
  // field.
  size_t at = rest_.find(separator_);
  std::string_view f = rest_.substr(0, at);
  if (at == std::string_view::npos) {
    // A flag is needed because an empty rest can still hold a field: with a comma as separator,
    // "a," gives "a", then an empty field, then false.
    done_ = true;
    rest_ = {};
  } else {
    rest_.remove_prefix(at + 1);
  }
  while (!f.empty() && f.front() == trim_) f.remove_prefix(1);
  while (!f.empty() && f.back() == trim_) f.remove_suffix(1);
  // The field is a view into the row's text and is valid only as long as that text.
  field = f;
  return true;
}

bool TextRowReader::ReadString(std::string& out) {
  std::string_view f;
  if (!Next(f)) return false;
  out.assign(f.data(), f.size());
  return true;
}

bool TextRowReader::ReadInt32(int32_t& out) {
  std::string_view f;
  // False covers both a missing field and one that does not parse; the caller can not tell which.
  return Next(f) && ParseInt32(f, out);
}
bool TextRowReader::ReadInt64(int64_t& out) {
  std::string_view f;
  return Next(f) && ParseInt64(f, out);
}
bool TextRowReader::ReadBool(bool& out) {
  std::string_view f;
  return Next(f) && ParseBool(f, out);
}
bool TextRowReader::ReadFloat(float& out) {
  std::string_view f;
  return Next(f) && ParseFloat(f, out);
}

bool TextRowReader::ParseInt32(std::string_view text, int32_t& out) {
  return ParseInteger(text, out);
}
bool TextRowReader::ParseInt64(std::string_view text, int64_t& out) {
  return ParseInteger(text, out);
}

bool TextRowReader::ParseBool(std::string_view text, bool& out) {
  text = TrimSpace(text);
  auto equalsNoCase = [](std::string_view a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      // Only ASCII letters are folded, and only in `a`, so `b` must be given in lower case.
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsNoCase(text, "true")) {
    out = true;
    return true;
  }
  if (equalsNoCase(text, "false")) {
    out = false;
    return true;
  }
  return false;
}

bool TextRowReader::ParseFloat(std::string_view text, float& out) {
  text = TrimSpace(text);
  // 63 characters plus the terminator fill the buffer below.
  if (text.empty() || text.size() > 63) return false;
  // Plain decimal notation only: sign, digits, one ".", optional exponent.
  for (char c : text) {
    // Keeps out forms that strtof would accept, such as "inf", "nan" and hexadecimal.
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  }
  // strtof needs a terminated string, which a view does not promise.
  char buffer[64];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  // The process runs in the "C" numeric locale, so "." is the decimal separator.
  float value = std::strtof(buffer, &end);
  // The character test ignores order, so "1.2.3" gets this far; strtof stops after "1.2" and the
  // leftover text makes it fail.
  if (end != buffer + text.size()) return false;
  out = value;
  return true;
}

}  // namespace platform
