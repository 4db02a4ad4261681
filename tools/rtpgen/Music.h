// The songs of the run-time package: short looping MIDI pieces composed from
// a chord progression, a seeded melody, a bass line and optional drums.
#pragma once

#include <cstdint>
#include <vector>

#include "RtpWriter.h"

namespace rtpgen {

struct SongEntry {
  const char* name;
  int bpm;
  int root;  // MIDI note of the tonic
  bool minor;
  int beatsPerBar;                               // 3 or 4
  std::vector<int> chords;                       // scale degree (0..6) of each bar
  int melodyProgram, chordProgram, bassProgram;  // General MIDI programs
  bool arpeggio;                                 // chords broken into eighths instead of held
  bool drums;
  int loopBar;  // bar the song loops back to
  uint32_t seed;
};

const std::vector<SongEntry>& Songs();
std::vector<uint8_t> ComposeSong(const SongEntry& song);
void WriteMusic(const RtpWriter& out);

}  // namespace rtpgen
