// A MIDI output that writes down every message with the clock time it was sent at.
#pragma once

#include <span>
#include <vector>

#include "core/audio/MidiOutput.h"

namespace tessaly::test {

struct SentMessage {
  int64_t time;
  uint32_t message;            // 0 for SysEx
  std::vector<uint8_t> sysEx;  // empty for short messages

  uint8_t Status() const { return message & 0xFF; }
  uint8_t Data1() const { return (message >> 8) & 0xFF; }
  uint8_t Data2() const { return (message >> 16) & 0xFF; }
  bool IsController(int channel, int controller) const {
    return sysEx.empty() && Status() == (0xB0 | channel) && Data1() == controller;
  }
  bool IsNoteOn() const { return sysEx.empty() && (Status() & 0xF0) == 0x90; }
};

class RecordingMidiOutput : public IMidiOutput {
 public:
  explicit RecordingMidiOutput(const IAudioClock& clock) : clock_(clock) {}
  void ShortMessage(uint32_t message) override { sent.push_back({clock_.NowMs(), message, {}}); }
  void LongMessage(std::span<const uint8_t> message) override {
    sent.push_back({clock_.NowMs(), 0, {message.begin(), message.end()}});
  }

  std::vector<SentMessage> sent;

 private:
  const IAudioClock& clock_;
};

}  // namespace tessaly::test
