// Response lists of the pack command: which files go into an archive and
// under which names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "archiver/lha/LhaArchive.h"

namespace tessaly::lha {

// One entry line and the base folder in force for it.
struct PackEntry {
  std::filesystem::path base;
  std::string name;  // relative to base; may end in a wildcard part ("Map????.lmu")
};

// Parses a response list: one entry per line (CRLF or LF); a line that is a
// folder path in double quotes sets the base folder of the lines after it.
// Entries before the first such line are relative to `initialBase`. Throws
// LhaError (bad command) for a quote inside a line, an absolute entry or one
// that climbs out of its base with "..".
std::vector<PackEntry> ParseResponseList(std::string_view text, const std::filesystem::path& initialBase);

// Checks one entry name (absolute names and ".." parts are refused).
void CheckEntryName(const std::string& name);

// Resolves entries into files and folders to pack: a folder stands for itself
// and everything below it, "*" and "?" in the last part match names (ignoring
// ASCII case), and a name that is missing as written is looked up ignoring
// case. Entries that match nothing are left out, and so are links and
// entries reached through a linked folder.
std::vector<PackItem> ExpandPackEntries(const std::vector<PackEntry>& entries);

// Whether `name` matches `pattern` with "*" and "?", ignoring ASCII case.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace tessaly::lha
