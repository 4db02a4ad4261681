// The sequencer's timer: a thread that steps the MIDI player once per
// millisecond while it plays and sleeps while nothing plays.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "core/audio/MidiOutput.h"
#include "core/audio/MidiPlay.h"

namespace tessaly {

// Milliseconds of the steady clock.
class TSystemClock : public IAudioClock {
 public:
  int64_t NowMs() const override;
};

class TSequencerThread {
 public:
  explicit TSequencerThread(int periodMs = 1);
  ~TSequencerThread();
  TSequencerThread(const TSequencerThread&) = delete;
  TSequencerThread& operator=(const TSequencerThread&) = delete;

  // Steps `player` from now on (null: none). When this returns the thread no
  // longer touches the previous player.
  void Attach(TMidiPlayer* player);
  // Ends the sleep after a song has started.
  void Wake();

 private:
  void Run();

  const int periodMs_;
  std::mutex lock_;
  std::condition_variable wake_;
  TMidiPlayer* player_ = nullptr;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace tessaly
