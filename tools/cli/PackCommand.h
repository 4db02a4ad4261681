// tessaly-cli pack: the installer files "Create Game Installer" writes to a
// folder on a fixed disk, made without a window through the same sequence.
#pragma once

#include <filesystem>

namespace tessaly::cli {

// Packs `project` into `destination` (created when missing), with the RTP
// folder's materials unless `rtpFolder` is empty. `editorFolder` holds the
// setup program and the archiver library. Returns the exit code: 0 done, 1 the
// project, the folders or the packing failed (said on stderr).
int PackGame(const std::filesystem::path& project, const std::filesystem::path& destination,
             const std::filesystem::path& rtpFolder, const std::filesystem::path& editorFolder);

}  // namespace tessaly::cli
