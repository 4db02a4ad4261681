// The music picker "BGM Test" (TFormSelMusic) and the sound effect picker
// "Sound Effect" (TFormSelSound): the folder's list with "(OFF)" in front, the
// play settings on sliders of eleven steps, and a live preview through the
// audio front end.
#pragma once

#include <QSlider>
#include <algorithm>
#include <span>
#include <vector>

#include "editor/materials/MaterialsMemory.h"
#include "editor/materials/SelCommon.h"

namespace tessaly {

// One play setting on a slider from 0 to 10: value = position × scale + offset.
struct PlaySlider {
  const char* objectName;
  const char* label;
  int scale;
  int offset;
  int Value(int position) const { return position * scale + offset; }
  int Position(int value) const { return std::clamp((value - offset) / scale, 0, 10); }
};

inline constexpr PlaySlider kFadeInSlider{"TrackBarFadeIn", "Fade In", 1000, 0};
inline constexpr PlaySlider kVolumeSlider{"TrackBarVolume", "Volume", 10, 0};
inline constexpr PlaySlider kTempoSlider{"TrackBarTempo", "Tempo", 10, 50};
inline constexpr PlaySlider kBalanceSlider{"TrackBarBalance", "Balance", 10, 0};

// A list picker with play settings and "Play"/"Stop" buttons; double click and
// Enter on the list play.
class TFormSelAudio : public TFormSelMaterial {
  Q_OBJECT

 public:
  TFormSelAudio(QWidget* owner, TRuntimeData& data, Setup setup, std::span<const PlaySlider> sliders);

  // The slider of a setting; moving it calls SettingChanged.
  QSlider* Slider(int setting) const { return sliders_.at(size_t(setting)); }
  // Shift held: fade out (music) instead of stopping.
  virtual void Play() = 0;
  virtual void Stop(bool shiftHeld) = 0;

 protected:
  void LineActivated() override { Play(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual void SettingChanged(int setting, int value) = 0;
  void ShowSetting(int setting, int value);

 private:
  std::span<const PlaySlider> rules_;
  std::vector<QSlider*> sliders_;
};

class TFormSelMusic : public TFormSelAudio {
  Q_OBJECT

 public:
  // Starts from the music remembered in `memory`.
  TFormSelMusic(QWidget* owner, TRuntimeData& data, TMaterialsMemory& memory);

  // The working value; setting it selects its line.
  void SetMusic(const PlayedMusic& music);
  const PlayedMusic& Music() const { return music_; }
  // The database window's music button: no "&OK", "Cancel" reads "&Close".
  void SetTestMode();
  // Whether volume, tempo and balance changes reach the music that is playing.
  bool ShowsPlaying() const { return showsPlaying_; }

  void Play() override;
  void Stop(bool shiftHeld) override;

 protected:
  void NameChanged() override;
  void SettingChanged(int setting, int value) override;

 private:
  TMaterialsMemory& memory_;
  PlayedMusic music_;
  bool showsPlaying_ = false;
};

struct PlayedSound {
  std::string name = "(OFF)";
  int volume = 100;
  int tempo = 100;
  int balance = 50;
};

class TFormSelSound : public TFormSelAudio {
  Q_OBJECT

 public:
  TFormSelSound(QWidget* owner, TRuntimeData& data);

  void SetSound(const PlayedSound& sound);
  const PlayedSound& Sound() const { return sound_; }

  void Play() override;
  void Stop(bool shiftHeld) override;

 protected:
  void NameChanged() override;
  void SettingChanged(int setting, int value) override;

 private:
  PlayedSound sound_;
};

}  // namespace tessaly
