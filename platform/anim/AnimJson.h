#pragma once
// Strict readers for the animation file formats (clips, controllers, 2D rigs).
//
// Inside a parse, any fault of shape throws AnimJson::Invalid with a message that says where
// ("tracks[2].rotation[0].value: expected 3 or 4 numbers"); each format's Parse catches it and
// turns it into one Error line naming the asset. Nothing here escapes a Parse.
#include "platform/anim/Keyframes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::AnimJson {

struct Invalid : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, std::string_view problem);
std::string Child(const std::string& where, std::string_view key);
std::string Child(const std::string& where, size_t index);

// The document parsed, and an object; throws otherwise.
nlohmann::json ParseObject(std::string_view text);

// Members of an object: `Required` throws when absent, the others return the fallback.
const nlohmann::json& Required(const nlohmann::json& object, std::string_view key,
                               const std::string& where);
const nlohmann::json* Optional(const nlohmann::json& object, std::string_view key);
// Objects and arrays.
void ExpectObject(const nlohmann::json& value, const std::string& where);
void ExpectArray(const nlohmann::json& value, const std::string& where);

float Number(const nlohmann::json& value, const std::string& where);
float NumberOr(const nlohmann::json& object, std::string_view key, float fallback,
               const std::string& where);
bool BoolOr(const nlohmann::json& object, std::string_view key, bool fallback,
            const std::string& where);
std::string String(const nlohmann::json& value, const std::string& where);
std::string StringOr(const nlohmann::json& object, std::string_view key, std::string_view fallback,
                     const std::string& where);
glm::vec2 Vec2(const nlohmann::json& value, const std::string& where);
glm::vec3 Vec3(const nlohmann::json& value, const std::string& where);
// [x, y, z] Euler degrees (the scene's convention) or a quaternion [x, y, z, w].
glm::quat Rotation(const nlohmann::json& value, const std::string& where);

// A key list: [{"time": seconds, "value": ...} or {"frame": n, "value": ...}, ...], sorted by
// time on return. `frameRate` turns frames into seconds. At least one key.
template <class T>
std::vector<Keyframe<T>> Keys(
    const nlohmann::json& list, float frameRate, const std::string& where,
    const std::function<T(const nlohmann::json&, const std::string&)>& read) {
  ExpectArray(list, where);
  if (list.empty()) Fail(where, "expected at least one key");
  std::vector<Keyframe<T>> keys;
  keys.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = Child(where, i);
    const nlohmann::json& key = list[i];
    ExpectObject(key, at);
    Keyframe<T> k;
    if (const nlohmann::json* time = Optional(key, "time")) {
      k.time = Number(*time, Child(at, "time"));
    } else if (const nlohmann::json* frame = Optional(key, "frame")) {
      k.time = Number(*frame, Child(at, "frame")) / frameRate;
    } else {
      Fail(at, "expected \"time\" or \"frame\"");
    }
    if (k.time < 0.0f) Fail(at, "a key's time can not be negative");
    k.value = read(Required(key, "value", at), Child(at, "value"));
    keys.push_back(k);
  }
  SortKeys(keys);
  return keys;
}

}  // namespace platform::AnimJson
