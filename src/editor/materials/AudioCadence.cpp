/*
 * Keeps one process-wide audio front end: the platform, the cadence built on it, and a
 * housekeeping timer, held in a static created on first use. AudioCreate builds the front end and
 * AudioDestroy drops it. Every other function reaches the cadence through WithFrontEnd, which
 * turns a missing front end or a thrown exception into false. TAudioSession ties creation and
 * release to an object's lifetime.
 */
#include "editor/materials/AudioCadence.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtDebug>
#include <memory>

#include "core/audio/AudioCadence.h"
#include "platform/audio/SystemAudio.h"

namespace tessaly {
namespace {

constexpr int kHousekeepingMs = 50;

// The platform outlives the players it serves: members are destroyed in reverse.
struct TAudioFrontEndState {
  TSystemAudioPlatform platform;
  TAudioCadence cadence{platform};
  // The timer is declared last, so it is destroyed first and no Update call can reach a destroyed
  // cadence.
  std::unique_ptr<QTimer> timer;
};

std::unique_ptr<TAudioFrontEndState>& FrontEnd() {
  static std::unique_ptr<TAudioFrontEndState> state;
  return state;
}

// Runs `work` on the front end; every failure becomes false, and is logged.
template <class Work>
bool WithFrontEnd(const char* what, Work&& work) {
  auto& state = FrontEnd();
  if (!state) return false;
  try {
    // Work that returns nothing counts as success once it returns; work that returns a value
    // passes its result on.
    if constexpr (std::is_void_v<decltype(work(state->cadence))>) {
      work(state->cadence);
      return true;
    } else {
      return work(state->cadence);
    }
  } catch (const std::exception& error) {
    qWarning("%s: %s", what, error.what());
    return false;
  }
}

}  // namespace

bool AudioCreate() {
  auto& state = FrontEnd();
  // A second call keeps the existing front end and still reports success.
  if (state) return true;
  try {
    state = std::make_unique<TAudioFrontEndState>();
  } catch (const std::exception& error) {
    qWarning("AudioCreate: %s", error.what());
    return false;
  }
  // The timer is made only when a Qt application object exists; otherwise nothing in this file
  // drives cadence->Update().
  if (QCoreApplication::instance()) {
    state->timer = std::make_unique<QTimer>();
    state->timer->setInterval(kHousekeepingMs);
    TAudioCadence* cadence = &state->cadence;
    // The raw cadence pointer stays valid while the state lives, and the timer that uses it is
    // destroyed with that state.
    QObject::connect(state->timer.get(), &QTimer::timeout, [cadence] { cadence->Update(); });
    state->timer->start();
  }
  return true;
}

bool AudioDestroy() {
  auto& state = FrontEnd();
  if (!state) return false;
  // reset destroys the timer, then the cadence, then the platform.
  state.reset();
  return true;
}

bool AudioOpenMidi() {
  return WithFrontEnd("AudioOpenMidi", [](TAudioCadence& c) { c.OpenMidi(); });
}
bool AudioOpenWave() {
  return WithFrontEnd("AudioOpenWave", [](TAudioCadence& c) { c.OpenWave(); });
}
bool AudioCloseMidi() {
  return WithFrontEnd("AudioCloseMidi", [](TAudioCadence& c) { c.CloseMidi(); });
}
bool AudioPlayMusic(const std::filesystem::path& file) {
  return WithFrontEnd("AudioPlayMusic", [&](TAudioCadence& c) { return c.PlayMusic(file); });
}
bool AudioFadeInMusic(int milliseconds) {
  return WithFrontEnd("AudioFadeInMusic", [&](TAudioCadence& c) { c.FadeInMusic(milliseconds); });
}
bool AudioFadeOutMusic(int milliseconds) {
  return WithFrontEnd("AudioFadeOutMusic", [&](TAudioCadence& c) { c.FadeOutMusic(milliseconds); });
}
bool AudioSetMusicVolume(int volume) {
  return WithFrontEnd("AudioSetMusicVolume", [&](TAudioCadence& c) { c.SetMusicVolume(volume); });
}
bool AudioSetMusicTempo(int tempo) {
  return WithFrontEnd("AudioSetMusicTempo", [&](TAudioCadence& c) { c.SetMusicTempo(tempo); });
}
bool AudioSetMusicBalance(int balance) {
  return WithFrontEnd("AudioSetMusicBalance", [&](TAudioCadence& c) { c.SetMusicBalance(balance); });
}
bool AudioStopMusic() {
  return WithFrontEnd("AudioStopMusic", [](TAudioCadence& c) { c.StopMusic(); });
}
bool AudioPlaySound(const std::filesystem::path& file, int volume, int tempo, int balance) {
  return WithFrontEnd("AudioPlaySound",
                      [&](TAudioCadence& c) { return c.PlaySound(file, volume, tempo, balance); });
}
bool AudioStopAllSounds() {
  return WithFrontEnd("AudioStopAllSounds", [](TAudioCadence& c) { c.StopAllSounds(); });
}

TAudioSession::TAudioSession() {
  // Only the open result depends on creation succeeding; the session object exists in either case.
  if (AudioCreate()) AudioOpenWave();
}

TAudioSession::~TAudioSession() {
  // Releases the front end no matter which caller created it.
  AudioDestroy();
}

}  // namespace tessaly
