/*
 * Maps the game's volume, fade, balance and tempo settings onto mixer voices. Volume and balance
 * become hundredths of a decibel and then linear left and right gains, while tempo scales the
 * sound's own rate into a step per mixer frame. TWaveBuffer holds one sound in four copies, each
 * with its own voice and fade, started in turn. TWavePlayer owns a music buffer and sound-effect
 * slots and chooses a slot for each effect. Voice fields are written under the mixer lock, and
 * fades move only when Update is called with the current time.
 */
#include "core/audio/WavePlayer.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioError.h"

namespace tessaly {
namespace {

constexpr int kSilence = -10000;

int64_t MulDiv(int64_t value, int64_t multiplier, int64_t divisor) {
  int64_t product = value * multiplier;
  // Rounds to the nearest value: 500 / 3 gives 167.
  return (product + divisor / 2) / divisor;
}

float GainOf(int hundredthsDb) {
  // Hundredths of a decibel divided by 2000 give the amplitude exponent, so -600 gives about 0.5.
  return hundredthsDb <= kSilence ? 0.0f : static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

}  // namespace

int WaveVolumeHundredthsDb(int volume, int fadeLevel) {
  if (volume <= 0 || fadeLevel <= 0) return kSilence;
  // Full volume and full fade give 0. Volume 50 at full fade gives -1750, a gain near 0.13, and
  // volume 1 gives -3465.
  return (volume * fadeLevel / 100) * 35 - 3500;
}

int WavePanHundredthsDb(int balance) {
  // Balance 0 gives -3000, 50 gives 0, and 100 gives 3000.
  return std::clamp(balance, 0, 100) * 60 - 3000;
}

int WaveFrequency(int tempo, int baseRate) {
  return static_cast<int>(std::clamp<int64_t>(int64_t(tempo) * baseRate / 100, 100, 100000));
}

std::pair<float, float> StereoGains(int volumeHundredthsDb, int panHundredthsDb) {
  float gain = GainOf(volumeHundredthsDb);
  // A pan lowers only the far side: pan 3000 keeps right at 1 and sets left to about 0.03.
  float left = panHundredthsDb > 0 ? GainOf(-panHundredthsDb) : 1.0f;
  float right = panHundredthsDb < 0 ? GainOf(panHundredthsDb) : 1.0f;
  return {gain * left, gain * right};
}

void TFade::In(int ms, int64_t now) {
  // A fade-in always starts from level 0, whatever the current level; a zero or negative time
  // jumps straight to full.
  if (fadingIn) return;
  fadingOut = false;
  if (ms <= 0) {
    level = 100;
    return;
  }
  fadingIn = true;
  time = ms;
  level = startLevel = 0;
  start = now;
}

void TFade::Out(int ms, int64_t now) {
  if (fadingOut) return;
  fadingIn = false;
  if (ms <= 0) {
    level = 0;
    return;
  }
  fadingOut = true;
  time = ms;
  // A fade-out starts from the current level, so it can take over from a half-done fade-in.
  startLevel = level;
  start = now;
}

void TFade::Update(int64_t now) {
  if (!fadingIn && !fadingOut) return;
  // Elapsed time becomes a percentage of the fade, so 250 ms into a 1000 ms fade moves 25 levels.
  // Time earlier than the start counts as none.
  int64_t moved = MulDiv(std::max<int64_t>(now - start, 0), 100, std::max(time, 1));
  if (fadingIn) {
    level = static_cast<int>(std::min<int64_t>(startLevel + moved, 100));
    fadingIn = level < 100;
  } else {
    level = static_cast<int>(std::max<int64_t>(startLevel - moved, 0));
    fadingOut = level > 0;
  }
}

TWaveBuffer::TWaveBuffer(TAudioMixer& mixer) : mixer_(mixer) {
  for (Copy& copy : copies_) copy.voice = mixer_.CreateVoice();
}

TWaveBuffer::~TWaveBuffer() {
  for (Copy& copy : copies_) mixer_.ReleaseVoice(copy.voice);
}

void TWaveBuffer::Load(const std::filesystem::path& file) {
  LoadSound(std::make_shared<const TPcmSound>(LoadWaveFile(file)), file);
}

void TWaveBuffer::LoadSound(std::shared_ptr<const TPcmSound> sound, const std::filesystem::path& name) {
  // Every copy is stopped and reset before the sound is swapped, so no copy keeps the previous
  // settings or fade.
  auto guard = mixer_.Lock();
  for (Copy& copy : copies_) {
    copy.voice->playing = false;
    copy.voice->sound = sound;
    copy.balance = 50;
    copy.volume = 100;
    copy.tempo = 100;
    copy.fade = TFade{};
  }
  sound_ = std::move(sound);
  fileName_ = name;
  nextCopy_ = 0;
}

void TWaveBuffer::Play(int volume, int tempo, bool loop, int balance) {
  if (!sound_) return;
  Copy& copy = copies_[nextCopy_];
  nextCopy_ = (nextCopy_ + 1) % kCopies;
  // A fresh fade keeps an earlier fade-out on this copy from silencing the new playback.
  copy.fade = TFade{};
  copy.volume = std::clamp(volume, 0, 100);
  copy.tempo = std::clamp(tempo, 1, 10000);
  copy.balance = std::clamp(balance, 0, 100);
  auto guard = mixer_.Lock();
  Apply(copy);
  copy.voice->position = 0;
  copy.voice->looping = loop;
  copy.voice->playing = true;
}

void TWaveBuffer::Stop() {
  auto guard = mixer_.Lock();
  for (Copy& copy : copies_) copy.voice->playing = false;
}

void TWaveBuffer::FadeIn(int ms, int64_t now) {
  for (Copy& copy : copies_) copy.fade.In(ms, now);
  Update(now);
}

void TWaveBuffer::FadeOut(int ms, int64_t now) {
  for (Copy& copy : copies_) copy.fade.Out(ms, now);
  Update(now);
}

void TWaveBuffer::SetVolume(int volume) {
  for (Copy& copy : copies_) copy.volume = std::clamp(volume, 0, 100);
  auto guard = mixer_.Lock();
  for (Copy& copy : copies_) Apply(copy);
}

void TWaveBuffer::SetTempo(int tempo) {
  for (Copy& copy : copies_) copy.tempo = std::clamp(tempo, 1, 10000);
  auto guard = mixer_.Lock();
  for (Copy& copy : copies_) Apply(copy);
}

void TWaveBuffer::SetBalance(int balance) {
  for (Copy& copy : copies_) copy.balance = std::clamp(balance, 0, 100);
  auto guard = mixer_.Lock();
  for (Copy& copy : copies_) Apply(copy);
}

void TWaveBuffer::Update(int64_t now) {
  for (Copy& copy : copies_) copy.fade.Update(now);
  auto guard = mixer_.Lock();
  for (Copy& copy : copies_) Apply(copy);
}

// Called with the mixer locked.
void TWaveBuffer::Apply(Copy& copy) {
  auto [left, right] =
      StereoGains(WaveVolumeHundredthsDb(copy.volume, copy.fade.level), WavePanHundredthsDb(copy.balance));
  copy.voice->left = left;
  copy.voice->right = right;
  // Without a sound the mixer's own rate is used, giving step 1.0 at tempo 100. A 22050 Hz sound
  // in a 44100 Hz mixer steps 0.5.
  int baseRate = sound_ ? sound_->sampleRate : mixer_.Rate();
  copy.voice->step = double(WaveFrequency(copy.tempo, baseRate)) / mixer_.Rate();
}

bool TWaveBuffer::IsPlaying() const {
  auto guard = mixer_.Lock();
  return std::any_of(copies_.begin(), copies_.end(), [](const Copy& c) { return c.voice->playing; });
}

TWavePlayer::TWavePlayer(TAudioMixer& mixer, int soundSlots) : music_(mixer) {
  for (int i = 0; i < soundSlots; ++i) slots_.push_back(std::make_unique<TWaveBuffer>(mixer));
}

int TWavePlayer::ChooseSlot(const std::filesystem::path& file) const {
  int count = SlotCount();
  // A slot that already holds the file is reused first, which avoids decoding it again.
  for (int i = 0; i < count; ++i)
    if (slots_[i]->IsLoaded() && slots_[i]->FileName() == file) return i;
  for (int i = 0; i < count; ++i)
    if (!slots_[i]->IsPlaying()) return i;
  // With every slot busy, the slot after the last chosen one is taken. lastSlot_ starts at -1, so
  // the first such pick is slot 0.
  return (lastSlot_ + 1) % count;
}

int TWavePlayer::PlaySound(const std::filesystem::path& file, int volume, int tempo, int balance) {
  // Paths are made absolute and normalized so that different spellings of one file find the same
  // slot.
  std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
  int slot = ChooseSlot(full);
  TWaveBuffer& buffer = *slots_[slot];
  if (!buffer.IsLoaded() || buffer.FileName() != full) buffer.Load(full);
  lastSlot_ = slot;
  buffer.Play(volume, tempo, false, balance);
  return slot;
}

void TWavePlayer::StopAllSounds() {
  for (auto& slot : slots_) slot->Stop();
}

void TWavePlayer::Update(int64_t now) {
  music_.Update(now);
  for (auto& slot : slots_) slot->Update(now);
}

}  // namespace tessaly
