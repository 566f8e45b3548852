#include "platform/engine/scene/Layers.h"

#include <array>

namespace platform {
namespace {

struct LayerEntry {
  std::string_view name;
  int id;
};

// Default is 0 and UI 5; the game's own layers fill the ids around them. Scene files and layer
// masks store these ids, so an id never changes once given.
constexpr std::array<LayerEntry, 7> kLayers{{
    {"Default", 0},
    {"Hide", 1},
    {"UI3D", 2},
    {"Plane", 3},
    {"Ragdoll", 4},
    {"UI", 5},
    {"Trigger", 6},
}};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (const LayerEntry& entry : kLayers)
    if (entry.name == name) return entry.id;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  for (const LayerEntry& entry : kLayers)
    if (entry.id == layer) return entry.name;
  return {};
}

}  // namespace platform
