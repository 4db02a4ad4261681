/*
 * Lists, orders and locates one kind of material across a project folder and an optional RTP
 * folder. CollectMaterialNames scans one folder, and ListMaterials calls it for the project and
 * then for the RTP, keeping only the RTP names the project lacks and marking them.
 * FindMaterialFile probes the project before the RTP. Letter case is folded for ASCII A to Z only,
 * so other bytes of a UTF-8 name must match exactly.
 */
#include "core/project/MaterialLookup.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

namespace tessaly {

namespace fs = std::filesystem;

namespace {

// Every byte outside A to Z, including each byte of a multibyte UTF-8 character, passes through
// unchanged.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
  return lowered;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The lowered extension keeps its dot, so "Hero.PNG" gives ".png" and matches "png". A file
// without an extension gives "" and never matches. The wanted entries are compared as given, so
// they must be lower case.
bool HasExtension(const fs::path& file, ExtensionList extensions) {
  std::string extension = LowerAscii(file.extension().string());
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](std::string_view wanted) { return extension == "." + std::string(wanted); });
}

std::unordered_set<std::string> LoweredSet(const std::vector<std::string>& names) {
  std::unordered_set<std::string> lowered;
  for (const std::string& name : names) lowered.insert(LowerAscii(name));
  return lowered;
}

}  // namespace

bool HasRtpMark(std::string_view name) {
  return name.ends_with(kRtpMark);
}

std::string StripRtpMark(std::string_view name) {
  if (HasRtpMark(name)) name.remove_suffix(kRtpMark.size());
  return std::string(name);
}

// Example: "Hero2" has one trailing digit, giving "Hero", nine zeros and "2". "Hero007" strips to
// "7", so it gets the same key as "Hero7". A name with no trailing digits gets the number "0", so
// "Hero" and "Hero0" tie.
std::string MaterialSortKey(std::string_view name) {
  size_t digits = 0;
  while (digits < name.size() && IsDigit(name[name.size() - 1 - digits])) ++digits;
  // "123" is thus keyed as the prefix "123" plus "0000000000". An empty name keys as "0000000000".
  if (digits == name.size()) digits = 0;  // only digits: no number
  std::string_view prefix = name.substr(0, name.size() - digits);
  std::string_view number = name.substr(name.size() - digits);
  // Leading zeros do not change the value; more than ten significant digits stay as they are.
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  if (number.empty()) number = "0";
  std::string padding(number.size() < 10 ? 10 - number.size() : 0, '0');
  return std::string(prefix) + padding + std::string(number);
}

bool MaterialNameLess(std::string_view a, std::string_view b) {
  return LowerAscii(MaterialSortKey(a)) < LowerAscii(MaterialSortKey(b));
}

std::vector<std::string> CollectMaterialNames(const fs::path& folder, ExtensionList extensions) {
  struct Entry {
    std::string key;  // lowered sort key, computed once
    std::string name;
  };
  std::vector<Entry> entries;
  std::unordered_set<std::string> seen;
  std::error_code ec;
  // A directory error, including a missing folder, ends the scan with the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    std::string fileName = file.filename().string();
    if (fileName.starts_with('.') || !it->is_regular_file(ec)) continue;  // hidden files are not listed
    if (!HasExtension(file, extensions)) continue;
    std::string stem = file.stem().string();
    // A stem already seen, in any letter case or with another extension, is skipped. Which file of
    // a pair like "Hero.bmp" and "hero.png" names the entry therefore depends on directory order.
    if (seen.insert(LowerAscii(stem)).second) entries.push_back({LowerAscii(MaterialSortKey(stem)), stem});
  }
  // Stable sorting keeps directory order among equal keys, such as "Hero" and "Hero0".
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (Entry& entry : entries) names.push_back(std::move(entry.name));
  return names;
}

// The two lists are sorted separately, not merged, so every project name comes before any RTP
// name. An RTP name keeps its own spelling.
std::vector<std::string> ListMaterials(const fs::path& projectFolder, const fs::path& rtpFolder,
                                       std::string_view folderName, ExtensionList extensions) {
  const std::vector<std::string> projectNames = CollectMaterialNames(projectFolder / folderName, extensions);
  std::vector<std::string> names = projectNames;
  if (rtpFolder.empty()) return names;
  const std::unordered_set<std::string> inProject = LoweredSet(projectNames);
  for (const std::string& rtpName : CollectMaterialNames(rtpFolder / folderName, extensions)) {
    if (!inProject.contains(LowerAscii(rtpName))) names.push_back(rtpName + std::string(kRtpMark));
  }
  return names;
}

fs::path FindMaterialFile(std::string_view name, std::string_view folderName, ExtensionList extensions,
                          const fs::path& projectFolder, const fs::path& rtpFolder) {
  if (name.empty()) return {};
  std::error_code ec;
  // The project wins even with a later extension: with "Hero.png" in the project and "Hero.bmp" in
  // the RTP, the project's file is returned. A failing check counts as absent.
  for (const fs::path& base : {projectFolder, rtpFolder}) {
    if (base.empty()) continue;
    for (std::string_view extension : extensions) {
      fs::path candidate = base / folderName / (std::string(name) + "." + std::string(extension));
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return fs::path(std::string(name));
}

}  // namespace tessaly
