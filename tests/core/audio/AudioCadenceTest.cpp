/*
 * Tests TAudioCadence on the offline audio platform: music files go to the MIDI or the wave player
 * by their content, sounds mix over the music, and music settings reach the MIDI song. The fixture
 * writes MIDI and PCM files into a temporary folder per test, and gives the platform a MIDI output
 * that logs into midiLog and an MP3 decoder that accepts only a file named good.mp3. Listen
 * renders a number of milliseconds of mixed samples. Files that cannot be read make PlayMusic
 * return false, while files that open but are damaged throw TAudioError.
 */
#include "core/audio/AudioCadence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "MidiBuilder.h"
#include "RecordingMidiOutput.h"
#include "WaveBuilder.h"
#include "core/audio/AudioError.h"
#include "core/audio/OfflineAudio.h"

namespace tessaly {
namespace {

using namespace test;

// A MIDI output for the offline platform that records into a shared log.
class LoggedOutput : public IMidiOutput {
 public:
  // Holds a reference, so the log it forwards to must outlive it; here that is the fixture's
  // midiLog.
  explicit LoggedOutput(RecordingMidiOutput& log) : log_(log) {}
  void ShortMessage(uint32_t message) override { log_.ShortMessage(message); }
  void LongMessage(std::span<const uint8_t> message) override { log_.LongMessage(message); }

 private:
  RecordingMidiOutput& log_;
};

class AudioCadenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test so tests keep separate files; TearDown removes the folder
    // again.
    folder =
        std::filesystem::temp_directory_path() /
        ("tessaly-cadence-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file;
  }
  std::filesystem::path Song() {
    // Division 480, with one note on channel 0 from tick 0 to tick 480.
    return Write("song.mid", MidiFileBytes(480, {TrackBody({{0, NoteOn(0, 60)}, {480, NoteOff(0, 60)}})}));
  }
  std::filesystem::path Tone(const std::string& name = "tone.wav", int16_t value = 8000,
                             size_t frames = 11025) {
    // Mono at 44,100 Hz, so the default 11,025 frames of one constant value last a quarter second.
    return Write(name, Pcm16File(1, 44100, std::vector<int16_t>(frames, value)));
  }
  std::vector<int16_t> Listen(int64_t ms) {
    std::vector<int16_t> out;
    platform.Run(ms, out, &cadence);
    return out;
  }

  std::filesystem::path folder;
  // Declared before midiLog and cadence because both take the platform in their constructors; the
  // output factory reads midiLog only when it is called, after every member exists. The decoder
  // returns 22,050 samples of 6000 for good.mp3 and throws for any other name.
  TOfflineAudioPlatform platform{[this](TAudioMixer&) { return std::make_unique<LoggedOutput>(midiLog); },
                                 [this](const std::filesystem::path& file) {
                                   if (file.filename() != "good.mp3") throw TAudioError("not an MP3 stream");
                                   TPcmSound sound;
                                   sound.samples.assign(22050, 6000);
                                   return sound;
                                 }};
  RecordingMidiOutput midiLog{platform.Clock()};
  TAudioCadence cadence{platform};
};

TEST_F(AudioCadenceTest, MusicGoesToThePlayerThatTakesTheFile) {
  std::filesystem::path song = Song(), tone = Tone();
  EXPECT_FALSE(cadence.PlayMusic(song));  // no MIDI player yet
  EXPECT_FALSE(cadence.PlayMusic(tone));  // no wave player yet
  cadence.OpenMidi();
  cadence.OpenWave();
  // A text file, a missing path, a folder and a named pipe are each refused with false, not with
  // an exception.
  EXPECT_FALSE(cadence.PlayMusic(Write("notes.txt", {'h', 'e', 'l', 'l', 'o'})));
  EXPECT_FALSE(cadence.PlayMusic(folder / "missing.mid"));
  EXPECT_FALSE(cadence.PlayMusic(folder));  // a folder
  ASSERT_EQ(mkfifo((folder / "pipe.mid").c_str(), 0600), 0);
  EXPECT_FALSE(cadence.PlayMusic(folder / "pipe.mid"));  // read, it would block for ever

  EXPECT_TRUE(cadence.PlayMusic(song));
  EXPECT_TRUE(cadence.Midi()->IsPlaying());
  EXPECT_TRUE(cadence.PlayMusic(tone));  // stops the song first
  EXPECT_FALSE(cadence.Midi()->IsPlaying());
  EXPECT_TRUE(cadence.Wave()->Music().IsPlaying());
  // The wave music loops: a quarter-second tone still sounds after a second.
  std::vector<int16_t> heard = Listen(1000);
  // The tone alone would end at 250 ms, so a value near 8000 this close to the end of the second
  // shows that it looped.
  EXPECT_GT(heard[heard.size() - 2], 7000);

  // The upper-case extension still reaches the MP3 decoder, and its refusal leaves the wave music
  // stopped.
  EXPECT_THROW(cadence.PlayMusic(Write("other.MP3", {0xFF, 0xFB, 0x90, 0x00})),
               TAudioError);  // decoder refuses
  EXPECT_FALSE(cadence.Wave()->Music().IsPlaying());
  // A header of length 7 opens but fails to parse, so it throws instead of returning false.
  EXPECT_THROW(cadence.PlayMusic(Write("bad.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 7})), TAudioError);
}

TEST_F(AudioCadenceTest, Mp3MusicStaysSilentUntilAVolumeAndAFadeInAreSetAndLoops) {
  cadence.OpenWave();
  ASSERT_TRUE(cadence.PlayMusic(Write("good.mp3", {0xFF, 0xFB, 0x90, 0x00})));
  // Playing alone, and then a volume alone, both stay silent until FadeInMusic(0) opens the fade
  // at once.
  EXPECT_EQ(Listen(100).back(), 0);
  cadence.SetMusicVolume(100);
  EXPECT_EQ(Listen(100).back(), 0);
  cadence.FadeInMusic(0);
  std::vector<int16_t> heard = Listen(2000);  // the decoded half second has looped several times
  EXPECT_NEAR(heard.back(), 6000, 2);
  cadence.StopMusic();
  EXPECT_FALSE(cadence.Mp3()->IsPlaying());
}

TEST_F(AudioCadenceTest, MusicSettingsReachTheMidiSongAndStopSilencesIt) {
  cadence.OpenMidi();
  ASSERT_TRUE(cadence.PlayMusic(Song()));
  cadence.FadeInMusic(0);
  cadence.SetMusicVolume(50);
  cadence.SetMusicTempo(200);
  cadence.SetMusicBalance(100);
  std::vector<int16_t> ignored = Listen(200);
  // The song has no tempo event, so the default 500,000 µs per quarter at 200 % gives 250,000.
  EXPECT_EQ(cadence.Midi()->TempoDivisor(), 250000);
  midiLog.sent.clear();
  cadence.SetMusicVolume(40);
  ASSERT_FALSE(midiLog.sent.empty());
  EXPECT_TRUE(midiLog.sent[0].IsController(0, 7));
  EXPECT_EQ(midiLog.sent[0].Data2(), 40);

  midiLog.sent.clear();
  cadence.StopMusic();
  // Stopping sends two controllers for each of 16 channels; the second one for channel 0 is
  // controller 123.
  ASSERT_EQ(midiLog.sent.size(), 32u);
  EXPECT_TRUE(midiLog.sent[1].IsController(0, 123));
  cadence.CloseMidi();
  EXPECT_EQ(cadence.Midi(), nullptr);
  // After CloseMidi a MIDI file has no player, so PlayMusic returns false.
  EXPECT_FALSE(cadence.PlayMusic(Song()));
}

TEST_F(AudioCadenceTest, SoundsNeedTheWavePlayerAndMixWithTheMusic) {
  EXPECT_FALSE(cadence.PlaySound(Tone(), 100, 100, 50));
  cadence.OpenWave();
  ASSERT_TRUE(cadence.PlayMusic(Tone("music.wav", 4000, 44100)));
  ASSERT_TRUE(cadence.PlaySound(Tone("hit.wav", 2000), 100, 100, 50));
  // The sound's 2000 on top of the music's 4000 gives about 6000; after StopAllSounds only the
  // music's 4000 remains.
  EXPECT_NEAR(Listen(10).back(), 6000, 2);
  cadence.StopAllSounds();
  EXPECT_NEAR(Listen(10).back(), 4000, 2);
}

TEST_F(AudioCadenceTest, RenderingAWaveFileFollowsItsLoopToTheRequestedLength) {
  TOfflineAudioPlatform offline(nullptr, nullptr);
  // The 4410-frame (0.1 s) tone loops to fill 0.5 s, which makes 22,050 frames, rendered as two
  // channels.
  TPcmSound heard = RenderMusic(offline, Tone("short.wav", 5000, 4410), 0.5);
  EXPECT_EQ(heard.channels, 2);
  EXPECT_EQ(heard.Frames(), 22050u);
  EXPECT_NEAR(heard.samples.back(), 5000, 2);
  EXPECT_THROW(RenderMusic(offline, Write("x.bin", {1, 2, 3, 4}), 0.1), TAudioError);
  // This offline platform has no MIDI output factory, so a MIDI file throws instead of rendering.
  EXPECT_THROW(RenderMusic(offline, Song(), 0.1), TAudioError);  // no MIDI output here
}

}  // namespace
}  // namespace tessaly
