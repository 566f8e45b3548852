/*
 * Gives a component's read function typed, checked access to the JSON of its entry. The getters go
 * through Field, which notes each key asked for. A missing key quietly yields the fallback, a
 * value of the wrong kind yields it with a warning, and the list getters yield an empty list in
 * both cases. AddReference collects links to other objects without applying them. UnreadFields
 * compares the noted keys with those present, so it is meaningful only after the read function has
 * run.
 */
#include "platform/engine/scene/ComponentFields.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/EulerAngles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

ComponentFields::ComponentFields(const nlohmann::json& fields, Component& self, Place place)
    : fields_(fields), self_(&self), place_(std::move(place)) {}

// Notes the key once, even when it is absent, then looks it up. A key holding JSON null counts as
// present, so Float warns about it.
const nlohmann::json* ComponentFields::Field(std::string_view key) const {
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  if (!fields_.is_object()) return nullptr;
  auto it = fields_.find(key);
  return it != fields_.end() ? &*it : nullptr;
}

const nlohmann::json& ComponentFields::Json() const {
  // Nobody can tell which keys the caller uses from the raw JSON, so UnreadFields reports nothing
  // from now on.
  readRaw_ = true;
  return fields_;
}

// Asking counts as reading: a key that is only tested here does not show up in UnreadFields.
bool ComponentFields::Has(std::string_view key) const {
  return Field(key) != nullptr;
}

void ComponentFields::Warn(std::string_view problem) const {
  Log::Warning("Object tree '{}': object '{}', component '{}': {}", place_.assetName,
               place_.objectPath, place_.typeName, problem);
}

void ComponentFields::WarnField(std::string_view key, std::string_view expected) const {
  Warn(fmt::format("field '{}' should be {}; the default is used.", key, expected));
}

float ComponentFields::Float(std::string_view key, float fallback) const {
  const nlohmann::json* value = Field(key);
  if (value == nullptr) return fallback;
  // The kind is tested first because get throws on a string, for example. The range is tested as
  // double: 1e39 is a valid JSON number but lies above the largest float, about 3.4e38, and gives
  // the fallback.
  if (!value->is_number() || !std::isfinite(value->get<double>()) ||
      std::abs(value->get<double>()) > std::numeric_limits<float>::max()) {
    WarnField(key, "a number");
    return fallback;
  }
  return value->get<float>();
}

int ComponentFields::Int(std::string_view key, int fallback) const {
  const nlohmann::json* value = Field(key);
  if (value == nullptr) return fallback;
  // Unsigned values must be tested first, since is_number_integer is true for them too. Read as
  // int64_t, 18446744073709551615 would become -1 and pass the range test. A value of 3.0 is
  // floating-point, matches neither branch and ends at the warning.
  if (value->is_number_unsigned()) {
    if (value->get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()})
      return static_cast<int>(value->get<uint64_t>());
  } else if (value->is_number_integer()) {
    const int64_t v = value->get<int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
      return static_cast<int>(v);
  }
  WarnField(key, "a whole number in the range of int");
  return fallback;
}

bool ComponentFields::Bool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = Field(key);
  if (value == nullptr) return fallback;
  // Nothing is converted: 0, 1 and the text "true" all give the fallback.
  if (!value->is_boolean()) {
    WarnField(key, "true or false");
    return fallback;
  }
  return value->get<bool>();
}

std::string ComponentFields::String(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = Field(key);
  if (value == nullptr) return std::string(fallback);
  if (!value->is_string()) {
    WarnField(key, "a string");
    return std::string(fallback);
  }
  return value->get<std::string>();
}

// Reads an array of minCount to maxCount numbers into out, which needs room for maxCount floats.
// After false, out may be partly overwritten and count is unchanged, so use them only after true.
// Entries past the array's end keep what the caller put there.
bool ComponentFields::Numbers(std::string_view key, size_t minCount, size_t maxCount, float* out,
                              size_t& count) const {
  const nlohmann::json* value = Field(key);
  if (value == nullptr) return false;
  bool ok = value->is_array() && value->size() >= minCount && value->size() <= maxCount;
  for (size_t i = 0; ok && i < value->size(); ++i) {
    const nlohmann::json& n = (*value)[i];
    ok = n.is_number() && std::isfinite(n.get<double>()) &&
         std::abs(n.get<double>()) <= std::numeric_limits<float>::max();
    if (ok) out[i] = n.get<float>();
  }
  if (!ok) {
    WarnField(key, minCount == maxCount
                       ? fmt::format("an array of {} numbers", minCount)
                       : fmt::format("an array of {} to {} numbers", minCount, maxCount));
    return false;
  }
  count = value->size();
  return true;
}

glm::vec2 ComponentFields::Vec2(std::string_view key, const glm::vec2& fallback) const {
  // Left unset because it is read only after Numbers returned true, and equal limits of 2 mean
  // that both entries were then written.
  float v[2];
  size_t n = 0;
  return Numbers(key, 2, 2, v, n) ? glm::vec2(v[0], v[1]) : fallback;
}

glm::vec3 ComponentFields::Vec3(std::string_view key, const glm::vec3& fallback) const {
  float v[3];
  size_t n = 0;
  return Numbers(key, 3, 3, v, n) ? glm::vec3(v[0], v[1], v[2]) : fallback;
}

glm::vec4 ComponentFields::Vec4(std::string_view key, const glm::vec4& fallback) const {
  float v[4];
  size_t n = 0;
  return Numbers(key, 4, 4, v, n) ? glm::vec4(v[0], v[1], v[2], v[3]) : fallback;
}

glm::vec4 ComponentFields::Color(std::string_view key, const glm::vec4& fallback) const {
  // Alpha starts at 1 and survives a three-number array: [0.2, 0.5, 0.8] gives (0.2, 0.5, 0.8, 1).
  float v[4] = {0, 0, 0, 1};
  size_t n = 0;
  return Numbers(key, 3, 4, v, n) ? glm::vec4(v[0], v[1], v[2], v[3]) : fallback;
}

glm::quat ComponentFields::Rotation(std::string_view key, const glm::quat& fallback) const {
  float v[4];
  size_t n = 0;
  if (!Numbers(key, 3, 4, v, n)) return fallback;
  // The count decides the meaning: three numbers are Euler angles, four are a quaternion.
  if (n == 3) return QuatFromEuler(glm::vec3(v[0], v[1], v[2]));
  // The array holds x, y, z, w while the constructor takes w first, so [0, 0, 0, 1] is the
  // identity rotation.
  const glm::quat q(v[3], v[0], v[1], v[2]);
  // The dot product is the squared length, so this refuses lengths below 1e-6, which give no
  // dependable direction to normalize.
  if (glm::dot(q, q) < 1e-12f) {
    WarnField(key, "a quaternion of non-zero length");
    return fallback;
  }
  return glm::normalize(q);
}

std::vector<float> ComponentFields::Floats(std::string_view key) const {
  std::vector<float> out;
  const nlohmann::json* value = ListField(key);
  if (value == nullptr) return out;
  for (const nlohmann::json& n : *value) {
    // One wrong element discards the whole list, including those already read: [1, "a", 3] gives
    // an empty vector.
    if (!n.is_number()) {
      WarnField(key, "an array of numbers");
      return {};
    }
    out.push_back(n.get<float>());
  }
  return out;
}

std::vector<int> ComponentFields::Ints(std::string_view key) const {
  std::vector<int> out;
  const nlohmann::json* value = ListField(key);
  if (value == nullptr) return out;
  for (const nlohmann::json& n : *value) {
    // The same two range tests as in Int. The second excludes unsigned values, so that one too
    // large for the first cannot wrap to a negative number and pass.
    const bool fits = (n.is_number_unsigned() &&
                       n.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}) ||
                      (n.is_number_integer() && !n.is_number_unsigned() &&
                       n.get<int64_t>() >= std::numeric_limits<int>::min() &&
                       n.get<int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) {
      WarnField(key, "an array of whole numbers");
      return {};
    }
    out.push_back(n.get<int>());
  }
  return out;
}

std::vector<std::string> ComponentFields::Strings(std::string_view key) const {
  std::vector<std::string> out;
  const nlohmann::json* value = ListField(key);
  if (value == nullptr) return out;
  for (const nlohmann::json& s : *value) {
    // As in the other lists, one element of the wrong kind empties the result.
    if (!s.is_string()) {
      WarnField(key, "an array of strings");
      return {};
    }
    out.push_back(s.get<std::string>());
  }
  return out;
}

const nlohmann::json* ComponentFields::ListField(std::string_view key) const {
  const nlohmann::json* value = Field(key);
  // Unlike in the single-value getters, null means the same as a missing key here and gives no
  // warning.
  if (value == nullptr || value->is_null()) return nullptr;
  if (!value->is_array()) {
    WarnField(key, "an array");
    return nullptr;
  }
  return value;
}

size_t ComponentFields::ListSize(const nlohmann::json& list) {
  return list.size();
}

// The index must be below ListSize(list), as operator[] on a constant array does not check it.
const nlohmann::json& ComponentFields::ListElement(const nlohmann::json& list, size_t index) {
  return list[index];
}

// Names one element for messages: key "targets" and index 2 give "targets[2]".
std::string ComponentFields::ElementName(std::string_view key, size_t index) {
  return fmt::format("{}[{}]", key, index);
}

void ComponentFields::AddReference(std::string field, const nlohmann::json& value, ApplyFn apply,
                                   CheckFn check) {
  // Null is a valid way to write an empty reference, so nothing is recorded or logged.
  if (value.is_null()) return;
  if (!value.is_string()) {
    Warn(fmt::format("field '{}' should be a reference (\"#id\", a path or null); it stays empty.",
                     field));
    return;
  }
  Reference reference;
  reference.field = std::move(field);
  reference.text = value.get<std::string>();
  // Without a resolver the target is -1. The reference is recorded all the same, with its text,
  // and apply is stored without being called.
  reference.target = place_.resolve ? place_.resolve(reference.text) : -1;
  reference.apply = std::move(apply);
  reference.check = check;
  references_.push_back(std::move(reference));
}

std::vector<std::string> ComponentFields::UnreadFields() const {
  std::vector<std::string> unread;
  if (readRaw_ || !fields_.is_object()) return unread;
  for (const auto& item : fields_.items()) {
    const std::string& key = item.key();
    // These two are left out of the report whether or not the read function asked for them. With
    // keys type, speed and sped, and only speed read, the result is sped.
    if (key == "type" || key == "enabled") continue;
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) unread.push_back(key);
  }
  return unread;
}

}  // namespace platform
