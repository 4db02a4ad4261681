/*
 * Decodes a standard MIDI file into a TMidiSong. The header gives the track count and ticks per
 * quarter note; each track chunk gets its own reader, and a priority queue merges all tracks by
 * absolute tick, reading one event at a time from whichever track is due. While merging it
 * collects F0 SysEx messages, decodes tempo events and records the loop marker. Every malformed
 * read throws through Invalid().
 */
#include "core/audio/MidiFile.h"

#include <functional>
#include <queue>
#include <utility>

#include "core/audio/AudioError.h"

namespace tessaly {
namespace {

[[noreturn]] void Invalid() {
  throw TAudioError(kInvalidMidiFileText);
}

// Reads forward through one span and refuses to go past its end.
class MidiReader {
 public:
  explicit MidiReader(std::span<const uint8_t> data) : data_(data) {}

  bool AtEnd() const { return pos_ >= data_.size(); }
  size_t Remaining() const { return data_.size() - pos_; }
  uint8_t Peek() const {
    if (AtEnd()) Invalid();
    return data_[pos_];
  }
  uint8_t Byte() {
    uint8_t b = Peek();
    ++pos_;
    return b;
  }
  uint32_t BigEndian(int bytes) {
    uint32_t value = 0;
    // E.g. bytes 00 00 01 E0 give 480.
    for (int i = 0; i < bytes; ++i) value = (value << 8) | Byte();
    return value;
  }
  std::span<const uint8_t> Take(size_t n) {
    if (n > Remaining()) Invalid();
    std::span<const uint8_t> part = data_.subspan(pos_, n);
    pos_ += n;
    return part;
  }
  // A variable-length quantity: 7 bits per byte, most significant first, at most
  // four bytes (28 bits) as the file format allows.
  uint32_t VariableLength() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = Byte();
      // E.g. 81 48 gives (1 << 7) | 0x48 = 200; a fourth byte with its top bit set throws.
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return value;
    }
    Invalid();
  }
  void Expect(const char (&name)[5]) {
    for (int i = 0; i < 4; ++i)
      if (Byte() != static_cast<uint8_t>(name[i])) Invalid();
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

struct Track {
  // The reader spans only this track's chunk, so a read past it throws instead of running into the
  // next chunk.
  MidiReader reader;
  int64_t nextTick = 0;
  // 0 means no channel status seen yet; SysEx and meta events leave it unchanged.
  uint8_t runningStatus = 0;
};

// Program change (Cx) and channel pressure (Dx) carry one data byte; every other channel message
// carries two.
int DataByteCount(uint8_t status) {
  return (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
}

TMidiEvent ReadEvent(Track& track, TMidiSong& song) {
  TMidiEvent event;
  event.tick = track.nextTick;
  MidiReader& in = track.reader;
  uint8_t status = in.Peek();
  if (status == 0xF0 || status == 0xF7) {
    in.Byte();
    std::span<const uint8_t> body = in.Take(in.VariableLength());
    event.kind = TMidiEventKind::kSysEx;
    event.raw.push_back(status);
    event.raw.insert(event.raw.end(), body.begin(), body.end());
    // Only F0 messages get an index; F7 escapes keep sysExIndex -1.
    if (status == 0xF0) {
      event.sysExIndex = static_cast<int>(song.sysEx.size());
      song.sysEx.push_back(event.raw);
    }
    return event;
  }
  if (status == 0xFF) {
    in.Byte();
    uint8_t type = in.Byte();
    std::span<const uint8_t> body = in.Take(in.VariableLength());
    event.kind = TMidiEventKind::kMeta;
    event.raw = {0xFF, type};
    event.raw.insert(event.raw.end(), body.begin(), body.end());
    if (type == 0x51) {
      if (body.size() != 3) Invalid();
      event.kind = TMidiEventKind::kTempo;
      // E.g. 07 A1 20 gives 500000 µs per quarter note.
      event.tempo = (uint32_t(body[0]) << 16) | (uint32_t(body[1]) << 8) | body[2];
      if (event.tempo == 0) Invalid();  // would stop the clock: nothing could ever play
    }
    return event;
  }
  // A byte below 0x80 is not consumed here: under running status it is already the first data
  // byte.
  if (status >= 0x80 && status <= 0xEF) {
    in.Byte();
    track.runningStatus = status;
  } else if (status >= 0xF0) {
    Invalid();  // system common and real-time messages have no place in a file
  } else if (track.runningStatus == 0) {
    Invalid();
  }
  uint8_t active = track.runningStatus;
  uint32_t data1 = in.Byte();
  uint32_t data2 = DataByteCount(active) == 2 ? in.Byte() : 0;
  // E.g. note-on 90 3C 64 packs to 0x643C90.
  event.message = active | (data1 << 8) | (data2 << 16);
  return event;
}

// `firstOfTick` is the index of the first event that shares this event's tick.
void NoteLoopMarker(TMidiSong& song, const TMidiEvent& event, size_t firstOfTick) {
  if (event.kind != TMidiEventKind::kChannel) return;
  // Using the first event of the marker's tick means events placed before the marker within that
  // tick are replayed on each loop too.
  if ((event.Status() & 0xF0) != 0xB0 || event.Data1() != kLoopMarkerController) return;
  song.loopPoint = event.tick;
  song.loopIndex = firstOfTick;
}

void EmptySong(TMidiSong& song) {
  song.events.clear();
  // resize(1) keeps only entry 0, General MIDI System On.
  song.sysEx.resize(1);
  song.length = 0;
  song.loopPoint = 0;
  song.loopIndex = 0;
}

}  // namespace

TMidiSong ParseMidiFile(std::span<const uint8_t> bytes) {
  MidiReader file(bytes);
  file.Expect("MThd");
  if (file.BigEndian(4) != 6) Invalid();
  file.BigEndian(2);  // format: the merge below treats every format alike
  TMidiSong song;
  song.trackCount = static_cast<int>(file.BigEndian(2));
  song.division = static_cast<int>(file.BigEndian(2));
  if (song.division == 0 || (song.division & 0x8000) != 0) Invalid();

  std::vector<Track> tracks;
  tracks.reserve(song.trackCount);
  for (int i = 0; i < song.trackCount; ++i) {
    file.Expect("MTrk");
    Track track{MidiReader(file.Take(file.BigEndian(4)))};
    // The first delta is read now so the track is queued by its first tick; an empty chunk is
    // never queued.
    if (!track.reader.AtEnd()) track.nextTick = track.reader.VariableLength();
    tracks.push_back(track);
  }
  // Pushed before any event is read, so SysEx messages from the file take indices from 1.
  song.sysEx.push_back(kGeneralMidiSystemOn);

  // The track whose next event comes first; on equal ticks the lowest track number.
  using Key = std::pair<int64_t, size_t>;
  std::priority_queue<Key, std::vector<Key>, std::greater<Key>> due;
  for (size_t i = 0; i < tracks.size(); ++i)
    if (!tracks[i].reader.AtEnd()) due.push({tracks[i].nextTick, i});

  size_t firstOfTick = 0;
  while (!due.empty()) {
    size_t index = due.top().second;
    due.pop();
    Track& track = tracks[index];
    TMidiEvent event = ReadEvent(track, song);
    // firstOfTick moves only when the tick changes, so it marks the first merged event of the
    // current tick.
    if (song.events.empty() || song.events.back().tick != event.tick) firstOfTick = song.events.size();
    NoteLoopMarker(song, event, firstOfTick);
    song.events.push_back(std::move(event));
    // Reaching the limit discards the whole song rather than truncating it.
    if (song.events.size() >= kMaxMidiEvents) {
      EmptySong(song);
      return song;
    }
    if (!track.reader.AtEnd()) {
      // A chunk that ends inside a delta throws here.
      track.nextTick += track.reader.VariableLength();
      due.push({track.nextTick, index});
    }
  }
  if (!song.events.empty()) song.length = song.events.back().tick;
  return song;
}

}  // namespace tessaly
