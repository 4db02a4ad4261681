// The sound effects of the run-time package, synthesised from a few voices
// each (tones with pitch sweeps and filtered noise).
#pragma once

#include <string>
#include <vector>

#include "RtpWriter.h"

namespace rtpgen {

enum class Wave : uint8_t { Sine, Square, Saw, Triangle, Noise };

struct Voice {
  Wave wave;
  double startHz, endHz;  // pitch sweeps exponentially; for noise, the low-pass cutoff
  double start, length;   // seconds
  double volume;
  double attack = 0.005;  // seconds
};

struct SoundEntry {
  const char* name;
  std::vector<Voice> voices;
};

const std::vector<SoundEntry>& SoundEffects();
// Renders the voices, normalised to a peak of 0.8.
std::vector<double> Synthesize(const std::vector<Voice>& voices, uint32_t seed);
void WriteSounds(const RtpWriter& out);

}  // namespace rtpgen
