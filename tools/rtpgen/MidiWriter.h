// Standard MIDI files (format 1): tracks of timed channel and meta events,
// encoded with delta times as variable-length quantities.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rtpgen {

class MidiTrack {
 public:
  void NoteOn(uint32_t tick, int channel, int note, int velocity);
  void NoteOff(uint32_t tick, int channel, int note);
  // A note held for `length` ticks.
  void Note(uint32_t tick, uint32_t length, int channel, int note, int velocity);
  void Controller(uint32_t tick, int channel, int controller, int value);
  void Program(uint32_t tick, int channel, int program);
  void Tempo(uint32_t tick, uint32_t microsecondsPerQuarter);
  void Name(std::string_view name);

  // The track's bytes from "MTrk" to the end-of-track event at `endTick`.
  std::vector<uint8_t> Encode(uint32_t endTick) const;

 private:
  struct Event {
    uint32_t tick;
    int order;  // at the same tick: meta first, then note-offs, then the rest
    size_t sequence;
    std::vector<uint8_t> bytes;
  };
  void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);
  std::vector<Event> events_;
};

// A format 1 file: header "MThd" and every track.
std::vector<uint8_t> EncodeMidiFile(uint16_t division, const std::vector<MidiTrack>& tracks,
                                    uint32_t endTick);

// The controller that marks where a song loops back to.
inline constexpr int kLoopController = 111;

}  // namespace rtpgen
