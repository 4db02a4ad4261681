// Sound devices that pull a mixer: SDL2 (16-bit stereo on SDL's audio thread;
// SDL_AUDIODRIVER=dummy runs it without sound hardware), and a null device that
// pulls at the same pace and discards the sound, for machines without one.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "core/audio/AudioMixer.h"

namespace tessaly {

class TAudioDevice {
 public:
  virtual ~TAudioDevice() = default;
};

class TSdlAudioDevice : public TAudioDevice {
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

class TNullAudioDevice : public TAudioDevice {
 public:
  explicit TNullAudioDevice(TAudioMixer& mixer);
  ~TNullAudioDevice() override;
  TNullAudioDevice(const TNullAudioDevice&) = delete;
  TNullAudioDevice& operator=(const TNullAudioDevice&) = delete;

 private:
  void Run();

  TAudioMixer& mixer_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

}  // namespace tessaly
