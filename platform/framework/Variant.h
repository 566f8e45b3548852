#pragma once
// One value of the kinds the blackboard and the procedure data hold.
#include <glm/vec3.hpp>

#include <any>
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// std::any holds object references (a shared or weak pointer of the caller's type).
using Variant =
    std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, std::string, glm::vec3,
                 std::any>;

}  // namespace platform
