// TMP3Player: MP3 music decoded by a platform decoder and looped endlessly
// through the mixer. It stays silent until the caller has set a volume and
// started a fade-in (a fade-in of 0 ms gives full level at once).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "core/audio/AudioMixer.h"
#include "core/audio/WavePlayer.h"

namespace tessaly {

using TMp3Decoder = std::function<TPcmSound(const std::filesystem::path&)>;

class TMP3Player {
 public:
  TMP3Player(TAudioMixer& mixer, TMp3Decoder decoder);
  ~TMP3Player();
  TMP3Player(const TMP3Player&) = delete;
  TMP3Player& operator=(const TMP3Player&) = delete;

  // Decodes and starts the file; a decoder failure propagates and nothing plays.
  void Play(const std::filesystem::path& file);
  void Stop();
  bool IsPlaying() const;

  void FadeIn(int ms, int64_t now);
  void FadeOut(int ms, int64_t now);
  void SetVolume(int volume);
  // Balance and tempo act only on a playing song.
  void SetBalance(int balance);
  void SetTempo(int tempo);
  // Every 50 ms: advances the fade and sets the gains.
  void Update(int64_t now);

  int Volume() const { return volume_; }
  int FadeLevel() const { return fade_.level; }

 private:
  void Apply();

  TAudioMixer& mixer_;
  TMp3Decoder decoder_;
  std::shared_ptr<TMixVoice> voice_;
  int volume_ = 0;
  int balance_ = 50;
  int tempo_ = 100;
  TFade fade_{.level = 0, .startLevel = 0};
};

}  // namespace tessaly
