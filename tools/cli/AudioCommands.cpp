/*
 * Renders a music file to a WAVE file through an offline synthesizer platform, and checks the
 * seconds argument of the render-audio command.
 */
#include "AudioCommands.h"

#include <charconv>
#include <string>

#include "core/audio/OfflineAudio.h"
#include "core/audio/WaveFile.h"
#include "core/storage/FileIo.h"
#include "platform/audio/SystemAudio.h"

namespace tessaly::cli {

void RenderAudio(const std::filesystem::path& in, const std::filesystem::path& out, double seconds) {
  // The input is checked before any synthesizer is set up, so a missing file fails with a
  // FileError that names the path.
  if (!std::filesystem::is_regular_file(in)) throw FileError("cannot read " + in.string(), in);
  auto platform = MakeOfflineSynthPlatform();
  TPcmSound heard = RenderMusic(*platform, in, seconds);
  WriteFileAtomically(out, EncodeWaveFile(heard));
}

bool ParseRenderSeconds(const std::string& text, double& seconds) {
  // from_chars would also accept a sign, an exponent, "inf" or "nan". Allowing only digits and
  // dots rules these out, so "1e3" and "-5" are rejected here.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  // The negated test also rejects zero. For example, "0.0" fails, "600" passes and "600.5" fails.
  if (!(value > 0) || value > kMaxRenderSeconds) return false;
  seconds = value;
  return true;
}

}  // namespace tessaly::cli
