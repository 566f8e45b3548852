#include "core/constant/Constant.h"

#include <array>

namespace gobble::Constant {

namespace Setting {
std::string SoundGroupMutedKey(std::string_view groupName) {
  return "Setting." + std::string(groupName) + "Muted";
}
std::string SoundGroupVolumeKey(std::string_view groupName) {
  return "Setting." + std::string(groupName) + "Volume";
}
}  // namespace Setting

namespace Layer {
namespace {

struct LayerEntry {
  std::string_view name;
  int id;
};

// The one table of layer names and ids: Default is 0 and UI 5, the game's own layers fill the
// ids around them. The scene tree and the scene files use these ids.
constexpr std::array<LayerEntry, 7> kLayers{{
    {"Default", 0},
    {"Hide", 1},
    {"UI3D", 2},
    {"Plane", 3},
    {"Ragdoll", 4},
    {"UI", 5},
    {"Trigger", 6},
}};

int Resolve(const char* name) {
  return NameToLayer(name);
}

}  // namespace

int NameToLayer(std::string_view name) {
  for (const LayerEntry& entry : kLayers)
    if (entry.name == name) return entry.id;
  return -1;
}

std::string_view LayerToName(int id) {
  for (const LayerEntry& entry : kLayers)
    if (entry.id == id) return entry.name;
  return {};
}

int DefaultLayerId() {
  static const int id = Resolve(DefaultLayerName);
  return id;
}
int UILayerId() {
  static const int id = Resolve(UILayerName);
  return id;
}
int HideLayerId() {
  static const int id = Resolve(HideLayerName);
  return id;
}
int UI3DLayerId() {
  static const int id = Resolve(UI3DLayerName);
  return id;
}
int PlaneLayerId() {
  static const int id = Resolve(PlaneLayerName);
  return id;
}
int RagDollLayerId() {
  static const int id = Resolve(RagDollLayerName);
  return id;
}
int TriggerLayerId() {
  static const int id = Resolve(TriggerLayerName);
  return id;
}

}  // namespace Layer

}  // namespace gobble::Constant
