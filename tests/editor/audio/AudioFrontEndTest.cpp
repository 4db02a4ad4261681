// The editor's process-wide audio functions over the sound device (SDL's dummy
// driver under ctest).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/materials/AudioCadence.h"

namespace tessaly {
namespace {

class AudioFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound hardware needed
    folder = std::filesystem::temp_directory_path() / "tessaly-audio-front-end";
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // Destroying in TearDown means a front end left by a failing test does not carry into the next
    // one.
    AudioDestroy();
    std::filesystem::remove_all(folder);
  }
  // A mono 16-bit WAVE file of `frames` samples at 22,050 Hz, written out byte by byte.
  std::filesystem::path Wave(const std::string& name, uint32_t frames) {
    // 44-byte header: the RIFF size is 36 plus the data size; the format chunk is 16 bytes of PCM,
    // 1 channel, 22,050 Hz, 44,100 bytes per second, 2-byte blocks and 16 bits. For 100 frames the
    // RIFF size is 236 and the data holds 200 bytes of 0x10.
    std::string bytes = "RIFF" + Le32(36 + 2 * frames) + "WAVEfmt " + Le32(16) + Le16(1) + Le16(1) +
                        Le32(22050) + Le32(44100) + Le16(2) + Le16(16) + "data" + Le32(2 * frames) +
                        std::string(2 * frames, '\x10');
    std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // Little-endian, low byte first: Le16(0x1234) gives 0x34 then 0x12.
  static std::string Le16(uint32_t v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
  static std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

  std::filesystem::path folder;
};

TEST_F(AudioFrontEndTest, EveryFunctionFailsWithoutTheFrontEnd) {
  // The first destroy clears any front end, so the second must report false.
  AudioDestroy();
  EXPECT_FALSE(AudioDestroy());
  EXPECT_FALSE(AudioOpenWave());
  EXPECT_FALSE(AudioOpenMidi());
  EXPECT_FALSE(AudioCloseMidi());
  // The file is a valid WAVE, so the failure comes only from the missing front end.
  EXPECT_FALSE(AudioPlayMusic(Wave("music.wav", 100)));
  EXPECT_FALSE(AudioFadeInMusic(0));
  EXPECT_FALSE(AudioFadeOutMusic(0));
  EXPECT_FALSE(AudioSetMusicVolume(100));
  EXPECT_FALSE(AudioSetMusicTempo(100));
  EXPECT_FALSE(AudioSetMusicBalance(50));
  EXPECT_FALSE(AudioStopMusic());
  EXPECT_FALSE(AudioPlaySound(Wave("hit.wav", 100), 100, 100, 50));
  EXPECT_FALSE(AudioStopAllSounds());
}

TEST_F(AudioFrontEndTest, WaveMusicAndSoundsPlayAndBadFilesAreReportedAsFalse) {
  ASSERT_TRUE(AudioCreate());
  // Creating again while one exists still reports success.
  EXPECT_TRUE(AudioCreate());  // already there
  ASSERT_TRUE(AudioOpenWave());
  // 22,050 frames is one second of music; 2,205 frames is a tenth of a second of sound.
  EXPECT_TRUE(AudioPlayMusic(Wave("music.wav", 22050)));
  EXPECT_TRUE(AudioFadeInMusic(500));
  EXPECT_TRUE(AudioSetMusicVolume(80));
  EXPECT_TRUE(AudioSetMusicTempo(150));
  EXPECT_TRUE(AudioSetMusicBalance(30));
  EXPECT_TRUE(AudioPlaySound(Wave("hit.wav", 2205), 100, 100, 50));

  // A file that starts like a WAVE but is cut short; both music and sound report it as false.
  std::ofstream(folder / "broken.wav") << "RIFF\x10\0\0\0WAVEfmt ";
  EXPECT_FALSE(AudioPlayMusic(folder / "broken.wav"));
  EXPECT_FALSE(AudioPlaySound(folder / "broken.wav", 100, 100, 50));
  EXPECT_FALSE(AudioPlayMusic(folder / "missing.mid"));

  // The 50 ms housekeeping runs on the event loop while the fade goes on.
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 120) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(AudioFadeOutMusic(0));
  EXPECT_TRUE(AudioStopMusic());
  EXPECT_TRUE(AudioStopAllSounds());
  EXPECT_TRUE(AudioDestroy());
  // After destroy, calls fail again just as before create.
  EXPECT_FALSE(AudioStopMusic());
}

TEST_F(AudioFrontEndTest, ASessionHoldsTheFrontEndForItsLifetime) {
  {
    // A session creates the front end on construction and removes it when it goes out of scope.
    TAudioSession session;
    EXPECT_TRUE(AudioPlaySound(Wave("hit.wav", 100), 100, 100, 50));
  }
  // Outside the session's scope the front end is gone, so playing fails.
  EXPECT_FALSE(AudioPlaySound(Wave("hit.wav", 100), 100, 100, 50));
  {
    TAudioSession again;  // test play ends: the devices are taken back
    EXPECT_TRUE(AudioStopAllSounds());
  }
}

}  // namespace
}  // namespace tessaly
