/*
 * Mixes attached sources, which render whole blocks themselves, with voices, whose PCM is
 * resampled here, into one interleaved stereo buffer. The add and release calls edit both lists
 * under lock_, and RenderFloat holds that lock for the whole block, so no input vanishes mid-mix.
 * Render wraps RenderFloat and converts its float sum to 16-bit samples.
 */
#include "core/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

std::shared_ptr<TMixVoice> TAudioMixer::CreateVoice() {
  auto voice = std::make_shared<TMixVoice>();
  std::lock_guard guard(lock_);
  voices_.push_back(voice);
  return voice;
}

void TAudioMixer::ReleaseVoice(const std::shared_ptr<TMixVoice>& voice) {
  std::lock_guard guard(lock_);
  std::erase(voices_, voice);
}

void TAudioMixer::AddSource(IAudioSource* source) {
  std::lock_guard guard(lock_);
  sources_.push_back(source);
}

void TAudioMixer::RemoveSource(IAudioSource* source) {
  std::lock_guard guard(lock_);
  std::erase(sources_, source);
}

void TAudioMixer::Render(int16_t* stereo, size_t frames) {
  mixed_.resize(frames * 2);
  RenderFloat(mixed_.data(), frames);
  // Clamping comes before scaling, so a sum beyond full scale saturates: 1.3 becomes 32767 instead
  // of overflowing int16_t.
  for (size_t i = 0; i < frames * 2; ++i)
    stereo[i] = static_cast<int16_t>(std::lround(std::clamp(mixed_[i], -1.0f, 1.0f) * 32767.0f));
}

void TAudioMixer::RenderFloat(float* stereo, size_t frames) {
  // Zeroed because every input is added onto it; each source writes into scratch_ and is summed
  // from there.
  std::fill(stereo, stereo + frames * 2, 0.0f);
  std::lock_guard guard(lock_);
  if (!sources_.empty()) {
    scratch_.resize(frames * 2);
    for (IAudioSource* source : sources_) {
      source->Render(scratch_.data(), frames);
      for (size_t i = 0; i < frames * 2; ++i) stereo[i] += scratch_[i];
    }
  }
  for (const auto& voice : voices_)
    if (voice->playing && voice->sound && voice->sound->Frames() > 0) MixVoice(*voice, stereo, frames);
}

// Linear interpolation between neighbouring frames; a looping voice wraps to its start.
void TAudioMixer::MixVoice(TMixVoice& voice, float* stereo, size_t frames) {
  const TPcmSound& sound = *voice.sound;
  const size_t length = sound.Frames();
  const int channels = sound.channels;
  const float scale = 1.0f / 32768.0f;
  // A mono sound feeds both sides, since min(channel, 0) picks sample 0; of a sound with more
  // channels only the first two are heard.
  auto sampleAt = [&](size_t frame, int channel) {
    return sound.samples[frame * channels + std::min(channel, channels - 1)] * scale;
  };
  for (size_t i = 0; i < frames; ++i) {
    // Past the end a one-shot voice stops and leaves the rest of the block as it is; a looping one
    // keeps its overshoot, e.g. length 100 and position 101.5 become 1.5.
    if (voice.position >= double(length)) {
      if (!voice.looping) {
        voice.playing = false;
        return;
      }
      voice.position = std::fmod(voice.position, double(length));
    }
    size_t frame = static_cast<size_t>(voice.position);
    float fraction = static_cast<float>(voice.position - double(frame));
    size_t next = frame + 1 < length ? frame + 1 : (voice.looping ? 0 : frame);
    for (int channel = 0; channel < 2; ++channel) {
      float value =
          sampleAt(frame, channel) + (sampleAt(next, channel) - sampleAt(frame, channel)) * fraction;
      stereo[2 * i + channel] += value * (channel == 0 ? voice.left : voice.right);
    }
    // E.g. a 22050 Hz sound at 44100 Hz output has step 0.5, so each sound frame spans two output
    // frames.
    voice.position += voice.step;
  }
}

}  // namespace tessaly
