// The files and folders of a project: its layout, recognising and listing
// projects below a base folder, the name proposal and name checks of new
// projects, and the copies a new project starts with.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

inline constexpr std::string_view kGameIniFileName = "HEARTH.ini";
inline constexpr std::string_view kRuntimeFileName = "HEARTH.exe";
inline constexpr std::string_view kRuntimeLibraryFileName = "harrier.dll";
inline constexpr std::string_view kRuntimeTemplateName = "HEARTH.exe.dat";
inline constexpr std::string_view kRuntimeLibraryTemplateName = "harrier.dll.dat";
inline constexpr std::string_view kDataBaseTemplateName = "HEARTH.ldb.dat";
inline constexpr std::string_view kGameIniSection = "HEARTH";

// The material folders of a project, in the order a new project creates them.
inline constexpr std::array<std::string_view, 19> kMaterialFolderNames = {
    "Backdrop", "Battle",        "CharSet",      "ChipSet", "FaceSet", "GameOver", "Monster",
    "Movie",    "Music",         "Panorama",     "Picture", "Sound",   "System",   "Title",
    "Battle2",  "BattleCharSet", "BattleWeapon", "Frame",   "System2"};

// Characters a project folder name must not contain.
inline constexpr std::string_view kInvalidFolderNameChars = "\\/:?*<>|\"";
bool HasInvalidFolderNameChars(std::string_view name);
// Whether `name` names one folder inside the base folder: not empty, not "."
// or "..", and free of the invalid characters (separators included).
bool IsSingleFolderName(std::string_view name);

// The entry of `folder` named `name` when letter case is ignored (projects made
// on Windows): the exact name when it exists or nothing matches, else the one
// entry that matches.
std::filesystem::path FindEntryIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// A project is a folder holding the runtime "HEARTH.exe".
bool IsProjectFolder(const std::filesystem::path& folder);
// The project folders below `base` (names starting with "." never), sorted.
std::vector<std::string> ListProjectFolders(const std::filesystem::path& base);
// "Project" + the smallest n >= 1 for which no such folder exists in `base`.
std::string ProposeProjectFolderName(const std::filesystem::path& base);

// Renames the project's own files and folders that differ from their usual
// names only in letter case (a project copied from Windows) to those names, so
// that every later lookup finds them. Entries whose usual name exists as well
// are left alone. Returns the names it changed.
std::vector<std::string> AdoptUsualFileNames(const std::filesystem::path& projectFolder);

// What a new project needs before its map tree and first map exist: the
// material folders and the copies of the runtime, its library and the default
// database. Stops at the first failure and says which step failed (empty when
// everything was made).
std::string CreateProjectFiles(const std::filesystem::path& editorFolder,
                               const std::filesystem::path& projectFolder);

}  // namespace tessaly
