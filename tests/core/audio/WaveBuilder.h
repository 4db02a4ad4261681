// Writes small WAVE files byte by byte for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaly::test {

using WaveBytes = std::vector<uint8_t>;

// Appends the low 16 bits of v, low byte first; any higher bits are dropped.
inline void Le16(WaveBytes& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
inline void Le32(WaveBytes& out, uint32_t v) {
  Le16(out, v & 0xFFFF);
  Le16(out, v >> 16);
}
// The first four characters of name become the chunk ID. UINT32_MAX means the body's real size;
// any other value is written unchanged, so a test can declare a size that does not match the body.
// No pad byte is added after an odd body.
inline WaveBytes RiffChunk(const char* name, const WaveBytes& body, uint32_t declaredSize = UINT32_MAX) {
  WaveBytes out(name, name + 4);
  Le32(out, declaredSize == UINT32_MAX ? uint32_t(body.size()) : declaredSize);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
inline WaveBytes FormatBody(int tag, int channels, int rate, int blockAlign, int bits) {
  WaveBytes fmt;
  Le16(fmt, tag);
  Le16(fmt, channels);
  Le32(fmt, rate);
  // The byte rate is derived as rate times blockAlign, e.g. 44100 * 4 = 176400.
  Le32(fmt, rate * blockAlign);
  Le16(fmt, blockAlign);
  Le16(fmt, bits);
  return fmt;
}
inline WaveBytes WaveFile(const std::vector<WaveBytes>& chunks) {
  WaveBytes body = {'W', 'A', 'V', 'E'};
  for (const WaveBytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return RiffChunk("RIFF", body);
}
// A 16-bit PCM file of the given samples.
inline WaveBytes Pcm16File(int channels, int rate, const std::vector<int16_t>& samples) {
  WaveBytes data;
  for (int16_t s : samples) Le16(data, uint16_t(s));
  return WaveFile(
      {RiffChunk("fmt ", FormatBody(1, channels, rate, 2 * channels, 16)), RiffChunk("data", data)});
}

}  // namespace tessaly::test
