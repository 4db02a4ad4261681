#include "core/audio/WaveFile.h"

#include <gtest/gtest.h>

#include "WaveBuilder.h"
#include "core/audio/AudioError.h"

namespace tessaly {
namespace {

using namespace test;

TEST(WaveFileTest, PcmOfEightAndSixteenBitsBecomesSixteenBitSamples) {
  TPcmSound stereo = ParseWaveFile(Pcm16File(2, 44100, {1, -2, 32767, -32768}));
  EXPECT_EQ(stereo.channels, 2);
  EXPECT_EQ(stereo.sampleRate, 44100);
  EXPECT_EQ(stereo.samples, (std::vector<int16_t>{1, -2, 32767, -32768}));
  EXPECT_EQ(stereo.Frames(), 2u);

  // An unknown chunk of odd size (with its pad byte) before the format, 8-bit samples around 128.
  WaveBytes eight =
      WaveFile({RiffChunk("LIST", {'a', 'b', 'c', 0}, 3), RiffChunk("fmt ", FormatBody(1, 1, 11025, 1, 8)),
                RiffChunk("data", {0x80, 0xFF, 0x00, 0x81})});
  TPcmSound mono = ParseWaveFile(eight);
  EXPECT_EQ(mono.sampleRate, 11025);
  EXPECT_EQ(mono.samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256, 256}));
}

// Microsoft ADPCM block: per channel the predictor index, the delta and the two
// first samples (sample 2 is played first), then 4-bit codes, high nibble first.
WaveBytes AdpcmFile(int channels, int blockAlign, int samplesPerBlock, const WaveBytes& data) {
  WaveBytes fmt = FormatBody(2, channels, 22050, blockAlign, 4);
  Le16(fmt, 32);  // extra bytes: samples per block, coefficient count, 7 pairs
  Le16(fmt, samplesPerBlock);
  Le16(fmt, 7);
  const int pairs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
  for (auto& p : pairs) {
    Le16(fmt, uint16_t(int16_t(p[0])));
    Le16(fmt, uint16_t(int16_t(p[1])));
  }
  return WaveFile({RiffChunk("fmt ", fmt), RiffChunk("data", data)});
}

TEST(WaveFileTest, MicrosoftAdpcmIsDecoded) {
  // Worked by hand. Mono, predictor 0 (256, 0), delta 16, sample1 100, sample2 50:
  // code 1: 100 + 1*16 = 116, delta 16*230/256 -> at least 16; code F (-1): 116 - 16 = 100.
  // Second block, predictor 1 (512, -256), delta 20, sample1 100, sample2 50:
  // code 7: (100*512 - 50*256)/256 + 7*20 = 290, delta 20*512/256 = 40;
  // code 0: (290*512 - 100*256)/256 = 480.
  WaveBytes data = {0, 16, 0, 100, 0, 50, 0, 0x1F, 1, 20, 0, 100, 0, 50, 0, 0x70};
  TPcmSound mono = ParseWaveFile(AdpcmFile(1, 8, 4, data));
  EXPECT_EQ(mono.samples, (std::vector<int16_t>{50, 100, 116, 100, 50, 100, 290, 480}));

  // Stereo: left then right in each header field; the high nibble is the left
  // channel. Left: predictor 0, delta 16, s1 -10, s2 0, code 2 -> -10 + 32 = 22.
  // Right: predictor 4 (240, 0), delta 100, s1 1000, s2 7, code E (-2) ->
  // 1000*240/256 - 200 = 737. A short last block gives what it holds.
  WaveBytes stereoData = {0, 4, 16, 0, 100, 0, 0xF6, 0xFF, 0xE8, 0x03, 0, 0, 7, 0, 0x2E};
  TPcmSound stereo = ParseWaveFile(AdpcmFile(2, 16, 4, stereoData));
  EXPECT_EQ(stereo.samples, (std::vector<int16_t>{0, 7, -10, 1000, 22, 737}));
}

TEST(WaveFileTest, DamagedOrUnsupportedFilesAreRefused) {
  WaveBytes pcmFormat = RiffChunk("fmt ", FormatBody(1, 1, 22050, 2, 16));
  struct Case {
    const char* name;
    WaveBytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"not WAVE", RiffChunk("RIFF", {'A', 'V', 'I', ' '})},
      {"no format chunk", WaveFile({RiffChunk("data", {0, 0})})},
      {"no data chunk", WaveFile({pcmFormat})},
      {"data size past the end", WaveFile({pcmFormat, RiffChunk("data", {0, 0}, 0x7FFFFFF0)})},
      {"chunk size past the end", WaveFile({RiffChunk("JUNK", {}, 0xFFFFFFF0), pcmFormat})},
      {"format chunk too short", WaveFile({RiffChunk("fmt ", {1, 0, 1, 0}), RiffChunk("data", {})})},
      {"IEEE float", WaveFile({RiffChunk("fmt ", FormatBody(3, 1, 22050, 4, 32)), RiffChunk("data", {})})},
      {"24-bit PCM", WaveFile({RiffChunk("fmt ", FormatBody(1, 1, 22050, 3, 24)), RiffChunk("data", {})})},
      {"block alignment 0",
       WaveFile({RiffChunk("fmt ", FormatBody(1, 1, 22050, 0, 16)), RiffChunk("data", {})})},
      {"six channels", WaveFile({RiffChunk("fmt ", FormatBody(1, 6, 22050, 12, 16)), RiffChunk("data", {})})},
      {"ADPCM predictor out of range", AdpcmFile(1, 8, 4, {9, 16, 0, 0, 0, 0, 0, 0})},
      {"ADPCM block too small", AdpcmFile(1, 6, 2, {})},
      {"ADPCM samples per block too many", AdpcmFile(1, 8, 5, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseWaveFile(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const TAudioError& error) {
      EXPECT_STREQ(error.what(), "Invalid wave file");
    }
  }
}

TEST(WaveFileTest, EncodedFilesFollowTheCanonicalHeader) {
  TPcmSound sound;
  sound.channels = 2;
  sound.sampleRate = 44100;
  sound.samples = {1, -1};
  // 44 header bytes as the format defines them, then the samples.
  const std::vector<uint8_t> expected = {'R',  'I',  'F', 'F', 40,   0,    0,    0, 'W', 'A', 'V',  'E',
                                         'f',  'm',  't', ' ', 16,   0,    0,    0, 1,   0,   2,    0,
                                         0x44, 0xAC, 0,   0,   0x10, 0xB1, 0x02, 0, 4,   0,   16,   0,
                                         'd',  'a',  't', 'a', 4,    0,    0,    0, 1,   0,   0xFF, 0xFF};
  EXPECT_EQ(EncodeWaveFile(sound), expected);
}

}  // namespace
}  // namespace tessaly
