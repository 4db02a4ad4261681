// Files a project was opened from although they were damaged: before the first
// save writes over one, the damaged file is kept beside it.
#pragma once

#include <filesystem>

namespace tessaly {

// The name the damaged `file` is kept under: "<name>.damaged", or, when that
// exists already, "<name>.damaged2", "<name>.damaged3"… (never an existing file).
std::filesystem::path DamagedCopyName(const std::filesystem::path& file);

// Copies `file` to DamagedCopyName(file) and returns that name. Raises
// FileError when the copy cannot be made (then nothing is left behind).
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& file);

}  // namespace tessaly
