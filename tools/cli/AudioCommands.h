// The sound command of tessaly-cli: render-audio.
#pragma once

#include <filesystem>

namespace tessaly::cli {

inline constexpr double kDefaultRenderSeconds = 30;
inline constexpr double kMaxRenderSeconds = 600;

// Plays a MIDI, WAVE or MP3 file as music for `seconds` (following its loop) and
// writes what is heard to `out` as a 16-bit stereo WAVE file. MIDI goes through
// the synthesizer with the default General MIDI sound font. Throws on any failure;
// `out` is then left as it was.
void RenderAudio(const std::filesystem::path& in, const std::filesystem::path& out, double seconds);

// "N" or "N.N" seconds, above 0 and at most kMaxRenderSeconds.
bool ParseRenderSeconds(const std::string& text, double& seconds);

}  // namespace tessaly::cli
