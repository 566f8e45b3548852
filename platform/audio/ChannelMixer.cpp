/*
 * Plays sounds on the numbered channels of an output, with each group owning one unbroken run of
 * channels. The voice list is indexed by channel number, and a voice whose serial is kNoSound
 * marks a free channel. Play fills in a voice, picks a channel and starts it; Update then moves
 * fades and followed positions along and sends changed levels to the output. A sound that
 * finishes, is stopped, is replaced or loses its clip leaves through Retire, which keeps the
 * output and the voice list in step.
 */
#include "platform/audio/ChannelMixer.h"

#include "platform/audio/SoundSpatializer.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// A limit for one group, not for the whole mixer: two groups of 64 give 128 channels.
constexpr int kMaxGroupChannels = 64;

// NaN would pass through std::clamp unchanged, so anything not finite becomes 0; an infinite
// volume is therefore silence, not full volume.
float Clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

ChannelMixer::ChannelMixer(std::unique_ptr<ChannelOutput> output) : output_(std::move(output)) {
  clips_.emplace_back();  // slot 0: the null handle
}

// Channels are halted before the clips go, so no channel still plays a clip while the output
// unloads it.
ChannelMixer::~ChannelMixer() {
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (voices_[channel].serial != kNoSound) output_->Halt(static_cast<int>(channel));
  for (uint32_t slot = 1; slot < clips_.size(); ++slot)
    if (clips_[slot].loaded) output_->UnloadClip(slot);
}

// ---- groups -----------------------------------------------------------------------------

bool ChannelMixer::AddGroup(std::string_view name, int channelCount) {
  if (name.empty()) {
    Log::Warning("Audio group needs a name.");
    return false;
  }
  if (FindGroup(name) != nullptr) {
    Log::Warning("Audio group '{}' already exists.", name);
    return false;
  }
  if (channelCount < 1 || channelCount > kMaxGroupChannels) {
    Log::Warning("Audio group '{}' asks for {} channels; 1 to {} are possible.", name, channelCount,
                 kMaxGroupChannels);
    return false;
  }
  Group group;
  group.name = std::string(name);
  // The new group takes the channels after the last existing one: with groups of 8 and then 4, the
  // first owns 0 to 7 and the second 8 to 11. Existing groups keep their numbers. The resize may
  // move the voices, so a Voice pointer must not be kept across this call.
  group.first = static_cast<int>(voices_.size());
  group.count = channelCount;
  voices_.resize(voices_.size() + static_cast<size_t>(channelCount));
  // The output gets its new channel count first, because the tag below names channels that exist
  // only after it. Tags count from 1 in the order groups are added.
  output_->SetChannelCount(static_cast<int>(voices_.size()));
  output_->TagChannels(group.first, group.first + channelCount - 1,
                       static_cast<int>(groups_.size()) + 1);
  groups_.push_back(std::move(group));
  return true;
}

bool ChannelMixer::HasGroup(std::string_view name) const {
  return FindGroup(name) != nullptr;
}

std::vector<std::string> ChannelMixer::GroupNames() const {
  std::vector<std::string> names;
  for (const Group& g : groups_) names.push_back(g.name);
  return names;
}

std::pair<int, int> ChannelMixer::GroupChannels(std::string_view name) const {
  const Group* g = FindGroup(name);
  return g != nullptr ? std::pair{g->first, g->count} : std::pair{-1, 0};
}

bool ChannelMixer::IsGroupMuted(std::string_view name) const {
  const Group* g = FindGroupOrWarn(name);
  // An unknown group reads as muted, which matches the volume of 0 that GetGroupVolume gives for
  // it.
  return g == nullptr || g->muted;
}

void ChannelMixer::SetGroupMuted(std::string_view name, bool muted) {
  Group* g = FindGroup(name);
  if (g == nullptr) {
    WarnUnknownGroup(name);
    return;
  }
  // Muting only brings the gain to 0; the sounds keep running and holding their channels, and
  // unmuting makes them audible wherever they are by then.
  g->muted = muted;
  ApplyGroup(*g);
}

float ChannelMixer::GetGroupVolume(std::string_view name) const {
  const Group* g = FindGroupOrWarn(name);
  return g != nullptr ? g->volume : 0.0f;
}

void ChannelMixer::SetGroupVolume(std::string_view name, float volume) {
  Group* g = FindGroup(name);
  if (g == nullptr) {
    WarnUnknownGroup(name);
    return;
  }
  g->volume = Clamp01(volume);
  ApplyGroup(*g);
}

void ChannelMixer::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  // Levels are recomputed right away, so playing sounds change without waiting for the next
  // Update.
  for (size_t channel = 0; channel < voices_.size(); ++channel) Apply(static_cast<int>(channel));
}

void ChannelMixer::SetListener(glm::vec3 position, glm::vec3 right) {
  listener_ = position;
  listenerRight_ = right;
  for (size_t channel = 0; channel < voices_.size(); ++channel) Apply(static_cast<int>(channel));
}

// ---- clips ------------------------------------------------------------------------------

AudioClipHandle ChannelMixer::LoadClip(std::string_view name, std::span<const uint8_t> bytes) {
  uint32_t slot = 0;
  // The slot is only looked at here and claimed after the output has accepted the bytes. A failed
  // load thus leaves both the free list and the clip list as they were.
  if (!freeClips_.empty()) {
    slot = freeClips_.back();
  } else if (clips_.size() < std::numeric_limits<uint32_t>::max()) {
    slot = static_cast<uint32_t>(clips_.size());
  } else {
    Log::Error("Audio clip '{}' could not be loaded: no free clip slot.", name);
    return {};
  }
  std::string error;
  std::optional<double> seconds;
  // Empty input never reaches the output; `seconds` stays unset and takes the same failure path as
  // a failed decode.
  if (!bytes.empty()) seconds = output_->LoadClip(slot, bytes, error);
  if (!seconds) {
    Log::Error("Audio clip '{}' could not be decoded: {}", name,
               bytes.empty() ? std::string("no data") : error);
    return {};
  }
  if (slot == clips_.size()) {
    clips_.emplace_back();
  } else {
    freeClips_.pop_back();
  }
  Clip& clip = clips_[slot];
  clip.name = std::string(name);
  clip.loaded = true;
  clip.seconds = *seconds;
  // A reused slot carries the generation that UnloadClip raised. If handle {3, 5} is unloaded, the
  // next clip in slot 3 gets {3, 6}, and {3, 5} no longer matches.
  return {slot, clip.generation};
}

bool ChannelMixer::IsClipLoaded(AudioClipHandle handle) const {
  // The range check comes before the slot is read, so a handle with any index can be asked about.
  return handle.index != 0 && handle.index < clips_.size() && clips_[handle.index].loaded &&
         clips_[handle.index].generation == handle.generation;
}

std::string ChannelMixer::ClipName(AudioClipHandle handle) const {
  return IsClipLoaded(handle) ? clips_[handle.index].name : std::string();
}

double ChannelMixer::ClipSeconds(AudioClipHandle handle) const {
  return IsClipLoaded(handle) ? clips_[handle.index].seconds : -1.0;
}

void ChannelMixer::UnloadClip(AudioClipHandle handle) {
  if (!IsClipLoaded(handle)) return;
  // Voices refer to their clip by slot number alone, with no generation. They have to end before
  // the slot is released, or GetSound would report them under the name of whatever clip is loaded
  // there next.
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (voices_[channel].serial != kNoSound && voices_[channel].clip == handle.index)
      Retire(static_cast<int>(channel));
  output_->UnloadClip(handle.index);
  Clip& clip = clips_[handle.index];
  clip.loaded = false;
  clip.name.clear();
  ++clip.generation;  // every handle to the old clip is now stale
  freeClips_.push_back(handle.index);
}

// ---- sounds -----------------------------------------------------------------------------

SoundSerial ChannelMixer::Play(std::string_view groupName, AudioClipHandle clip,
                               const SoundParams& params) {
  const Group* group = FindGroupOrWarn(groupName);
  if (group == nullptr) return kNoSound;
  if (!IsClipLoaded(clip)) {
    Log::Warning("Audio group '{}' was asked to play a clip that is not loaded.", groupName);
    return kNoSound;
  }
  const std::string& clipName = clips_[clip.index].name;
  const int priority = std::clamp(params.priority, kHighestSoundPriority, kLowestSoundPriority);

  Voice voice;
  // Stored as an index, not a pointer, since adding a group later can move the group list in
  // memory.
  voice.group = static_cast<size_t>(group - groups_.data());
  voice.clip = clip.index;
  voice.priority = priority;
  voice.loop = params.loop;
  voice.volumeInGroup = Clamp01(params.volumeInGroup);
  voice.spatialBlend = Clamp01(params.spatialBlend);
  voice.position = params.position;
  voice.follow = params.follow;
  if (voice.follow) {
    // The entity is asked before a channel is chosen, so a sound whose entity is already gone can
    // not push out another one.
    voice.position = voice.follow();
    if (!voice.position) {
      Log::Debug("Sound '{}' not played: the entity it follows is gone.", clipName);
      return kNoSound;
    }
  }
  voice.fade = VolumeRamp(1.0f);
  // The ramp starts before the first level is computed, so the output begins at the faded gain
  // rather than with a burst at full volume.
  voice.fade.Start(0.0f, 1.0f, params.fadeInSeconds);

  const int channel = PickChannel(*group, priority);
  if (channel < 0) {
    Log::Debug("Sound '{}' dropped: group '{}' is full of more important sounds.", clipName,
               group->name);
    return kNoSound;
  }
  if (voices_[static_cast<size_t>(channel)].serial != kNoSound) {
    Log::Debug("Sound '{}' takes the channel of sound {} in group '{}'.", clipName,
               voices_[static_cast<size_t>(channel)].serial, group->name);
    // The old sound is halted and its voice cleared before the new one starts on the same channel.
    Retire(channel);
  }

  // The level goes into the voice as well as to Start, so the next Apply compares against what the
  // output already has and sends only a change.
  ComputeLevel(voice, voice.gain, voice.pan);
  if (!output_->Start(channel, clip.index, voice.loop, voice.gain, voice.pan)) {
    Log::Warning("Sound '{}' could not start in group '{}'.", clipName, group->name);
    return kNoSound;
  }
  // The serial is taken only once the output has started; a failed start uses up no id and stores
  // no voice.
  voice.serial = nextSerial_;
  // Wrapping only after two billion sounds; ids are never 0 or negative.
  nextSerial_ = nextSerial_ == std::numeric_limits<SoundSerial>::max() ? 1 : nextSerial_ + 1;
  voices_[static_cast<size_t>(channel)] = std::move(voice);
  return voices_[static_cast<size_t>(channel)].serial;
}

bool ChannelMixer::Stop(SoundSerial serial, float fadeOutSeconds) {
  Voice* voice = FindVoice(serial);
  if (voice == nullptr) return false;
  // Voices are indexed by channel, so the distance from the first one is the channel number.
  const int channel = static_cast<int>(voice - voices_.data());
  // A paused sound makes no sound to fade; it simply ends.
  if (!(fadeOutSeconds > 0.0f) || !std::isfinite(fadeOutSeconds) || voice->paused) {
    // Zero, negative, NaN and infinite fade times all end the sound at once.
    Retire(channel);
    return true;
  }
  // The voice stays in place, and IsPlaying stays true, until Update sees the ramp done and
  // retires it.
  voice->stopping = true;
  // The fade starts from the present value: a sound stopped at 0.4 of its fade-in falls from 0.4
  // to 0 without a jump.
  voice->fade.Start(voice->fade.Value(), 0.0f, fadeOutSeconds);
  return true;
}

int ChannelMixer::StopAll(std::string_view name, float fadeOutSeconds) {
  const Group* group = FindGroupOrWarn(name);
  if (group == nullptr) return 0;
  int stopped = 0;
  for (int channel = group->first; channel < group->first + group->count; ++channel) {
    const SoundSerial serial = voices_[static_cast<size_t>(channel)].serial;
    // Sounds already fading out are counted again, and their fade restarts from the current level
    // with the new duration.
    if (serial != kNoSound && Stop(serial, fadeOutSeconds)) ++stopped;
  }
  return stopped;
}

bool ChannelMixer::IsPlaying(SoundSerial serial) const {
  return FindVoice(serial) != nullptr;
}

bool ChannelMixer::Pause(SoundSerial serial) {
  Voice* voice = FindVoice(serial);
  if (voice == nullptr) return false;
  // The output hears only of a real change, yet pausing a paused sound still returns true; false
  // means the serial is not playing. Resume works the same way.
  if (!voice->paused) output_->Pause(static_cast<int>(voice - voices_.data()));
  voice->paused = true;
  return true;
}

bool ChannelMixer::Resume(SoundSerial serial) {
  Voice* voice = FindVoice(serial);
  if (voice == nullptr) return false;
  if (voice->paused) output_->Resume(static_cast<int>(voice - voices_.data()));
  voice->paused = false;
  return true;
}

std::optional<SoundInfo> ChannelMixer::GetSound(SoundSerial serial) const {
  const Voice* voice = FindVoice(serial);
  if (voice == nullptr) return std::nullopt;
  SoundInfo info;
  info.serial = voice->serial;
  info.group = groups_[voice->group].name;
  info.clip = clips_[voice->clip].name;
  info.channel = static_cast<int>(voice - voices_.data());
  info.priority = voice->priority;
  info.loop = voice->loop;
  info.volumeInGroup = voice->volumeInGroup;
  info.spatialBlend = voice->spatialBlend;
  info.fade = voice->fade.Value();
  info.gain = voice->gain;
  info.pan = voice->pan;
  info.paused = voice->paused;
  info.stopping = voice->stopping;
  info.bound = static_cast<bool>(voice->follow);
  return info;
}

std::vector<SoundSerial> ChannelMixer::SoundsIn(std::string_view name) const {
  std::vector<SoundSerial> serials;
  const Group* group = FindGroupOrWarn(name);
  if (group == nullptr) return serials;
  for (int channel = group->first; channel < group->first + group->count; ++channel)
    if (voices_[static_cast<size_t>(channel)].serial != kNoSound)
      serials.push_back(voices_[static_cast<size_t>(channel)].serial);
  // Channel order says nothing about age because channels are reused, so the list is put in serial
  // order.
  std::sort(serials.begin(), serials.end());
  return serials;
}

void ChannelMixer::Update(float elapsedSeconds) {
  // A negative or non-finite step counts as 0: fades stand still, but finished sounds and vanished
  // entities are still dealt with.
  const float dt = elapsedSeconds > 0.0f && std::isfinite(elapsedSeconds) ? elapsedSeconds : 0.0f;
  // The output moves first, so the Finished checks below already reflect this step.
  output_->Advance(dt);
  for (size_t index = 0; index < voices_.size(); ++index) {
    const int channel = static_cast<int>(index);
    Voice& voice = voices_[index];
    if (voice.serial == kNoSound) continue;
    // Checked before anything else, so a sound that has ended neither fades on nor asks for its
    // entity's position.
    if (output_->Finished(channel)) {
      Retire(channel);
      continue;
    }
    // A paused sound keeps its fade where it is and goes on from that level when resumed.
    if (!voice.paused) voice.fade.Advance(dt);
    // The ramp is also done after a fade-in, so the stopping flag is what tells an ending sound
    // from one that has reached full volume.
    if (voice.stopping && voice.fade.Done()) {
      Retire(channel);
      continue;
    }
    if (voice.follow) {
      // `voice` refers into the voice list, so a provider must not add a group, which would resize
      // that list.
      std::optional<glm::vec3> where = voice.follow();
      if (!where) {
        Log::Debug("Sound {} stops: the entity it follows is gone.", voice.serial);
        Retire(channel);
        continue;
      }
      voice.position = where;
    }
    // Comes last, so the new fade and position reach the output together in one change.
    Apply(channel);
  }
}

// ---- internals --------------------------------------------------------------------------

const ChannelMixer::Group* ChannelMixer::FindGroup(std::string_view name) const {
  for (const Group& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

ChannelMixer::Group* ChannelMixer::FindGroup(std::string_view name) {
  for (Group& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

const ChannelMixer::Group* ChannelMixer::FindGroupOrWarn(std::string_view name) const {
  const Group* g = FindGroup(name);
  if (g == nullptr) WarnUnknownGroup(name);
  return g;
}

void ChannelMixer::WarnUnknownGroup(std::string_view name) {
  Log::Warning("Audio group '{}' does not exist.", name);
}

ChannelMixer::Voice* ChannelMixer::FindVoice(SoundSerial serial) {
  // Free channels carry kNoSound as their serial, so without this test a search for it would find
  // one of them.
  if (serial == kNoSound) return nullptr;
  for (Voice& v : voices_)
    if (v.serial == serial) return &v;
  return nullptr;
}

const ChannelMixer::Voice* ChannelMixer::FindVoice(SoundSerial serial) const {
  if (serial == kNoSound) return nullptr;
  for (const Voice& v : voices_)
    if (v.serial == serial) return &v;
  return nullptr;
}

// A free channel if there is one. Otherwise the channel whose sound matters least: one that
// is already fading out, else the highest priority number, the oldest among equals. A new
// sound that is less important than all of them gets nothing.
int ChannelMixer::PickChannel(const Group& group, int priority) const {
  int victim = -1;
  for (int channel = group.first; channel < group.first + group.count; ++channel) {
    const Voice& v = voices_[static_cast<size_t>(channel)];
    if (v.serial == kNoSound) return channel;
    if (victim < 0) {
      victim = channel;
      continue;
    }
    const Voice& w = voices_[static_cast<size_t>(victim)];
    // With priorities 10, 200, 200 and serials 5, 9, 7, the second channel beats the first on
    // priority and the third beats the second on age, so serial 7 is chosen.
    const bool better = v.stopping != w.stopping   ? v.stopping
                        : v.priority != w.priority ? v.priority > w.priority
                                                   : v.serial < w.serial;
    if (better) victim = channel;
  }
  if (victim < 0) return -1;
  const Voice& w = voices_[static_cast<size_t>(victim)];
  // A tie goes to the newcomer: against a victim of priority 200, a sound of 200 gets the channel
  // and one of 201 does not. A victim that is fading out gives way whatever the priorities.
  return w.stopping || priority <= w.priority ? victim : -1;
}

void ChannelMixer::ComputeLevel(const Voice& voice, float& gain, float& pan) const {
  const Group& group = groups_[voice.group];
  // A voice without a position keeps the default mix. Otherwise the factors simply multiply:
  // master 0.5, group 0.8, fade 0.5 and the rest at 1 give a gain of 0.2.
  SpatialMix spatial;
  if (voice.position)
    spatial = SoundSpatializer::Mix(listener_, listenerRight_, *voice.position, voice.spatialBlend);
  gain = group.muted ? 0.0f
                     : Clamp01(master_ * group.volume * voice.volumeInGroup * voice.fade.Value() *
                               spatial.gain);
  pan = spatial.pan;
}

void ChannelMixer::Apply(int channel) {
  Voice& voice = voices_[static_cast<size_t>(channel)];
  if (voice.serial == kNoSound) return;
  float gain = 0.0f;
  float pan = 0.0f;
  ComputeLevel(voice, gain, pan);
  // Exact comparison is enough here, since unchanged inputs give the same floats again; it spares
  // the output a call for each steady sound on every Update.
  if (gain == voice.gain && pan == voice.pan) return;
  voice.gain = gain;
  voice.pan = pan;
  output_->SetGainPan(channel, gain, pan);
}

void ChannelMixer::ApplyGroup(const Group& group) {
  for (int channel = group.first; channel < group.first + group.count; ++channel) Apply(channel);
}

void ChannelMixer::Retire(int channel) {
  // Also called for sounds that ended by themselves. Resetting the voice frees the channel and
  // drops its position provider, so callers must not go on using the voice afterwards.
  output_->Halt(channel);
  voices_[static_cast<size_t>(channel)] = Voice{};
}

}  // namespace platform
