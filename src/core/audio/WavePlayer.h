// TWaveBuffer and TWavePlayer: sounds loaded once and replayed through the mixer,
// with the volume, pan and frequency rules of the game's sound system; the music
// buffer and the sound-effect slots.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/audio/AudioMixer.h"
#include "core/audio/WaveFile.h"

namespace tessaly {

// Volume in hundredths of a decibel: -10,000 is silence.
int WaveVolumeHundredthsDb(int volume, int fadeLevel);
// Pan in hundredths of a decibel taken off the other side: -3,000 (left) to 3,000 (right).
int WavePanHundredthsDb(int balance);
// Playback frequency in Hz.
int WaveFrequency(int tempo, int baseRate);
// Linear gains of the left and right side for a volume and a pan in hundredths of a decibel.
std::pair<float, float> StereoGains(int volumeHundredthsDb, int panHundredthsDb);

// Fade of one playing copy: a level from 0 to 100 moving linearly over a time.
struct TFade {
  bool fadingIn = false;
  bool fadingOut = false;
  int time = 0;
  int level = 100;
  int startLevel = 100;
  int64_t start = 0;

  void In(int ms, int64_t now);
  void Out(int ms, int64_t now);
  void Update(int64_t now);
};

class TWaveBuffer {
 public:
  static constexpr int kCopies = 4;

  explicit TWaveBuffer(TAudioMixer& mixer);
  ~TWaveBuffer();
  TWaveBuffer(const TWaveBuffer&) = delete;
  TWaveBuffer& operator=(const TWaveBuffer&) = delete;

  // Throws TAudioError "Invalid wave file"; the buffer keeps its old sound then.
  void Load(const std::filesystem::path& file);
  void LoadSound(std::shared_ptr<const TPcmSound> sound, const std::filesystem::path& name);
  // Plays the next of the four copies in turn, from the start.
  void Play(int volume, int tempo, bool loop, int balance);
  void Stop();

  // Fades and settings act on every copy; a fade already running in the same
  // direction is left alone.
  void FadeIn(int ms, int64_t now);
  void FadeOut(int ms, int64_t now);
  void SetVolume(int volume);
  void SetTempo(int tempo);
  void SetBalance(int balance);
  // Advances fades and hands the resulting gains and rates to the mixer.
  void Update(int64_t now);

  bool IsLoaded() const { return sound_ != nullptr; }
  bool IsPlaying() const;
  const std::filesystem::path& FileName() const { return fileName_; }
  int NextCopy() const { return nextCopy_; }

 private:
  struct Copy {
    std::shared_ptr<TMixVoice> voice;
    int balance = 50, volume = 100, tempo = 100;
    TFade fade;
  };
  void Apply(Copy& copy);

  TAudioMixer& mixer_;
  std::shared_ptr<const TPcmSound> sound_;
  std::filesystem::path fileName_;
  std::array<Copy, kCopies> copies_;
  int nextCopy_ = 0;
};

class TWavePlayer {
 public:
  static constexpr int kSoundSlots = 16;

  TWavePlayer(TAudioMixer& mixer, int soundSlots = kSoundSlots);

  TWaveBuffer& Music() { return music_; }
  TWaveBuffer& Slot(int index) { return *slots_[index]; }
  int SlotCount() const { return static_cast<int>(slots_.size()); }

  // Plays a sound effect once in the slot that holds it, or in a free one, or in
  // the one after the slot chosen last. Returns the slot.
  int PlaySound(const std::filesystem::path& file, int volume, int tempo, int balance);
  void StopAllSounds();
  void Update(int64_t now);

 private:
  int ChooseSlot(const std::filesystem::path& file) const;

  TWaveBuffer music_;
  std::vector<std::unique_ptr<TWaveBuffer>> slots_;
  int lastSlot_ = -1;
};

}  // namespace tessaly
