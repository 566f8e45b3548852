#pragma once
// Object layers: ids 0..31 (bit n of a layer mask is layer n) and the fixed names of the
// layers the game uses. The one table of names and ids is in Layers.cpp.
#include <cstdint>
#include <string_view>

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;

  static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
  // The id of a named layer ("Default", "UI", "Hide", "UI3D", "Plane", "Ragdoll", "Trigger"),
  // or -1 for any other name. Names are case-sensitive.
  static int NameToLayer(std::string_view name);
  // The name of a layer id, or an empty view for an id without a name.
  static std::string_view LayerToName(int layer);
  // The mask with only this layer's bit (0 for an invalid id).
  static uint32_t Mask(int layer) { return IsValid(layer) ? (uint32_t{1} << layer) : 0u; }
};

}  // namespace platform
