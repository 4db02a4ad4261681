// Writes small standard MIDI files byte by byte for the tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tessaly::test {

using MidiBytes = std::vector<uint8_t>;

// Writes the low `bytes` bytes of value, most significant first: 480 with 2 bytes gives 0x01 0xE0,
// and any higher bits are dropped.
inline void AppendBigEndian(MidiBytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// MIDI variable length: 7-bit groups, most significant first, with bit 7 set on every byte but the
// last. 480 gives 0x83 0x60, and 0 gives the single byte 0x00 because the loop runs at least once.
inline void AppendVariableLength(MidiBytes& out, uint32_t value) {
  uint8_t groups[4];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

// One track event: its delta time and the bytes after it.
struct TrackEvent {
  uint32_t delta;
  MidiBytes bytes;
};

// Adds no end-of-track event; tests append EndOfTrack themselves where they want one.
inline MidiBytes TrackBody(std::initializer_list<TrackEvent> events) {
  MidiBytes body;
  for (const TrackEvent& e : events) {
    AppendVariableLength(body, e.delta);
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  return body;
}

inline MidiBytes TrackChunk(const MidiBytes& body) {
  MidiBytes out = {'M', 'T', 'r', 'k'};
  AppendBigEndian(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The header is 14 bytes (name, length 6, format, track count, division), so the count's low byte
// sits at index 11 and the first track's name starts at index 14.
inline MidiBytes MidiFileBytes(uint16_t division, const std::vector<MidiBytes>& trackBodies,
                               uint16_t format = 1) {
  MidiBytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
  AppendBigEndian(out, format, 2);
  AppendBigEndian(out, static_cast<uint32_t>(trackBodies.size()), 2);
  AppendBigEndian(out, division, 2);
  for (const MidiBytes& body : trackBodies) {
    MidiBytes chunk = TrackChunk(body);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

inline MidiBytes NoteOn(uint8_t channel, uint8_t key, uint8_t velocity = 100) {
  return {static_cast<uint8_t>(0x90 | channel), key, velocity};
}
inline MidiBytes NoteOff(uint8_t channel, uint8_t key) {
  return {static_cast<uint8_t>(0x80 | channel), key, 0};
}
inline MidiBytes Controller(uint8_t channel, uint8_t controller, uint8_t value) {
  return {static_cast<uint8_t>(0xB0 | channel), controller, value};
}
// Meta event 0x51 with a 3-byte big-endian microseconds-per-quarter value; bits above 24 are
// dropped.
inline MidiBytes Tempo(uint32_t microseconds) {
  return {0xFF,
          0x51,
          0x03,
          static_cast<uint8_t>(microseconds >> 16),
          static_cast<uint8_t>(microseconds >> 8),
          static_cast<uint8_t>(microseconds)};
}
inline MidiBytes EndOfTrack() {
  return {0xFF, 0x2F, 0x00};
}

}  // namespace tessaly::test
