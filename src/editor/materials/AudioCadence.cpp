#include "editor/materials/AudioCadence.h"

// No audio output is built yet: the front end never exists, so every call reports
// failure and callers treat sound as unavailable.
namespace tessaly {

bool AudioCreate() {
  return false;
}
bool AudioDestroy() {
  return false;
}
bool AudioOpenMidi() {
  return false;
}
bool AudioOpenWave() {
  return false;
}
bool AudioCloseMidi() {
  return false;
}
bool AudioPlayMusic(const std::filesystem::path&) {
  return false;
}
bool AudioFadeInMusic(int) {
  return false;
}
bool AudioFadeOutMusic(int) {
  return false;
}
bool AudioSetMusicVolume(int) {
  return false;
}
bool AudioSetMusicTempo(int) {
  return false;
}
bool AudioSetMusicBalance(int) {
  return false;
}
bool AudioStopMusic() {
  return false;
}
bool AudioPlaySound(const std::filesystem::path&, int, int, int) {
  return false;
}
bool AudioStopAllSounds() {
  return false;
}

}  // namespace tessaly
