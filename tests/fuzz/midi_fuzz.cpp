// Standard MIDI file parsing of arbitrary bytes: never crashes or hangs; what
// parses is ordered by tick with valid loop and SysEx references, and plays for
// a while at the highest speed without trouble.
#include <cstdlib>

#include "core/audio/AudioError.h"
#include "core/audio/MidiPlay.h"

using namespace tessaly;

namespace {
class NullOutput : public IMidiOutput {
 public:
  void ShortMessage(uint32_t) override {}
  void LongMessage(std::span<const uint8_t> message) override {
    if (message.empty() || message[0] != 0xF0) std::abort();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  TMidiSong song;
  try {
    song = ParseMidiFile(bytes);
  } catch (const TAudioError&) {
    return 0;
  }
  if (song.events.size() >= kMaxMidiEvents || song.sysEx.empty()) std::abort();
  for (size_t i = 0; i < song.events.size(); ++i) {
    const TMidiEvent& e = song.events[i];
    if (i > 0 && e.tick < song.events[i - 1].tick) std::abort();
    if (e.sysExIndex >= int(song.sysEx.size())) std::abort();
  }
  if (!song.events.empty() && song.loopIndex >= song.events.size()) std::abort();

  TManualClock clock;
  NullOutput output;
  TMidiPlayer player(output, clock);
  player.Load(bytes);
  player.Play();
  player.SetTempo(10000);
  player.FadeOut(300);
  for (int step = 0; step < 1000; ++step) {
    clock.Advance(1);
    player.Step();
  }
  player.Stop();
  return 0;
}
