/*
 * Renders audio offline by stepping time by hand. Run advances a manual clock one millisecond per
 * turn, steps any attached sequencer, runs cadence housekeeping every 50 ms, and pulls from the
 * mixer the frames due by then. RenderMusic starts a file on a cadence, applies the usual
 * settings, runs for the requested time and returns the collected stereo samples.
 */
#include "core/audio/OfflineAudio.h"

#include <cmath>

#include "core/audio/AudioError.h"

namespace tessaly {

TOfflineAudioPlatform::TOfflineAudioPlatform(MidiOutputFactory midiOutputs, TMp3Decoder mp3Decoder, int rate)
    : mixer_(rate), midiOutputs_(std::move(midiOutputs)), mp3Decoder_(std::move(mp3Decoder)) {}

std::unique_ptr<IMidiOutput> TOfflineAudioPlatform::OpenMidiOutput() {
  if (!midiOutputs_) throw TAudioError("No MIDI output");
  return midiOutputs_(mixer_);
}

void TOfflineAudioPlatform::Run(int64_t ms, std::vector<int16_t>& out, TAudioCadence* cadence) {
  const int64_t rate = mixer_.Rate();
  for (int64_t i = 0; i < ms; ++i) {
    clock_.Advance(1);
    if (sequencer_) sequencer_->Step();
    if (cadence && clock_.NowMs() % 50 == 0) cadence->Update();
    // Frames due come from the total elapsed time, so rounding never accumulates. At 44100 Hz,
    // milliseconds 1 to 9 render 44 frames each and the tenth renders 45, giving exactly 441.
    int64_t framesDue = clock_.NowMs() * rate / 1000;
    size_t frames = static_cast<size_t>(framesDue - framesDone_);
    size_t at = out.size();
    out.resize(at + frames * 2);
    mixer_.Render(out.data() + at, frames);
    framesDone_ = framesDue;
  }
}

TPcmSound RenderMusic(TOfflineAudioPlatform& platform, const std::filesystem::path& file, double seconds) {
  TAudioCadence cadence(platform);
  cadence.OpenWave();
  if (IsMidiFile(file)) cadence.OpenMidi();  // the synthesizer is costly to start
  if (!cadence.PlayMusic(file)) throw TAudioError("No player takes this file");
  // The order a music picker uses: fade-in, volume, tempo, balance.
  cadence.FadeInMusic(0);
  cadence.SetMusicVolume(100);
  cadence.SetMusicTempo(100);
  cadence.SetMusicBalance(50);
  TPcmSound sound;
  sound.channels = 2;
  sound.sampleRate = platform.Mixer().Rate();
  platform.Run(static_cast<int64_t>(std::llround(seconds * 1000)), sound.samples, &cadence);
  cadence.StopMusic();
  return sound;
}

}  // namespace tessaly
