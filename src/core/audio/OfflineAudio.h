// Audio without a device: a clock moved by hand and a mixer that is pulled in
// steps of one millisecond, so that songs can be rendered into files and tests
// can listen to exact times.
#pragma once

#include <functional>
#include <memory>

#include "core/audio/AudioCadence.h"

namespace tessaly {

class TOfflineAudioPlatform : public IAudioPlatform {
 public:
  using MidiOutputFactory = std::function<std::unique_ptr<IMidiOutput>(TAudioMixer&)>;

  TOfflineAudioPlatform(MidiOutputFactory midiOutputs, TMp3Decoder mp3Decoder,
                        int rate = TAudioMixer::kDefaultRate);

  const IAudioClock& Clock() override { return clock_; }
  TAudioMixer& Mixer() override { return mixer_; }
  std::unique_ptr<IMidiOutput> OpenMidiOutput() override;
  void AttachSequencer(TMidiPlayer* player) override { sequencer_ = player; }
  TMp3Decoder Mp3Decoder() override { return mp3Decoder_; }

  // Moves time on by `ms` milliseconds: each millisecond steps the sequencer,
  // every 50 ms runs `cadence`'s housekeeping if given, and the mixed output of
  // the millisecond is appended to `out` (interleaved stereo).
  void Run(int64_t ms, std::vector<int16_t>& out, TAudioCadence* cadence = nullptr);
  TManualClock& ManualClock() { return clock_; }

 private:
  TManualClock clock_;
  TAudioMixer mixer_;
  MidiOutputFactory midiOutputs_;
  TMp3Decoder mp3Decoder_;
  TMidiPlayer* sequencer_ = nullptr;
  int64_t framesDone_ = 0;
};

// Plays a MIDI, WAVE or MP3 file as music through `platform` for `seconds` and
// returns what was heard, as 16-bit stereo at the mixer's rate. Throws
// TAudioError when no player takes the file.
TPcmSound RenderMusic(TOfflineAudioPlatform& platform, const std::filesystem::path& file, double seconds);

}  // namespace tessaly
