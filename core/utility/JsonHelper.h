#pragma once
// The JSON text of the values the game stores (lists of ints, counter records and the like):
// any type with nlohmann to_json / from_json (or a standard container of such types).
// Output is compact: the list 1, 2, 3 is "[1,2,3]". Nothing here throws: a text that does not
// parse, or does not fit the type, logs a warning and gives no value.
//
// There is no untyped ToObject(type, json): C++ has no run-time type to build from, so the
// typed ToObject<T> is the only form.
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gobble::JsonHelper {

template <class T>
std::string ToJson(const T& value) {
  try {
    const nlohmann::json json = value;
    // Invalid UTF-8 in a string (a pasted player name, say) becomes U+FFFD instead of failing
    // the whole save.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    platform::Log::Error("Can not convert value to JSON: {}", e.what());
    return {};
  }
}

template <class T>
std::optional<T> ToObject(std::string_view json) {
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded()) {
    platform::Log::Warning("JSON text is not valid: '{}'", json.substr(0, 200));
    return std::nullopt;
  }
  try {
    return parsed.get<T>();
  } catch (const std::exception& e) {
    platform::Log::Warning("JSON text '{}' does not fit the expected type: {}", json.substr(0, 200),
                           e.what());
    return std::nullopt;
  }
}

// The same, into `out`; `out` is left unchanged on failure.
template <class T>
bool ToObject(std::string_view json, T& out) {
  std::optional<T> value = ToObject<T>(json);
  if (!value) return false;
  out = std::move(*value);
  return true;
}

}  // namespace gobble::JsonHelper
