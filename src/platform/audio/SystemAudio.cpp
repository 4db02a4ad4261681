/*
 * Builds the live audio platform on SDL2, FluidSynth and libmpg123. The sound device opens lazily
 * on the first Mixer call, falling back to the null device. One synthesizer is loaded once and
 * lent to each MIDI player.
 */
#include "platform/audio/SystemAudio.h"

#include <cstdio>

#include "core/audio/AudioError.h"
#include "platform/audio/Mp3Decoder.h"

namespace tessaly {

TSystemAudioPlatform::TSystemAudioPlatform() = default;

TSystemAudioPlatform::~TSystemAudioPlatform() {
  // Detaching first means the sequencer thread no longer steps a player while the device is being
  // closed.
  sequencer_.Attach(nullptr);
  device_.reset();
}

TAudioMixer& TSystemAudioPlatform::Mixer() {
  if (!device_) {
    try {
      // A failure only costs sound: the null device keeps the mixer pulled.
      device_ = std::make_unique<TSdlAudioDevice>(mixer_);
    } catch (const TAudioError& error) {
      std::fprintf(stderr, "tessaly: %s; sound is not played\n", error.what());
      device_ = std::make_unique<TNullAudioDevice>(mixer_);
    }
  }
  return mixer_;
}

std::unique_ptr<IMidiOutput> TSystemAudioPlatform::OpenMidiOutput() {
  TAudioMixer& mixer = Mixer();
  // The synthesizer is built at the mixer's rate; a missing sound font throws TAudioError to the
  // caller.
  if (!synth_) synth_ = std::make_shared<TFluidSynthOutput>(mixer.Rate());
  return std::make_unique<TSynthLease>(mixer, synth_);
}

TMp3Decoder TSystemAudioPlatform::Mp3Decoder() {
  return DecodeMp3File;
}

std::unique_ptr<TOfflineAudioPlatform> MakeOfflineSynthPlatform() {
  return std::make_unique<TOfflineAudioPlatform>(
      [](TAudioMixer& mixer) {
        // Each offline request gets its own synthesizer rather than a shared one.
        return std::make_unique<TSynthLease>(mixer, std::make_shared<TFluidSynthOutput>(mixer.Rate()));
      },
      DecodeMp3File);
}

}  // namespace tessaly
