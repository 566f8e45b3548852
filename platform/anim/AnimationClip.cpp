/*
 * Builds clips from JSON text and samples them at a given time. Parse checks the document, gathers
 * the tracks, settles the length and passes each track to AddTrack, which sorts its keys. Sample
 * finds a track by path, maps the playing time through LocalTime and reads the channels that have
 * keys. A fault inside Parse travels as an exception to its one catch, so a half-filled clip is
 * not returned.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/AnimJson.h"
#include "platform/engine/Log.h"

#include <cmath>

namespace platform {

// A length that is negative, NaN or infinite becomes 0, and a frame rate that is not finite and
// above 0 becomes the default. LocalTime relies on this when it divides by or clamps to length_.
AnimationClip::AnimationClip(std::string name, float length, bool loop, float frameRate)
    : name_(std::move(name)),
      length_(length > 0.0f && std::isfinite(length) ? length : 0.0f),
      loop_(loop),
      frameRate_(frameRate > 0.0f && std::isfinite(frameRate) ? frameRate : kDefaultFrameRate) {}

void AnimationClip::AddTrack(JointTrack track) {
  SortKeys(track.position);
  SortKeys(track.rotation);
  SortKeys(track.scale);
  // Replacing in place keeps paths unique and leaves the positions of the other tracks in the list
  // unchanged.
  for (JointTrack& existing : tracks_) {
    if (existing.path == track.path) {
      existing = std::move(track);
      return;
    }
  }
  tracks_.push_back(std::move(track));
}

float AnimationClip::LocalTime(float time, bool loop) const {
  if (!std::isfinite(time) || length_ <= 0.0f) return 0.0f;
  if (loop) {
    // fmod keeps the sign of the time, so a negative result is moved up by one length. With length
    // 1.5, time 4 gives 1 and time -0.5 gives -0.5 + 1.5 = 1.
    float t = std::fmod(time, length_);
    if (t < 0.0f) t += length_;
    return t;
  }
  return std::clamp(time, 0.0f, length_);
}

JointSample AnimationClip::SampleTrack(const JointTrack& track, float localTime) {
  JointSample sample;
  if (!track.position.empty()) sample.position = SampleKeys(track.position, localTime);
  if (!track.rotation.empty()) sample.rotation = SampleKeys(track.rotation, localTime);
  if (!track.scale.empty()) sample.scale = SampleKeys(track.scale, localTime);
  return sample;
}

std::optional<JointSample> AnimationClip::Sample(std::string_view path, float time) const {
  for (const JointTrack& track : tracks_)
    if (track.path == path) return SampleTrack(track, LocalTime(time));
  return std::nullopt;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view assetName,
                                                    std::string_view text) {
  using namespace AnimJson;
  try {
    const nlohmann::json doc = ParseObject(text);
    const float frameRate = NumberOr(doc, "frameRate", kDefaultFrameRate, "");
    if (frameRate <= 0.0f) Fail("frameRate", "should be above 0");
    const bool loop = BoolOr(doc, "loop", false, "");
    const nlohmann::json& tracks = Required(doc, "tracks", "");
    ExpectArray(tracks, "tracks");

    std::vector<JointTrack> read;
    // Latest key time over all tracks and channels, used as the default length. Position keys
    // ending at 0.5 and rotation keys ending at 1.5 give 1.5. Reading back() for this needs the
    // keys sorted by time.
    float lastKey = 0.0f;
    const auto vec3 = [](const nlohmann::json& v, const std::string& at) { return Vec3(v, at); };
    const auto rotation = [](const nlohmann::json& v, const std::string& at) {
      return Rotation(v, at);
    };
    for (size_t i = 0; i < tracks.size(); ++i) {
      const std::string at = Child("tracks", i);
      ExpectObject(tracks[i], at);
      JointTrack track;
      track.path = String(Required(tracks[i], "path", at), Child(at, "path"));
      // Checked here because AddTrack would quietly replace the first track, hiding the mistake in
      // the file.
      for (const JointTrack& other : read)
        if (other.path == track.path) Fail(at, fmt::format("a second track for '{}'", track.path));
      if (const nlohmann::json* keys = Optional(tracks[i], "position"))
        track.position = Keys<glm::vec3>(*keys, frameRate, Child(at, "position"), vec3);
      if (const nlohmann::json* keys = Optional(tracks[i], "rotation"))
        track.rotation = Keys<glm::quat>(*keys, frameRate, Child(at, "rotation"), rotation);
      if (const nlohmann::json* keys = Optional(tracks[i], "scale"))
        track.scale = Keys<glm::vec3>(*keys, frameRate, Child(at, "scale"), vec3);
      if (track.position.empty() && track.rotation.empty() && track.scale.empty())
        Fail(at, "a track needs \"position\", \"rotation\" or \"scale\" keys");
      if (!track.position.empty()) lastKey = std::max(lastKey, track.position.back().time);
      if (!track.rotation.empty()) lastKey = std::max(lastKey, track.rotation.back().time);
      if (!track.scale.empty()) lastKey = std::max(lastKey, track.scale.back().time);
      read.push_back(std::move(track));
    }
    // A given length wins over the last key. With length 1 and a last key at 2, LocalTime does not
    // go beyond 1, so the pose of that last key is not reached. A single key at 0 gives length 0,
    // a still pose.
    const float length = NumberOr(doc, "length", lastKey, "");
    if (length < 0.0f) Fail("length", "can not be negative");

    auto clip = std::make_shared<AnimationClip>(std::string(assetName), length, loop, frameRate);
    for (JointTrack& track : read) clip->AddTrack(std::move(track));
    return clip;
  } catch (const std::exception& e) {
    Log::Error("Animation clip '{}' can not be read: {}.", assetName, e.what());
    return nullptr;
  }
}

}  // namespace platform
