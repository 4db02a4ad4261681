/*
 * Composes each song of the package as a multi-track MIDI file from its SongEntry. The chord list
 * gives one scale-step chord per bar and drives the melody, chord, bass and optional drum tracks,
 * each built separately over the same bar length. Only the melody draws on the Sequence seeded
 * from the entry. ComposeSong adds a conductor track with name, tempo and loop marker, and
 * WriteMusic saves each song under Music.
 */
#include "Music.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "MidiWriter.h"
#include "Noise.h"

namespace rtpgen {

namespace {

constexpr uint16_t kDivision = 480;
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
enum Channel { kMelody = 0, kChords = 1, kBass = 2, kDrums = 9 };

// The MIDI note of scale step `step` (any integer; 7 steps per octave).
int ScaleNote(const SongEntry& song, int step) {
  const int* scale = song.minor ? kMinor : kMajor;
  // Floor division by 7 sends negative steps to lower octaves; e.g. step -1 gives octave -1 and
  // scale index 6, the seventh degree below the root.
  int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
  return song.root + 12 * octave + scale[step - 7 * octave];
}

void Setup(MidiTrack& track, int channel, int program, int volume, int pan) {
  // Channel 9 is the General MIDI percussion channel, so it gets no program change; controllers 7
  // and 10 set volume and pan.
  if (channel != kDrums) track.Program(0, channel, program);
  track.Controller(0, channel, 7, volume);
  track.Controller(0, channel, 10, pan);
}

MidiTrack Melody(const SongEntry& song, uint32_t bar) {
  MidiTrack track;
  track.Name("Melody");
  Setup(track, kMelody, song.melodyProgram, 100, 64);
  Sequence seq(song.seed);
  const uint32_t beat = kDivision;
  // Melody steps stay within 3..13 scale steps above the root.
  int step = 7;  // the tonic an octave up
  for (size_t b = 0; b < song.chords.size(); ++b) {
    int chord = song.chords[b];
    bool last = b + 1 == song.chords.size();
    for (int i = 0; i < song.beatsPerBar; ++i) {
      uint32_t tick = uint32_t(b) * bar + uint32_t(i) * beat;
      // The final bar holds one note from its first beat for all but a quarter beat, on the chord
      // root folded near step 7; e.g. chord 0 gives step 7 and chord 5 gives 5.
      if (last) {
        if (i == 0)
          track.Note(tick, bar - beat / 4, kMelody, ScaleNote(song, 7 + chord % 7 - (chord % 7 > 4 ? 7 : 0)),
                     92);
        continue;
      }
      if (i == 0) {
        // Strong beats land on the chord tone nearest the melody.
        int best = step, bestDistance = 99;
        // Tries chord tones at offsets 0, 2 and 4 across four octaves within 3..13, and the first
        // tone found wins a tie; e.g. step 7 on chord 5 stays 7.
        for (int octave = -7; octave <= 14; octave += 7)
          for (int offset : {0, 2, 4}) {
            int tone = chord + offset + octave;
            if (tone >= 3 && tone <= 13 && std::abs(tone - step) < bestDistance)
              best = tone, bestDistance = std::abs(tone - step);
          }
        step = best;
      } else {
        step = std::clamp(step + seq.Below(5) - 2, 3, 13);
      }
      // Rhythm 0 rests on off-beats. Rhythm 1 or 2, or any downbeat, plays a full beat, accented
      // on the downbeat. Any other value splits the beat into two halves, and the second half's
      // neighbour step becomes the new melody position.
      int rhythm = seq.Below(6);
      if (rhythm == 0 && i > 0) continue;  // a rest
      if (rhythm <= 2 || i == 0) {
        track.Note(tick, beat - 30, kMelody, ScaleNote(song, step), 84 + (i == 0 ? 12 : 0));
      } else {
        track.Note(tick, beat / 2 - 20, kMelody, ScaleNote(song, step), 80);
        int passing = std::clamp(step + (seq.Below(2) ? 1 : -1), 3, 13);
        track.Note(tick + beat / 2, beat / 2 - 20, kMelody, ScaleNote(song, passing), 76);
        step = passing;
      }
    }
  }
  return track;
}

MidiTrack Chords(const SongEntry& song, uint32_t bar) {
  MidiTrack track;
  track.Name("Chords");
  Setup(track, kChords, song.chordProgram, 78, 44);
  for (size_t b = 0; b < song.chords.size(); ++b) {
    int chord = song.chords[b];
    uint32_t start = uint32_t(b) * bar;
    int tones[3] = {ScaleNote(song, chord), ScaleNote(song, chord + 2), ScaleNote(song, chord + 4)};
    if (song.arpeggio) {
      // Eighth notes cycle root, third, fifth, third, one octave below the chord except the fifth.
      int count = song.beatsPerBar * 2;
      for (int i = 0; i < count; ++i) {
        int order[4] = {0, 1, 2, 1};
        track.Note(start + uint32_t(i) * kDivision / 2, kDivision / 2, kChords,
                   tones[order[i % 4]] - 12 + (i % 4 == 2 ? 12 : 0), 62);
      }
    } else {
      // Without arpeggio, a block chord one octave down is held for almost the whole bar.
      for (int tone : tones) track.Note(start, bar - 10, kChords, tone - 12, 58);
    }
  }
  return track;
}

MidiTrack Bass(const SongEntry& song, uint32_t bar) {
  MidiTrack track;
  track.Name("Bass");
  Setup(track, kBass, song.bassProgram, 96, 64);
  for (size_t b = 0; b < song.chords.size(); ++b) {
    // The bass root is two octaves below the chord root.
    int root = ScaleNote(song, song.chords[b]) - 24;
    for (int i = 0; i < song.beatsPerBar; ++i) {
      // Without drums the bass plays only on even beats; in a four-beat bar the third beat plays
      // the fifth, 7 semitones up.
      if (!song.drums && i % 2 == 1) continue;
      int note = i == 2 && song.beatsPerBar == 4 ? root + 7 : root;
      track.Note(uint32_t(b) * bar + uint32_t(i) * kDivision, kDivision - 40, kBass, note, 90);
    }
  }
  return track;
}

MidiTrack Drums(const SongEntry& song, uint32_t bar) {
  constexpr int kKick = 36, kSnare = 38, kHat = 42, kCrash = 49;
  MidiTrack track;
  track.Name("Drums");
  Setup(track, kDrums, 0, 90, 64);
  for (size_t b = 0; b < song.chords.size(); ++b) {
    uint32_t start = uint32_t(b) * bar;
    // A crash marks the bar the song loops back to.
    if (b == size_t(song.loopBar)) track.Note(start, kDivision, kDrums, kCrash, 90);
    // Hi-hats fall on every half beat and are louder on the beat; kick falls on even beats and
    // snare on odd ones, with the first beat accented.
    for (int i = 0; i < song.beatsPerBar * 2; ++i)
      track.Note(start + uint32_t(i) * kDivision / 2, 60, kDrums, kHat, i % 2 ? 50 : 70);
    for (int i = 0; i < song.beatsPerBar; ++i)
      track.Note(start + uint32_t(i) * kDivision, 120, kDrums, i % 2 ? kSnare : kKick, i == 0 ? 110 : 90);
  }
  return track;
}

}  // namespace

const std::vector<SongEntry>& Songs() {
  static const std::vector<SongEntry> songs = {
      {"Title", 84, 60, false, 4, {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 0, 0}, 48, 46, 32, true, false, 0, 1},
      {"Town", 112, 65, false, 4, {0, 3, 4, 0, 0, 3, 1, 4, 5, 3, 4, 0}, 73, 24, 32, true, false, 0, 2},
      {"Field", 132, 62, false, 4, {0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4, 0, 0}, 56, 48, 33, false, true, 0, 3},
      {"Dungeon", 76, 57, true, 4, {0, 5, 3, 4, 0, 5, 6, 4}, 71, 49, 43, false, false, 0, 4},
      {"Battle", 156, 64, true, 4, {0, 0, 5, 6, 0, 3, 6, 2, 5, 6, 4, 4}, 61, 48, 38, false, true, 0, 5},
      {"Victory", 120, 60, false, 4, {0, 3, 4, 0, 3, 4, 0, 0}, 56, 61, 33, false, true, 2, 6},
      {"Inn", 100, 67, false, 3, {0, 3, 4, 0}, 8, 46, 32, true, false, 0, 7},
      {"Voyage", 108, 62, true, 3, {0, 3, 6, 2, 5, 3, 4, 0}, 21, 24, 32, true, false, 0, 8},
      {"Requiem", 60, 57, true, 4, {0, 3, 4, 0}, 52, 89, 43, false, false, 0, 9},
  };
  return songs;
}

std::vector<uint8_t> ComposeSong(const SongEntry& song) {
  uint32_t bar = uint32_t(song.beatsPerBar) * kDivision;
  uint32_t end = uint32_t(song.chords.size()) * bar;
  MidiTrack conductor;
  conductor.Name(song.name);
  // Microseconds per quarter note; e.g. 120 bpm gives 500000.
  conductor.Tempo(0, uint32_t(60000000 / song.bpm));
  // The loop marker sits at the start of loopBar on the melody channel. end follows the last bar,
  // so the final bar keeps its full length.
  conductor.Controller(uint32_t(song.loopBar) * bar, kMelody, kLoopController, 0);
  // The conductor track comes first, and songs with drums get a fifth track.
  std::vector<MidiTrack> tracks = {conductor, Melody(song, bar), Chords(song, bar), Bass(song, bar)};
  if (song.drums) tracks.push_back(Drums(song, bar));
  return EncodeMidiFile(kDivision, tracks, end);
}

void WriteMusic(const RtpWriter& out) {
  for (const SongEntry& song : Songs())
    out.SaveFile("Music", std::string(song.name) + ".mid", ComposeSong(song));
}

}  // namespace rtpgen
