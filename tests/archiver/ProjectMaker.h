// Generates a game-project-like folder for archiver tests and benchmarks:
// material sub-folders, map and database files, images, sounds, already
// compressed media, empty files and folders, an executable and names in
// Japanese (UTF-8). Deterministic for a given seed.
#pragma once

#include <cstdint>
#include <filesystem>

namespace tessaly::lha::testing {

// Writes about `totalBytes` of files below `root` (created when missing).
void MakeProjectFolder(const std::filesystem::path& root, uint64_t totalBytes, uint32_t seed = 1);

}  // namespace tessaly::lha::testing
