// WAVE files: RIFF "WAVE" with a PCM "fmt " chunk (16-bit mono) and "data".
#pragma once

#include <cstdint>
#include <vector>

namespace rtpgen {

inline constexpr int kSampleRate = 22050;

// Samples in -1..1 are clamped and stored as 16-bit signed values.
std::vector<uint8_t> EncodeWave(const std::vector<double>& samples);

}  // namespace rtpgen
