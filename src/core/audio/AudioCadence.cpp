/*
 * Routes music and sound requests to the players a TAudioCadence owns. The wave and MIDI players
 * exist only after OpenWave and OpenMidi; the MP3 player exists only when the platform supplies a
 * decoder and a mixer at construction. Each call goes to whichever players are present and skips
 * the rest. PlayMusic picks a player by the file's first four bytes and falls back to the
 * extension for MP3.
 */
#include "core/audio/AudioCadence.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

namespace tessaly {
namespace {

// The first four bytes of a regular file (never a device or a pipe, which could block).
std::string FileSignature(const std::filesystem::path& file) {
  std::error_code error;
  // Anything other than a regular file, or a file shorter than four bytes, gives an empty
  // signature that matches no format.
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  char bytes[4] = {};
  if (!in.read(bytes, 4)) return {};
  return std::string(bytes, 4);
}

bool HasMp3Extension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Lower-cased, so ".MP3" also counts.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".mp3";
}

}  // namespace

bool IsMidiFile(const std::filesystem::path& file) {
  return FileSignature(file) == "MThd";
}

TAudioCadence::TAudioCadence(IAudioPlatform& platform) : platform_(platform) {
  // Without a device or a decoder MP3 music is simply unavailable.
  try {
    if (TMp3Decoder decoder = platform_.Mp3Decoder())
      mp3_ = std::make_unique<TMP3Player>(platform_.Mixer(), std::move(decoder));
  } catch (const std::exception&) {
    mp3_.reset();
  }
}

TAudioCadence::~TAudioCadence() {
  // The MIDI player is detached and freed first together with its output; the wave player and then
  // the MP3 player follow.
  CloseMidi();
  wave_.reset();
  mp3_.reset();
}

void TAudioCadence::OpenMidi() {
  if (midi_) return;
  // The output is opened before any member changes, so a throw leaves the cadence without MIDI.
  // The player gets a reference to the output, and midiOutput_ owns it.
  auto output = platform_.OpenMidiOutput();
  midi_ = std::make_unique<TMidiPlayer>(*output, platform_.Clock());
  midiOutput_ = std::move(output);
  // Attaching only after both members are set means the sequencer never steps a half-built player.
  platform_.AttachSequencer(midi_.get());
}

void TAudioCadence::OpenWave() {
  if (!wave_) wave_ = std::make_unique<TWavePlayer>(platform_.Mixer());
}

void TAudioCadence::CloseMidi() {
  if (!midi_) return;
  // The player is detached before it is stopped and destroyed, so the platform no longer steps it.
  // The player is reset before its output.
  platform_.AttachSequencer(nullptr);
  midi_->Stop();
  midi_.reset();
  midiOutput_.reset();
}

bool TAudioCadence::PlayMusic(const std::filesystem::path& file) {
  StopMusic();
  std::string signature = FileSignature(file);
  if (signature == "MThd") {
    // MIDI and wave music need their players opened beforehand; this call never opens them.
    if (!midi_) return false;
    midi_->LoadFromFile(file);
    midi_->Play();
    return true;
  }
  if (signature == "RIFF") {
    if (!wave_) return false;
    wave_->Music().Load(file);
    wave_->Music().Play(100, 100, true, 50);
    return true;
  }
  // MP3 is recognised by extension alone, and only when the signature is neither MIDI nor RIFF.
  if (HasMp3Extension(file) && mp3_) {
    mp3_->Play(file);
    return true;
  }
  return false;
}

void TAudioCadence::FadeInMusic(int ms) {
  // Fades and settings go to every present player, not only the one that is playing.
  if (mp3_) mp3_->FadeIn(ms, Now());
  if (wave_) wave_->Music().FadeIn(ms, Now());
  if (midi_) midi_->FadeIn(ms);
}

void TAudioCadence::FadeOutMusic(int ms) {
  if (mp3_) mp3_->FadeOut(ms, Now());
  if (wave_) wave_->Music().FadeOut(ms, Now());
  if (midi_) midi_->FadeOut(ms);
}

void TAudioCadence::SetMusicVolume(int volume) {
  if (mp3_) mp3_->SetVolume(volume);
  if (wave_) wave_->Music().SetVolume(volume);
  if (midi_) midi_->SetVolume(volume);
}

void TAudioCadence::SetMusicTempo(int tempo) {
  if (mp3_) mp3_->SetTempo(tempo);
  if (wave_) wave_->Music().SetTempo(tempo);
  if (midi_) midi_->SetTempo(tempo);
}

void TAudioCadence::SetMusicBalance(int balance) {
  if (mp3_) mp3_->SetBalance(balance);
  if (wave_) wave_->Music().SetBalance(balance);
  if (midi_) midi_->SetBalance(balance);
}

void TAudioCadence::StopMusic() {
  if (mp3_) mp3_->Stop();
  if (wave_) wave_->Music().Stop();
  if (midi_) midi_->Stop();
}

bool TAudioCadence::PlaySound(const std::filesystem::path& file, int volume, int tempo, int balance) {
  if (!wave_) return false;
  wave_->PlaySound(file, volume, tempo, balance);
  return true;
}

void TAudioCadence::StopAllSounds() {
  if (wave_) wave_->StopAllSounds();
}

void TAudioCadence::Update() {
  int64_t now = Now();
  // MIDI is not stepped here; the platform's sequencer drives it.
  if (wave_) wave_->Update(now);
  if (mp3_) mp3_->Update(now);
}

}  // namespace tessaly
