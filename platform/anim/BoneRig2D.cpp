/*
 * Reads a 2D rig from JSON and samples poses from it. Bones are stored parents first, so a bone's
 * path extends one that is already complete, and tracks refer to bones by index into that list.
 * Pose starts from the rest values and overwrites just the channels that have keys. Parse fills a
 * new rig and hands it out once all checks have passed; a fault is logged and gives null.
 */
#include "platform/anim/BoneRig2D.h"

#include "platform/anim/AnimJson.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace platform {

int BoneRig2D::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

int BoneRig2D::FindAnimation(std::string_view name) const {
  for (size_t i = 0; i < animations_.size(); ++i)
    if (animations_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Every entry of `out` is rewritten, so a reused buffer carries nothing over from the last call.
// An animation index out of range leaves the rest pose. The time is used as given; BoneAnimation2D
// wraps or clamps it beforehand. If two tracks drive the same channel of a bone, the later one
// wins.
void BoneRig2D::Pose(int animation, float time, std::vector<BonePose2D>& out) const {
  out.resize(bones_.size());
  for (size_t i = 0; i < bones_.size(); ++i)
    out[i] = BonePose2D{bones_[i].position, bones_[i].rotation, bones_[i].scale};
  if (animation < 0 || static_cast<size_t>(animation) >= animations_.size()) return;
  for (const BoneTrack2D& track : animations_[static_cast<size_t>(animation)].tracks) {
    // Needs no range check because Parse rejects a track whose bone is unknown, and bones are not
    // removed afterwards.
    BonePose2D& pose = out[static_cast<size_t>(track.bone)];
    if (!track.position.empty()) pose.position = SampleKeys(track.position, time);
    if (!track.rotation.empty()) pose.rotation = SampleKeys(track.rotation, time);
    if (!track.scale.empty()) pose.scale = SampleKeys(track.scale, time);
  }
}

std::shared_ptr<BoneRig2D> BoneRig2D::Parse(std::string_view assetName, std::string_view text) {
  using namespace AnimJson;
  try {
    const nlohmann::json doc = ParseObject(text);
    auto rig = std::make_shared<BoneRig2D>();
    rig->name_ = std::string(assetName);
    const float frameRate = NumberOr(doc, "frameRate", kDefaultFrameRate, "");
    if (frameRate <= 0.0f) Fail("frameRate", "should be above 0");

    const nlohmann::json& bones = Required(doc, "bones", "");
    ExpectArray(bones, "bones");
    for (size_t i = 0; i < bones.size(); ++i) {
      const std::string at = Child("bones", i);
      ExpectObject(bones[i], at);
      Bone2D bone;
      bone.name = String(Required(bones[i], "name", at), Child(at, "name"));
      // The slash separates levels in bone.path, so a name containing one would be looked up as
      // two nested objects.
      if (bone.name.empty() || bone.name.find('/') != std::string::npos)
        Fail(Child(at, "name"), "a bone name is a non-empty name without '/'");
      if (rig->FindBone(bone.name) >= 0) Fail(at, fmt::format("a second bone '{}'", bone.name));
      if (const nlohmann::json* parent = Optional(bones[i], "parent")) {
        const std::string parentName = String(*parent, Child(at, "parent"));
        // The bone itself is not in the list yet, so requiring an earlier parent rules out
        // self-parenting and cycles as well as unknown names.
        bone.parent = rig->FindBone(parentName);
        if (bone.parent < 0)
          Fail(Child(at, "parent"),
               fmt::format("no bone '{}' is listed before this one", parentName));
      }
      // With "root", then "arm" under it, then "hand" under that, the paths are "root", "root/arm"
      // and "root/arm/hand".
      bone.path = bone.parent < 0
                      ? bone.name
                      : rig->bones_[static_cast<size_t>(bone.parent)].path + "/" + bone.name;
      if (const nlohmann::json* v = Optional(bones[i], "position"))
        bone.position = Vec2(*v, Child(at, "position"));
      bone.rotation = NumberOr(bones[i], "rotation", 0.0f, at);
      if (const nlohmann::json* v = Optional(bones[i], "scale"))
        bone.scale = Vec2(*v, Child(at, "scale"));
      rig->bones_.push_back(std::move(bone));
    }

    const auto vec2 = [](const nlohmann::json& v, const std::string& w) { return Vec2(v, w); };
    const auto number = [](const nlohmann::json& v, const std::string& w) { return Number(v, w); };
    if (const nlohmann::json* animations = Optional(doc, "animations")) {
      ExpectArray(*animations, "animations");
      for (size_t a = 0; a < animations->size(); ++a) {
        const std::string at = Child("animations", a);
        const nlohmann::json& anim = (*animations)[a];
        ExpectObject(anim, at);
        BoneAnimationClip2D clip;
        clip.name = String(Required(anim, "name", at), Child(at, "name"));
        // FindAnimation returns the first match, so a second animation of the same name could not
        // be reached by name.
        if (rig->FindAnimation(clip.name) >= 0)
          Fail(at, fmt::format("a second animation '{}'", clip.name));
        float lastKey = 0.0f;
        const nlohmann::json& tracks = Required(anim, "tracks", at);
        ExpectArray(tracks, Child(at, "tracks"));
        for (size_t t = 0; t < tracks.size(); ++t) {
          const std::string tat = Child(Child(at, "tracks"), t);
          ExpectObject(tracks[t], tat);
          BoneTrack2D track;
          const std::string boneName = String(Required(tracks[t], "bone", tat), Child(tat, "bone"));
          track.bone = rig->FindBone(boneName);
          if (track.bone < 0) Fail(Child(tat, "bone"), fmt::format("no bone '{}'", boneName));
          if (const nlohmann::json* keys = Optional(tracks[t], "position"))
            track.position = Keys<glm::vec2>(*keys, frameRate, Child(tat, "position"), vec2);
          if (const nlohmann::json* keys = Optional(tracks[t], "rotation"))
            track.rotation = Keys<float>(*keys, frameRate, Child(tat, "rotation"), number);
          if (const nlohmann::json* keys = Optional(tracks[t], "scale"))
            track.scale = Keys<glm::vec2>(*keys, frameRate, Child(tat, "scale"), vec2);
          // The last key of each channel is taken as its latest. The emptiness tests matter
          // because back() on an empty vector is undefined.
          if (!track.position.empty()) lastKey = std::max(lastKey, track.position.back().time);
          if (!track.rotation.empty()) lastKey = std::max(lastKey, track.rotation.back().time);
          if (!track.scale.empty()) lastKey = std::max(lastKey, track.scale.back().time);
          clip.tracks.push_back(std::move(track));
        }
        // Without a "duration" the latest key of any track decides: position keys ending at 0.5
        // and rotation keys ending at 0.8 give 0.8. A given value wins even if shorter, and
        // BoneAnimation2D then does not play past it. With no keys the length is 0, which it shows
        // as a still pose at time 0.
        clip.duration = NumberOr(anim, "duration", lastKey, at);
        if (clip.duration < 0.0f) Fail(Child(at, "duration"), "can not be negative");
        rig->animations_.push_back(std::move(clip));
      }
    }
    return rig;
  } catch (const std::exception& e) {
    Log::Error("2D rig '{}' can not be read: {}.", assetName, e.what());
    return nullptr;
  }
}

}  // namespace platform
