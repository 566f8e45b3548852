/*
 * Turns parsed JSON into typed values and throws Invalid at the first value of the wrong shape.
 * Callers pass a `where` path down and extend it with Child at each level, so a fault deep in a
 * file names its exact place. The vector and rotation readers rest on Numbers, which in turn uses
 * Number for each element, so the range check there covers them too.
 */
#include "platform/anim/AnimJson.h"

#include "platform/engine/scene/EulerAngles.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace platform::AnimJson {

void Fail(const std::string& where, std::string_view problem) {
  throw Invalid(where.empty() ? std::string(problem) : fmt::format("{}: {}", where, problem));
}

// "tracks[2]" with "rotation" gives "tracks[2].rotation"; at the root, where the path is empty,
// the key stands alone without a leading dot.
std::string Child(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
}

std::string Child(const std::string& where, size_t index) {
  return fmt::format("{}[{}]", where, index);
}

nlohmann::json ParseObject(std::string_view text) {
  // The last argument turns the library's own exceptions off. Malformed text comes back as a
  // discarded value, which becomes Invalid, the type that callers catch.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) Fail("", "not valid JSON");
  if (!doc.is_object()) Fail("", "the document should be a JSON object");
  return doc;
}

// An explicit null counts as absent, so Required rejects it and the fallback readers replace it.
// The pointer refers into `object` and is valid only while that document lives unchanged.
const nlohmann::json* Optional(const nlohmann::json& object, std::string_view key) {
  auto it = object.find(key);
  return it != object.end() && !it->is_null() ? &*it : nullptr;
}

const nlohmann::json& Required(const nlohmann::json& object, std::string_view key,
                               const std::string& where) {
  const nlohmann::json* value = Optional(object, key);
  if (value == nullptr) Fail(where, fmt::format("missing \"{}\"", key));
  return *value;
}

void ExpectObject(const nlohmann::json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "expected an object");
}

void ExpectArray(const nlohmann::json& value, const std::string& where) {
  if (!value.is_array()) Fail(where, "expected an array");
}

// The value is read as a double and checked before narrowing, because converting one beyond
// float's range is undefined: 1e39 is a valid double but is rejected here.
float Number(const nlohmann::json& value, const std::string& where) {
  if (!value.is_number()) Fail(where, "expected a number");
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
    Fail(where, "the number is out of range");
  return static_cast<float>(v);
}

// The fallback stands in only for an absent or null member. One that is present with the wrong
// type still throws, so a mistyped value is not silently replaced; BoolOr and StringOr keep the
// same rule.
float NumberOr(const nlohmann::json& object, std::string_view key, float fallback,
               const std::string& where) {
  const nlohmann::json* value = Optional(object, key);
  return value != nullptr ? Number(*value, Child(where, key)) : fallback;
}

bool BoolOr(const nlohmann::json& object, std::string_view key, bool fallback,
            const std::string& where) {
  const nlohmann::json* value = Optional(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_boolean()) Fail(Child(where, key), "expected true or false");
  return value->get<bool>();
}

std::string String(const nlohmann::json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "expected a string");
  return value.get<std::string>();
}

std::string StringOr(const nlohmann::json& object, std::string_view key, std::string_view fallback,
                     const std::string& where) {
  const nlohmann::json* value = Optional(object, key);
  return value != nullptr ? String(*value, Child(where, key)) : std::string(fallback);
}

namespace {

// `out` must have room for maxCount floats. The count is checked before the first write, and only
// as many elements as the array holds are written, so with 3 of 4 given the last slot stays unset.
void Numbers(const nlohmann::json& value, size_t minCount, size_t maxCount, float* out,
             const std::string& where) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
    Fail(where, minCount == maxCount
                    ? fmt::format("expected {} numbers", minCount)
                    : fmt::format("expected {} or {} numbers", minCount, maxCount));
  }
  for (size_t i = 0; i < value.size(); ++i) out[i] = Number(value[i], Child(where, i));
}

}  // namespace

glm::vec2 Vec2(const nlohmann::json& value, const std::string& where) {
  float v[2];
  Numbers(value, 2, 2, v, where);
  return {v[0], v[1]};
}

glm::vec3 Vec3(const nlohmann::json& value, const std::string& where) {
  float v[3];
  Numbers(value, 3, 3, v, where);
  return {v[0], v[1], v[2]};
}

// The element count picks the form: three are Euler degrees, four a quaternion. The file puts w
// last but glm's constructor takes it first, hence v[3] in front. Lengths under about 1e-6 are
// refused because normalizing would divide by almost zero; others are scaled to unit length, so
// [0, 0, 0, 2] becomes the identity.
glm::quat Rotation(const nlohmann::json& value, const std::string& where) {
  float v[4];
  Numbers(value, 3, 4, v, where);
  if (value.size() == 3) return QuatFromEuler(glm::vec3(v[0], v[1], v[2]));
  const glm::quat q(v[3], v[0], v[1], v[2]);
  if (glm::dot(q, q) < 1e-12f) Fail(where, "a quaternion of zero length");
  return glm::normalize(q);
}

}  // namespace platform::AnimJson
