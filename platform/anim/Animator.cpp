/*
 * Plays the states of a controller on the objects below its owner. EnsureSetup builds the layers
 * and a merged joint list from the controller when first needed, Bind finds the object for each
 * joint path, and Update advances the layers and calls Evaluate, which blends the pose and writes
 * it to the transforms. The calls that start states change times and weights only; objects move in
 * Evaluate. Setup belongs to one controller and binding to one object tree, so they are renewed
 * separately.
 */
#include "platform/anim/Animator.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Layers, playing states and joints are not copied: their handles and rest poses belong to the
// other animator's objects. The copy builds its own from the shared controller.
Animator::Animator(const Animator& other)
    : Component(other),
      controllerAsset_(other.controllerAsset_),
      controller_(other.controller_),
      unscaledTime_(other.unscaledTime_) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Cleared so that setup runs again even if the new controller lies at the address of the old
  // one, which the pointer test in EnsureSetup could not tell apart. Layer and state pointers
  // taken earlier are invalid after this call.
  setupFor_ = nullptr;
  layers_.clear();
  joints_.clear();
  trackJoints_.clear();
  bound_ = false;
  warnedStates_.clear();
}

void Animator::OnEnable() {
  // A pooled model comes back with reissued objects: find the joints again before posing.
  bound_ = false;
}

std::string Animator::Describe() const {
  std::string where = Owner() != nullptr ? Owner()->Name() : std::string("(detached)");
  if (Owner() != nullptr) {
    // Climbs to the root and puts each parent in front: "Arm", then "Body/Arm", then
    // "Hero/Body/Arm".
    for (GameObject* p = Owner()->Parent(); p != nullptr; p = p->Parent())
      where = p->Name() + "/" + where;
  }
  return where;
}

// Cheap when the controller is already set up: one pointer comparison. Callers use it as their
// guard, so a controller can be given at any time and false means there is none.
bool Animator::EnsureSetup() {
  if (controller_ == nullptr) return false;
  if (setupFor_ == controller_.get()) return true;
  setupFor_ = controller_.get();
  layers_.clear();
  for (const AnimatorLayerDef& def : controller_->Layers())
    layers_.emplace_back(*controller_, def.name, def.mask, def.weight);

  joints_.clear();
  trackJoints_.clear();
  for (const AnimatorStateDef& state : controller_->States()) {
    // Added before the clip is checked, so a state without a clip still takes up an entry and
    // trackJoints_ stays indexed by state number.
    std::vector<int>& map = trackJoints_.emplace_back();
    if (state.clip == nullptr) continue;
    for (const JointTrack& track : state.clip->Tracks()) {
      // Tracks with the same path share one joint over all clips. If state 0 has tracks "Body" and
      // "Head" and state 1 has "Head" and "Tail", the joints are Body, Head, Tail and the maps are
      // {0, 1} and {1, 2}.
      auto it = std::find_if(joints_.begin(), joints_.end(),
                             [&](const Joint& j) { return j.path == track.path; });
      if (it == joints_.end()) {
        joints_.push_back(Joint{});
        joints_.back().path = track.path;
        // push_back may have moved the vector's storage, so the iterator is taken anew.
        it = joints_.end() - 1;
      }
      // A flag is set when any state's clip has keys for the channel; Evaluate writes just these
      // channels.
      it->hasPosition = it->hasPosition || !track.position.empty();
      it->hasRotation = it->hasRotation || !track.rotation.empty();
      it->hasScale = it->hasScale || !track.scale.empty();
      map.push_back(static_cast<int>(it - joints_.begin()));
    }
  }
  bound_ = false;
  return true;
}

void Animator::Bind() {
  GameObject* owner = Owner();
  // bound_ stays false here, so the next Evaluate with an owner tries again.
  if (owner == nullptr) return;
  for (Joint& joint : joints_) {
    GameObject* object = owner->Find(joint.path);
    joint.object = object != nullptr ? object->Handle() : ObjectHandle();
    // Warns when the first search fails or a joint found before is lost. Further failed searches
    // for the same joint stay silent.
    if (object == nullptr && (joint.found || !joint.sought)) {
      Log::Warning(
          "Animator on '{}' (controller '{}'): no joint '{}' below it; its tracks are "
          "skipped.",
          Describe(), controller_->Name(), joint.path);
    }
    joint.sought = true;
    joint.found = object != nullptr;
    // A joint missing at first takes its rest at the first bind that finds it.
    if (object != nullptr && !joint.restKnown) {
      // The rest pose is taken once, before the first pose is written, so that rebinding a
      // reused model does not take an animated pose for its rest.
      const Transform& t = object->GetTransform();
      joint.restPosition = t.LocalPosition();
      joint.restRotation = t.LocalRotation();
      joint.restScale = t.LocalScale();
      joint.restKnown = true;
    }
  }
  bound_ = true;
}

int Animator::LayerCount() {
  return EnsureSetup() ? static_cast<int>(layers_.size()) : 0;
}

AnimationLayer* Animator::Layer(int layer) {
  if (!EnsureSetup() || layer < 0 || layer >= kMaxLayers) return nullptr;
  // Layers up to the asked one are made on demand: with one layer present, asking for 3 adds
  // Layer1, Layer2 and Layer3. Their states start at weight 0, so they leave the pose alone until
  // something is played on them.
  while (static_cast<int>(layers_.size()) <= layer)
    layers_.emplace_back(*controller_, fmt::format("Layer{}", layers_.size()), AvatarMask(), 1.0f);
  return &layers_[static_cast<size_t>(layer)];
}

AnimationLayer* Animator::LayerOrWarn(int layer) {
  // Tested apart from Layer() so that a missing controller gives null silently and the Warning is
  // kept for a bad layer number.
  if (!EnsureSetup()) return nullptr;
  AnimationLayer* found = Layer(layer);
  if (found == nullptr) {
    Log::Warning("Animator on '{}': there is no layer {} (layers are 0 to {}).", Describe(), layer,
                 kMaxLayers - 1);
  }
  return found;
}

bool Animator::SetLayerMask(int layer, AvatarMask mask) {
  AnimationLayer* l = LayerOrWarn(layer);
  if (l == nullptr) return false;
  l->SetMask(std::move(mask));
  return true;
}

bool Animator::SetLayerWeight(int layer, float weight) {
  AnimationLayer* l = LayerOrWarn(layer);
  if (l == nullptr) return false;
  l->SetWeight(weight);
  return true;
}

int Animator::FindStateIndex(std::string_view state) {
  if (!EnsureSetup()) return -1;
  const int index = controller_->FindState(state);
  // Each unknown name is reported once per controller, as SetController empties the list; without
  // this, a call made every frame would flood the log.
  if (index < 0 &&
      std::find(warnedStates_.begin(), warnedStates_.end(), state) == warnedStates_.end()) {
    warnedStates_.emplace_back(state);
    Log::Warning("Animator on '{}': controller '{}' has no state '{}'.", Describe(),
                 controller_->Name(), state);
  }
  return index;
}

AnimationState* Animator::Play(std::string_view state, int layer,
                               std::optional<float> normalizedTime) {
  // The state is looked up first, so an unknown name returns null without creating a layer.
  const int index = FindStateIndex(state);
  AnimationLayer* l = index >= 0 ? LayerOrWarn(layer) : nullptr;
  if (l == nullptr) return nullptr;
  return &l->Play(static_cast<size_t>(index), normalizedTime);
}

AnimationState* Animator::CrossFade(std::string_view state, float seconds, int layer,
                                    FadeMode mode) {
  const int index = FindStateIndex(state);
  AnimationLayer* l = index >= 0 ? LayerOrWarn(layer) : nullptr;
  if (l == nullptr) return nullptr;
  return &l->CrossFade(static_cast<size_t>(index), seconds, mode);
}

AnimationState* Animator::Play(const ClipTransition& transition, int layer) {
  // Without a fade time, FromStart becomes an explicit start at 0, while the other modes let a
  // state that is already playing keep its time.
  AnimationState* state =
      transition.fadeSeconds > 0.0f
          ? CrossFade(transition.state, transition.fadeSeconds, layer, transition.mode)
          : Play(
                transition.state, layer,
                transition.mode == FadeMode::FromStart ? std::optional<float>(0.0f) : std::nullopt);
  if (state == nullptr) return nullptr;
  // Speed and start time are applied after the state was started, because starting may reset the
  // time to 0; a given normalizedTime thus wins over FromStart. Without a given speed the state
  // keeps the one it last had.
  if (transition.speed) state->SetSpeed(*transition.speed);
  if (transition.normalizedTime) state->SetNormalizedTime(*transition.normalizedTime);
  return state;
}

// Goes through LayerOrWarn and so may create the layer, unlike CurrentState and Stop, which look
// only at existing ones.
AnimationState* Animator::GetState(std::string_view state, int layer) {
  const int index = FindStateIndex(state);
  AnimationLayer* l = index >= 0 ? LayerOrWarn(layer) : nullptr;
  return l != nullptr ? l->StateAt(static_cast<size_t>(index)) : nullptr;
}

AnimationState* Animator::CurrentState(int layer) {
  if (!EnsureSetup() || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  return layers_[static_cast<size_t>(layer)].Current();
}

bool Animator::SetSpeed(std::string_view state, int layer, float speed) {
  AnimationState* s = GetState(state, layer);
  if (s != nullptr) s->SetSpeed(speed);
  return s != nullptr;
}

bool Animator::SetNormalizedTime(std::string_view state, int layer, float normalizedTime) {
  AnimationState* s = GetState(state, layer);
  if (s != nullptr) s->SetNormalizedTime(normalizedTime);
  return s != nullptr;
}

// Sets weights only. At the next Evaluate the layer adds nothing, and its joints fall back to the
// layers before it or to rest.
void Animator::Stop(int layer) {
  if (EnsureSetup() && layer >= 0 && layer < static_cast<int>(layers_.size()))
    layers_[static_cast<size_t>(layer)].Stop();
}

void Animator::StopAll() {
  if (!EnsureSetup()) return;
  for (AnimationLayer& layer : layers_) layer.Stop();
}

void Animator::Update(float deltaSeconds) {
  if (!EnsureSetup()) return;
  // A step that is zero, negative or not finite leaves times and weights as they are, but the pose
  // is still evaluated, so states set by hand show while time stands still.
  if (std::isfinite(deltaSeconds) && deltaSeconds > 0.0f)
    for (AnimationLayer& layer : layers_) layer.Advance(deltaSeconds);
  Evaluate();
}

// Works in three stages: start the pose at rest, let each layer blend its states into scratch_ and
// mix the result over the pose, then write the pose to the objects. Starting from rest each time
// keeps one frame's result from feeding into the next.
void Animator::Evaluate() {
  if (!EnsureSetup() || Owner() == nullptr || joints_.empty()) return;
  if (!bound_) Bind();

  pose_.resize(joints_.size());
  for (size_t j = 0; j < joints_.size(); ++j)
    pose_[j] = Pose{joints_[j].restPosition, joints_[j].restRotation, joints_[j].restScale};

  scratch_.resize(joints_.size());
  for (const AnimationLayer& layer : layers_) {
    if (layer.Weight() <= 0.0f) continue;
    std::fill(scratch_.begin(), scratch_.end(), Accumulator{});
    bool any = false;
    for (size_t s = 0; s < layer.StateCount(); ++s) {
      const AnimationState& state = *layer.StateAt(s);
      const float w = state.Weight();
      if (w <= 0.0f || state.Clip() == nullptr) continue;
      const float time = state.SampleTime();
      const std::vector<JointTrack>& tracks = state.Clip()->Tracks();
      // map[k] is the joint of tracks[k]. The pairing was made in EnsureSetup and holds as long as
      // the clip's track list does not change.
      const std::vector<int>& map = trackJoints_[static_cast<size_t>(state.Index())];
      for (size_t k = 0; k < tracks.size(); ++k) {
        const size_t j = static_cast<size_t>(map[k]);
        if (!layer.Mask().Includes(joints_[j].path)) continue;
        const JointSample sample = AnimationClip::SampleTrack(tracks[k], time);
        Accumulator& acc = scratch_[j];
        if (sample.position) {
          // Sums value times weight and divides later: x = 0 at weight 0.25 and x = 4 at 0.75 sum
          // to 3 with total weight 1, so the mean is 3. Position, rotation and scale have separate
          // weights because a clip may have keys for only some of them.
          acc.position += *sample.position * w;
          acc.positionWeight += w;
        }
        if (sample.rotation) {
          // A running weighted average of rotations: each new one pulls the mean toward it
          // by its share of the weight so far.
          acc.rotation = acc.rotationWeight <= 0.0f
                             ? *sample.rotation
                             : glm::normalize(glm::slerp(acc.rotation, *sample.rotation,
                                                         w / (acc.rotationWeight + w)));
          // Added after the slerp, which needs the sum from before this state: with 0.25 so far
          // and 0.75 now, the share is 0.75 / 1 = 0.75.
          acc.rotationWeight += w;
        }
        if (sample.scale) {
          acc.scale += *sample.scale * w;
          acc.scaleWeight += w;
        }
        any = true;
      }
    }
    if (!any) continue;
    for (size_t j = 0; j < joints_.size(); ++j) {
      const Accumulator& acc = scratch_[j];
      Pose& pose = pose_[j];
      if (acc.positionWeight > 0.0f) {
        // The mean is applied by the summed weight, capped at 1 so that overlapping fades do not
        // overshoot the blend. One state at weight 0.4 with x = 10, on a layer of weight 0.5 over
        // x = 0, gives w = 0.2 and x = 2.
        const float w = std::min(acc.positionWeight, 1.0f) * layer.Weight();
        pose.position = glm::mix(pose.position, acc.position / acc.positionWeight, w);
      }
      if (acc.rotationWeight > 0.0f) {
        const float w = std::min(acc.rotationWeight, 1.0f) * layer.Weight();
        pose.rotation = glm::normalize(glm::slerp(pose.rotation, acc.rotation, w));
      }
      if (acc.scaleWeight > 0.0f) {
        const float w = std::min(acc.scaleWeight, 1.0f) * layer.Weight();
        pose.scale = glm::mix(pose.scale, acc.scale / acc.scaleWeight, w);
      }
    }
  }

  for (size_t j = 0; j < joints_.size(); ++j) {
    Joint& joint = joints_[j];
    GameObject* object = joint.object.Get();
    // Testing found limits the search to one try: if Bind fails it clears found, so a lost joint
    // does not cause a search every frame. Bind also renews the handles of the joints still to
    // come in this loop.
    if (object == nullptr && joint.found) {
      // Reissued or destroyed since the last bind: look once more.
      Bind();
      object = joint.object.Get();
    }
    if (object == nullptr) continue;
    Transform& t = object->GetTransform();
    const Pose& pose = pose_[j];
    // Channels without keys in any clip are not written, so a joint with only rotation keys keeps
    // a position set by other code. A channel with keys is written even when no playing state
    // drives it, which returns it to rest.
    if (joint.hasPosition && joint.hasRotation && joint.hasScale) {
      t.SetLocalPlacement(pose.position, pose.rotation, pose.scale);
      continue;
    }
    if (joint.hasPosition) t.SetLocalPosition(pose.position);
    if (joint.hasRotation) t.SetLocalRotation(pose.rotation);
    if (joint.hasScale) t.SetLocalScale(pose.scale);
  }
}

}  // namespace platform
