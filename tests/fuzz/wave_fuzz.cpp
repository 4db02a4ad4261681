// WAVE decoding of arbitrary bytes: never crashes; whatever decodes is one or
// two channels of whole frames and survives a round trip through a 16-bit file.
#include <cstdlib>

#include "core/audio/AudioError.h"
#include "core/audio/WaveFile.h"

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TPcmSound sound;
  try {
    sound = ParseWaveFile(std::span<const uint8_t>(data, size));
  } catch (const TAudioError&) {
    return 0;
  }
  if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate < 1) std::abort();
  TPcmSound again = ParseWaveFile(EncodeWaveFile(sound));
  // A stereo ADPCM block may end on a lone left sample; the file keeps whole frames.
  if (again.Frames() != sound.Frames() || again.channels != sound.channels) std::abort();
  for (size_t i = 0; i < again.samples.size(); ++i)
    if (again.samples[i] != sound.samples[i]) std::abort();
  return 0;
}
