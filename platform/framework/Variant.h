#pragma once
// One value of the kinds the blackboard and the procedure data hold.
#include <glm/vec3.hpp>

#include <any>
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// std::any holds object references (a shared or weak pointer of the caller's type).
using Variant = std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, std::string,
                             glm::vec3, std::any>;

// The name of the kind a Variant holds: "empty", "bool", "byte", "int32", "int64", "float",
// "string", "vector3" or "object".
const char* VariantKindName(const Variant& value);

// A short printable form of a value ("true", "12", "0.5", "(1, 2, 3)", a text as it is), for
// logs and state dumps. False, leaving `out` untouched, for an empty value or an object.
bool VariantToText(const Variant& value, std::string& out);

}  // namespace platform
