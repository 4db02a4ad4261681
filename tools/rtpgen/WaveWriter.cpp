/*
 * Builds a whole WAVE file in memory: the RIFF header, a 16-byte PCM format chunk, the data chunk
 * header, then one 16-bit little-endian value per sample.
 */
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>

namespace rtpgen {

namespace {
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWave(const std::vector<double>& samples) {
  constexpr int kChannels = 1, kBits = 16, kBlockAlign = kChannels * kBits / 8;
  uint32_t dataSize = uint32_t(samples.size() * kBlockAlign);
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  // The RIFF size counts all bytes after this field: 4 for WAVE, 24 for the fmt chunk and 8 for
  // the data header, hence 36.
  PutLittleEndian(out, 36 + dataSize, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, kChannels, 2);
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * kBlockAlign, 4);
  PutLittleEndian(out, kBlockAlign, 2);
  PutLittleEndian(out, kBits, 2);
  PutTag(out, "data");
  PutLittleEndian(out, dataSize, 4);
  for (double sample : samples)
    PutLittleEndian(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(sample, -1.0, 1.0) * 32767)))), 2);
  return out;
}

}  // namespace rtpgen
