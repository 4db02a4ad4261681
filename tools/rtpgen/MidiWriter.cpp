/*
 * Builds Standard MIDI files in memory. Each MidiTrack collects events at absolute ticks, and
 * Encode sorts them and writes delta-timed bytes inside an MTrk chunk. EncodeMidiFile adds an MThd
 * header and appends every encoded track.
 */
#include "MidiWriter.h"

#include <algorithm>

namespace rtpgen {

namespace {

// Writes a variable-length quantity with 7 bits per byte, most significant group first and the
// high bit set on all but the last byte; e.g. 200 becomes 0x81 0x48.
void PutVariableLength(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = uint8_t(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(uint8_t(groups[--count] | 0x80));
  out.push_back(groups[0]);
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}

// Keeps data bytes within 0..127 so none sets the high bit that marks a status byte.
uint8_t Data(int value) {
  return uint8_t(std::clamp(value, 0, 127));
}

}  // namespace

void MidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
  events_.push_back({tick, order, events_.size(), std::move(bytes)});
}

void MidiTrack::NoteOn(uint32_t tick, int channel, int note, int velocity) {
  // Velocity is held to at least 1 because a MIDI note-on with velocity 0 means note-off. Order 2
  // sorts it after a note-off at the same tick, so a repeated note is not cut short by the
  // previous one's release.
  Add(tick, 2, {uint8_t(0x90 | channel), Data(note), Data(std::max(velocity, 1))});
}

void MidiTrack::NoteOff(uint32_t tick, int channel, int note) {
  Add(tick, 1, {uint8_t(0x80 | channel), Data(note), 64});
}

void MidiTrack::Note(uint32_t tick, uint32_t length, int channel, int note, int velocity) {
  NoteOn(tick, channel, note, velocity);
  NoteOff(tick + length, channel, note);
}

void MidiTrack::Controller(uint32_t tick, int channel, int controller, int value) {
  Add(tick, 0, {uint8_t(0xB0 | channel), Data(controller), Data(value)});
}

void MidiTrack::Program(uint32_t tick, int channel, int program) {
  Add(tick, 0, {uint8_t(0xC0 | channel), Data(program)});
}

void MidiTrack::Tempo(uint32_t tick, uint32_t microsecondsPerQuarter) {
  Add(tick, 0,
      {0xFF, 0x51, 0x03, uint8_t(microsecondsPerQuarter >> 16), uint8_t(microsecondsPerQuarter >> 8),
       uint8_t(microsecondsPerQuarter)});
}

void MidiTrack::Name(std::string_view name) {
  std::vector<uint8_t> bytes = {0xFF, 0x03};
  PutVariableLength(bytes, uint32_t(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  // Order -1 puts the track name ahead of every other tick-0 event.
  Add(0, -1, std::move(bytes));
}

// Sorting by tick, then order, then insertion sequence gives a stable output. The end-of-track
// delta is 0 when the last event is at or after endTick.
std::vector<uint8_t> MidiTrack::Encode(uint32_t endTick) const {
  std::vector<const Event*> ordered;
  for (const Event& event : events_) ordered.push_back(&event);
  std::sort(ordered.begin(), ordered.end(), [](const Event* a, const Event* b) {
    if (a->tick != b->tick) return a->tick < b->tick;
    if (a->order != b->order) return a->order < b->order;
    return a->sequence < b->sequence;
  });
  std::vector<uint8_t> body;
  uint32_t last = 0;
  for (const Event* event : ordered) {
    PutVariableLength(body, event->tick - last);
    body.insert(body.end(), event->bytes.begin(), event->bytes.end());
    last = event->tick;
  }
  PutVariableLength(body, endTick > last ? endTick - last : 0);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
  PutBigEndian(out, uint32_t(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<uint8_t> EncodeMidiFile(uint16_t division, const std::vector<MidiTrack>& tracks,
                                    uint32_t endTick) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  // Header chunk length 6, format 1, track count and ticks per quarter note, all big-endian.
  PutBigEndian(out, 6, 4);
  PutBigEndian(out, 1, 2);
  PutBigEndian(out, uint32_t(tracks.size()), 2);
  PutBigEndian(out, division, 2);
  for (const MidiTrack& track : tracks) {
    std::vector<uint8_t> bytes = track.Encode(endTick);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace rtpgen
