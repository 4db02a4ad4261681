/*
 * Plays one decoded song as a single looping mixer voice. Play decodes the whole file to PCM,
 * registers a voice and fills it under the mixer's lock. Apply turns volume, fade level, balance
 * and tempo into the voice's gains and step, so gains follow a fade only as often as Update or a
 * fade call runs.
 */
#include "core/audio/MP3Player.h"

#include <algorithm>

namespace tessaly {

TMP3Player::TMP3Player(TAudioMixer& mixer, TMp3Decoder decoder)
    : mixer_(mixer), decoder_(std::move(decoder)) {}

TMP3Player::~TMP3Player() {
  Stop();
}

void TMP3Player::Play(const std::filesystem::path& file) {
  Stop();
  // Stop has already released the old voice, so a throwing decoder leaves no voice registered.
  auto sound = std::make_shared<const TPcmSound>(decoder_(file));
  balance_ = 50;
  tempo_ = 100;
  // CreateVoice takes the mixer's lock itself, so it runs before Lock(); std::mutex is not
  // recursive.
  voice_ = mixer_.CreateVoice();
  auto guard = mixer_.Lock();
  voice_->sound = std::move(sound);
  voice_->looping = true;
  Apply();
  voice_->playing = true;
}

void TMP3Player::Stop() {
  if (!voice_) return;
  mixer_.ReleaseVoice(voice_);
  voice_.reset();
}

bool TMP3Player::IsPlaying() const {
  if (!voice_) return false;
  auto guard = mixer_.Lock();
  return voice_->playing;
}

void TMP3Player::FadeIn(int ms, int64_t now) {
  fade_.In(ms, now);
  Update(now);
}

void TMP3Player::FadeOut(int ms, int64_t now) {
  fade_.Out(ms, now);
  Update(now);
}

void TMP3Player::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, 100);
  auto guard = mixer_.Lock();
  Apply();
}

void TMP3Player::SetBalance(int balance) {
  if (!voice_) return;
  balance_ = std::clamp(balance, 0, 100);
  auto guard = mixer_.Lock();
  Apply();
}

void TMP3Player::SetTempo(int tempo) {
  if (!voice_) return;
  tempo_ = std::clamp(tempo, 1, 10000);
  auto guard = mixer_.Lock();
  Apply();
}

void TMP3Player::Update(int64_t now) {
  fade_.Update(now);
  auto guard = mixer_.Lock();
  Apply();
}

// Called with the mixer locked.
void TMP3Player::Apply() {
  if (!voice_ || !voice_->sound) return;
  auto [left, right] =
      StereoGains(WaveVolumeHundredthsDb(volume_, fade_.level), WavePanHundredthsDb(balance_));
  voice_->left = left;
  voice_->right = right;
  // E.g. a 22050 Hz song at tempo 150 on a 44100 Hz mixer: 22050 * 150 / 100 / 44100 = 0.75.
  voice_->step = double(voice_->sound->sampleRate) * tempo_ / 100.0 / mixer_.Rate();
}

}  // namespace tessaly
