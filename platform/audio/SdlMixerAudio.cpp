/*
 * Chooses the mixer's output once, at construction: the SDL device if it opens, otherwise the
 * silent one, so the base class gets a usable output either way.
 */
#include "platform/audio/SdlMixerAudio.h"

#include "platform/audio/SdlChannelOutput.h"
#include "platform/audio/SilentChannelOutput.h"
#include "platform/engine/Log.h"

#include <SDL.h>

namespace platform {
namespace {

std::unique_ptr<ChannelOutput> OpenOutput() {
  std::string error;
  if (std::unique_ptr<SdlChannelOutput> device = SdlChannelOutput::Open(error)) {
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio device opened (driver '{}').", driver != nullptr ? driver : "?");
    return device;
  }
  Log::Warning("Audio device could not be opened ({}); the game runs muted.", error);
  return std::make_unique<SilentChannelOutput>();
}

}  // namespace

// OpenOutput runs before the base class is constructed, so it must not depend on this object.
SdlMixerAudio::SdlMixerAudio() : ChannelMixer(OpenOutput()) {}

}  // namespace platform
