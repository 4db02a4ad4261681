/*
 * Turns response list text into entries of base folder and relative name, refusing names that are
 * absolute or climb out with "..". It then expands the entries into files and folders on disk. The
 * last part of each name is looked up in its folder, first as written, then ignoring ASCII case or
 * as a wildcard. Each hit is added with its whole tree in sorted name order. Links are never
 * followed or packed: a link in the folder part drops the whole entry, and a link met during the
 * walk is left out.
 */
#include "archiver/lha/ResponseList.h"

#include <algorithm>
#include <cctype>

namespace tessaly::lha {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowBadList(const std::string& what) {
  throw LhaError(LhaError::Kind::BadCommand, what);
}

std::string Trim(std::string_view line) {
  // Strips spaces, tabs and the CR of CRLF lines; an all-blank line becomes empty and the caller
  // skips it.
  size_t begin = line.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = line.find_last_not_of(" \t\r");
  return std::string(line.substr(begin, end - begin + 1));
}

std::string ForwardSlashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> SortedChildren(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Errors end the listing quietly, so a missing or unreadable folder yields no names. Sorting
  // makes the archive order independent of directory order.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool IsLink(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow the link. On error the status is not a link, so the path counts
  // as no link.
  return fs::is_symlink(fs::symlink_status(path, ec));
}

// Whether the folders of `relative` below `base` are real folders, not links.
bool HasNoLinkBelow(const fs::path& base, const std::string& relative) {
  fs::path path = base;
  // Each prefix of the relative path is checked, not only the full path; an empty relative path
  // checks nothing.
  for (const fs::path& part : fs::path(relative)) {
    path /= part;
    if (IsLink(path)) return false;
  }
  return true;
}

// A folder with everything below it, in name order. Links are left out, to
// files as well as to folders: only what really lies below the base is packed.
void AddTree(const fs::path& source, const std::string& archiveName, std::vector<PackItem>& out) {
  if (IsLink(source)) return;
  // The item goes in before its children, so a folder precedes its contents.
  out.push_back({source, archiveName});
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(source, ec))) return;
  for (const std::string& child : SortedChildren(source)) {
    AddTree(source / child, archiveName + "/" + child, out);
  }
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

void CheckEntryName(const std::string& name) {
  if (name.find('"') != std::string::npos) ThrowBadList("quote inside a response list entry: " + name);
  // A second character ':' catches drive names such as "C:x"; backslashes are already turned into
  // '/' by the parser.
  if (name.empty() || name[0] == '/' || (name.size() >= 2 && name[1] == ':')) {
    ThrowBadList("response list entry is not a relative name: " + name);
  }
  size_t start = 0;
  // Walks each '/'-separated part, the last one included (hence <=). "a/../b" and "a/.." are
  // refused; "a..b" is accepted.
  while (start <= name.size()) {
    size_t slash = std::min(name.find('/', start), name.size());
    if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) {
      ThrowBadList("response list entry leads out of its base folder: " + name);
    }
    start = slash + 1;
  }
}

std::vector<PackEntry> ParseResponseList(std::string_view text, const fs::path& initialBase) {
  std::vector<PackEntry> entries;
  fs::path base = initialBase;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    if (line.front() == '"') {
      // A quoted line must hold exactly two quotes, one at each end; a lone quote or a quote
      // inside the line fails.
      if (line.size() < 2 || line.back() != '"' || line.find('"', 1) != line.size() - 1) {
        ThrowBadList("response list line with stray quotes: " + line);
      }
      // This base holds for the following lines until the next quoted line.
      base = ForwardSlashes(line.substr(1, line.size() - 2));
      continue;
    }
    std::string name = ForwardSlashes(line);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    CheckEntryName(name);
    entries.push_back({base, name});
  }
  return entries;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // starP and starN remember the last '*' and the name position where it began. On a mismatch the
  // star takes one more name character and matching resumes after it. For "*.lmu" against "a.lmu",
  // '.' first fails against 'a', then the star takes "a" and the rest matches.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<PackItem> ExpandPackEntries(const std::vector<PackEntry>& entries) {
  std::vector<PackItem> items;
  // Each entry is expanded on its own, so two entries naming the same file yield it twice.
  for (const PackEntry& entry : entries) {
    size_t slash = entry.name.rfind('/');
    std::string folderPart = slash == std::string::npos ? "" : entry.name.substr(0, slash);
    std::string lastPart = slash == std::string::npos ? entry.name : entry.name.substr(slash + 1);
    std::string prefix = folderPart.empty() ? "" : folderPart + "/";
    fs::path folder = entry.base / folderPart;
    // An entry whose folder part passes through a link is skipped entirely.
    if (!HasNoLinkBelow(entry.base, folderPart)) continue;
    std::error_code ec;
    // A path that exists as written is packed under the entry's own spelling. symlink_status lets
    // a link count as existing, and AddTree then leaves it out.
    if (!HasWildcard(lastPart) && fs::exists(fs::symlink_status(folder / lastPart, ec))) {
      AddTree(folder / lastPart, entry.name, items);
      continue;
    }
    // Otherwise every child matching the last part is added under its real spelling; several
    // children may match when case is ignored.
    for (const std::string& child : SortedChildren(folder)) {
      bool matches =
          HasWildcard(lastPart) ? MatchesWildcard(lastPart, child) : SameIgnoringCase(lastPart, child);
      if (matches) AddTree(folder / child, prefix + child, items);
    }
  }
  return items;
}

}  // namespace tessaly::lha
