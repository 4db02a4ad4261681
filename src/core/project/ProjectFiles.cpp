/*
 * Recognises, names and sets up project folders. Lookups tolerate entries that differ from the
 * usual names in ASCII letter case: FindEntryIgnoringCase resolves one name, and
 * AdoptUsualFileNames renames the entries to their usual spelling. Filesystem errors are taken
 * through error_code and end up as shorter lists, false, or the name of a failed step.
 */
#include "core/project/ProjectFiles.h"

#include <algorithm>
#include <regex>
#include <system_error>

#include "core/database/DataBaseObj.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {

namespace fs = std::filesystem;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Entries come in directory order, hidden ones included. A missing or unreadable folder yields an
// empty or partial list.
std::vector<std::string> EntryNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

// The usual spelling of a project entry, or empty when `name` is none of them.
std::string UsualNameOf(std::string_view name) {
  for (std::string_view usual : {std::string_view(kDataBaseFileName), std::string_view(kMapTreeFileName),
                                 kGameIniFileName, kRuntimeFileName, kRuntimeLibraryFileName}) {
    if (EqualsIgnoringCase(name, usual)) return std::string(usual);
  }
  for (std::string_view usual : kMaterialFolderNames) {
    if (EqualsIgnoringCase(name, usual)) return std::string(usual);
  }
  // Matches "map", four digits and ".lmu" in any letter case, keeping the digits: "MAP0012.LMU"
  // becomes "Map0012.lmu".
  static const std::regex mapUnit("map([0-9]{4})\\.lmu", std::regex::icase);
  std::cmatch match;
  std::string text(name);
  if (std::regex_match(text.c_str(), match, mapUnit)) return "Map" + match[1].str() + ".lmu";
  return {};
}

bool CopyTemplate(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace

bool HasInvalidFolderNameChars(std::string_view name) {
  return name.find_first_of(kInvalidFolderNameChars) != std::string_view::npos;
}

// The path separators are among the invalid characters, so an accepted name cannot reach outside
// the base folder.
bool IsSingleFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && !HasInvalidFolderNameChars(name);
}

// The exact name is tried first; otherwise a single case-insensitive match is taken. With no
// match, or with two entries like "MUSIC" and "music" while "Music" is absent, the exact,
// non-existing path comes back.
fs::path FindEntryIgnoringCase(const fs::path& folder, std::string_view name) {
  fs::path exact = folder / name;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  std::vector<std::string> matches;
  for (const std::string& entry : EntryNames(folder)) {
    if (EqualsIgnoringCase(entry, name)) matches.push_back(entry);
  }
  return matches.size() == 1 ? folder / matches.front() : exact;
}

bool IsProjectFolder(const fs::path& folder) {
  std::error_code ec;
  // Only a regular file counts, so a folder named "HEARTH.exe" does not make a project.
  return fs::is_regular_file(FindEntryIgnoringCase(folder, kRuntimeFileName), ec);
}

std::vector<std::string> ListProjectFolders(const fs::path& base) {
  std::vector<std::string> projects;
  std::error_code ec;
  for (const std::string& name : EntryNames(base)) {
    if (name.starts_with('.') || !fs::is_directory(base / name, ec)) continue;
    if (IsProjectFolder(base / name)) projects.push_back(name);
  }
  // This is byte order, so "Zed" sorts before "alpha".
  std::sort(projects.begin(), projects.end());
  return projects;
}

std::string ProposeProjectFolderName(const fs::path& base) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string name = "Project" + std::to_string(n);
    // Only existing folders are skipped. With Project1 and Project3 present, it proposes Project2.
    if (!fs::is_directory(base / name, ec)) return name;
  }
}

std::vector<std::string> AdoptUsualFileNames(const fs::path& projectFolder) {
  std::vector<std::string> renamed;
  const std::vector<std::string> entries = EntryNames(projectFolder);
  for (const std::string& name : entries) {
    std::string usual = UsualNameOf(name);
    if (usual.empty() || usual == name) continue;
    // The check uses the listing taken before any rename. A rename that fails is left out of the
    // result.
    if (std::find(entries.begin(), entries.end(), usual) != entries.end()) continue;
    std::error_code ec;
    fs::rename(projectFolder / name, projectFolder / usual, ec);
    if (!ec) renamed.push_back(usual);
  }
  return renamed;
}

std::string CreateProjectFiles(const fs::path& editorFolder, const fs::path& projectFolder) {
  std::error_code ec;
  for (std::string_view folder : kMaterialFolderNames) {
    // create_directory reports false for a folder that already exists, so an existing material
    // folder counts as a failure. Steps already done are not undone when a later step fails.
    if (!fs::create_directory(projectFolder / folder, ec) || ec) return "folder " + std::string(folder);
  }
  const std::pair<std::string_view, std::string_view> copies[] = {
      {kRuntimeTemplateName, kRuntimeFileName},
      {kRuntimeLibraryTemplateName, kRuntimeLibraryFileName},
      {kDataBaseTemplateName, kDataBaseFileName},
  };
  for (const auto& [from, to] : copies) {
    // Each template in the editor folder is copied over any existing file under its runtime name.
    // A failure reports the template's name.
    if (!CopyTemplate(editorFolder / from, projectFolder / to)) return std::string(from);
  }
  return {};
}

}  // namespace tessaly
