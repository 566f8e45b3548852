#pragma once
// The mixer players hear: SDL_mixer underneath. Every clip, music included, is decoded whole
// into a chunk and played on the channels of its group, so music fades, mutes and volumes
// follow exactly the same rules as sounds (give a music group two channels so one track can
// fade out while the next fades in). A decoded clip costs 176 kB per second of sound.
//
// When the device cannot be opened (no sound card, an unknown SDL_AUDIODRIVER, or another
// SdlMixerAudio already holding it) it logs one Warning and runs muted: groups, serial ids,
// fades and volumes are kept exactly as with sound, clips are checked instead of decoded, and
// one-shot WAV sounds end after their length.
#include "platform/audio/ChannelMixer.h"

namespace platform {

class SdlMixerAudio final : public ChannelMixer {
 public:
  SdlMixerAudio();
};

}  // namespace platform
