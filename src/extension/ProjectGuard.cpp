/*
 * Decides which question a project needs before it opens, and does the file work behind the
 * answers. FirstGuardStep judges a ProjectFacts filled by the caller, and UpgradeEngine replaces
 * the project's engine files by the editor's ".dat" copies while keeping ".old" backups. The ini
 * helpers read and rewrite one "KnownVersion" line of section "HEARTH", and StoreKnownVersion
 * saves the result through a temporary file. Versions are one 64-bit number of four 16-bit parts,
 * so plain comparisons order them and they bound the change notes.
 */
#include "extension/ProjectGuard.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace kestrel {

namespace fs = std::filesystem;

namespace {

// Major goes in the top 16 bits, so packed values order like versions; Version(0, 1, 0, 0) is 1 <<
// 32.
constexpr uint64_t Version(uint16_t major, uint16_t minor, uint16_t build, uint16_t revision) {
  return uint64_t(major) << 48 | uint64_t(minor) << 32 | uint64_t(build) << 16 | revision;
}

struct ChangeNote {
  uint64_t version;
  const char* text;
};

// Newest first.
constexpr ChangeNote kEditorNotes[] = {
    {Version(0, 1, 0, 0), "- Script list coloured by command, with alternating rows and copy as text."},
    {Version(0, 1, 0, 0), "- Dialogs can be resized; the project is guarded against a second editor."},
};
constexpr ChangeNote kRuntimeNotes[] = {
    {Version(0, 1, 0, 0), "- First runtime engine of Tessaly with its extension library."},
};

// Keeps table order and takes the notes with from < version <= to, joined by CRLF. From 0 to
// Version(0, 1, 0, 0) returns both editor notes, while equal bounds return an empty text.
template <size_t N>
std::string NotesBetween(const ChangeNote (&notes)[N], uint64_t from, uint64_t to) {
  std::string text;
  for (const ChangeNote& note : notes) {
    if (note.version <= from || note.version > to) continue;
    if (!text.empty()) text += "\r\n";
    text += note.text;
  }
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The ini text as lines, each with its own line ending.
std::vector<std::string_view> Lines(std::string_view text) {
  // An empty text gives no lines, and a last line without a newline is still kept, so joining the
  // lines rebuilds the text exactly, as WithKnownVersion needs.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

// "[ HEARTH ]" gives "HEARTH"; text after the first ']' is ignored.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

bool IsKnownVersionLine(std::string_view line) {
  const size_t equals = line.find('=');
  return equals != std::string_view::npos && EqualNoCase(Trim(line.substr(0, equals)), "KnownVersion");
}

constexpr std::string_view kSection = "HEARTH";

// Appends to the full name: "HEARTH.exe" becomes "HEARTH.exe.old", not "HEARTH.old".
fs::path WithSuffix(const fs::path& path, const char* suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

}  // namespace

std::string FormatVersion(uint64_t version) {
  return std::to_string(version >> 48) + "." + std::to_string(version >> 32 & 0xFFFF) + "." +
         std::to_string(version >> 16 & 0xFFFF) + "." + std::to_string(version & 0xFFFF);
}

std::optional<uint64_t> ParseVersion(std::string_view text) {
  text = Trim(text);
  uint64_t version = 0;
  int parts = 0;
  while (parts < 4) {
    const size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    unsigned value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value > 0xFFFF) {
      return std::nullopt;
    }
    version |= uint64_t(value) << (48 - 16 * parts);
    ++parts;
    if (dot == std::string_view::npos) return version;
    text.remove_prefix(dot + 1);
  }
  return std::nullopt;
}

GuardStep FirstGuardStep(const ProjectFacts& facts) {
  if (!facts.hasDatabase) return GuardStep::kOpen;
  if (facts.project != 0 && !facts.hasExtension) return GuardStep::kOlderEdition;
  if (facts.project > facts.library) return GuardStep::kNewerVersion;
  if (facts.shipped > facts.project) {
    // A stored "KnownVersion" equal to the shipped version stops the offer.
    return facts.known == facts.shipped ? GuardStep::kOpen : GuardStep::kOfferUpgrade;
  }
  return facts.hasExtension ? GuardStep::kOpen : GuardStep::kDifferentRuntime;
}

bool UpgradeEngine(const fs::path& project, const fs::path& editorFolder, std::string* error) {
  const char* files[] = {kRuntimeFile, kExtensionFile};
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  std::error_code ec;
  // Stale backups are deleted first so that each ".old" name is free; failures here are ignored.
  for (const char* file : files) fs::remove(WithSuffix(project / file, ".old"), ec);

  std::vector<fs::path> renamed;  // the originals now named ".old"
  // Copies are deleted first, then the renamed originals get their names back, so each engine file
  // ends as it was before the call.
  auto rollBack = [&](const std::vector<fs::path>& copies) {
    std::error_code ignored;
    for (const fs::path& copy : copies) fs::remove(copy, ignored);
    for (const fs::path& original : renamed) fs::rename(WithSuffix(original, ".old"), original, ignored);
  };

  for (const char* file : files) {
    const fs::path original = project / file;
    if (!fs::exists(fs::symlink_status(original, ec))) continue;  // a missing file is nothing to back up
    fs::rename(original, WithSuffix(original, ".old"), ec);
    if (ec) {
      rollBack({});
      return fail("cannot rename " + original.string() + ": " + ec.message());
    }
    renamed.push_back(original);
  }
  std::vector<fs::path> copies;
  for (const char* file : files) {
    const fs::path target = project / file;
    fs::copy_file(WithSuffix(editorFolder / file, ".dat"), target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::error_code ignored;
      // A failed copy may leave a partial target, so it is added to the list and the rollback
      // deletes it.
      if (fs::exists(fs::symlink_status(target, ignored))) copies.push_back(target);
      rollBack(copies);
      return fail("cannot copy " + target.string() + ": " + ec.message());
    }
    copies.push_back(target);
  }
  return true;
}

// Every header switches the state, so all "HEARTH" sections are searched; the first key found
// wins, and trimming its value drops any CR.
std::optional<std::string> ReadKnownVersion(std::string_view iniText) {
  bool inSection = false;
  for (std::string_view line : Lines(iniText)) {
    if (auto section = SectionName(line)) {
      inSection = EqualNoCase(*section, kSection);
    } else if (inSection && IsKnownVersionLine(line)) {
      return std::string(Trim(line.substr(line.find('=') + 1)));
    }
  }
  return std::nullopt;
}

std::string WithKnownVersion(std::string_view iniText, std::optional<std::string> value) {
  const std::string_view ending = iniText.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::string setting = value ? "KnownVersion=" + *value + std::string(ending) : std::string();
  std::string out;
  // With no value, `written` starts true, so every key line in the section is dropped and nothing
  // is added. With a value, the first key line is replaced in place and later ones are dropped. A
  // section that lacks the key gets it just before the next header.
  bool inSection = false, sectionSeen = false, written = !value;
  for (std::string_view line : Lines(iniText)) {
    if (auto section = SectionName(line)) {
      if (inSection && !written) {
        out += setting;
        written = true;
      }
      inSection = EqualNoCase(*section, kSection);
      sectionSeen = sectionSeen || inSection;
      out += line;
      continue;
    }
    if (inSection && IsKnownVersionLine(line)) {
      if (!written) out += setting;
      written = true;
      continue;
    }
    out += line;
  }
  if (!written) {
    if (!out.empty() && out.back() != '\n') out += ending;
    if (!sectionSeen) out += "[" + std::string(kSection) + "]" + std::string(ending);
    out += setting;
  }
  return out;
}

std::optional<std::string> LoadKnownVersion(const fs::path& project) {
  std::ifstream file(project / kProjectIniFile, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return ReadKnownVersion(text.str());
}

bool StoreKnownVersion(const fs::path& project, std::optional<std::string> value) {
  const fs::path ini = project / kProjectIniFile;
  std::string text;
  std::error_code ec;
  if (fs::exists(ini, ec)) {
    std::ifstream file(ini, std::ios::binary);
    if (!file) return false;
    std::ostringstream read;
    read << file.rdbuf();
    text = read.str();
  } else if (!value) {
    return true;
  }
  const std::string updated = WithKnownVersion(text, std::move(value));
  // An unchanged text is left alone. With no file and a value, the empty text becomes a new file
  // holding the section.
  if (updated == text) return true;
  const fs::path temporary = WithSuffix(ini, ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(updated.data(), static_cast<std::streamsize>(updated.size()));
    // A failed write removes the temporary file and leaves the ini as it was.
    if (!out.flush()) {
      out.close();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, ini, ec);
  if (!ec) return true;
  std::error_code ignored;
  fs::remove(temporary, ignored);
  return false;
}

std::string EditorChangeNotes(uint64_t from, uint64_t to) {
  return NotesBetween(kEditorNotes, from, to);
}

std::string RuntimeChangeNotes(uint64_t from, uint64_t to) {
  return NotesBetween(kRuntimeNotes, from, to);
}

}  // namespace kestrel
