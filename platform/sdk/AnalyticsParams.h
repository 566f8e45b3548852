#pragma once
// The parameters of one analytics report: text keys to values that are either text or a
// 32-bit integer (sent as a number). One map object is shared by every sink of a report.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace platform {

using AnalyticsValue = std::variant<std::string, int32_t>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

// The parameters as a JSON object: texts stay strings, integers become numbers.
inline nlohmann::json ToJson(const AnalyticsParams& params) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : params) {
    if (const auto* text = std::get_if<std::string>(&value))
      out[key] = *text;
    else
      out[key] = std::get<int32_t>(value);
  }
  return out;
}

}  // namespace platform
