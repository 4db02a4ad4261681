// Small file-system helpers for paths that come from projects made on Windows.
#pragma once

#include <filesystem>
#include <optional>

namespace tessaly {

// The existing path that `path` names when letter case is ignored (ASCII), as
// on Windows: the path itself when it exists, otherwise each missing component
// is looked up without regard to case below the deepest existing folder.
// Nothing when no such path exists or a component matches more than one entry.
std::optional<std::filesystem::path> ResolvePathIgnoringCase(const std::filesystem::path& path);

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace tessaly
