// Standard MIDI files parsed into one flat, time-ordered event list that the
// sequencer walks without further decoding.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessaly {

enum class TMidiEventKind : uint8_t { kChannel, kTempo, kSysEx, kMeta };

struct TMidiEvent {
  int64_t tick = 0;
  TMidiEventKind kind = TMidiEventKind::kChannel;
  // Channel messages: status in the low byte, then the first and second data
  // bytes. 0 for meta and SysEx events.
  uint32_t message = 0;
  uint32_t tempo = 0;        // microseconds per quarter note, for tempo events
  int sysExIndex = -1;       // entry in TMidiSong::sysEx, for F0 events
  std::vector<uint8_t> raw;  // meta (FF, type, bytes) and SysEx (status, bytes) events

  uint8_t Status() const { return static_cast<uint8_t>(message & 0xFF); }
  uint8_t Data1() const { return static_cast<uint8_t>((message >> 8) & 0xFF); }
  uint8_t Data2() const { return static_cast<uint8_t>((message >> 16) & 0xFF); }
};

struct TMidiSong {
  int division = 0;  // ticks per quarter note
  int trackCount = 0;
  std::vector<TMidiEvent> events;
  // Complete SysEx messages ready to send; entry 0 is always General MIDI System On.
  std::vector<std::vector<uint8_t>> sysEx;
  int64_t length = 0;     // tick of the last event
  int64_t loopPoint = 0;  // tick of the loop marker (controller 111), 0 without one
  size_t loopIndex = 0;   // first event at or after the loop point

  bool Empty() const { return events.empty(); }
};

inline constexpr size_t kMaxMidiEvents = 100000;
inline constexpr uint8_t kLoopMarkerController = 111;
inline const std::vector<uint8_t> kGeneralMidiSystemOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// Parses a whole standard MIDI file. A damaged header or track (wrong chunk name,
// header length other than 6, a division of 0 or in SMPTE form, a missing running
// status, a tempo event of another length than 3 or a tempo of 0, any read past the
// end) throws TAudioError "Invalid MIDI File". A file that yields no events or
// reaches kMaxMidiEvents gives a song without events, which plays nothing.
TMidiSong ParseMidiFile(std::span<const uint8_t> bytes);

}  // namespace tessaly
