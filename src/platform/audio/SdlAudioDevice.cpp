/*
 * Pulls the mixer from a sound device. The SDL device opens the default output and lets SDL's
 * callback ask the mixer for 16-bit stereo frames. The null device runs its own thread that pulls
 * at the same rate from the steady clock and throws the sound away, so sources still advance
 * without hardware.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/audio/AudioError.h"

namespace tessaly {

TSdlAudioDevice::TSdlAudioDevice(TAudioMixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw TAudioError(std::string("Unable to use the sound device\r(") + SDL_GetError() + ")");
  // The request is 16-bit native-endian stereo at the mixer's rate, in 1024-frame callbacks.
  SDL_AudioSpec wanted{};
  wanted.freq = mixer_.Rate();
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &TSdlAudioDevice::Pull;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);  // SDL converts to what the device takes
  if (device_ == 0) {
    std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw TAudioError("Unable to use the sound device\r(" + reason + ")");
  }
  SDL_PauseAudioDevice(device_, 0);
}

TSdlAudioDevice::~TSdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TSdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<TSdlAudioDevice*>(self);
  // Each stereo frame is 4 bytes, so 4096 bytes ask for 1024 frames.
  device->mixer_.Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
}

// mixer_ and quit_ are declared before thread_, so they are initialized before Run starts.
TNullAudioDevice::TNullAudioDevice(TAudioMixer& mixer) : mixer_(mixer), thread_([this] { Run(); }) {}

TNullAudioDevice::~TNullAudioDevice() {
  quit_ = true;
  // The loop sees quit_ after its current sleep of up to 20 ms, then join returns.
  thread_.join();
}

// Pulls as many frames as the clock says have been played, every 20 ms.
void TNullAudioDevice::Run() {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  int64_t pulled = 0;
  std::vector<int16_t> discarded;
  while (!quit_) {
    std::this_thread::sleep_for(milliseconds(20));
    // Elapsed time sets the frame count: after 20,000 µs at 44100 Hz, 882 frames are due.
    int64_t due = duration_cast<microseconds>(steady_clock::now() - start).count() * mixer_.Rate() / 1000000;
    size_t frames = static_cast<size_t>(due - pulled);
    discarded.resize(frames * 2);
    mixer_.Render(discarded.data(), frames);
    // Tracking the running total keeps late wake-ups from losing frames; the next pull catches up.
    pulled = due;
  }
}

}  // namespace tessaly
