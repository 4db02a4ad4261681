#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "core/audio/AudioError.h"

namespace tessaly {

TSdlAudioDevice::TSdlAudioDevice(TAudioMixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw TAudioError(std::string("Unable to use the sound device\r(") + SDL_GetError() + ")");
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
  device->mixer_.Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 4);
}

}  // namespace tessaly
