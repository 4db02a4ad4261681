/*
 * Plays MIDI through a FluidSynth synthesizer that renders into the mixer. TFluidSynthOutput turns
 * packed short messages and SysEx blocks into FluidSynth calls and fills interleaved stereo
 * buffers on request. TSynthLease hands one shared synthesizer to a single player, resetting it
 * and adding it to the mixer for the lease's lifetime.
 */
#include "platform/audio/FluidSynthOutput.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <vector>

#include "core/audio/AudioError.h"

namespace tessaly {

std::filesystem::path DefaultSoundFont() {
  // A non-empty TESSALY_SOUNDFONT wins without checking that the file exists; the constructor
  // reports a bad path when loading.
  if (const char* chosen = std::getenv("TESSALY_SOUNDFONT"); chosen && *chosen) return chosen;
  for (const char* candidate :
       {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/soundfonts/default.sf2"}) {
    std::error_code error;
    // The error_code overload keeps an unreadable path from throwing, so the next candidate is
    // tried.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

TFluidSynthOutput::TFluidSynthOutput(int rate, const std::filesystem::path& soundFont) {
  if (soundFont.empty()) throw TAudioError("No General MIDI sound font is installed");
  // A throwing constructor runs no destructor, so each failure below frees what was already
  // created.
  settings_ = new_fluid_settings();
  if (!settings_) throw TAudioError("Unable to start the synthesizer");
  fluid_settings_setnum(settings_, "synth.sample-rate", rate);
  fluid_settings_setnum(settings_, "synth.gain", 0.5);
  // Messages and Render may arrive from different threads, so FluidSynth is asked to lock its API.
  fluid_settings_setint(settings_, "synth.threadsafe-api", 1);
  synth_ = new_fluid_synth(settings_);
  if (!synth_ || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
    if (synth_) delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
    throw TAudioError("Unable to load the sound font " + soundFont.string());
  }
}

TFluidSynthOutput::~TFluidSynthOutput() {
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

void TFluidSynthOutput::ShortMessage(uint32_t message) {
  // A message is packed low byte first. 0x00643C90 gives status 0x90 (note on, channel 0), note 60
  // and velocity 100.
  int status = message & 0xFF, data1 = (message >> 8) & 0x7F, data2 = (message >> 16) & 0x7F;
  int channel = status & 0x0F;
  switch (status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth_, channel, data1);
      break;
    case 0x90:
      fluid_synth_noteon(synth_, channel, data1, data2);  // velocity 0 releases the note
      break;
    case 0xA0:
      fluid_synth_key_pressure(synth_, channel, data1, data2);
      break;
    case 0xB0:
      fluid_synth_cc(synth_, channel, data1, data2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, channel, data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth_, channel, data1);
      break;
    case 0xE0:
      // Pitch bend is 14 bits with data1 as the low 7. data1 0 and data2 0x40 give 8192, the
      // centre.
      fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7));
      break;
    default:
      break;
  }
}

void TFluidSynthOutput::LongMessage(std::span<const uint8_t> message) {
  // FluidSynth takes the bytes between F0 and F7.
  if (message.size() < 2 || message.front() != 0xF0) return;
  // A missing trailing F7 is tolerated. F0 01 02 F7 hands FluidSynth the two bytes 01 02.
  size_t end = message.back() == 0xF7 ? message.size() - 1 : message.size();
  std::vector<char> body(message.begin() + 1, message.begin() + end);
  fluid_synth_sysex(synth_, body.data(), static_cast<int>(body.size()), nullptr, nullptr, nullptr, 0);
}

void TFluidSynthOutput::Render(float* stereo, size_t frames) {
  // Left samples go to even offsets and right samples to odd ones, both stepping by 2, which fills
  // one interleaved stereo buffer.
  fluid_synth_write_float(synth_, static_cast<int>(frames), stereo, 0, 2, stereo, 1, 2);
}

void TFluidSynthOutput::Reset() {
  fluid_synth_system_reset(synth_);
}

TSynthLease::TSynthLease(TAudioMixer& mixer, std::shared_ptr<TFluidSynthOutput> synth)
    : mixer_(mixer), synth_(std::move(synth)) {
  // The reset clears notes and controllers left by the previous player before this one is heard.
  synth_->Reset();
  mixer_.AddSource(synth_.get());
}

TSynthLease::~TSynthLease() {
  // The synthesizer leaves the mixer first, then is reset, so the next lease starts silent.
  mixer_.RemoveSource(synth_.get());
  synth_->Reset();
}

}  // namespace tessaly
