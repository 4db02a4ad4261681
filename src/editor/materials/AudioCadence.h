#pragma once
// The editor's one audio front end: music (MIDI, WAVE or MP3) and up to sixteen sound
// effects at once. Every function returns false when the front end does not exist or the
// operation fails. The music functions act on whichever player holds the current music.
#include <filesystem>

namespace tessaly {

bool AudioCreate();
bool AudioDestroy();
bool AudioOpenMidi();
bool AudioOpenWave();
bool AudioCloseMidi();

bool AudioPlayMusic(const std::filesystem::path& file);
bool AudioFadeInMusic(int milliseconds);
bool AudioFadeOutMusic(int milliseconds);
bool AudioSetMusicVolume(int volume);    // 0-100
bool AudioSetMusicTempo(int tempo);      // 1-10000 percent
bool AudioSetMusicBalance(int balance);  // 0-100, 50 is the centre
bool AudioStopMusic();

bool AudioPlaySound(const std::filesystem::path& file, int volume, int tempo, int balance);
bool AudioStopAllSounds();

// The main window's hold on the sound devices: creating it creates the front end
// and opens its wave player; destroying it releases the front end, so that the
// game runtime can open the devices during test play.
class TAudioSession {
 public:
  TAudioSession();
  ~TAudioSession();
  TAudioSession(const TAudioSession&) = delete;
  TAudioSession& operator=(const TAudioSession&) = delete;
};

}  // namespace tessaly
