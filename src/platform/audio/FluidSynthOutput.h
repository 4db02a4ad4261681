// The MIDI output: FluidSynth with a General MIDI sound font, rendered into the
// mixer as one of its sources.
#pragma once

#include <filesystem>
#include <memory>

#include "core/audio/AudioMixer.h"
#include "core/audio/MidiOutput.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace tessaly {

// The sound font to use: TESSALY_SOUNDFONT if set, else the system's default
// General MIDI font. Empty when none is installed.
std::filesystem::path DefaultSoundFont();

class TFluidSynthOutput : public IMidiOutput, public IAudioSource {
 public:
  // Creates the synthesizer at the mixer's rate and attaches it to the mixer.
  // Throws TAudioError when the synthesizer or the sound font cannot be loaded.
  TFluidSynthOutput(TAudioMixer& mixer, const std::filesystem::path& soundFont = DefaultSoundFont());
  ~TFluidSynthOutput() override;
  TFluidSynthOutput(const TFluidSynthOutput&) = delete;
  TFluidSynthOutput& operator=(const TFluidSynthOutput&) = delete;

  void ShortMessage(uint32_t message) override;
  void LongMessage(std::span<const uint8_t> message) override;
  void Render(float* stereo, size_t frames) override;

 private:
  TAudioMixer& mixer_;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
};

}  // namespace tessaly
