// What the MIDI sequencer talks to: a MIDI output and a millisecond clock. The
// platform supplies a synthesizer and the system clock; tests and offline
// rendering supply a recording output and a clock they advance by hand.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

namespace tessaly {

class IMidiOutput {
 public:
  virtual ~IMidiOutput() = default;
  // A channel message: status in the low byte, then the first and second data bytes.
  virtual void ShortMessage(uint32_t message) = 0;
  // A complete SysEx message, F0 to F7.
  virtual void LongMessage(std::span<const uint8_t> message) = 0;
};

class IAudioClock {
 public:
  virtual ~IAudioClock() = default;
  virtual int64_t NowMs() const = 0;
};

// A clock that moves only when told to; safe to read from another thread.
class TManualClock : public IAudioClock {
 public:
  int64_t NowMs() const override { return now_.load(); }
  void Advance(int64_t ms) { now_ += ms; }
  void Set(int64_t ms) { now_ = ms; }

 private:
  std::atomic<int64_t> now_{0};
};

inline uint32_t PackShortMessage(uint8_t status, uint8_t data1, uint8_t data2 = 0) {
  return uint32_t(status) | (uint32_t(data1) << 8) | (uint32_t(data2) << 16);
}

}  // namespace tessaly
