/*
 * Tests TMidiPlayer against a manual clock advanced one millisecond per Step and a
 * RecordingMidiOutput that stamps each sent message with the clock time. Load resets every
 * channel. Play then sends start-up messages at 50, 100, 120 and 130 ms, and the song's events
 * begin at 141 ms, with times that follow the file tempo, the speed percent and the division. The
 * tests check timing, the tempo divisor, looping from the last marker, skipped leading silence,
 * how volume, balance and fades scale controllers 7 and 10, and what Stop sends.
 */
#include "core/audio/MidiPlay.h"

#include <gtest/gtest.h>

#include "MidiBuilder.h"
#include "RecordingMidiOutput.h"

namespace tessaly {
namespace {

using namespace test;

// Member order matters: out and player are both built from clock, and player also from out.
class MidiPlayerTest : public ::testing::Test {
 protected:
  void LoadTrack(std::initializer_list<TrackEvent> events, uint16_t division = 480) {
    player.Load(MidiFileBytes(division, {TrackBody(events)}));
    // Drops the 16 reset messages that Load sends, so tests see only what Play and Step send.
    out.sent.clear();
  }
  // Steps once per millisecond up to and including `time`.
  void RunUntil(int64_t time) {
    // The clock moves before each Step, so the first Step runs one millisecond after the current
    // time and the last one at `time`.
    while (clock.NowMs() < time) {
      clock.Advance(1);
      player.Step();
    }
  }
  std::vector<SentMessage> SentAt(int64_t time) const {
    std::vector<SentMessage> at;
    for (const SentMessage& m : out.sent)
      if (m.time == time) at.push_back(m);
    return at;
  }
  // (time, key) of every note-on so far.
  std::vector<std::pair<int64_t, int>> NoteOns() const {
    std::vector<std::pair<int64_t, int>> notes;
    for (const SentMessage& m : out.sent)
      if (m.IsNoteOn()) notes.push_back({m.time, m.Data1()});
    return notes;
  }
  std::vector<int> ControllerValues(int channel, int controller) const {
    std::vector<int> values;
    for (const SentMessage& m : out.sent)
      if (m.IsController(channel, controller)) values.push_back(m.Data2());
    return values;
  }

  TManualClock clock;
  RecordingMidiOutput out{clock};
  TMidiPlayer player{out, clock};
};

TEST_F(MidiPlayerTest, LoadingResetsAllControllersOnEveryChannel) {
  player.Load(MidiFileBytes(480, {TrackBody({{0, NoteOn(0, 60)}})}));
  ASSERT_EQ(out.sent.size(), 16u);
  for (int channel = 0; channel < 16; ++channel) {
    // Controller 121 with value 0, sent once per channel in channel order from 0 to 15.
    EXPECT_TRUE(out.sent[channel].IsController(channel, 121));
    EXPECT_EQ(out.sent[channel].Data2(), 0);
  }
}

TEST_F(MidiPlayerTest, StartUpMessagesComeAtTheirTimesBeforeTheFirstEvent) {
  LoadTrack({{0, NoteOn(0, 60)}, {480, NoteOff(0, 60)}});
  player.Play();
  RunUntil(141);

  std::vector<SentMessage> systemOn = SentAt(50);
  ASSERT_EQ(systemOn.size(), 1u);
  EXPECT_EQ(systemOn[0].sysEx, (std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));

  std::vector<SentMessage> bendRange = SentAt(100);
  ASSERT_EQ(bendRange.size(), 64u);
  for (int channel = 0; channel < 16; ++channel) {
    // For each channel, in this order: controllers 101 and 100 set to 0, then 6 set to 2 and 38
    // set to 0; that is four messages per channel, 64 in all.
    const int expected[4][2] = {{101, 0}, {100, 0}, {6, 2}, {38, 0}};
    for (int i = 0; i < 4; ++i) {
      const SentMessage& m = bendRange[channel * 4 + i];
      EXPECT_TRUE(m.IsController(channel, expected[i][0])) << channel << " " << i;
      EXPECT_EQ(m.Data2(), expected[i][1]);
    }
  }
  std::vector<SentMessage> volumes = SentAt(120), pans = SentAt(130);
  ASSERT_EQ(volumes.size(), 16u);
  ASSERT_EQ(pans.size(), 16u);
  for (int channel = 0; channel < 16; ++channel) {
    EXPECT_TRUE(volumes[channel].IsController(channel, 7));
    EXPECT_EQ(volumes[channel].Data2(), 100);
    EXPECT_TRUE(pans[channel].IsController(channel, 10));
    EXPECT_EQ(pans[channel].Data2(), 64);
  }
  // One start-up SysEx, 64 bend-range, 16 volume and 16 pan messages, plus the song's note at 141.
  EXPECT_EQ(out.sent.size(), 1u + 64 + 16 + 16 + 1);
  EXPECT_EQ(NoteOns(), (std::vector<std::pair<int64_t, int>>{{141, 60}}));
}

TEST_F(MidiPlayerTest, EventTimesFollowTheTempoTheSpeedAndTheDivision) {
  // Division 480; the song starts 240 ticks before its first note, and sequencing
  // begins at 141 ms. At 500,000 µs per quarter 0.96 ticks pass each millisecond.
  struct Case {
    int fileTempo;  // 0: none in the file
    int percent;
    int64_t firstNote, secondNote;
  };
  // Times count from 140 ms. At 100 % with no file tempo, 240 ticks / 0.96 = 250 ms gives 390, and
  // 720 ticks / 0.96 = 750 ms gives 890. SetTempo comes after Play but before any Step, so it
  // applies from the start.
  const Case cases[] = {
      {0, 100, 390, 890},  // 240 ticks in 250 ms, 720 in 750 ms
      {0, 200, 265, 515},  // twice as fast
      {250000, 100, 265, 515},
      {250000, 200, 203, 328},  // 3.84 ticks per ms: 63 and 188 steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // Each case restarts the clock at 0 so its times match the table, and it stops its song at the
    // end.
    clock.Set(0);
    if (c.fileTempo)
      LoadTrack({{0, Tempo(c.fileTempo)}, {480, NoteOn(0, 60)}, {480, NoteOn(0, 62)}, {480, NoteOff(0, 62)}});
    else
      LoadTrack({{480, NoteOn(0, 60)}, {480, NoteOn(0, 62)}, {480, NoteOff(0, 62)}});
    player.Play();
    player.SetTempo(c.percent);
    RunUntil(c.secondNote);
    EXPECT_EQ(NoteOns(), (std::vector<std::pair<int64_t, int>>{{c.firstNote, 60}, {c.secondNote, 62}}));
    player.Stop();
  }
}

TEST(MidiTempoDivisorTest, RoundsToAMultipleThatFitsSixteenBitSteps) {
  struct Case {
    int64_t tempo;
    int percent;
    int64_t divisor;
  };
  // Each result is at or a little below tempo × 100 / percent (500,000 × 100 / 3 = 16,666,666
  // becomes 16,666,624), except the last, where 0.01 is raised to 1.
  const Case cases[] = {
      {500000, 100, 500000}, {500000, 200, 250000}, {500000, 0, 49999872},  // 0 % is taken as 1 %
      {500000, 10000, 5000}, {500000, 3, 16666624}, {500000, 7, 7142856},
      {468750, 90, 520832},  {600000, 150, 400000}, {1, 10000, 1},  // never a zero divisor
  };
  for (const Case& c : cases)
    EXPECT_EQ(TMidiPlayer::EffectiveTempoDivisor(c.tempo, c.percent), c.divisor)
        << c.tempo << " " << c.percent;
}

TEST_F(MidiPlayerTest, LoopsFromTheMarkerOrElseFromTheBeginning) {
  // 0.96 ticks per ms from 141 ms on; the song starts at tick 0 (its first note
  // is at 0).
  LoadTrack({{0, NoteOn(0, 60)}, {1920, Controller(0, 111, 0)}, {0, NoteOn(0, 62)}, {480, NoteOn(0, 64)}});
  player.Play();
  RunUntil(3141);
  // After the last event the same step jumps back to the marker.
  EXPECT_EQ(NoteOns(), (std::vector<std::pair<int64_t, int>>{
                           {141, 60}, {2140, 62}, {2640, 64}, {2640, 62}, {3140, 64}, {3140, 62}}));

  player.Stop();
  clock.Set(0);
  // Without a marker the song loops from tick 0: the note at tick 480 (640 ms) and the restarted
  // note at tick 0 share one step, and both repeat 500 ms later.
  LoadTrack({{0, NoteOn(0, 60)}, {480, NoteOn(0, 64)}});
  player.Play();
  RunUntil(1141);
  EXPECT_EQ(NoteOns(),
            (std::vector<std::pair<int64_t, int>>{{141, 60}, {640, 64}, {640, 60}, {1140, 64}, {1140, 60}}));
}

TEST_F(MidiPlayerTest, ASongWhoseEventsAllShareOneTickStopsInsteadOfSpinning) {
  // All events are at tick 0, so the song has length 0; looping it would repeat without time
  // passing, so the player stops after one pass.
  LoadTrack({{0, NoteOn(0, 60)}, {0, NoteOff(0, 60)}});
  player.Play();
  RunUntil(200);
  EXPECT_EQ(NoteOns().size(), 1u);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MidiPlayerTest, PlayingSkipsLeadingSilence) {
  struct Case {
    const char* name;
    std::vector<MidiBytes> track;
    int64_t start;
  };
  auto body = [](std::initializer_list<TrackEvent> events) {
    return std::vector<MidiBytes>{TrackBody(events)};
  };
  // The start position, in ticks, is 240 ticks before the first note, SysEx or loop marker (1920 →
  // 1680, 1000 → 760, 500 → 260); the program change and tempo at tick 0 do not count. It stays at
  // 0 for the note at 100 and for the one at 40,000.
  const Case cases[] = {
      {"first note at 1920", body({{0, {0xC0, 5}}, {0, Tempo(400000)}, {1920, NoteOn(0, 60)}}), 1680},
      {"first note near the start", body({{100, NoteOn(0, 60)}}), 0},
      {"SysEx first", body({{1000, {0xF0, 0x01, 0xF7}}, {0, NoteOn(0, 60)}}), 760},
      {"loop marker first", body({{500, Controller(0, 111, 0)}, {500, NoteOn(0, 60)}}), 260},
      {"first note far away", body({{40000, NoteOn(0, 60)}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.Load(MidiFileBytes(480, c.track));
    player.Play();
    EXPECT_EQ(player.Position(), c.start);
  }
}

TEST_F(MidiPlayerTest, VolumeAndBalanceScaleTheSongsControllers) {
  struct Case {
    int volume, balance, rawVolume, rawPan;
    int sentVolume, sentPan;
  };
  // Volume scales controller 7 and rounds down: 33 % of 127 is 41.91, sent as 41. Balance moves
  // pan by twice its distance from 50 and then clamps: 75 turns 64 into 114, 100 and 0 pin it at
  // 127 and 0, and 50 leaves it as it is.
  const Case cases[] = {
      {50, 50, 100, 64, 50, 64}, {100, 100, 100, 64, 100, 127}, {100, 0, 127, 64, 127, 0},
      {0, 50, 100, 30, 0, 30},   {33, 75, 127, 64, 41, 114},    {100, 50, 127, 127, 127, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.balance);
    clock.Set(0);
    LoadTrack({{0, Controller(2, 7, uint8_t(c.rawVolume))},
               {0, Controller(2, 10, uint8_t(c.rawPan))},
               {0, NoteOn(2, 60)},
               {480, NoteOff(2, 60)}});
    player.Play();
    player.SetVolume(c.volume);
    player.SetBalance(c.balance);
    RunUntil(141);
    // At 141 ms only the song's own three events are sent; the start-up volume and pan went out at
    // 120 and 130.
    std::vector<SentMessage> song = SentAt(141);
    ASSERT_EQ(song.size(), 3u);
    EXPECT_TRUE(song[0].IsController(2, 7));
    EXPECT_EQ(song[0].Data2(), c.sentVolume);
    EXPECT_TRUE(song[1].IsController(2, 10));
    EXPECT_EQ(song[1].Data2(), c.sentPan);
    player.Stop();
  }
}

TEST_F(MidiPlayerTest, SettingsChangedWhilePlayingAreResentAtOnce) {
  LoadTrack({{0, NoteOn(0, 60)}, {480, NoteOff(0, 60)}});
  player.Play();
  RunUntil(500);
  out.sent.clear();
  player.SetVolume(50);
  player.SetBalance(100);
  player.SetVolume(250);  // clamped to 100
  // Each change is sent at once, without a Step (channel 5 is checked here). 250 is sent as 100,
  // and the later SetVolume does not resend the pan.
  EXPECT_EQ(ControllerValues(5, 7), (std::vector<int>{50, 100}));
  EXPECT_EQ(ControllerValues(5, 10), (std::vector<int>{127}));
}

TEST_F(MidiPlayerTest, FadesStepTheChannelVolumesEveryHundredMilliseconds) {
  LoadTrack({{0, NoteOn(0, 60)}, {480, NoteOff(0, 60)}});
  player.Play();
  RunUntil(200);
  out.sent.clear();
  player.FadeIn(1000);
  RunUntil(1300);
  // Ten steps of 10 up from 0, one every 100 ms over 1000 ms; the fade out below falls by 20 per
  // step over 500 ms.
  EXPECT_EQ(ControllerValues(0, 7), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(player.FadeLevel(), 100);

  out.sent.clear();
  player.FadeOut(500);
  RunUntil(2000);
  EXPECT_EQ(ControllerValues(0, 7), (std::vector<int>{100, 80, 60, 40, 20, 0}));

  out.sent.clear();
  // A zero-length fade sends its end level at once, without a Step.
  player.FadeIn(0);
  EXPECT_EQ(ControllerValues(3, 7), (std::vector<int>{100}));
  player.FadeOut(0);
  EXPECT_EQ(ControllerValues(3, 7), (std::vector<int>{100, 0}));
  EXPECT_EQ(player.FadeLevel(), 0);
}

TEST_F(MidiPlayerTest, StoppingReleasesPedalsAndNotesOnEveryChannelOnce) {
  LoadTrack({{0, NoteOn(0, 60)}, {480, NoteOff(0, 60)}});
  player.Play();
  RunUntil(300);
  out.sent.clear();
  player.Stop();
  player.Stop();
  RunUntil(400);
  // Two controllers per channel, sustain pedal (64) and 123, both with value 0; the second Stop
  // adds nothing, and no Step sends more.
  ASSERT_EQ(out.sent.size(), 32u);
  for (int channel = 0; channel < 16; ++channel) {
    EXPECT_TRUE(out.sent[2 * channel].IsController(channel, 64));
    EXPECT_EQ(out.sent[2 * channel].Data2(), 0);
    EXPECT_TRUE(out.sent[2 * channel + 1].IsController(channel, 123));
    EXPECT_EQ(out.sent[2 * channel + 1].Data2(), 0);
  }
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MidiPlayerTest, ASysExEventEndsItsStepAndTempoEventsChangeTheSpeed) {
  LoadTrack({{0, {0xF0, 0x02, 0x10, 0xF7}},
             {0, NoteOn(0, 60)},
             {0, Tempo(500000)},
             {240, Tempo(250000)},
             {240, NoteOn(0, 62)}});
  player.Play();
  RunUntil(515);
  // The SysEx at tick 0 takes the step at 141 alone and is sent without its length byte 0x02; the
  // note of the same tick follows at 142.
  std::vector<SentMessage> first = SentAt(141);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].sysEx, (std::vector<uint8_t>{0xF0, 0x10, 0xF7}));
  // 0.96 ticks per ms up to tick 240 (at 390 ms), then 1.92 ticks per ms.
  EXPECT_EQ(NoteOns(), (std::vector<std::pair<int64_t, int>>{{142, 60}, {515, 62}}));
}

TEST_F(MidiPlayerTest, AnEmptySongDoesNotPlay) {
  player.Load(MidiFileBytes(480, {}));
  // A file with no tracks parses as empty, and Play leaves the player stopped.
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace tessaly
