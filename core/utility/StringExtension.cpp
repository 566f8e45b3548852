/*
 * Parses colour texts and looks up descendants by name. ToColor sends a text starting with "#" to
 * FromHex and compares anything else with the name table; both routes end in FromBytes, which
 * scales channels from 0..255 to 0..1. ToChildPath relies on ToChildTransform for the search and
 * its warning.
 */
#include "core/utility/StringExtension.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

#include <array>
#include <cstdint>

namespace gobble::StringExtension {
namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// The colour names designers type, with their HTML values.
constexpr std::array<NamedColor, 38> kNamedColors{{
    {"black", 0x000000},      {"white", 0xFFFFFF},     {"red", 0xFF0000},
    {"lime", 0x00FF00},       {"blue", 0x0000FF},      {"yellow", 0xFFFF00},
    {"cyan", 0x00FFFF},       {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},
    {"fuchsia", 0xFF00FF},    {"silver", 0xC0C0C0},    {"gray", 0x808080},
    {"grey", 0x808080},       {"maroon", 0x800000},    {"olive", 0x808000},
    {"green", 0x008000},      {"purple", 0x800080},    {"teal", 0x008080},
    {"navy", 0x000080},       {"orange", 0xFFA500},    {"pink", 0xFFC0CB},
    {"brown", 0xA52A2A},      {"gold", 0xFFD700},      {"violet", 0xEE82EE},
    {"indigo", 0x4B0082},     {"darkgray", 0xA9A9A9},  {"darkgrey", 0xA9A9A9},
    {"lightgray", 0xD3D3D3},  {"lightgrey", 0xD3D3D3}, {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6},  {"skyblue", 0x87CEEB},   {"darkgreen", 0x006400},
    {"lightgreen", 0x90EE90}, {"darkred", 0x8B0000},   {"salmon", 0xFA8072},
    {"beige", 0xF5F5DC},      {"turquoise", 0x40E0D0},
}};

// Returns -1 for a character that is no hex digit, which FromHex takes as the sign to refuse the
// whole text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `a` is lowered, so `b` must already be lower case; a table name with a capital letter would
// never match.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != b[i]) return false;
  return true;
}

glm::vec4 FromBytes(int r, int g, int b, int a) {
  return glm::vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                   static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f);
}

std::optional<glm::vec4> FromHex(std::string_view digits) {
  const size_t n = digits.size();
  // The length check comes before the loop because `d` holds eight digits, and a longer text would
  // write past its end.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  std::array<int, 8> d{};
  for (size_t i = 0; i < digits.size(); ++i) {
    d[i] = HexDigit(digits[i]);
    if (d[i] < 0) return std::nullopt;
  }
  if (n <= 4) {  // one digit per channel: "F80" is "FF8800"
    // Multiplying by 17 repeats the digit, since 17 * d is 16 * d + d: F gives 255 and 8 gives
    // 136, or 0x88.
    int a = n == 4 ? d[3] * 17 : 255;
    return FromBytes(d[0] * 17, d[1] * 17, d[2] * 17, a);
  }
  int a = n == 8 ? d[6] * 16 + d[7] : 255;
  return FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
}

}  // namespace

// Surrounding spaces are not trimmed, so " red" has no match and gives no colour.
std::optional<glm::vec4> ToColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '#') return FromHex(text.substr(1));
  for (const NamedColor& named : kNamedColors) {
    if (EqualsNoCase(text, named.name)) {
      // The table packs red in the top byte, then green, then blue: orange, 0xFFA500, splits into
      // 255, 165 and 0.
      auto r = static_cast<int>(named.rgb >> 16 & 0xFF);
      auto g = static_cast<int>(named.rgb >> 8 & 0xFF);
      auto b = static_cast<int>(named.rgb & 0xFF);
      return FromBytes(r, g, b, 255);
    }
  }
  return std::nullopt;
}

platform::GameObject* ToChildTransform(std::string_view name, const platform::GameObject& root) {
  platform::GameObject* found = root.FindDescendant(name);
  if (found == nullptr) platform::Log::Warning("错误:找不到子物体");
  return found;
}

std::string ToChildPath(std::string_view name, const platform::GameObject& root) {
  const platform::GameObject* found = ToChildTransform(name, root);
  if (found == nullptr) return {};
  // A descendant without a path below `root` also yields an empty string, but without the warning,
  // so an empty result alone does not tell the two cases apart.
  return found->PathBelow(root).value_or(std::string());
}

}  // namespace gobble::StringExtension
