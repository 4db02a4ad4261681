// Goals: loading a MIDI file of 100,000 events in 50 ms or less; one sequencer
// step in 50 µs or less; note sends on the sequencer thread off by a median of
// 1 ms or less and at most 10 ms over two seconds of sixteenth notes; mixing
// sixteen sounds and music in 10 % of one core or less ("core_share").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "MidiBuilder.h"
#include "core/audio/MidiPlay.h"
#include "core/audio/WavePlayer.h"
#include "platform/audio/FluidSynthOutput.h"
#include "platform/audio/SequencerThread.h"

namespace tessaly {
namespace {

using namespace test;

class NullMidiOutput : public IMidiOutput {
 public:
  void ShortMessage(uint32_t message) override { benchmark::DoNotOptimize(message); }
  void LongMessage(std::span<const uint8_t> message) override { benchmark::DoNotOptimize(message.data()); }
};

// `count` events over 16 tracks: notes on and off, controllers and program changes.
MidiBytes DenseSong(size_t count) {
  std::vector<MidiBytes> tracks(16);
  for (size_t i = 0; i < count; ++i) {
    uint8_t channel = static_cast<uint8_t>(i % 16);
    MidiBytes& body = tracks[channel];
    AppendVariableLength(body, (i / 16) % 3 == 0 ? 0 : 7);
    MidiBytes event = i % 5 == 0   ? Controller(channel, 7, uint8_t(i % 128))
                      : i % 2 == 0 ? NoteOn(channel, uint8_t(40 + i % 40))
                                   : NoteOff(channel, uint8_t(40 + (i - 1) % 40));
    body.insert(body.end(), event.begin(), event.end());
  }
  return MidiFileBytes(480, tracks);
}

void BM_LoadMidiFile(benchmark::State& state) {
  MidiBytes file = DenseSong(kMaxMidiEvents - 1);  // the most a song may hold
  for (auto _ : state) {
    TMidiSong song = ParseMidiFile(file);
    benchmark::DoNotOptimize(song.events.data());
  }
  state.counters["events"] = double(kMaxMidiEvents - 1);
}
BENCHMARK(BM_LoadMidiFile)->Unit(benchmark::kMillisecond);

void BM_SequencerStep(benchmark::State& state) {
  TManualClock clock;
  NullMidiOutput output;
  TMidiPlayer player(output, clock);
  player.Load(DenseSong(kMaxMidiEvents - 1));
  player.Play();
  player.FadeIn(100000);           // volumes are resent every 100 ms as well
  for (int i = 0; i < 200; ++i) {  // past the start-up sequence
    clock.Advance(1);
    player.Step();
  }
  for (auto _ : state) {
    clock.Advance(1);
    player.Step();
  }
}
BENCHMARK(BM_SequencerStep)->Unit(benchmark::kMicrosecond);

// Note-on send times on the real sequencer thread against the times the song
// asks for: sixteenth notes at 120 beats per minute, one every 125 ms.
class TimedOutput : public IMidiOutput {
 public:
  using Clock = std::chrono::steady_clock;
  void ShortMessage(uint32_t message) override {
    if ((message & 0xF0) != 0x90) return;
    std::lock_guard guard(lock_);
    noteTimes.push_back(Clock::now());
  }
  void LongMessage(std::span<const uint8_t>) override {
    std::lock_guard guard(lock_);
    if (systemOn == Clock::time_point{}) systemOn = Clock::now();
  }
  std::mutex lock_;
  std::vector<Clock::time_point> noteTimes;
  Clock::time_point systemOn;
};

void BM_NoteSendTiming(benchmark::State& state) {
  constexpr int kNotes = 16;
  MidiBytes body;
  for (int i = 0; i < kNotes; ++i) {
    MidiBytes on = TrackBody({{i == 0 ? 0u : 60u, NoteOn(0, 60)}, {60, NoteOff(0, 60)}});
    body.insert(body.end(), on.begin(), on.end());
  }
  MidiBytes file = MidiFileBytes(480, {body});
  std::vector<double> errors;
  for (auto _ : state) {
    TSystemClock clock;
    TimedOutput output;
    TMidiPlayer player(output, clock);
    player.Load(file);
    TSequencerThread thread;
    thread.Attach(&player);
    player.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(140 + 125 * kNotes + 100));
    thread.Attach(nullptr);
    std::lock_guard guard(output.lock_);
    // Sequencing starts 90 ms after General MIDI On (140 ms after the start),
    // at tick 0; note k is due k × 125 ms later.
    auto start = output.systemOn + std::chrono::milliseconds(90);
    for (size_t k = 0; k < output.noteTimes.size() && k < size_t(kNotes); ++k) {
      auto due = start + std::chrono::milliseconds(125 * k);
      errors.push_back(
          std::abs(std::chrono::duration<double, std::milli>(output.noteTimes[k] - due).count()));
    }
  }
  std::sort(errors.begin(), errors.end());
  state.counters["median_error_ms"] = errors.empty() ? -1 : errors[errors.size() / 2];
  state.counters["max_error_ms"] = errors.empty() ? -1 : errors.back();
}
BENCHMARK(BM_NoteSendTiming)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

std::shared_ptr<const TPcmSound> Noise(int channels, int rate, size_t frames) {
  auto sound = std::make_shared<TPcmSound>();
  sound->channels = channels;
  sound->sampleRate = rate;
  sound->samples.resize(frames * channels);
  for (size_t i = 0; i < sound->samples.size(); ++i) sound->samples[i] = int16_t((i * 7919) % 20000 - 10000);
  return sound;
}

// state.range(0): 0 for WAVE music, 1 for MIDI music on the synthesizer (eight
// voices held on four channels).
void BM_MixSixteenSoundsAndMusic(benchmark::State& state) {
  TAudioMixer mixer;
  TWavePlayer player(mixer);
  std::unique_ptr<TSynthLease> synth;
  if (state.range(0) == 0) {
    player.Music().LoadSound(Noise(2, 44100, 44100 * 10), "music.wav");
    player.Music().Play(80, 100, true, 50);
  } else {
    if (DefaultSoundFont().empty()) {
      state.SkipWithError("no General MIDI sound font installed");
      return;
    }
    synth = std::make_unique<TSynthLease>(mixer, std::make_shared<TFluidSynthOutput>(mixer.Rate()));
    const uint8_t programs[4] = {0, 48, 19, 33};
    for (uint8_t channel = 0; channel < 4; ++channel) {
      synth->ShortMessage(PackShortMessage(0xC0 | channel, programs[channel]));
      synth->ShortMessage(PackShortMessage(0x90 | channel, 48 + channel * 7, 100));
      synth->ShortMessage(PackShortMessage(0x90 | channel, 55 + channel * 7, 100));
    }
  }
  for (int slot = 0; slot < player.SlotCount(); ++slot) {
    player.Slot(slot).LoadSound(Noise(1, 22050, 22050 * 60), "sound.wav");
    player.Slot(slot).Play(90, 90 + slot * 3, true, slot * 6);  // resampled at different rates
  }
  constexpr size_t kFrames = 1024;
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  // Share of one core: time spent per second of sound (0.1 is 10 %).
  state.counters["core_share"] = benchmark::Counter(
      double(kFrames) / 44100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixSixteenSoundsAndMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaly
