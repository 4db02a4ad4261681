// The checks made before a project opens, the engine upgrade with its
// rollback, the project's "KnownVersion" in "HEARTH.ini", and the change notes
// shown for versions in between. No user interface: the plug-in asks through
// the editor's services.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// "1.12.0.3" for the four 16-bit parts, most significant first.
std::string FormatVersion(uint64_t version);
// The reverse; nothing for a text that is not one to four numbers of 0-65535
// joined by points.
std::optional<uint64_t> ParseVersion(std::string_view text);

// What is known about a project folder when it is opened.
struct ProjectFacts {
  bool hasDatabase = false;       // "HEARTH.ldb"
  bool hasExtension = false;      // "harrier.dll"
  uint64_t project = 0;           // the higher version of "HEARTH.exe" and "harrier.dll"
  uint64_t shipped = 0;           // the higher version of the editor's two ".dat" files
  uint64_t library = 0;           // the plug-in's own version
  std::optional<uint64_t> known;  // "KnownVersion" of the project's "HEARTH.ini"
};

enum class GuardStep {
  kOpen,              // nothing to ask
  kOlderEdition,      // a runtime without its extension library
  kNewerVersion,      // made with a newer editor
  kOfferUpgrade,      // the editor ships a newer engine
  kDifferentRuntime,  // no runtime extension library at all
};

// The question asked first when the project opens.
GuardStep FirstGuardStep(const ProjectFacts& facts);
// After a declined upgrade: whether the different-runtime warning follows.
inline bool WarnDifferentRuntimeAfterDecline(const ProjectFacts& facts) {
  return !facts.hasExtension;
}

// The file names of the project and of the editor folder.
inline constexpr const char* kDatabaseFile = "HEARTH.ldb";
inline constexpr const char* kRuntimeFile = "HEARTH.exe";
inline constexpr const char* kExtensionFile = "harrier.dll";
inline constexpr const char* kProjectIniFile = "HEARTH.ini";

// Replaces the project's engine files by the editor's shipped ones: existing
// ones are kept as ".old" backups. When a copy fails, the copies made are
// deleted and exactly the files that were renamed get their names back. A
// project without "harrier.dll" is upgraded too. Returns whether it succeeded;
// `error` receives the reason otherwise.
bool UpgradeEngine(const std::filesystem::path& project, const std::filesystem::path& editorFolder,
                   std::string* error = nullptr);

// "KnownVersion" of section "HEARTH" of an ini text.
std::optional<std::string> ReadKnownVersion(std::string_view iniText);
// The ini text with "KnownVersion" set, or removed when `value` is empty;
// every other line is kept as it was.
std::string WithKnownVersion(std::string_view iniText, std::optional<std::string> value);
// The same on the project's "HEARTH.ini", written through a temporary file so
// that a failed write leaves the old file whole. False when it cannot be written.
bool StoreKnownVersion(const std::filesystem::path& project, std::optional<std::string> value);
std::optional<std::string> LoadKnownVersion(const std::filesystem::path& project);

// The change notes of the versions after `from` up to and including `to`,
// each a line beginning "-", newest version first.
std::string EditorChangeNotes(uint64_t from, uint64_t to);
std::string RuntimeChangeNotes(uint64_t from, uint64_t to);

}  // namespace kestrel
