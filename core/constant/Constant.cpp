/*
 * Builds the per-group sound setting keys and resolves the game's layer names to ids through the
 * scene tree's table.
 */
#include "core/constant/Constant.h"

#include "platform/engine/scene/Layers.h"

namespace gobble::Constant {

namespace Setting {
// Repeats the text of the SoundGroupMuted pattern, so the two must change together. "UISound"
// gives "Setting.UISoundMuted", the same key as the UISoundMuted constant.
std::string SoundGroupMutedKey(std::string_view groupName) {
  return "Setting." + std::string(groupName) + "Muted";
}
std::string SoundGroupVolumeKey(std::string_view groupName) {
  return "Setting." + std::string(groupName) + "Volume";
}
}  // namespace Setting

namespace Layer {
namespace {

int Resolve(const char* name) {
  return NameToLayer(name);
}

}  // namespace

// The scene tree keeps the one table of layer names and ids; the game reads it from there.
int NameToLayer(std::string_view name) {
  return platform::Layers::NameToLayer(name);
}

std::string_view LayerToName(int id) {
  return platform::Layers::LayerToName(id);
}

// The static is filled on the first call and kept for the run, as in the accessors below. An
// unknown name's -1 is kept too, so the layer table must hold the names before that call.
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
