#include "platform/audio/SequencerThread.h"

#include <chrono>

namespace tessaly {

int64_t TSystemClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TSequencerThread::TSequencerThread(int periodMs) : periodMs_(periodMs), thread_([this] { Run(); }) {}

TSequencerThread::~TSequencerThread() {
  {
    std::lock_guard guard(lock_);
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TSequencerThread::Attach(TMidiPlayer* player) {
  {
    std::lock_guard guard(lock_);
    if (player_) player_->SetPlayListener(nullptr);
    player_ = player;
    if (player_) player_->SetPlayListener([this] { Wake(); });
  }
  wake_.notify_all();
}

void TSequencerThread::Wake() {
  { std::lock_guard guard(lock_); }
  wake_.notify_all();
}

// The player is stepped with the lock held, so Attach waits for a running step.
// Steps are due on a fixed grid; after a long stall the grid restarts instead of
// racing through the missed steps.
void TSequencerThread::Run() {
  using namespace std::chrono;
  const auto period = milliseconds(periodMs_);
  std::unique_lock guard(lock_);
  while (!quit_) {
    wake_.wait(guard, [this] { return quit_ || (player_ && player_->IsPlaying()); });
    auto due = steady_clock::now();
    while (!quit_ && player_ && player_->IsPlaying()) {
      player_->Step();
      due += period;
      auto now = steady_clock::now();
      if (now - due > milliseconds(100)) due = now;
      wake_.wait_until(guard, due, [this] { return quit_; });
    }
  }
}

}  // namespace tessaly
