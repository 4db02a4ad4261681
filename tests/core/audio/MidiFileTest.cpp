/*
 * Tests ParseMidiFile on files built with MidiBuilder. The events of all tracks are merged by tick
 * into one list with their kinds and packed messages, SysEx bodies go into a separate list, the
 * loop point comes from controller 111, and the song has a length in ticks. Every damaged file is
 * refused with the same TAudioError text, while songs with no events, or with kMaxMidiEvents or
 * more, come back empty.
 */
#include "core/audio/MidiFile.h"

#include <gtest/gtest.h>

#include "MidiBuilder.h"
#include "core/audio/AudioError.h"

namespace tessaly {
namespace {

using namespace test;

TEST(MidiFileTest, MergesTracksByTickWithTheLowerTrackFirstOnTies) {
  MidiBytes conductor = TrackBody({{0, Tempo(400000)}, {0, EndOfTrack()}});
  // {60, 0} carries no status byte, so it reuses the melody's 0x90 and becomes a note-on with
  // velocity 0.
  MidiBytes melody = TrackBody({{0, NoteOn(0, 60)}, {480, {60, 0}} /* running status */, {0, EndOfTrack()}});
  MidiBytes bass = TrackBody({{480, NoteOn(1, 36)}, {0, {0xF0, 0x03, 0x41, 0x10, 0xF7}}, {0, EndOfTrack()}});
  TMidiSong song = ParseMidiFile(MidiFileBytes(96, {conductor, melody, bass}));

  EXPECT_EQ(song.division, 96);
  EXPECT_EQ(song.trackCount, 3);
  ASSERT_EQ(song.events.size(), 8u);
  struct Expected {
    int64_t tick;
    TMidiEventKind kind;
    uint32_t message;
  };
  // Messages pack the status, first and second data bytes from the low byte up: 0x643C90 is 0x90,
  // key 60 (0x3C) and velocity 100 (0x64). At tick 0 the conductor's tempo and end-of-track come
  // before the melody's note, and at tick 480 the melody's events come before the bass's.
  const Expected expected[] = {
      {0, TMidiEventKind::kTempo, 0},          {0, TMidiEventKind::kMeta, 0},
      {0, TMidiEventKind::kChannel, 0x643C90}, {480, TMidiEventKind::kChannel, 0x003C90},
      {480, TMidiEventKind::kMeta, 0},         {480, TMidiEventKind::kChannel, 0x642491},
      {480, TMidiEventKind::kSysEx, 0},        {480, TMidiEventKind::kMeta, 0},
  };
  for (size_t i = 0; i < song.events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(song.events[i].tick, expected[i].tick);
    EXPECT_EQ(song.events[i].kind, expected[i].kind);
    EXPECT_EQ(song.events[i].message, expected[i].message);
  }
  EXPECT_EQ(song.events[0].tempo, 400000u);
  // The length is the tick of the last event.
  EXPECT_EQ(song.length, 480);
  EXPECT_EQ(song.loopPoint, 0);

  // Entry 0 is added by the parser itself. The file's SysEx is stored as F0 41 10 F7, with its
  // length byte 0x03 dropped and F0 kept in front, and event 6 points at it.
  ASSERT_EQ(song.sysEx.size(), 2u);
  EXPECT_EQ(song.sysEx[0], (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
  EXPECT_EQ(song.sysEx[1], (std::vector<uint8_t>{0xF0, 0x41, 0x10, 0xF7}));
  EXPECT_EQ(song.events[6].sysExIndex, 1);
}

TEST(MidiFileTest, TheLastLoopMarkerSetsTheLoopPointAndTheFirstEventOfItsTick) {
  MidiBytes body = TrackBody({{0, NoteOn(0, 60)},
                              {960, Controller(0, 111, 0)},
                              {960, NoteOn(0, 62)},
                              {0, Controller(0, 111, 0)},
                              {480, NoteOff(0, 62)}});
  // Markers sit at ticks 960 and 1920, and the later one wins. Its tick also holds the note at
  // index 2, which comes before the marker at index 3, so loopIndex points at the note.
  TMidiSong song = ParseMidiFile(MidiFileBytes(480, {body}));
  EXPECT_EQ(song.loopPoint, 1920);
  EXPECT_EQ(song.loopIndex, 2u);  // the note at 1920 comes before the marker at 1920
  EXPECT_EQ(song.length, 2400);
}

TEST(MidiFileTest, DamagedFilesAreRefused) {
  const MidiBytes good = TrackBody({{0, NoteOn(0, 60)}});
  // Builds a file from a hand-written header followed by one valid track, so only the header is
  // wrong.
  auto withHeader = [&](std::vector<uint8_t> header) {
    MidiBytes out = header;
    MidiBytes chunk = TrackChunk(good);
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
  };
  struct Case {
    const char* name;
    MidiBytes bytes;
  };
  MidiBytes shortTrack = MidiFileBytes(480, {good});
  shortTrack.pop_back();  // the track length now points past the end
  MidiBytes wrongTrackName = MidiFileBytes(480, {good});
  // Index 14 is the first byte of "MTrk", right after the 14-byte header.
  wrongTrackName[14] = 'X';
  MidiBytes missingTrack = MidiFileBytes(480, {good});
  missingTrack[11] = 2;  // two tracks announced, one present
  // The five-byte delta is written raw because TrackBody would encode a valid one; "header length
  // 7" is refused even though its seventh byte is present.
  const Case cases[] = {
      {"empty file", {}},
      {"wrong header name", withHeader({'M', 'T', 'h', 'x', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0})},
      {"header length 7", withHeader({'M', 'T', 'h', 'd', 0, 0, 0, 7, 0, 0, 0, 1, 1, 0xE0, 0})},
      {"division 0", withHeader({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0})},
      {"SMPTE division", withHeader({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0xE7, 0x28})},
      {"header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}},
      {"more tracks than the file holds", missingTrack},
      {"track length past the end", shortTrack},
      {"wrong track name", wrongTrackName},
      {"data byte without running status", MidiFileBytes(480, {TrackBody({{0, {60, 100}}})})},
      {"tempo of length 2", MidiFileBytes(480, {TrackBody({{0, {0xFF, 0x51, 0x02, 0x07, 0xA1}}})})},
      {"tempo of 0", MidiFileBytes(480, {TrackBody({{0, Tempo(0)}})})},
      {"meta length past the track", MidiFileBytes(480, {TrackBody({{0, {0xFF, 0x01, 0x10, 'a'}}})})},
      {"note cut short", MidiFileBytes(480, {TrackBody({{0, {0x90, 60}}})})},
      {"delta of five bytes", MidiFileBytes(480, {{0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 60, 1}})},
      {"system common status", MidiFileBytes(480, {TrackBody({{0, {0xF3, 1}}})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseMidiFile(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const TAudioError& error) {
      EXPECT_STREQ(error.what(), "Invalid MIDI File");
    }
  }
}

TEST(MidiFileTest, SongsWithoutEventsOrWithTooManyArePlayedAsEmpty) {
  EXPECT_TRUE(ParseMidiFile(MidiFileBytes(480, {})).Empty());
  EXPECT_TRUE(ParseMidiFile(MidiFileBytes(480, {MidiBytes{}})).Empty());

  auto notes = [](size_t count) {
    MidiBytes body;
    for (size_t i = 0; i < count; ++i) {
      MidiBytes event = TrackBody({{1, NoteOn(0, 60)}});
      body.insert(body.end(), event.begin(), event.end());
    }
    return MidiFileBytes(480, {body});
  };
  // Each note has a delta of 1, so the length equals the note count; one below the limit is still
  // kept whole.
  TMidiSong largest = ParseMidiFile(notes(kMaxMidiEvents - 1));
  EXPECT_EQ(largest.events.size(), kMaxMidiEvents - 1);
  EXPECT_EQ(largest.length, int64_t(kMaxMidiEvents - 1));

  TMidiSong tooLarge = ParseMidiFile(notes(kMaxMidiEvents));
  EXPECT_TRUE(tooLarge.Empty());
  // Even the song refused as too large keeps the one SysEx entry that the parser adds.
  EXPECT_EQ(tooLarge.sysEx.size(), 1u);
}

}  // namespace
}  // namespace tessaly
