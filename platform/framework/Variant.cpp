/*
 * Gives a Variant's kind a name and its value a printable text, both chosen by the alternative it
 * currently holds.
 */
#include "platform/framework/Variant.h"

#include <fmt/format.h>

#include <type_traits>

namespace platform {

const char* VariantKindName(const Variant& value) {
  // The numbers are positions in the Variant's type list, so reordering or inserting a type there
  // means changing these cases too. The default also covers a variant left without a value by an
  // exception.
  switch (value.index()) {
    case 0:
      return "empty";
    case 1:
      return "bool";
    case 2:
      return "byte";
    case 3:
      return "int32";
    case 4:
      return "int64";
    case 5:
      return "float";
    case 6:
      return "string";
    case 7:
      return "vector3";
    case 8:
      return "object";
    default:
      return "?";
  }
}

bool VariantToText(const Variant& value, std::string& out) {
  return std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, std::any>) {
          return false;
        } else if constexpr (std::is_same_v<T, bool>) {
          out = v ? "true" : "false";
          return true;
        } else if constexpr (std::is_same_v<T, uint8_t>) {
          // Widened so that it prints as a number: 65 gives "65".
          out = fmt::format("{}", static_cast<unsigned>(v));
          return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
          out = v;
          return true;
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
          out = fmt::format("({}, {}, {})", v.x, v.y, v.z);
          return true;
        } else {
          // Reached by int32_t, int64_t and float; a type newly added to Variant lands here too
          // and must be formattable by fmt.
          out = fmt::format("{}", v);
          return true;
        }
      },
      value);
}

}  // namespace platform
