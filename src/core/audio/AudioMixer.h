// The mixer behind the sound device: every playing voice (wave buffers, MP3
// music) and every attached source (the MIDI synthesizer) summed into one
// stereo stream. The device's thread pulls Render(); the editor's thread changes
// voices under Lock().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/audio/WaveFile.h"

namespace tessaly {

// Something that produces stereo samples by itself, such as a synthesizer.
class IAudioSource {
 public:
  virtual ~IAudioSource() = default;
  // Writes `frames` interleaved stereo frames, -1.0 to 1.0.
  virtual void Render(float* stereo, size_t frames) = 0;
};

// One playing copy of a sound. Change its fields only under the mixer's lock.
struct TMixVoice {
  std::shared_ptr<const TPcmSound> sound;
  double position = 0;  // in frames of the sound
  double step = 1;      // frames of the sound per output frame
  bool playing = false;
  bool looping = false;
  float left = 1, right = 1;
};

class TAudioMixer {
 public:
  static constexpr int kDefaultRate = 44100;

  explicit TAudioMixer(int rate = kDefaultRate) : rate_(rate) {}

  int Rate() const { return rate_; }
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(lock_); }

  std::shared_ptr<TMixVoice> CreateVoice();
  void ReleaseVoice(const std::shared_ptr<TMixVoice>& voice);
  void AddSource(IAudioSource* source);
  void RemoveSource(IAudioSource* source);

  // Mixes the next `frames` stereo frames. One puller at a time (the device's
  // thread or an offline renderer).
  void Render(int16_t* stereo, size_t frames);
  void RenderFloat(float* stereo, size_t frames);

 private:
  void MixVoice(TMixVoice& voice, float* stereo, size_t frames);

  const int rate_;
  std::mutex lock_;
  std::vector<std::shared_ptr<TMixVoice>> voices_;
  std::vector<IAudioSource*> sources_;
  std::vector<float> scratch_;  // a source's output, under the lock
  std::vector<float> mixed_;    // Render's float mix, used by the one puller
};

}  // namespace tessaly
