// MP3 files decoded to 16-bit samples with libmpg123.
#pragma once

#include <filesystem>

#include "core/audio/WaveFile.h"

namespace tessaly {

// Decodes a whole file; throws TAudioError when it holds no MP3 audio or is too long.
TPcmSound DecodeMp3File(const std::filesystem::path& file);

}  // namespace tessaly
