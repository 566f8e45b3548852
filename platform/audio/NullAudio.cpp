/*
 * Runs the shared channel mixer over a silent output and keeps a log of the calls made to it. The
 * overrides let the base class do the real work, then append the arguments and the outcome to
 * calls_, a bounded queue that CallsOf and LastPlay read back. Whatever a call may destroy, such
 * as the name behind a clip handle, is looked up before the base runs.
 */
#include "platform/audio/NullAudio.h"

#include "platform/audio/SilentChannelOutput.h"

namespace platform {

NullAudio::NullAudio() : ChannelMixer(std::make_unique<SilentChannelOutput>()) {}

// Gives copies, oldest first, so the result stays usable after later calls push entries out of the
// log.
std::vector<AudioCall> NullAudio::CallsOf(AudioCallKind kind) const {
  std::vector<AudioCall> found;
  for (const AudioCall& call : calls_)
    if (call.kind == kind) found.push_back(call);
  return found;
}

// Searches from the newest entry back. A refused play counts too, so look at its ok flag. The
// pointer aims into calls_ and holds only while that entry stays in the log; null means no play is
// left there.
const AudioCall* NullAudio::LastPlay() const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->kind == AudioCallKind::Play) return &*it;
  return nullptr;
}

AudioCall& NullAudio::Record(AudioCallKind kind, std::string_view group) {
  // Dropping the oldest entry before adding keeps the log within kCallHistory. The caller fills in
  // the rest through the returned reference.
  if (calls_.size() >= kCallHistory) calls_.pop_front();
  AudioCall& call = calls_.emplace_back();
  call.kind = kind;
  call.group = std::string(group);
  return call;
}

bool NullAudio::AddGroup(std::string_view name, int channelCount) {
  const bool ok = ChannelMixer::AddGroup(name, channelCount);
  AudioCall& call = Record(AudioCallKind::AddGroup, name);
  // The count as requested, recorded even when the base refused the group.
  call.value = static_cast<float>(channelCount);
  call.ok = ok;
  return ok;
}

void NullAudio::SetGroupMuted(std::string_view group, bool muted) {
  ChannelMixer::SetGroupMuted(group, muted);
  AudioCall& call = Record(AudioCallKind::SetGroupMuted, group);
  call.value = muted ? 1.0f : 0.0f;
  // The base call returns nothing, so success is judged by whether the group exists.
  call.ok = HasGroup(group);
}

void NullAudio::SetGroupVolume(std::string_view group, float volume) {
  ChannelMixer::SetGroupVolume(group, volume);
  AudioCall& call = Record(AudioCallKind::SetGroupVolume, group);
  // Logged as passed in, before clamping: a request for 1.5 shows as 1.5 here, while the mixer's
  // own range ends at 1.
  call.value = volume;
  call.ok = HasGroup(group);
}

void NullAudio::SetMasterVolume(float volume) {
  ChannelMixer::SetMasterVolume(volume);
  Record(AudioCallKind::SetMasterVolume).value = volume;
}

void NullAudio::SetListener(glm::vec3 position, glm::vec3 right) {
  ChannelMixer::SetListener(position, right);
  AudioCall& call = Record(AudioCallKind::SetListener);
  call.params.position = position;
}

AudioClipHandle NullAudio::LoadClip(std::string_view name, std::span<const uint8_t> bytes) {
  const AudioClipHandle handle = ChannelMixer::LoadClip(name, bytes);
  AudioCall& call = Record(AudioCallKind::LoadClip);
  call.clip = std::string(name);
  call.ok = !handle.IsNull();
  return handle;
}

void NullAudio::UnloadClip(AudioClipHandle clip) {
  // Both are read before unloading, because the handle is stale afterwards and its name would come
  // back empty.
  std::string name = ClipName(clip);
  const bool ok = IsClipLoaded(clip);
  ChannelMixer::UnloadClip(clip);
  AudioCall& call = Record(AudioCallKind::UnloadClip);
  call.clip = std::move(name);
  call.ok = ok;
}

SoundSerial NullAudio::Play(std::string_view group, AudioClipHandle clip,
                            const SoundParams& params) {
  std::string name = ClipName(clip);
  const SoundSerial serial = ChannelMixer::Play(group, clip, params);
  AudioCall& call = Record(AudioCallKind::Play, group);
  call.clip = std::move(name);
  call.serial = serial;
  // Copies the whole request, including the follow function, so anything that function captured
  // lives as long as the log entry.
  call.params = params;
  call.ok = serial != kNoSound;
  return serial;
}

bool NullAudio::Stop(SoundSerial serial, float fadeOutSeconds) {
  // Taken first because a sound stopped at once can no longer be looked up. For a serial that is
  // not playing, the entry has an empty group and ok is false.
  std::optional<SoundInfo> info = GetSound(serial);
  const bool ok = ChannelMixer::Stop(serial, fadeOutSeconds);
  AudioCall& call = Record(AudioCallKind::Stop, info ? info->group : std::string());
  if (info) call.clip = info->clip;
  call.serial = serial;
  call.value = fadeOutSeconds;
  call.ok = ok;
  return ok;
}

int NullAudio::StopAll(std::string_view group, float fadeOutSeconds) {
  const int stopped = ChannelMixer::StopAll(group, fadeOutSeconds);
  AudioCall& call = Record(AudioCallKind::StopAll, group);
  call.value = fadeOutSeconds;
  // False when nothing was playing in the group, even if the group itself exists.
  call.ok = stopped > 0;
  return stopped;
}

bool NullAudio::Pause(SoundSerial serial) {
  const bool ok = ChannelMixer::Pause(serial);
  AudioCall& call = Record(AudioCallKind::Pause);
  call.serial = serial;
  call.ok = ok;
  return ok;
}

bool NullAudio::Resume(SoundSerial serial) {
  const bool ok = ChannelMixer::Resume(serial);
  AudioCall& call = Record(AudioCallKind::Resume);
  call.serial = serial;
  call.ok = ok;
  return ok;
}

}  // namespace platform
