// TAudioCadence: the audio front end. It owns the MIDI player (opened on demand,
// because it holds the synthesizer), the wave player with its music buffer and
// sixteen sound slots, and the MP3 player, and routes music to whichever player
// can play a file. Errors are thrown; the editor's process-wide functions turn
// them into false.
#pragma once

#include <filesystem>
#include <memory>

#include "core/audio/AudioMixer.h"
#include "core/audio/MP3Player.h"
#include "core/audio/MidiOutput.h"
#include "core/audio/MidiPlay.h"
#include "core/audio/WavePlayer.h"

namespace tessaly {

// Whether the file begins like a standard MIDI file ("MThd").
bool IsMidiFile(const std::filesystem::path& file);

// What the front end needs from the machine it runs on.
class IAudioPlatform {
 public:
  virtual ~IAudioPlatform() = default;
  virtual const IAudioClock& Clock() = 0;
  // The mixer that feeds the sound device, opening the device if needed. Throws
  // TAudioError when there is no device.
  virtual TAudioMixer& Mixer() = 0;
  // A MIDI output that sounds through Mixer(). Throws TAudioError.
  virtual std::unique_ptr<IMidiOutput> OpenMidiOutput() = 0;
  // Steps `player` once per timer period from now on; null stops stepping. The
  // player must outlive its attachment.
  virtual void AttachSequencer(TMidiPlayer* player) = 0;
  // Null when MP3 files cannot be decoded here.
  virtual TMp3Decoder Mp3Decoder() = 0;
};

class TAudioCadence {
 public:
  explicit TAudioCadence(IAudioPlatform& platform);
  ~TAudioCadence();
  TAudioCadence(const TAudioCadence&) = delete;
  TAudioCadence& operator=(const TAudioCadence&) = delete;

  void OpenMidi();
  void OpenWave();
  void CloseMidi();

  // Stops all music, then plays `file` by its first bytes: "MThd" through the MIDI
  // player, "RIFF" looping in the wave player's music buffer, else a ".mp3" file
  // through the MP3 player. False when no open player takes the file.
  bool PlayMusic(const std::filesystem::path& file);
  void FadeInMusic(int ms);
  void FadeOutMusic(int ms);
  void SetMusicVolume(int volume);
  void SetMusicTempo(int tempo);
  void SetMusicBalance(int balance);
  void StopMusic();

  // Plays a sound effect once; false without a wave player.
  bool PlaySound(const std::filesystem::path& file, int volume, int tempo, int balance);
  void StopAllSounds();

  // The 50 ms housekeeping of the wave and MP3 players (fades).
  void Update();

  TMidiPlayer* Midi() { return midi_.get(); }
  TWavePlayer* Wave() { return wave_.get(); }
  TMP3Player* Mp3() { return mp3_.get(); }

 private:
  int64_t Now() { return platform_.Clock().NowMs(); }

  IAudioPlatform& platform_;
  std::unique_ptr<IMidiOutput> midiOutput_;
  std::unique_ptr<TMidiPlayer> midi_;
  std::unique_ptr<TWavePlayer> wave_;
  std::unique_ptr<TMP3Player> mp3_;
};

}  // namespace tessaly
