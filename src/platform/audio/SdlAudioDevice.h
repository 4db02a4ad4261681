// The sound device through SDL2: 16-bit stereo pulled from a mixer on SDL's
// audio thread. With SDL_AUDIODRIVER=dummy it runs without sound hardware.
#pragma once

#include <cstdint>

#include "core/audio/AudioMixer.h"

namespace tessaly {

class TSdlAudioDevice {
 public:
  // Opens the default device and starts pulling; throws TAudioError.
  explicit TSdlAudioDevice(TAudioMixer& mixer);
  ~TSdlAudioDevice();
  TSdlAudioDevice(const TSdlAudioDevice&) = delete;
  TSdlAudioDevice& operator=(const TSdlAudioDevice&) = delete;

 private:
  static void Pull(void* self, uint8_t* stream, int bytes);

  TAudioMixer& mixer_;
  uint32_t device_ = 0;
};

}  // namespace tessaly
