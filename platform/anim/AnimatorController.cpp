/*
 * Turns controller JSON into a table of states and layers, and lets code build or amend the same
 * table. Parsing stores clip asset names alone; SetClip attaches loaded clips later by state
 * index, and JointPaths sees just the states that have one. Names are looked up by linear scan and
 * the index is the handle for later calls, so states are replaced in place and not removed. A
 * fault while reading yields one logged error and null, not a half-read controller.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/AnimJson.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace platform {

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Replacing keeps the index: with states Idle and Run, adding Idle again overwrites index 0 and
// Run stays at 1. The whole definition is swapped, clip included, so a new one without a clip
// leaves the state unresolved.
void AnimatorController::AddState(AnimatorStateDef state) {
  const int existing = FindState(state.name);
  if (existing >= 0) {
    states_[static_cast<size_t>(existing)] = std::move(state);
  } else {
    states_.push_back(std::move(state));
  }
}

void AnimatorController::SetClip(size_t stateIndex, std::shared_ptr<const AnimationClip> clip) {
  if (stateIndex < states_.size()) states_[stateIndex].clip = std::move(clip);
}

void AnimatorController::SetLayers(std::vector<AnimatorLayerDef> layers) {
  layers_ = std::move(layers);
  // Keeps Layers() from ever being empty; a file with an empty "layers" array passes through here
  // too.
  if (layers_.empty()) layers_.push_back(AnimatorLayerDef{"Base", {}, 1.0f});
}

// Paths keep the order of first appearance: tracks A, B in one state and B, C in the next give A,
// B, C.
std::vector<std::string> AnimatorController::JointPaths() const {
  std::vector<std::string> paths;
  for (const AnimatorStateDef& state : states_) {
    if (state.clip == nullptr) continue;
    for (const JointTrack& track : state.clip->Tracks())
      if (std::find(paths.begin(), paths.end(), track.path) == paths.end())
        paths.push_back(track.path);
  }
  return paths;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view assetName,
                                                              std::string_view text) {
  using namespace AnimJson;
  try {
    const nlohmann::json doc = ParseObject(text);
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = std::string(assetName);

    if (const nlohmann::json* layers = Optional(doc, "layers")) {
      ExpectArray(*layers, "layers");
      std::vector<AnimatorLayerDef> read;
      for (size_t i = 0; i < layers->size(); ++i) {
        const std::string at = Child("layers", i);
        const nlohmann::json& layer = (*layers)[i];
        ExpectObject(layer, at);
        AnimatorLayerDef def;
        // The default name takes part in the duplicate check below: an unnamed layer at index 1
        // becomes "Layer1" and clashes with a first layer given that name.
        def.name = StringOr(layer, "name", fmt::format("Layer{}", i), at);
        for (const AnimatorLayerDef& other : read)
          if (other.name == def.name) Fail(at, fmt::format("a second layer '{}'", def.name));
        def.weight = NumberOr(layer, "weight", 1.0f, at);
        if (def.weight < 0.0f || def.weight > 1.0f) Fail(Child(at, "weight"), "should be 0 to 1");
        if (const nlohmann::json* mask = Optional(layer, "mask")) {
          ExpectArray(*mask, Child(at, "mask"));
          std::vector<std::string> paths;
          for (size_t m = 0; m < mask->size(); ++m)
            paths.push_back(String((*mask)[m], Child(Child(at, "mask"), m)));
          def.mask = AvatarMask(std::move(paths));
        }
        read.push_back(std::move(def));
      }
      controller->SetLayers(std::move(read));
    }

    const nlohmann::json& states = Required(doc, "states", "");
    ExpectArray(states, "states");
    for (size_t i = 0; i < states.size(); ++i) {
      const std::string at = Child("states", i);
      const nlohmann::json& state = states[i];
      ExpectObject(state, at);
      AnimatorStateDef def;
      def.name = String(Required(state, "name", at), Child(at, "name"));
      if (def.name.empty()) Fail(Child(at, "name"), "a state needs a name");
      // States are pushed directly, not through AddState, so a repeated name fails the file
      // instead of silently replacing the earlier state.
      if (controller->FindState(def.name) >= 0)
        Fail(at, fmt::format("a second state '{}'", def.name));
      def.clipAsset = String(Required(state, "clip", at), Child(at, "clip"));
      def.speed = NumberOr(state, "speed", 1.0f, at);
      // Left unset when the key is absent, so that Loops() can fall back to the clip's own flag.
      if (Optional(state, "loop") != nullptr) def.loop = BoolOr(state, "loop", false, at);
      controller->states_.push_back(std::move(def));
    }
    return controller;
  } catch (const std::exception& e) {
    Log::Error("Animator controller '{}' can not be read: {}.", assetName, e.what());
    return nullptr;
  }
}

}  // namespace platform
