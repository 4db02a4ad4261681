// WAVE files: PCM (8 or 16 bits) and Microsoft ADPCM, decoded to 16-bit samples;
// and the 16-bit PCM WAVE files that offline rendering writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tessaly {

// Decoded sound: interleaved signed 16-bit samples.
struct TPcmSound {
  int channels = 1;
  int sampleRate = 22050;
  std::vector<int16_t> samples;

  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// The coefficient pairs of Microsoft ADPCM that every encoder writes.
inline constexpr int16_t kMsAdpcmStandardCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                               {240, 0}, {460, -208}, {392, -232}};

struct TMsAdpcmFormat {
  int channels = 1;
  int blockAlign = 0;
  int samplesPerBlock = 0;
  std::vector<std::pair<int, int>> coefficients;
};

// Parses a whole WAVE file. Anything but PCM (format 1, 8 or 16 bits, one or two
// channels) or Microsoft ADPCM (format 2), a missing chunk, or a size past the end
// throws TAudioError "Invalid wave file".
TPcmSound ParseWaveFile(std::span<const uint8_t> bytes);
TPcmSound LoadWaveFile(const std::filesystem::path& file);

// Decodes Microsoft ADPCM blocks; a short last block gives the samples it holds.
std::vector<int16_t> DecodeMsAdpcm(std::span<const uint8_t> data, const TMsAdpcmFormat& format);

// A 16-bit PCM WAVE file holding `sound`.
std::vector<uint8_t> EncodeWaveFile(const TPcmSound& sound);

}  // namespace tessaly
