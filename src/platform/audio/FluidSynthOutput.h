// The MIDI output: FluidSynth with a General MIDI sound font, rendered into the
// mixer as one of its sources. Loading the sound font takes a moment, so a
// synthesizer may be kept and lent to one MIDI player after another.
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
  // Creates the synthesizer at `rate` Hz. Throws TAudioError when the
  // synthesizer or the sound font cannot be loaded.
  explicit TFluidSynthOutput(int rate, const std::filesystem::path& soundFont = DefaultSoundFont());
  ~TFluidSynthOutput() override;
  TFluidSynthOutput(const TFluidSynthOutput&) = delete;
  TFluidSynthOutput& operator=(const TFluidSynthOutput&) = delete;

  void ShortMessage(uint32_t message) override;
  void LongMessage(std::span<const uint8_t> message) override;
  void Render(float* stereo, size_t frames) override;
  // Silences every voice and puts every channel back to its power-on state.
  void Reset();

 private:
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
};

// A synthesizer lent to one MIDI player: reset and heard through the mixer for
// as long as the lease lives.
class TSynthLease : public IMidiOutput {
 public:
  TSynthLease(TAudioMixer& mixer, std::shared_ptr<TFluidSynthOutput> synth);
  ~TSynthLease() override;
  TSynthLease(const TSynthLease&) = delete;
  TSynthLease& operator=(const TSynthLease&) = delete;

  void ShortMessage(uint32_t message) override { synth_->ShortMessage(message); }
  void LongMessage(std::span<const uint8_t> message) override { synth_->LongMessage(message); }

 private:
  TAudioMixer& mixer_;
  std::shared_ptr<TFluidSynthOutput> synth_;
};

}  // namespace tessaly
