#include "platform/audio/SdlChannelOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// SDL_mixer keeps one set of channels per process, so two outputs would fight over them.
bool g_deviceOwned = false;

int ToMixVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A balance control that keeps the centre at full level: the side the sound moves away from
// is turned down, the other stays at 255.
void ToPanning(float pan, int& left, int& right) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  left = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
  right = static_cast<int>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
}

}  // namespace

std::unique_ptr<SdlChannelOutput> SdlChannelOutput::Open(std::string& error) {
  if (g_deviceOwned) {
    error = "another mixer already owns the audio device";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // A decoder that cannot load shows up later as a clip that fails to decode, with its name.
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  g_deviceOwned = true;
  return std::unique_ptr<SdlChannelOutput>(new SdlChannelOutput(frequency, channels, format));
}

SdlChannelOutput::SdlChannelOutput(int frequency, int channels, uint16_t format)
    : frequency_(frequency), outputChannels_(channels), format_(format) {}

SdlChannelOutput::~SdlChannelOutput() {
  Mix_HaltChannel(-1);
  for (auto& [slot, chunk] : chunks_) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceOwned = false;
}

void SdlChannelOutput::SetChannelCount(int count) {
  if (count <= static_cast<int>(channels_.size())) return;
  Mix_AllocateChannels(count);
  channels_.resize(static_cast<size_t>(count));
}

void SdlChannelOutput::TagChannels(int first, int last, int tag) {
  Mix_GroupChannels(first, last, tag);
}

std::optional<double> SdlChannelOutput::LoadClip(uint32_t slot, std::span<const uint8_t> bytes,
                                                 std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = bytes.empty() ? "no data" : "clip too large";
    return std::nullopt;
  }
  // Every format, music included, is decoded whole into a chunk: clips are short, and music
  // then plays on ordinary channels under the same group volumes and fades as every sound.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (chunk == nullptr) {
    error = Mix_GetError();
    return std::nullopt;
  }
  chunks_[slot] = chunk;
  const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_);
  return frameBytes > 0 && frequency_ > 0 ? chunk->alen / frameBytes / frequency_ : -1.0;
}

void SdlChannelOutput::UnloadClip(uint32_t slot) {
  auto found = chunks_.find(slot);
  if (found == chunks_.end()) return;
  Mix_FreeChunk(found->second);
  chunks_.erase(found);
}

SdlChannelOutput::Channel* SdlChannelOutput::At(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
  return &channels_[static_cast<size_t>(channel)];
}

bool SdlChannelOutput::Start(int channel, uint32_t slot, bool loop, float gain, float pan) {
  Channel* c = At(channel);
  auto chunk = chunks_.find(slot);
  if (c == nullptr || chunk == chunks_.end()) return false;
  Mix_HaltChannel(channel);
  // SDL_mixer drops effects only when a playing channel stops; clearing them here too means a
  // level set on an idle channel can never leave stale panning behind.
  Mix_UnregisterAllEffects(channel);
  *c = Channel{};
  // The level is set before the first sample is mixed, so a fade-in starts in silence.
  SetGainPan(channel, gain, pan);
  if (Mix_PlayChannel(channel, chunk->second, loop ? -1 : 0) != channel) return false;
  c->started = true;
  return true;
}

void SdlChannelOutput::Halt(int channel) {
  Channel* c = At(channel);
  if (c == nullptr) return;
  Mix_HaltChannel(channel);
  Mix_UnregisterAllEffects(channel);
  *c = Channel{};
}

void SdlChannelOutput::Pause(int channel) {
  if (At(channel) != nullptr) Mix_Pause(channel);
}

void SdlChannelOutput::Resume(int channel) {
  if (At(channel) != nullptr) Mix_Resume(channel);
}

void SdlChannelOutput::SetGainPan(int channel, float gain, float pan) {
  Channel* c = At(channel);
  if (c == nullptr) return;
  const int volume = ToMixVolume(gain);
  if (volume != c->volume) {
    Mix_Volume(channel, volume);
    c->volume = volume;
  }
  int left = 255;
  int right = 255;
  ToPanning(pan, left, right);
  if (left != c->left || right != c->right) {
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    c->left = left;
    c->right = right;
  }
}

bool SdlChannelOutput::Finished(int channel) const {
  if (channel < 0 || channel >= static_cast<int>(channels_.size())) return false;
  return channels_[static_cast<size_t>(channel)].started && Mix_Playing(channel) == 0;
}

}  // namespace platform
