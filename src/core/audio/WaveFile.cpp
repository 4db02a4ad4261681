/*
 * Turns WAVE images into interleaved 16-bit samples, and writes 16-bit PCM WAVE images. RiffReader
 * walks the top-level chunks with bounds-checked little-endian reads. ParseWaveFile takes the fmt
 * chunk, then the data chunk, and by format tag hands the data to PCM conversion or to block-wise
 * Microsoft ADPCM decoding. Any malformed field ends in Invalid, which throws, and the decoded
 * sample count is checked against a cap before decoding starts.
 */
#include "core/audio/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "core/audio/AudioError.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

constexpr uintmax_t kMaxWaveFileSize = uintmax_t(128) << 20;
// Decoded samples kept in memory: about twelve minutes of 44.1 kHz stereo.
constexpr size_t kMaxDecodedSamples = size_t(64) << 20;
constexpr int kFormatPcm = 1;
constexpr int kFormatMsAdpcm = 2;
// Scale applied to an ADPCM channel's step size after each nibble, in 256ths and indexed by the
// raw nibble: 230 shrinks the step to about 0.9 times, and 768 triples it.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};

[[noreturn]] void Invalid() {
  throw TAudioError(kInvalidWaveFileText);
}

// Little-endian reads inside one span; nothing past its end.
class RiffReader {
 public:
  explicit RiffReader(std::span<const uint8_t> data) : data_(data) {}
  size_t Remaining() const { return data_.size() - pos_; }
  std::span<const uint8_t> Take(size_t n) {
    if (n > Remaining()) Invalid();
    auto part = data_.subspan(pos_, n);
    pos_ += n;
    return part;
  }
  uint32_t U32() {
    auto b = Take(4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  bool Is(const char (&name)[5]) { return std::memcmp(Take(4).data(), name, 4) == 0; }
  // Skips chunks up to the one named `name` and returns its body.
  std::span<const uint8_t> Chunk(const char (&name)[5]) {
    // A missing chunk ends when Is or Take runs past the data and throws. The pad byte is skipped
    // only when one remains, so an odd final chunk without padding still parses.
    for (;;) {
      bool found = Is(name);
      uint32_t size = U32();
      auto body = Take(size);
      if (found) return body;
      if ((size & 1) != 0 && Remaining() > 0) Take(1);  // chunks are word-aligned
    }
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

int U16(std::span<const uint8_t> b, size_t at) {
  if (at + 2 > b.size()) Invalid();
  return b[at] | (b[at + 1] << 8);
}
int S16(std::span<const uint8_t> b, size_t at) {
  return static_cast<int16_t>(U16(b, at));
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(U16(b, at)) | uint32_t(U16(b, at + 2)) << 16;
}

std::vector<int16_t> DecodePcm(std::span<const uint8_t> data, int bits) {
  std::vector<int16_t> samples;
  if (bits == 8) {
    samples.reserve(data.size());
    // Eight-bit PCM is unsigned around 128: byte 255 becomes 32512 and byte 0 becomes -32768.
    for (uint8_t b : data) samples.push_back(static_cast<int16_t>((b - 128) << 8));
  } else {
    samples.reserve(data.size() / 2);
    for (size_t i = 0; i + 1 < data.size(); i += 2) samples.push_back(static_cast<int16_t>(S16(data, i)));
  }
  return samples;
}

TMsAdpcmFormat ReadAdpcmFormat(std::span<const uint8_t> fmt, int channels, int blockAlign) {
  TMsAdpcmFormat format;
  format.channels = channels;
  format.blockAlign = blockAlign;
  format.samplesPerBlock = U16(fmt, 18);
  int coefficientCount = U16(fmt, 20);
  for (int i = 0; i < coefficientCount; ++i)
    format.coefficients.push_back({S16(fmt, 22 + 4 * i), S16(fmt, 24 + 4 * i)});
  // Each channel's 7-byte header yields two samples and every further byte yields two nibbles.
  // Mono with blockAlign 256 therefore allows at most 249 * 2 + 2 = 500 samples per block.
  int largestPerBlock = (blockAlign - 7 * channels) * 2 / channels + 2;
  if (blockAlign < 7 * channels || format.samplesPerBlock < 2 || format.samplesPerBlock > largestPerBlock ||
      format.coefficients.empty())
    Invalid();
  return format;
}

struct AdpcmChannel {
  int coefficient1 = 0, coefficient2 = 0, delta = 0, sample1 = 0, sample2 = 0;

  int16_t Decode(int nibble) {
    int predicted = (sample1 * coefficient1 + sample2 * coefficient2) / 256;
    // The nibble is a 4-bit two's-complement value, so 9 means -7; the prediction uses
    // coefficients in 256ths.
    int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    int sample = std::clamp(predicted + signedNibble * delta, -32768, 32767);
    sample2 = sample1;
    sample1 = sample;
    // The floor of 16 also lifts a zero step from the block header after the first nibble.
    delta = std::max(delta * kAdaptation[nibble] / 256, 16);
    return static_cast<int16_t>(sample);
  }
};

}  // namespace

std::vector<int16_t> DecodeMsAdpcm(std::span<const uint8_t> data, const TMsAdpcmFormat& format) {
  const int channels = format.channels;
  const size_t headerSize = 7 * size_t(channels);
  std::vector<int16_t> out;
  // A block is decoded as long as its whole header fits; a shorter last block is cut to the bytes
  // left.
  for (size_t start = 0; start + headerSize <= data.size(); start += format.blockAlign) {
    auto block = data.subspan(start, std::min<size_t>(format.blockAlign, data.size() - start));
    // Two states suffice because ParseWaveFile admits only one or two channels.
    AdpcmChannel state[2];
    for (int c = 0; c < channels; ++c) {
      // Per block, the header holds one predictor index byte per channel, then, per channel, the
      // step, the newer sample and the older sample as signed 16-bit values.
      size_t predictor = block[c];
      if (predictor >= format.coefficients.size()) Invalid();
      state[c].coefficient1 = format.coefficients[predictor].first;
      state[c].coefficient2 = format.coefficients[predictor].second;
      state[c].delta = S16(block, channels + 2 * c);
      state[c].sample1 = S16(block, 3 * channels + 2 * c);
      state[c].sample2 = S16(block, 5 * channels + 2 * c);
    }
    // The older header sample comes out first, then the newer, one frame each.
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample2));
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<int16_t>(state[c].sample1));
    // Nibbles, high one first; in stereo the high nibble is the left channel.
    size_t nibbles =
        std::min<size_t>((block.size() - headerSize) * 2, size_t(format.samplesPerBlock - 2) * channels);
    // The two header samples count toward samplesPerBlock, so at most samplesPerBlock - 2 nibbles
    // per channel are read, fewer if the block is short. Mono at 256 bytes with 500 per block
    // gives min(498, 498).
    for (size_t i = 0; i < nibbles; ++i) {
      uint8_t byte = block[headerSize + i / 2];
      int nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
      out.push_back(state[i % channels].Decode(nibble));
    }
  }
  return out;
}

TPcmSound ParseWaveFile(std::span<const uint8_t> bytes) {
  RiffReader file(bytes);
  if (!file.Is("RIFF")) Invalid();
  file.U32();  // the RIFF size: many writers get it wrong, the chunks are checked instead
  if (!file.Is("WAVE")) Invalid();
  auto fmt = file.Chunk("fmt ");
  int tag = U16(fmt, 0);
  TPcmSound sound;
  sound.channels = U16(fmt, 2);
  uint32_t sampleRate = U32(fmt, 4);
  int blockAlign = U16(fmt, 12);
  int bits = U16(fmt, 14);
  if (sound.channels < 1 || sound.channels > 2 || sampleRate < 1 || sampleRate > 192000 || blockAlign < 1)
    Invalid();
  sound.sampleRate = static_cast<int>(sampleRate);
  auto data = file.Chunk("data");

  if (tag == kFormatPcm) {
    // blockAlign must be exactly one frame, for example 4 bytes for 16-bit stereo.
    if ((bits != 8 && bits != 16) || blockAlign != sound.channels * bits / 8) Invalid();
    if (data.size() / (bits / 8) > kMaxDecodedSamples) Invalid();
    sound.samples = DecodePcm(data.first(data.size() / blockAlign * blockAlign), bits);
  } else if (tag == kFormatMsAdpcm) {
    if (bits != 4) Invalid();
    TMsAdpcmFormat format = ReadAdpcmFormat(fmt, sound.channels, blockAlign);
    // One block is added for a trailing partial block, so the estimate is never below the decoded
    // size.
    size_t blocks = data.size() / blockAlign + 1;
    if (blocks * format.samplesPerBlock * sound.channels > kMaxDecodedSamples) Invalid();
    sound.samples = DecodeMsAdpcm(data, format);
    sound.samples.resize(sound.Frames() * sound.channels);  // whole frames only
  } else {
    Invalid();
  }
  return sound;
}

TPcmSound LoadWaveFile(const std::filesystem::path& file) {
  return ParseWaveFile(ReadWholeFile(file, kMaxWaveFileSize));
}

std::vector<uint8_t> EncodeWaveFile(const TPcmSound& sound) {
  std::vector<uint8_t> out;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  uint32_t dataSize = static_cast<uint32_t>(sound.samples.size() * 2);
  text("RIFF");
  // 36 covers WAVE, the fmt chunk header with its 16-byte body, and the data chunk header.
  u32(36 + dataSize);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(kFormatPcm);
  u16(sound.channels);
  u32(sound.sampleRate);
  // Byte rate and then block align, both for 16-bit samples.
  u32(sound.sampleRate * sound.channels * 2);
  u16(sound.channels * 2);
  u16(16);
  text("data");
  u32(dataSize);
  for (int16_t s : sound.samples) u16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace tessaly
