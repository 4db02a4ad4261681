// The real outputs: FluidSynth rendering what the sequencer sends, the SDL
// device pulling the mixer, and the sequencer thread keeping time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "MidiBuilder.h"
#include "RecordingMidiOutput.h"
#include "WaveBuilder.h"
#include "core/audio/AudioError.h"
#include "platform/audio/FluidSynthOutput.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/SystemAudio.h"

namespace tessaly {
namespace {

using namespace test;
using namespace std::chrono_literals;

std::filesystem::path TempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("tessaly-audio-" + name);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return file;
}

// Peak of one side (0 left, 1 right) over [fromMs, toMs) of 44.1 kHz stereo.
int Peak(const TPcmSound& sound, int side, int fromMs, int toMs) {
  int peak = 0;
  size_t from = size_t(fromMs) * 441 / 10, to = std::min(size_t(toMs) * 441 / 10, sound.Frames());
  for (size_t frame = from; frame < to; ++frame)
    peak = std::max(peak, std::abs(int(sound.samples[2 * frame + side])));
  return peak;
}

// First millisecond whose samples pass `threshold` on either side; -1 if none.
int OnsetMs(const TPcmSound& sound, int threshold) {
  for (size_t frame = 0; frame < sound.Frames(); ++frame)
    if (std::abs(sound.samples[2 * frame]) > threshold || std::abs(sound.samples[2 * frame + 1]) > threshold)
      return static_cast<int>(frame * 10 / 441);
  return -1;
}

class SynthRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DefaultSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  }
  // A dry organ (mono samples, no reverb or chorus send, so the pan alone
  // decides the sides), its note at tick 480 of division 480, held for two
  // quarter notes.
  TPcmSound Render(int volume, int balance) {
    std::filesystem::path song =
        TempFile("organ.mid", MidiFileBytes(480, {TrackBody({{0, {0xC0, 19}},
                                                             {0, Controller(0, 91, 0)},
                                                             {0, Controller(0, 93, 0)},
                                                             {480, NoteOn(0, 69, 110)},
                                                             {960, NoteOff(0, 69)},
                                                             {960, EndOfTrack()}})}));
    auto platform = MakeOfflineSynthPlatform();
    TAudioCadence cadence(*platform);
    cadence.OpenMidi();
    EXPECT_TRUE(cadence.PlayMusic(song));
    cadence.FadeInMusic(0);
    cadence.SetMusicVolume(volume);
    cadence.SetMusicTempo(100);
    cadence.SetMusicBalance(balance);
    TPcmSound sound;
    sound.channels = 2;
    sound.sampleRate = platform->Mixer().Rate();
    platform->Run(3000, sound.samples, &cadence);
    std::filesystem::remove(song);
    return sound;
  }
};

TEST_F(SynthRenderTest, TheNoteSoundsWhenTheSequencerSendsIt) {
  TPcmSound sound = Render(100, 50);
  ASSERT_EQ(sound.Frames(), 3u * 44100);
  // The song starts 240 ticks before the note; 0.96 ticks pass per millisecond
  // from 141 ms on, so the note is sent at 390 ms.
  int onset = OnsetMs(sound, 300);
  EXPECT_GE(onset, 389);
  EXPECT_LE(onset, 400);
  EXPECT_GT(Peak(sound, 0, 400, 1000), 3000);
  EXPECT_NEAR(Peak(sound, 0, 400, 1000), Peak(sound, 1, 400, 1000), Peak(sound, 0, 400, 1000) / 10);
}

TEST_F(SynthRenderTest, VolumeZeroIsSilentAndBalanceAttenuatesTheOtherSide) {
  TPcmSound silent = Render(0, 50);
  EXPECT_LE(Peak(silent, 0, 0, 3000), 2);
  EXPECT_LE(Peak(silent, 1, 0, 3000), 2);

  TPcmSound left = Render(100, 0);
  int leftPeak = Peak(left, 0, 400, 1000), rightPeak = Peak(left, 1, 400, 1000);
  EXPECT_GT(leftPeak, 3000);
  EXPECT_LT(rightPeak, leftPeak / 5);  // what is left on the right is the instrument's own reverb
}

TEST(FluidSynthOutputTest, ALentSynthesizerIsHeardOnlyDuringItsLeaseAndHoldsNoNoteOfTheLastOne) {
  if (DefaultSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  TAudioMixer mixer;
  auto synth = std::make_shared<TFluidSynthOutput>(mixer.Rate());
  auto peak = [&] {
    std::vector<int16_t> out(2 * 4410);
    mixer.Render(out.data(), 4410);
    int level = 0;
    for (int16_t s : out) level = std::max(level, std::abs(int(s)));
    return level;
  };
  {
    TSynthLease first(mixer, synth);
    first.ShortMessage(PackShortMessage(0xC0, 19));  // an organ holds its note
    first.ShortMessage(PackShortMessage(0x90, 60, 110));
    EXPECT_GT(peak(), 1000);
  }
  EXPECT_EQ(peak(), 0);  // no longer a source of the mixer
  TSynthLease second(mixer, synth);
  for (int i = 0; i < 20; ++i) peak();  // two seconds for the reverberation to die away
  EXPECT_LT(peak(), 30);                // the organ would still sound had its note been kept
}

TEST(FluidSynthOutputTest, AMissingSoundFontIsReported) {
  EXPECT_THROW(TFluidSynthOutput(44100, "/nonexistent/font.sf2"), TAudioError);
  EXPECT_THROW(TFluidSynthOutput(44100, ""), TAudioError);
}

// Ten MPEG-1 Layer III frames: header FF FB 90 00 (128 kbit/s, 44.1 kHz, stereo,
// 417 bytes a frame) and zero side information, which decodes to silence.
std::vector<uint8_t> SilentMp3() {
  std::vector<uint8_t> frame(417, 0);
  frame[0] = 0xFF;
  frame[1] = 0xFB;
  frame[2] = 0x90;
  std::vector<uint8_t> file;
  for (int i = 0; i < 10; ++i) file.insert(file.end(), frame.begin(), frame.end());
  return file;
}

TEST(Mp3DecoderTest, FramesDecodeToTheirSamples) {
  std::filesystem::path file = TempFile("silent.mp3", SilentMp3());
  TPcmSound sound = DecodeMp3File(file);
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.sampleRate, 44100);
  EXPECT_EQ(sound.Frames(), 10u * 1152);
  EXPECT_EQ(std::count(sound.samples.begin(), sound.samples.end(), 0), std::ptrdiff_t(sound.samples.size()));

  // A quarter of a second of music still plays after a second: it loops.
  auto platform = MakeOfflineSynthPlatform();
  TAudioCadence cadence(*platform);
  ASSERT_TRUE(cadence.PlayMusic(file));
  std::vector<int16_t> heard;
  platform->Run(1000, heard, &cadence);
  EXPECT_TRUE(cadence.Mp3()->IsPlaying());
  std::filesystem::remove(file);
}

TEST(Mp3DecoderTest, DataWithoutMpegFramesIsRefused) {
  std::filesystem::path noise = TempFile("noise.mp3", std::vector<uint8_t>(4096, 0x55));
  EXPECT_THROW(DecodeMp3File(noise), TAudioError);
  std::filesystem::remove(noise);
}

// Plays a tenth of a second of sound and waits up to two seconds for the device
// to use it up.
bool SoundIsPulledThrough(TSystemAudioPlatform& platform) {
  TAudioCadence cadence(platform);
  cadence.OpenWave();
  std::filesystem::path blip = TempFile("blip.wav", Pcm16File(1, 22050, std::vector<int16_t>(2205, 3000)));
  bool played = cadence.PlaySound(blip, 100, 100, 50) && cadence.Wave()->Slot(0).IsPlaying();
  auto deadline = std::chrono::steady_clock::now() + 2s;
  while (cadence.Wave()->Slot(0).IsPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  std::filesystem::remove(blip);
  return played && !cadence.Wave()->Slot(0).IsPlaying();
}

TEST(SystemAudioTest, TheDevicePullsSoundsThroughTheMixerInRealTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound hardware needed
  TSystemAudioPlatform platform;
  EXPECT_TRUE(SoundIsPulledThrough(platform));
}

TEST(SystemAudioTest, WithoutASoundDeviceTheNullDeviceKeepsTime) {
  std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    TSystemAudioPlatform platform;
    EXPECT_TRUE(SoundIsPulledThrough(platform));
  }
  if (driver.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

// The recording output, guarded: the sequencer thread writes while the test reads.
class LockedRecorder : public IMidiOutput {
 public:
  explicit LockedRecorder(const IAudioClock& clock) : log_(clock) {}
  void ShortMessage(uint32_t message) override {
    std::lock_guard guard(lock_);
    log_.ShortMessage(message);
  }
  void LongMessage(std::span<const uint8_t> message) override {
    std::lock_guard guard(lock_);
    log_.LongMessage(message);
  }
  std::vector<SentMessage> Sent() {
    std::lock_guard guard(lock_);
    return log_.sent;
  }

 private:
  std::mutex lock_;
  RecordingMidiOutput log_;
};

TEST(SequencerThreadTest, StepsAPlayingSongOnTheSystemClockAndLetsGoOnDetach) {
  TSystemClock clock;
  LockedRecorder out(clock);
  TMidiPlayer player(out, clock);
  player.Load(MidiFileBytes(480, {TrackBody({{0, NoteOn(0, 60)}, {480, NoteOff(0, 60)}})}));
  TSequencerThread thread;
  thread.Attach(&player);
  int64_t started = clock.NowMs();
  player.Play();
  auto noteOnTime = [&]() -> int64_t {
    for (const SentMessage& m : out.Sent())
      if (m.IsNoteOn()) return m.time;
    return -1;
  };
  auto deadline = std::chrono::steady_clock::now() + 3s;
  while (noteOnTime() < 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  thread.Attach(nullptr);
  ASSERT_GE(noteOnTime(), 0);
  EXPECT_GE(noteOnTime() - started, 140);  // after the start-up sequence
  size_t count = out.Sent().size();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(out.Sent().size(), count);  // detached: nothing is stepped any more
}

}  // namespace
}  // namespace tessaly
