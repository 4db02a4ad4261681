/*
 * Renders through a TAudioMixer to check what wave playback produces. The free functions turn
 * volume, level, pan and tempo into hundredths of a decibel, a rate and linear stereo gains.
 * TWaveBuffer plays one loaded sound as overlapping copies with tempo, pan, looping and fades, and
 * TWavePlayer picks a slot for each file. Render writes interleaved frames, left first, so index
 * 2n is frame n's left side and 2n+1 its right.
 */
#include "core/audio/WavePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "WaveBuilder.h"
#include "core/audio/AudioError.h"

namespace tessaly {
namespace {

using namespace test;

std::shared_ptr<const TPcmSound> Constant(int16_t value, size_t frames,
                                          int rate = TAudioMixer::kDefaultRate) {
  auto sound = std::make_shared<TPcmSound>();
  sound->sampleRate = rate;
  sound->samples.assign(frames, value);
  return sound;
}

std::vector<int16_t> RenderFrames(TAudioMixer& mixer, size_t frames) {
  std::vector<int16_t> out(frames * 2);
  mixer.Render(out.data(), frames);
  return out;
}

TEST(WaveSettingsTest, VolumePanAndFrequencyFollowTheSoundSystemsScales) {
  struct VolumeCase {
    int volume, level, hundredthsDb;
  };
  // Both inputs scale the same way: 100 and 100 give 0 and halving either gives -1750. With 1 and
  // 1 the product drops to 0 percent, giving -3500, while a zero gives the floor of -10000.
  for (const VolumeCase& c :
       {VolumeCase{100, 100, 0}, VolumeCase{50, 100, -1750}, VolumeCase{100, 50, -1750},
        VolumeCase{0, 100, -10000}, VolumeCase{100, 0, -10000}, VolumeCase{1, 1, -3500}})
    EXPECT_EQ(WaveVolumeHundredthsDb(c.volume, c.level), c.hundredthsDb) << c.volume << " " << c.level;

  EXPECT_EQ(WavePanHundredthsDb(0), -3000);
  EXPECT_EQ(WavePanHundredthsDb(50), 0);
  EXPECT_EQ(WavePanHundredthsDb(100), 3000);

  struct RateCase {
    int tempo, base, hz;
  };
  // The rate is tempo percent of the base, truncated (1% of 22050 gives 220), then held between
  // 100 and 100000: 1% of 8000 is 80 and becomes 100.
  for (const RateCase& c : {RateCase{100, 22050, 22050}, RateCase{200, 22050, 44100}, RateCase{1, 22050, 220},
                            RateCase{1, 8000, 100}, RateCase{10000, 44100, 100000}})
    EXPECT_EQ(WaveFrequency(c.tempo, c.base), c.hz) << c.tempo << " " << c.base;

  // -30 dB is a factor of 10^-1.5 on the attenuated side.
  auto [left, right] = StereoGains(0, 3000);
  // Gain is 10 to the power of hundredths of a dB over 2000. A positive pan lowers only the left,
  // and a negative pan adds to the right's attenuation: -2000 with pan -3000 gives 0.1 left and
  // 10^-2.5 right.
  EXPECT_NEAR(left, 0.031623, 1e-5);
  EXPECT_FLOAT_EQ(right, 1.0f);
  auto [quietLeft, quietRight] = StereoGains(-2000, -3000);
  EXPECT_NEAR(quietLeft, 0.1, 1e-6);
  EXPECT_NEAR(quietRight, 0.0031623, 1e-6);
  EXPECT_EQ(StereoGains(-10000, 0), (std::pair<float, float>{0.0f, 0.0f}));
}

TEST(WaveBufferTest, FivePlaysInARowOverlapFourAndRestartTheOldest) {
  TAudioMixer mixer;
  TWaveBuffer buffer(mixer);
  buffer.LoadSound(Constant(1000, 44100), "hit.wav");
  for (int i = 0; i < 5; ++i) buffer.Play(100, 100, false, 50);
  // Copies are used in turn 0,1,2,3,0, so copy 1 is next and the fifth play restarts the oldest
  // instead of adding a voice.
  EXPECT_EQ(buffer.NextCopy(), 1);
  std::vector<int16_t> out = RenderFrames(mixer, 1);
  EXPECT_NEAR(out[0], 4000, 2);  // four copies at full volume, not five
  EXPECT_NEAR(out[1], 4000, 2);
}

TEST(WaveBufferTest, TempoBalanceAndLoopingShapeWhatIsHeard) {
  TAudioMixer mixer(1000);
  TWaveBuffer buffer(mixer);
  auto ramp = std::make_shared<TPcmSound>();
  ramp->sampleRate = 1000;
  ramp->samples = {0, 1000, 2000, 3000};
  buffer.LoadSound(ramp, "ramp.wav");

  buffer.Play(100, 200, false, 100);  // twice as fast, right side only
  // Mixer and sound share 1000 Hz, so at tempo 200 output frames 0, 1 and 2 read source frame 0,
  // source frame 2 and then past the end.
  std::vector<int16_t> fast = RenderFrames(mixer, 3);
  EXPECT_EQ(fast[1], 0);
  EXPECT_NEAR(fast[3], 2000, 1);
  EXPECT_NEAR(fast[2], std::lround(2000 * 0.0316228), 1);  // the left side is 30 dB down
  EXPECT_EQ(fast[5], 0);                                   // ended after four source frames
  EXPECT_FALSE(buffer.IsPlaying());

  buffer.Play(100, 100, true, 50);
  // Six frames of a four-frame loop: output frames 4 and 5 are source frames 0 and 1, read at left
  // indices 8 and 10.
  std::vector<int16_t> looped = RenderFrames(mixer, 6);
  EXPECT_NEAR(looped[8], 0, 1);  // frame 4 is the first frame again
  EXPECT_NEAR(looped[10], 1000, 1);
  EXPECT_TRUE(buffer.IsPlaying());
  buffer.Stop();
  EXPECT_FALSE(buffer.IsPlaying());
}

TEST(WaveBufferTest, FadesMoveTheLevelAndIgnoreARepeatedFadeInTheSameDirection) {
  TAudioMixer mixer;
  TWaveBuffer buffer(mixer);
  buffer.LoadSound(Constant(10000, 44100 * 4), "song.wav");
  buffer.Play(100, 100, true, 50);
  auto level = [&] { return RenderFrames(mixer, 1)[0]; };

  // The level stays 0 until an Update; with this fade, Update(500) gives level 50 and Update(1000)
  // full level.
  buffer.FadeIn(1000, 0);
  EXPECT_EQ(level(), 0);
  buffer.Update(500);
  // Level 50: (100*50/100)*35 - 3500 = -1750 hundredths of a dB.
  EXPECT_NEAR(level(), 10000 * std::pow(10.0, -1750 / 2000.0), 2);
  buffer.FadeIn(1000, 500);  // ignored: the fade keeps its start
  buffer.Update(1000);
  EXPECT_NEAR(level(), 10000, 2);

  buffer.FadeOut(0, 1000);
  EXPECT_EQ(level(), 0);
}

class WavePlayerSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name carries the random seed and the test name so runs do not share files; TearDown
    // deletes the folder.
    folder = std::filesystem::temp_directory_path() /
             ("tessaly-slots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A file of `frames` frames at 44.1 kHz.
  std::filesystem::path Sound(const std::string& name, size_t frames = 44100) {
    std::filesystem::path file = folder / name;
    WaveBytes bytes = Pcm16File(1, 44100, std::vector<int16_t>(frames, 100));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file;
  }

  std::filesystem::path folder;
  // mixer must be declared above player so it is constructed before being passed to player{mixer}.
  TAudioMixer mixer;
  TWavePlayer player{mixer};
};

TEST_F(WavePlayerSlotTest, ASoundReusesItsSlotThenTakesAFreeOneThenTheOneAfterTheLast) {
  std::filesystem::path first = Sound("a.wav");
  // Slot choice order: a slot already holding the same file, then the lowest slot not playing,
  // then, with all sixteen busy, the slot after the last one chosen.
  EXPECT_EQ(player.PlaySound(first, 100, 100, 50), 0);
  EXPECT_EQ(player.PlaySound(first, 100, 100, 50), 0);  // the same file stays in its slot
  for (int i = 1; i < 16; ++i)
    EXPECT_EQ(player.PlaySound(Sound("s" + std::to_string(i) + ".wav"), 100, 100, 50), i);
  // All sixteen play: the slot after the one chosen last, cycling from 15 to 0.
  EXPECT_EQ(player.PlaySound(Sound("x.wav"), 100, 100, 50), 0);
  EXPECT_EQ(player.PlaySound(Sound("y.wav"), 100, 100, 50), 1);
  EXPECT_EQ(player.Slot(1).FileName(), std::filesystem::absolute(folder / "y.wav"));

  player.Slot(5).Stop();
  EXPECT_EQ(player.PlaySound(Sound("z.wav"), 100, 100, 50), 5);  // the first one not playing
  player.StopAllSounds();
  for (int i = 0; i < player.SlotCount(); ++i) EXPECT_FALSE(player.Slot(i).IsPlaying());
}

TEST_F(WavePlayerSlotTest, AFileThatFailsToLoadLeavesTheSlotAsItWas) {
  std::filesystem::path good = Sound("good.wav");
  std::filesystem::path bad = folder / "bad.wav";
  std::ofstream(bad) << "RIFF but not a wave";
  EXPECT_EQ(player.PlaySound(good, 100, 100, 50), 0);
  player.Slot(0).Stop();
  EXPECT_THROW(player.PlaySound(bad, 100, 100, 50), TAudioError);
  EXPECT_EQ(player.Slot(0).FileName(), std::filesystem::absolute(good));
}

}  // namespace
}  // namespace tessaly
