/*
 * Drives an IMidiOutput from a parsed song on a fixed timer period. Load stops and empties the
 * player before parsing; Play resets every setting and records the start time. Each Step first
 * runs a timed start-up sequence, then advances the position by the ticks one period is worth and
 * sends every due event. Volume and pan controllers from the file are kept raw and rescaled by the
 * user's volume, fade level and balance, both when they occur and when those settings change. All
 * state is read and written under lock_.
 */
#include "core/audio/MidiPlay.h"

#include <algorithm>

#include "core/audio/AudioError.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kVolumeController = 7;
constexpr uint8_t kPanController = 10;
constexpr uintmax_t kMaxMidiFileSize = uintmax_t(64) << 20;

// Multiplies and divides with rounding to the nearest whole number.
int64_t MulDiv(int64_t value, int64_t multiplier, int64_t divisor) {
  // Rounds half away from zero: MulDiv(127, 50, 100) = (6350 + 50) / 100 = 64.
  int64_t product = value * multiplier;
  int64_t half = divisor / 2;
  return product >= 0 ? (product + half) / divisor : (product - half) / divisor;
}

uint8_t Clamp7Bit(int64_t value) {
  return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 127));
}

// Note-ons, the loop marker and F0 SysEx count as the first sound.
bool StartsSound(const TMidiEvent& event) {
  if (event.kind == TMidiEventKind::kSysEx) return event.sysExIndex >= 0;
  if (event.kind != TMidiEventKind::kChannel) return false;
  uint8_t type = event.Status() & 0xF0;
  return type == 0x90 || (type == kControlChange && event.Data1() == kLoopMarkerController);
}

}  // namespace

TMidiPlayer::TMidiPlayer(IMidiOutput& output, const IAudioClock& clock, int periodMs)
    : output_(output), clock_(clock), periodMs_(std::max(1, periodMs)) {
  // Entry 0 exists before any load because RunStartUp always sends sysEx[0].
  song_.sysEx.push_back(kGeneralMidiSystemOn);
}

int64_t TMidiPlayer::EffectiveTempoDivisor(int64_t tempo, int percent) {
  int64_t divisor = tempo * 100 / std::clamp(percent, 1, 10000);
  int bestStep = 0;
  int64_t bestRemainder = 0;
  // Picks the step from 1 to 128 that keeps divisor / step below 65536 with the smallest
  // remainder, the first on ties. E.g. 500000: steps up to 7 give 65536 or more, step 8 gives
  // 62500 with remainder 0, so 500000 stays. From 8388608 up no step fits and the value is rounded
  // down to a multiple of 1024.
  for (int step = 1; step <= 128; ++step) {
    if (divisor / step >= 65536) continue;
    int64_t remainder = divisor % step;
    if (bestStep == 0 || remainder < bestRemainder) {
      bestStep = step;
      bestRemainder = remainder;
    }
  }
  divisor = bestStep > 0 ? divisor / bestStep * bestStep : divisor / 1024 * 1024;
  // Never 0, because Sequence divides by it.
  return std::max<int64_t>(divisor, 1);
}

void TMidiPlayer::LoadFromFile(const std::filesystem::path& file) {
  Bytes bytes = ReadWholeFile(file, kMaxMidiFileSize);
  Load(bytes);
  std::lock_guard guard(lock_);
  fileName_ = file;
}

void TMidiPlayer::Load(std::span<const uint8_t> bytes) {
  std::lock_guard guard(lock_);
  // ClearLocked runs before parsing, so a throwing parse leaves an empty song and no file name;
  // LoadFromFile sets the name only after Load returns.
  StopLocked();
  ClearLocked();
  TMidiSong song = ParseMidiFile(bytes);
  // Sent only after a successful parse.
  for (int channel = 0; channel < kChannels; ++channel) SendController(channel, 121, 0);
  song_ = std::move(song);
}

void TMidiPlayer::ClearLocked() {
  song_ = TMidiSong{};
  song_.sysEx.push_back(kGeneralMidiSystemOn);
  fileName_.clear();
}

void TMidiPlayer::Play() {
  std::function<void()> listener;
  {
    std::lock_guard guard(lock_);
    StopLocked();
    if (song_.Empty()) return;
    ResetForPlay();
    playing_ = true;
    startTime_ = clock_.NowMs();
    // Copied under the lock and called after it is released, so the listener may call back into
    // the player without deadlock.
    listener = playListener_;
  }
  if (listener) listener();
}

void TMidiPlayer::ResetForPlay() {
  // Volume, balance, tempo and fade are reset here, so settings made before Play do not carry
  // over.
  nextEvent_ = 0;
  remainder_ = 0;
  balance_ = 50;
  volume_ = 100;
  tempoPercent_ = 100;
  fadingIn_ = fadingOut_ = false;
  fadeLevel_ = 100;
  startUpDone_ = {};
  tempo_ = 500000;
  auto firstTempo = std::find_if(song_.events.begin(), song_.events.end(),
                                 [](const TMidiEvent& e) { return e.kind == TMidiEventKind::kTempo; });
  // The first tempo event applies from the start even if it lies at a later tick; without one
  // 500000 µs is used.
  if (firstTempo != song_.events.end()) tempo_ = firstTempo->tempo;
  divisor_ = EffectiveTempoDivisor(tempo_, tempoPercent_);
  position_ = StartPosition();
  rawVolume_.fill(100);
  rawPan_.fill(64);
}

// Half a quarter note before the first sound, so that a song does not open with
// a long rest.
int64_t TMidiPlayer::StartPosition() const {
  auto first = std::find_if(song_.events.begin(), song_.events.end(), StartsSound);
  if (first == song_.events.end()) return 0;
  // E.g. division 480 and a first note at tick 1000 start at 760; a first note at tick 100 gives
  // -140, so 0.
  int64_t start = first->tick - song_.division / 2;
  return (start < 0 || start > 32767) ? 0 : start;
}

void TMidiPlayer::Stop() {
  std::lock_guard guard(lock_);
  StopLocked();
}

void TMidiPlayer::StopLocked() {
  // Only a playing song sends the release messages, so repeated stops send nothing.
  if (!playing_) return;
  playing_ = false;
  for (int channel = 0; channel < kChannels; ++channel) {
    SendController(channel, 64, 0);   // damper pedal off
    SendController(channel, 123, 0);  // all notes off
  }
}

void TMidiPlayer::Step() {
  std::lock_guard guard(lock_);
  if (!playing_) return;
  int64_t now = clock_.NowMs();
  if (RunStartUp(now)) return;
  Sequence(now);
}

// The start-up sequence, one message group per step: General MIDI on, then a
// pitch-bend range of two semitones, then volumes, then pans. True while it
// still holds the step.
bool TMidiPlayer::RunStartUp(int64_t now) {
  if (!startUpDone_[0]) {
    if (now >= startTime_ + 50) {
      output_.LongMessage(song_.sysEx[0]);
      // After this rebase the later groups go out 50, 70 and 80 ms after the reset, and sequencing
      // begins once more than 90 ms have passed.
      startTime_ = now - 50;  // later steps count from the reset itself
      startUpDone_[0] = true;
    }
    return true;
  }
  if (!startUpDone_[1]) {
    if (now >= startTime_ + 100) {
      for (int channel = 0; channel < kChannels; ++channel) {
        // Controllers 101 and 100 select RPN 0,0, pitch-bend sensitivity; data entry 6 and 38 then
        // set 2 semitones and 0 cents.
        SendController(channel, 101, 0);
        SendController(channel, 100, 0);
        SendController(channel, 6, 2);
        SendController(channel, 38, 0);
      }
      startUpDone_[1] = true;
    }
    return true;
  }
  if (!startUpDone_[2]) {
    if (now >= startTime_ + 120) {
      SendVolumes();
      startUpDone_[2] = true;
    }
    return true;
  }
  if (!startUpDone_[3]) {
    if (now >= startTime_ + 130) {
      SendPans();
      startUpDone_[3] = true;
    }
    return true;
  }
  return now <= startTime_ + 140;
}

void TMidiPlayer::Sequence(int64_t now) {
  // Ticks per period are division * periodMs * 1000 / divisor, with the remainder carried. E.g.
  // division 480, 1 ms, divisor 500000: the first step holds 480000 and adds no tick, the second
  // reaches 960000, adds one tick and keeps 460000.
  remainder_ += int64_t(song_.division) * periodMs_ * 1000;
  position_ += remainder_ / divisor_;
  remainder_ %= divisor_;

  if (fadingIn_ || fadingOut_) {
    UpdateFade(now);
    bool ended = !fadingIn_ && !fadingOut_;
    // Volumes go out at most every 100 ms during a fade, and once more when it ends so the final
    // level lands.
    if (ended || now - lastFadeSend_ >= 100) {
      SendVolumes();
      lastFadeSend_ = now;
    }
  }

  bool wrapped = false;  // one loop jump per step, whatever the song holds
  for (;;) {
    if (nextEvent_ >= song_.events.size()) {
      // Without a marker loopPoint is 0, so the song loops to its first event; it stops only when
      // the loop point is at or past the last event's tick.
      if (song_.loopPoint >= song_.length || wrapped) {
        if (song_.loopPoint >= song_.length) StopLocked();
        return;
      }
      nextEvent_ = song_.loopIndex;
      // The position jumps back to the loop event's tick and the carried fraction is dropped.
      position_ = song_.events[nextEvent_].tick;
      remainder_ = 0;
      wrapped = true;
      continue;
    }
    const TMidiEvent& event = song_.events[nextEvent_];
    if (event.tick > position_) return;
    ++nextEvent_;
    // A sent SysEx ends the step; events still due go out in later steps.
    if (!SendEvent(event)) return;
  }
}

// Sends one event; false when the step must end after it.
bool TMidiPlayer::SendEvent(const TMidiEvent& event) {
  switch (event.kind) {
    case TMidiEventKind::kChannel: {
      int channel = event.Status() & 0x0F;
      if ((event.Status() & 0xF0) == kControlChange && event.Data1() == kVolumeController) {
        // The file's value is kept so later volume or fade changes can rescale it.
        rawVolume_[channel] = event.Data2();
        SendController(channel, kVolumeController, EventVolume(event.Data2()));
      } else if ((event.Status() & 0xF0) == kControlChange && event.Data1() == kPanController) {
        rawPan_[channel] = event.Data2();
        SendController(channel, kPanController, ChannelPan(event.Data2()));
      } else {
        output_.ShortMessage(event.message);
      }
      return true;
    }
    case TMidiEventKind::kTempo:
      tempo_ = event.tempo;
      divisor_ = EffectiveTempoDivisor(tempo_, tempoPercent_);
      return true;
    case TMidiEventKind::kSysEx:
      if (event.sysExIndex < 0) return true;  // F7 escapes are not sent
      output_.LongMessage(song_.sysEx[event.sysExIndex]);
      return false;
    case TMidiEventKind::kMeta:
      return true;
  }
  return true;
}

void TMidiPlayer::UpdateFade(int64_t now) {
  // Elapsed time as a percentage of the fade: 250 ms into a 1000 ms fade gives 25.
  int64_t elapsed = MulDiv(now - fadeStart_, 100, std::max(fadeTime_, 1));
  if (fadingIn_) {
    fadeLevel_ = static_cast<int>(std::min<int64_t>(fadeStartLevel_ + elapsed, 100));
    if (fadeLevel_ >= 100) fadingIn_ = false;
  } else if (fadingOut_) {
    fadeLevel_ = static_cast<int>(std::max<int64_t>(fadeStartLevel_ - elapsed, 0));
    if (fadeLevel_ <= 0) fadingOut_ = false;
  }
}

void TMidiPlayer::FadeIn(int ms) {
  std::lock_guard guard(lock_);
  fadingOut_ = false;
  if (ms <= 0) {
    fadingIn_ = false;
    fadeLevel_ = 100;
  } else {
    fadingIn_ = true;
    fadeTime_ = ms;
    // A fade-in always restarts from silence, while a fade-out starts from the current level.
    fadeLevel_ = fadeStartLevel_ = 0;
    fadeStart_ = lastFadeSend_ = clock_.NowMs();
  }
  // Before the start-up's volume group has run nothing is sent; that group then sends volumes at
  // the new level.
  if (playing_ && startUpDone_[2]) SendVolumes();
}

void TMidiPlayer::FadeOut(int ms) {
  std::lock_guard guard(lock_);
  fadingIn_ = false;
  if (ms <= 0) {
    fadingOut_ = false;
    fadeLevel_ = 0;
  } else {
    fadingOut_ = true;
    fadeTime_ = ms;
    fadeStartLevel_ = fadeLevel_;
    fadeStart_ = lastFadeSend_ = clock_.NowMs();
  }
  if (playing_ && startUpDone_[2]) SendVolumes();
}

void TMidiPlayer::SetVolume(int volume) {
  std::lock_guard guard(lock_);
  volume_ = std::clamp(volume, 0, 100);
  if (playing_ && startUpDone_[2]) SendVolumes();
}

void TMidiPlayer::SetBalance(int balance) {
  std::lock_guard guard(lock_);
  balance_ = std::clamp(balance, 0, 100);
  if (playing_ && startUpDone_[3]) SendPans();
}

void TMidiPlayer::SetTempo(int percent) {
  std::lock_guard guard(lock_);
  tempoPercent_ = std::clamp(percent, 1, 10000);
  // Takes effect from the next Step, which divides by divisor_.
  divisor_ = EffectiveTempoDivisor(tempo_, tempoPercent_);
}

void TMidiPlayer::SendVolumes() {
  for (int channel = 0; channel < kChannels; ++channel)
    SendController(channel, kVolumeController, ChannelVolume(rawVolume_[channel]));
}

void TMidiPlayer::SendPans() {
  for (int channel = 0; channel < kChannels; ++channel)
    SendController(channel, kPanController, ChannelPan(rawPan_[channel]));
}

void TMidiPlayer::SendController(int channel, uint8_t controller, int value) {
  output_.ShortMessage(PackShortMessage(static_cast<uint8_t>(kControlChange | channel), controller,
                                        static_cast<uint8_t>(value)));
}

// Truncates where ChannelVolume rounds: raw 100, volume 50 and fade 75 give 37 here but 38 there.
uint8_t TMidiPlayer::EventVolume(int raw) const {
  return Clamp7Bit(int64_t(raw) * volume_ / 100 * fadeLevel_ / 100);
}

uint8_t TMidiPlayer::ChannelVolume(int raw) const {
  return Clamp7Bit(MulDiv(MulDiv(raw, volume_, 100), fadeLevel_, 100));
}

uint8_t TMidiPlayer::ChannelPan(int raw) const {
  // Balance 50 leaves the pan as it is and each point moves it by 2: raw 64 at balance 75 gives
  // 114, clamped to 0-127.
  return Clamp7Bit(int64_t(raw) + balance_ * 2 - 100);
}

bool TMidiPlayer::IsPlaying() const {
  std::lock_guard guard(lock_);
  return playing_;
}

std::filesystem::path TMidiPlayer::FileName() const {
  std::lock_guard guard(lock_);
  return fileName_;
}

int64_t TMidiPlayer::Position() const {
  std::lock_guard guard(lock_);
  return position_;
}

int64_t TMidiPlayer::TempoDivisor() const {
  std::lock_guard guard(lock_);
  return divisor_;
}

int TMidiPlayer::FadeLevel() const {
  std::lock_guard guard(lock_);
  return fadeLevel_;
}

void TMidiPlayer::SetPlayListener(std::function<void()> listener) {
  std::lock_guard guard(lock_);
  playListener_ = std::move(listener);
}

}  // namespace tessaly
