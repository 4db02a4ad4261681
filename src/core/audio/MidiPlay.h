// TMidiPlayer: plays a parsed standard MIDI file with its own millisecond timing,
// so that a song loops at its marker, skips leading silence and follows volume,
// balance, tempo and fades while it runs.
//
// Step() is called once per timer period from the sequencer's thread; every
// other member is called from the editor's thread. One lock guards all shared
// state, so both sides always see whole values.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>

#include "core/audio/MidiFile.h"
#include "core/audio/MidiOutput.h"

namespace tessaly {

class TMidiPlayer {
 public:
  static constexpr int kChannels = 16;

  TMidiPlayer(IMidiOutput& output, const IAudioClock& clock, int periodMs = 1);

  // Loads a file; a damaged one throws TAudioError "Invalid MIDI File" and leaves
  // the player empty. Sends Reset All Controllers on every channel.
  void LoadFromFile(const std::filesystem::path& file);
  void Load(std::span<const uint8_t> bytes);
  // Starts from the beginning; does nothing without events.
  void Play();
  // Releases held notes; the next Play starts from the beginning.
  void Stop();
  // One timer period of work; does nothing while stopped.
  void Step();

  void FadeIn(int ms);
  void FadeOut(int ms);
  void SetVolume(int volume);    // 0-100
  void SetBalance(int balance);  // 0-100, 50 centre
  void SetTempo(int percent);    // 1-10000

  bool IsPlaying() const;
  std::filesystem::path FileName() const;
  int64_t Position() const;      // song position in ticks
  int64_t TempoDivisor() const;  // the effective microseconds per quarter note
  int FadeLevel() const;
  // Called (outside the lock) after Play starts a song, so that a sleeping
  // sequencer thread can wake up.
  void SetPlayListener(std::function<void()> listener);

  // The effective tempo divisor for a tempo in µs per quarter note and a speed
  // in percent, rounded so that it divides well into 16-bit steps.
  static int64_t EffectiveTempoDivisor(int64_t tempo, int percent);

 private:
  void StopLocked();
  void ClearLocked();
  void ResetForPlay();
  int64_t StartPosition() const;
  bool RunStartUp(int64_t now);
  void Sequence(int64_t now);
  bool SendEvent(const TMidiEvent& event);
  void UpdateFade(int64_t now);
  void SendVolumes();
  void SendPans();
  void SendController(int channel, uint8_t controller, int value);
  uint8_t EventVolume(int raw) const;
  uint8_t ChannelVolume(int raw) const;
  uint8_t ChannelPan(int raw) const;

  IMidiOutput& output_;
  const IAudioClock& clock_;
  const int periodMs_;
  mutable std::mutex lock_;
  std::function<void()> playListener_;

  std::filesystem::path fileName_;
  TMidiSong song_;

  bool playing_ = false;
  size_t nextEvent_ = 0;
  int64_t position_ = 0;
  int64_t remainder_ = 0;
  int64_t tempo_ = 500000;
  int64_t divisor_ = 500000;
  std::array<int, kChannels> rawVolume_{};
  std::array<int, kChannels> rawPan_{};
  int volume_ = 100;
  int tempoPercent_ = 100;
  int balance_ = 50;

  bool fadingIn_ = false;
  bool fadingOut_ = false;
  int fadeTime_ = 0;
  int fadeLevel_ = 100;
  int fadeStartLevel_ = 100;
  int64_t fadeStart_ = 0;
  int64_t lastFadeSend_ = 0;

  int64_t startTime_ = 0;
  std::array<bool, 4> startUpDone_{};  // system on, pitch-bend range, volumes, pans
};

}  // namespace tessaly
