#include "platform/audio/SystemAudio.h"

#include "platform/audio/FluidSynthOutput.h"
#include "platform/audio/Mp3Decoder.h"

namespace tessaly {

TSystemAudioPlatform::TSystemAudioPlatform() = default;

TSystemAudioPlatform::~TSystemAudioPlatform() {
  sequencer_.Attach(nullptr);
  device_.reset();
}

TAudioMixer& TSystemAudioPlatform::Mixer() {
  if (!device_) device_ = std::make_unique<TSdlAudioDevice>(mixer_);
  return mixer_;
}

std::unique_ptr<IMidiOutput> TSystemAudioPlatform::OpenMidiOutput() {
  return std::make_unique<TFluidSynthOutput>(Mixer());
}

TMp3Decoder TSystemAudioPlatform::Mp3Decoder() {
  return DecodeMp3File;
}

std::unique_ptr<TOfflineAudioPlatform> MakeOfflineSynthPlatform() {
  return std::make_unique<TOfflineAudioPlatform>(
      [](TAudioMixer& mixer) { return std::make_unique<TFluidSynthOutput>(mixer); }, DecodeMp3File);
}

}  // namespace tessaly
