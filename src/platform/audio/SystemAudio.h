// The audio platform of a running editor: the system clock, the sound device
// through SDL2 (opened when first needed; a machine without one gets the null
// device, so previews run silently), FluidSynth for MIDI, the sequencer thread
// and libmpg123. Also the synthesizer factory for offline rendering.
#pragma once

#include <memory>

#include "core/audio/AudioCadence.h"
#include "core/audio/OfflineAudio.h"
#include "platform/audio/FluidSynthOutput.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SequencerThread.h"

namespace tessaly {

class TSystemAudioPlatform : public IAudioPlatform {
 public:
  TSystemAudioPlatform();
  ~TSystemAudioPlatform() override;

  const IAudioClock& Clock() override { return clock_; }
  TAudioMixer& Mixer() override;
  std::unique_ptr<IMidiOutput> OpenMidiOutput() override;
  void AttachSequencer(TMidiPlayer* player) override { sequencer_.Attach(player); }
  TMp3Decoder Mp3Decoder() override;

 private:
  TSystemClock clock_;
  TAudioMixer mixer_;
  std::shared_ptr<TFluidSynthOutput> synth_;  // loaded on first use, kept for the next MIDI player
  std::unique_ptr<TAudioDevice> device_;
  TSequencerThread sequencer_;
};

// An offline platform whose MIDI output is FluidSynth with the default sound
// font and whose MP3 files are decoded with libmpg123.
std::unique_ptr<TOfflineAudioPlatform> MakeOfflineSynthPlatform();

}  // namespace tessaly
