// Folders the editor works with. Folder results end in a separator, the way
// the editor joins names to them ("trailing backslash" on Windows).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaly {

// Name of the editor's scratch folder inside the temporary folder.
inline constexpr std::string_view kScratchFolderName = "TARN_TEMP";

// The folder of the running program.
std::filesystem::path EditorFolder();
// The system's folder for temporary files.
std::filesystem::path SystemTempFolder();
// The user's data folder (~/.local/share on Linux, the roaming application data on Windows).
std::filesystem::path UserDataFolder();
// The scratch folder "TARN_TEMP" inside `tempBase` (no trailing separator: it
// names the folder itself, for creating and deleting it).
std::filesystem::path TempFolder(const std::filesystem::path& tempBase = SystemTempFolder());

// How many components `path` has below `folder` (0: the same folder), or -1
// when it does not lie there. Compares the names as written, without looking at
// the file system; empty components (trailing separators) do not count.
int ComponentsBelow(const std::filesystem::path& path, const std::filesystem::path& folder);

// `path` with a separator appended unless it already ends in one.
std::string AddTrailingDelimiter(std::string path);
std::filesystem::path AddTrailingDelimiter(const std::filesystem::path& path);

}  // namespace tessaly
