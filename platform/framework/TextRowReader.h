#pragma once
// Reads the fields of one text row of a data table in order: the row is split at the
// separator (tab), and each field loses its leading and trailing trim characters (double
// quotes) and nothing else, so spaces stay part of a string. Numbers may carry an optional
// sign and surrounding white space; booleans are true/false in any letter case; floats use "."
// as the decimal separator. Every read returns false when the field is missing or malformed.
// No allocation except for ReadString.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class TextRowReader {
 public:
  explicit TextRowReader(std::string_view row, char separator = '\t', char trim = '"')
      : rest_(row), separator_(separator), trim_(trim) {}

  bool Skip() {
    std::string_view f;
    return Next(f);
  }
  bool ReadField(std::string_view& out) { return Next(out); }
  bool ReadString(std::string& out);
  bool ReadInt32(int32_t& out);
  bool ReadInt64(int64_t& out);
  bool ReadBool(bool& out);
  bool ReadFloat(float& out);

  // Scalar parsers on one already split field (same rules as above).
  static bool ParseInt32(std::string_view text, int32_t& out);
  static bool ParseInt64(std::string_view text, int64_t& out);
  static bool ParseBool(std::string_view text, bool& out);
  static bool ParseFloat(std::string_view text, float& out);

 private:
  bool Next(std::string_view& field);
  std::string_view rest_;
  bool done_ = false;
  char separator_;
  char trim_;
};

}  // namespace platform
