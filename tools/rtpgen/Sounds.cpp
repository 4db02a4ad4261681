/*
 * Synthesises the sound effects from their voice tables. Each voice is rendered into one shared
 * double buffer at kSampleRate, starting at its own offset and adding onto whatever is there. The
 * buffer grows as needed. Tones sweep pitch exponentially, while noise voices pass hashed white
 * noise through a one-pole low-pass filter whose cutoff sweeps. Synthesize then scales the whole
 * mix to a peak of 0.8, and WriteSounds encodes each effect as a WAV file with its own seed.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Noise.h"
#include "WaveWriter.h"

namespace rtpgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double Oscillate(Wave wave, double phase) {
  // Only the fractional part of the running phase is used, so t is always in [0, 1).
  double t = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * t);
    case Wave::Square:
      // The square wave swings ±0.6, while sine, saw and triangle reach ±1.
      return t < 0.5 ? 0.6 : -0.6;
    case Wave::Saw:
      return 2 * t - 1;
    case Wave::Triangle:
      // Rises from -1 at t 0 to 1 at t 0.5, then falls back to -1.
      return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
    case Wave::Noise:
      // Noise voices never reach the oscillator, because RenderVoice generates them itself.
      return 0;
  }
  return 0;
}

void RenderVoice(const Voice& voice, uint32_t seed, std::vector<double>& out) {
  // Start and length are truncated to whole samples. The buffer grows with zeros, so later voices
  // may extend it and overlapping voices add together.
  size_t first = size_t(voice.start * kSampleRate), count = size_t(voice.length * kSampleRate);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  double phase = 0, lowPass = 0;
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kSampleRate, progress = double(i) / count;
    // Exponential sweep: halfway through a 200 to 1200 Hz voice, the pitch is 200 × 6^0.5 ≈ 490
    // Hz. startHz must be non-zero because it is a divisor.
    double hz = voice.startHz * std::pow(voice.endHz / voice.startHz, progress);
    // A linear ramp over `attack` seconds, times a decay that reaches zero at the voice's last
    // sample.
    double envelope = std::min(1.0, t / voice.attack) * std::pow(1 - progress, 1.6);
    double value;
    if (voice.wave == Wave::Noise) {
      // The noise is keyed by absolute sample index and seed, so it is repeatable across runs.
      double white = Random01(uint32_t(first + i), seed) * 2 - 1;
      // The one-pole coefficient grows towards 1 as the cutoff rises, letting more high
      // frequencies through.
      double alpha = 1 - std::exp(-kTwoPi * hz / kSampleRate);
      lowPass += alpha * (white - lowPass);
      value = lowPass * 1.5;
    } else {
      phase += hz / kSampleRate;
      value = Oscillate(voice.wave, phase);
    }
    out[first + i] += value * envelope * voice.volume;
  }
}

}  // namespace

std::vector<double> Synthesize(const std::vector<Voice>& voices, uint32_t seed) {
  std::vector<double> samples;
  // Each voice gets seed + index, so two noise voices in one effect are uncorrelated.
  for (size_t v = 0; v < voices.size(); ++v) RenderVoice(voices[v], seed + uint32_t(v), samples);
  double peak = 0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  // A silent mix, or one with no voices, is left as it is, which avoids dividing by a zero peak.
  if (peak > 0)
    for (double& s : samples) s *= 0.8 / peak;
  return samples;
}

const std::vector<SoundEntry>& SoundEffects() {
  using W = Wave;
  // Each voice lists wave, start Hz, end Hz, start time, length, volume, and an optional attack
  // that otherwise defaults to 5 ms.
  static const std::vector<SoundEntry> sounds = {
      {"Cursor", {{W::Square, 1320, 1320, 0, 0.05, 0.5}}},
      {"Decision", {{W::Square, 880, 880, 0, 0.06, 0.5}, {W::Square, 1320, 1320, 0.06, 0.1, 0.5}}},
      {"Cancel", {{W::Square, 880, 880, 0, 0.06, 0.5}, {W::Square, 587, 587, 0.06, 0.1, 0.5}}},
      {"Buzzer", {{W::Square, 140, 130, 0, 0.25, 0.6}, {W::Saw, 147, 137, 0, 0.25, 0.3}}},
      {"BattleStart", {{W::Saw, 200, 1200, 0, 0.5, 0.5}, {W::Noise, 3000, 500, 0, 0.7, 0.6}}},
      {"Escape", {{W::Noise, 4000, 300, 0, 0.3, 0.7}, {W::Noise, 3000, 200, 0.15, 0.3, 0.5}}},
      {"EnemyAttack", {{W::Noise, 2500, 400, 0, 0.18, 0.9}, {W::Sine, 220, 90, 0, 0.15, 0.6}}},
      {"EnemyDamage", {{W::Noise, 1800, 300, 0, 0.2, 0.8}, {W::Sine, 160, 60, 0, 0.2, 0.8}}},
      {"ActorDamage", {{W::Noise, 1200, 200, 0, 0.3, 0.9}, {W::Square, 110, 55, 0, 0.25, 0.5}}},
      {"Evasion", {{W::Noise, 6000, 2000, 0, 0.15, 0.6, 0.04}}},
      {"Collapse", {{W::Saw, 600, 60, 0, 0.8, 0.5}, {W::Noise, 1500, 100, 0, 0.9, 0.5}}},
      {"Item",
       {{W::Triangle, 1047, 1047, 0, 0.12, 0.5},
        {W::Triangle, 1319, 1319, 0.08, 0.12, 0.5},
        {W::Triangle, 1568, 1568, 0.16, 0.25, 0.5}}},
      {"Heal",
       {{W::Sine, 523, 523, 0, 0.3, 0.5},
        {W::Sine, 659, 659, 0.1, 0.3, 0.5},
        {W::Sine, 784, 784, 0.2, 0.3, 0.5},
        {W::Sine, 1047, 1047, 0.3, 0.5, 0.5}}},
      {"Fire", {{W::Noise, 900, 300, 0, 0.8, 0.9, 0.05}, {W::Noise, 5000, 2000, 0.05, 0.4, 0.3}}},
      {"Ice",
       {{W::Sine, 2637, 2637, 0, 0.3, 0.4},
        {W::Sine, 3136, 3136, 0.07, 0.3, 0.4},
        {W::Sine, 3951, 3951, 0.14, 0.4, 0.4},
        {W::Noise, 8000, 6000, 0, 0.2, 0.2}}},
      {"Thunder", {{W::Noise, 5000, 150, 0, 1.2, 1.0}, {W::Sine, 70, 40, 0.05, 1.0, 0.6}}},
      {"Sword", {{W::Noise, 7000, 3000, 0, 0.12, 0.6}, {W::Triangle, 2200, 2100, 0.02, 0.35, 0.3}}},
      {"Door", {{W::Saw, 95, 80, 0, 0.45, 0.4, 0.05}, {W::Noise, 700, 200, 0.4, 0.15, 0.7}}},
      {"Chest",
       {{W::Noise, 900, 400, 0, 0.08, 0.8},
        {W::Triangle, 1568, 1568, 0.1, 0.3, 0.4},
        {W::Triangle, 2093, 2093, 0.18, 0.4, 0.4}}},
      {"Stairs",
       {{W::Noise, 800, 200, 0, 0.08, 0.8},
        {W::Noise, 800, 200, 0.15, 0.08, 0.7},
        {W::Noise, 800, 200, 0.3, 0.08, 0.6}}},
  };
  return sounds;
}

void WriteSounds(const RtpWriter& out) {
  // Seeds run 1000, 2000 and so on in table order, so reordering or inserting an entry changes the
  // noise of every later effect.
  uint32_t seed = 1;
  for (const SoundEntry& sound : SoundEffects())
    out.SaveFile("Sound", std::string(sound.name) + ".wav",
                 EncodeWave(Synthesize(sound.voices, seed++ * 1000)));
}

}  // namespace rtpgen
