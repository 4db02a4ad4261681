/*
 * Finds the real spelling of a path written for Windows on a case-sensitive file system.
 * ResolvePathIgnoringCase walks the path one component at a time. It keeps each component that
 * exists as written and looks the rest up through FindEntry, which scans a single folder and
 * refuses a name that matches more than one entry.
 */
#include "platform/FileUtils.h"

#include "platform/AsciiCase.h"

#include <string>
#include <vector>

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// The one entry of `folder` whose name matches `name` ignoring case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
  std::optional<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Whole names are compared with only ASCII letters folded, so "Map001.lmu" matches
    // "MAP001.LMU".
    if (!EqualsIgnoringAsciiCase(it->path().filename().string(), name)) continue;
    // Two entries that differ only in case make the lookup fail instead of picking one.
    if (found) return std::nullopt;  // ambiguous
    found = it->path();
  }
  return found;
}

}  // namespace

std::optional<fs::path> ResolvePathIgnoringCase(const fs::path& path) {
  std::error_code ec;
  // An existing path is returned unchanged, without any folder scans.
  if (fs::exists(path, ec)) return path;
  fs::path resolved = path.root_path();
  fs::path rest = path.relative_path();
  for (const auto& part : rest) {
    if (part.empty()) continue;
    fs::path exact = resolved / part;
    if (fs::exists(exact, ec) || part == "." || part == "..") {
      resolved = exact;
      continue;
    }
    // A relative path is looked up from the current folder.
    auto match = FindEntry(resolved.empty() ? fs::path(".") : resolved, part.string());
    if (!match) return std::nullopt;
    // For a relative path only the found name is kept, so no "./" is put in front.
    resolved = resolved.empty() ? match->filename() : *match;
  }
  return resolved;
}

bool EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Also true when the folder already existed; creation errors are ignored and only the final
  // state counts.
  return fs::is_directory(folder, ec);
}

}  // namespace tessaly
