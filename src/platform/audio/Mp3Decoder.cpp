/*
 * Decodes a whole MP3 file into 16-bit PCM with libmpg123. The file is read in one piece under a
 * size limit and fed to a feed-mode handle. Output is then read in chunks until the decoder needs
 * more input or is done. The first reported format fixes the channel count and rate, and oversize
 * output or an invalid layout throws TAudioError.
 */
#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <memory>
#include <string>

#include "core/audio/AudioError.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

// 64 MiB: larger files are refused by ReadWholeFile.
constexpr uintmax_t kMaxMp3FileSize = uintmax_t(64) << 20;
// 48000 × 2 × 60 × 20 = 115,200,000 samples.
constexpr size_t kMaxDecodedSamples = size_t(48000) * 2 * 60 * 20;  // twenty minutes of 48 kHz stereo

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

[[noreturn]] void Fail(const std::string& what) {
  // The "\r" is a line break when the message is shown in a message box.
  throw TAudioError("MP3 Error\r(" + what + ")");
}

}  // namespace

TPcmSound DecodeMp3File(const std::filesystem::path& file) {
  Bytes bytes = ReadWholeFile(file, kMaxMp3FileSize);
  int error = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
  if (!handle) Fail(mpg123_plain_strerror(error));
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clearing every format first and then allowing only signed 16-bit mono or stereo at any rate
  // (0) makes the int16 reinterpretation below valid.
  mpg123_format_none(handle.get());
  mpg123_format2(handle.get(), 0, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  // The entire file is fed at once, so NEED_MORE from a read means the input is used up.
  if (mpg123_open_feed(handle.get()) != MPG123_OK ||
      mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK)
    Fail(mpg123_strerror(handle.get()));

  TPcmSound sound;
  sound.channels = 0;
  std::vector<unsigned char> chunk(32768);
  for (;;) {
    size_t done = 0;
    int result = mpg123_read(handle.get(), chunk.data(), chunk.size(), &done);
    if (result == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(handle.get(), &rate, &channels, &encoding);
      if (sound.channels == 0) {  // later format changes keep the first layout
        sound.channels = channels;
        sound.sampleRate = static_cast<int>(rate);
      }
    } else if (result != MPG123_OK && result != MPG123_NEED_MORE && result != MPG123_DONE) {
      Fail(mpg123_strerror(handle.get()));
    }
    const auto* samples = reinterpret_cast<const int16_t*>(chunk.data());
    // done counts bytes; 32768 bytes are 16384 samples.
    sound.samples.insert(sound.samples.end(), samples, samples + done / 2);
    if (sound.samples.size() > kMaxDecodedSamples) Fail("the song is too long");
    // Samples from this last read are kept before leaving.
    if (result == MPG123_NEED_MORE || result == MPG123_DONE) break;
  }
  if (sound.channels < 1 || sound.channels > 2 || sound.samples.empty()) Fail("no MPEG audio found");
  // Drops a trailing partial frame: 5 stereo samples become 4.
  sound.samples.resize(sound.samples.size() / sound.channels * sound.channels);
  return sound;
}

}  // namespace tessaly
