/*
 * Reads and edits ini files by loading the whole file into a list of lines, each keeping its own
 * line ending, and saving that list back so that only the edited lines change. Every IniFile call
 * loads the file afresh through Document::Load, and nothing is cached between calls. ParseLine
 * classifies a line each time the line is visited; the parse is never stored. Writes first check
 * the names and the value, then load the file for writing, so an unreadable file throws rather
 * than being overwritten. They then change the line list and save it through WriteFileAtomically.
 */
#include "platform/IniFile.h"

#include <optional>
#include <stdexcept>

#include "core/storage/FileIo.h"
#include "platform/AsciiCase.h"

namespace tessaly {

namespace {

// The largest file that is read: 16 << 20 bytes, which is 16 MiB.
constexpr uintmax_t kMaxIniSize = uintmax_t(16) << 20;
// The ending given to every line the code adds, and to a last line that had none once something is
// appended after it.
constexpr std::string_view kNewLine = "\r\n";

// Split removes each '\n' before a line is parsed, so '\n' never reaches here. A '\r' that did not
// come right before a '\n' stays in the text and is trimmed like a blank.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Strips one pair, and only when both ends hold the same quote: "'a b'" becomes "a b", while
// "\"a'" and a lone quote are returned unchanged.
std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The name and value are views into the text passed to ParseLine, so they are valid only while
// that text lives.
struct ParsedLine {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string_view name;
  std::string_view value;
};

// Blank lines, comments (";") and lines without "=" are kept but mean nothing.
ParsedLine ParseLine(std::string_view text) {
  // The text is trimmed first, so indented headers and keys still count.
  std::string_view t = Trim(text);
  if (t.empty() || t.front() == ';') return {};
  if (t.front() == '[') {
    // The last ']' ends the header, and whatever follows it is ignored. "[a] ; note" names "a" and
    // "[a]b]" names "a]b". The name itself is not trimmed: "[ a ]" names " a ".
    size_t close = t.rfind(']');
    if (close == std::string_view::npos) return {};
    return {ParsedLine::kSection, t.substr(1, close - 1), {}};
  }
  // The line is split at the first '=', so a value may contain '=': "k = a=b" gives the name "k"
  // and the value "a=b".
  size_t equals = t.find('=');
  if (equals == std::string_view::npos) return {};
  return {ParsedLine::kKey, Trim(t.substr(0, equals)), Trim(t.substr(equals + 1))};
}

struct Line {
  std::string text;
  // Keeping each line's own ending lets Save write LF and CRLF lines back exactly as they were
  // read.
  std::string ending;  // "\r\n", "\n" or "" for a last line without one
};

// A section's lines: the header at `header`, its body up to `end` (exclusive).
struct SectionRange {
  size_t header;
  size_t end;
};

// All positions are indexes into lines_, and every insert or erase shifts them. A SectionRange or
// key index is therefore good only until the next edit.
class Document {
 public:
  enum class Purpose { kRead, kWrite };

  // A missing file is an empty document. One that cannot be read is empty for
  // reading (as the profile functions answer) and an error for writing, so that
  // a write never replaces a file it could not read.
  static Document Load(const std::filesystem::path& path, Purpose purpose) {
    Document doc;
    std::error_code ec;
    // A missing file yields an empty document for either purpose, so a write creates the file.
    if (!std::filesystem::exists(path, ec)) return doc;
    try {
      Bytes bytes = ReadWholeFile(path, kMaxIniSize);
      // Split copies the bytes into the line strings, so the buffer can go at the end of the try
      // block.
      doc.Split(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const FileError&) {
      // Rethrowing keeps an unreadable file from being replaced by a document built from nothing.
      if (purpose == Purpose::kWrite) throw;
    }
    return doc;
  }

  // The first header that matches without regard to ASCII case wins, so any later section with the
  // same name is never found. The range ends at the next header line or at the end of the file.
  std::optional<SectionRange> FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
      ParsedLine parsed = ParseLine(lines_[i].text);
      if (parsed.kind == ParsedLine::kSection && EqualsIgnoringAsciiCase(parsed.name, section))
        return SectionRange{i, NextSection(i + 1)};
    }
    return std::nullopt;
  }

  // Only the section's body is searched, and the first matching key wins.
  std::optional<size_t> FindKey(const SectionRange& range, std::string_view key) const {
    for (size_t i = range.header + 1; i < range.end; ++i) {
      ParsedLine parsed = ParseLine(lines_[i].text);
      if (parsed.kind == ParsedLine::kKey && EqualsIgnoringAsciiCase(parsed.name, key)) return i;
    }
    return std::nullopt;
  }

  // The key's value as written, or nothing.
  std::optional<std::string_view> Lookup(std::string_view section, std::string_view key) const {
    auto range = FindSection(section);
    if (!range) return std::nullopt;
    auto index = FindKey(*range, key);
    if (!index) return std::nullopt;
    // The value comes back trimmed but with its quotes kept; ReadString and ReadInteger remove the
    // quotes.
    return ParseLine(lines_[*index].text).value;
  }

  // The names of the lines of one kind in [begin, end).
  std::vector<std::string> Names(ParsedLine::Kind kind, size_t begin, size_t end) const {
    std::vector<std::string> names;
    for (size_t i = begin; i < end; ++i) {
      ParsedLine parsed = ParseLine(lines_[i].text);
      // Names are kept as written, with their case and any duplicates.
      if (parsed.kind == kind) names.emplace_back(parsed.name);
    }
    return names;
  }

  void SetValue(std::string_view section, std::string_view key, std::string_view value) {
    auto range = FindSection(section);
    // A missing section is added at the end of the file, as its header followed by the one key.
    if (!range) {
      Append("[" + std::string(section) + "]");
      Append(std::string(key) + "=" + std::string(value));
      return;
    }
    if (auto index = FindKey(*range, key)) {
      // The existing spelling of the name is kept, but the line is rebuilt. "  Width = 3", set
      // through "width" to 5, becomes "Width=5", with its line ending unchanged.
      std::string keptName(ParseLine(lines_[*index].text).name);
      lines_[*index].text = keptName + "=" + std::string(value);
      return;
    }
    InsertAt(AfterLastKey(*range), std::string(key) + "=" + std::string(value));
  }

  bool RemoveKey(std::string_view section, std::string_view key) {
    auto range = FindSection(section);
    if (!range) return false;
    auto index = FindKey(*range, key);
    if (!index) return false;
    // Only the first matching line is removed; a duplicate key further down remains.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
    return true;
  }

  bool RemoveSection(std::string_view section) {
    auto range = FindSection(section);
    if (!range) return false;
    // The header is erased together with its whole body, including comments and blank lines, up to
    // the next header.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
  }

  size_t LineCount() const { return lines_.size(); }

  void Save(const std::filesystem::path& path) const {
    std::string text;
    // Each line is written with its own ending, so lines that were not touched keep their LF or
    // CRLF.
    for (const Line& line : lines_) text += line.text + line.ending;
    WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }

 private:
  void Split(std::string_view text) {
    while (!text.empty()) {
      size_t newline = text.find('\n');
      std::string_view body = newline == std::string_view::npos ? text : text.substr(0, newline);
      std::string ending = newline == std::string_view::npos ? "" : "\n";
      // "a\r\nb\nc" splits into ("a", "\r\n"), ("b", "\n") and ("c", ""). A text that ends in "\n"
      // gets no extra empty line, and an empty text gives no lines.
      if (!ending.empty() && !body.empty() && body.back() == '\r') {
        body.remove_suffix(1);
        ending = "\r\n";
      }
      lines_.push_back(Line{std::string(body), ending});
      text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    }
  }

  size_t NextSection(size_t from) const {
    while (from < lines_.size() && ParseLine(lines_[from].text).kind != ParsedLine::kSection) ++from;
    return from;
  }

  // New keys follow the section's last key, so blank lines and comments that
  // lead to the next section stay in front of it.
  size_t AfterLastKey(const SectionRange& range) const {
    // Starting just below the header means a section with no keys gets the new key directly under
    // its header. Example: header at 4, keys at 5 and 6, a blank line at 7 and the next header at
    // 8; the key goes in at 7.
    size_t position = range.header + 1;
    for (size_t i = range.header + 1; i < range.end; ++i) {
      if (ParseLine(lines_[i].text).kind == ParsedLine::kKey) position = i + 1;
    }
    return position;
  }

  void InsertAt(size_t position, std::string text) {
    // At the end of the file the line goes through Append. Otherwise a last line without an ending
    // would run into the new one, as "k=1new=2".
    if (position == lines_.size()) {
      Append(std::move(text));
      return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                  Line{std::move(text), std::string(kNewLine)});
  }

  void Append(std::string text) {
    // A last line that has no ending gets CRLF first, so the new line starts on a line of its own.
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = kNewLine;
    lines_.push_back(Line{std::move(text), std::string(kNewLine)});
  }

  std::vector<Line> lines_;
};

// Rejects names that would not parse back as the same section or key once written.
void CheckNames(std::string_view section, std::string_view key) {
  auto breaksLine = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
  // A line break in the name would split the header line.
  if (breaksLine(section) || section.find(']') != std::string_view::npos) {
    throw std::invalid_argument("ini section name may not contain a line break or \"]\"");
  }
  if (Trim(key).empty() || breaksLine(key) || key.find('=') != std::string_view::npos ||
      Trim(key).front() == '[' || Trim(key).front() == ';') {
    throw std::invalid_argument("ini key name must be a non-empty name without \"=\" or a line break");
  }
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  // Each read loads the file again, so it sees what other writers have saved since the last call.
  Document doc = Document::Load(path_, Document::Purpose::kRead);
  auto value = doc.Lookup(section, key);
  // Lookup has already trimmed the value, so "  \"a b\"  " reads as "a b". The fallback is
  // returned unchanged.
  return std::string(value ? StripQuotes(*value) : fallback);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
  Document doc = Document::Load(path_, Document::Purpose::kRead);
  auto value = doc.Lookup(section, key);
  // A value that is empty after stripping its quotes, such as "k=\"\"", gives the fallback rather
  // than 0.
  if (!value || StripQuotes(*value).empty()) return fallback;
  return ParseProfileInteger(StripQuotes(*value));
}

bool IniFile::SectionExists(std::string_view section) const {
  return Document::Load(path_, Document::Purpose::kRead).FindSection(section).has_value();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  // An empty value still counts: "k=" exists.
  return Document::Load(path_, Document::Purpose::kRead).Lookup(section, key).has_value();
}

std::vector<std::string> IniFile::SectionNames() const {
  Document doc = Document::Load(path_, Document::Purpose::kRead);
  // Covers the whole file, so a section name that appears twice is listed twice.
  return doc.Names(ParsedLine::kSection, 0, doc.LineCount());
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  Document doc = Document::Load(path_, Document::Purpose::kRead);
  auto range = doc.FindSection(section);
  if (!range) return {};
  // Only the body between the first matching header and the next header is read.
  return doc.Names(ParsedLine::kKey, range->header + 1, range->end);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // All checks run before the file is loaded, so bad arguments leave the file untouched.
  CheckNames(section, key);
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("ini value may not contain a line break");
  }
  Document doc = Document::Load(path_, Document::Purpose::kWrite);
  doc.SetValue(section, key, value);
  doc.Save(path_);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  // Written in decimal, for example "-5", which ParseProfileInteger reads back as the same number.
  WriteString(section, key, std::to_string(value));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Document doc = Document::Load(path_, Document::Purpose::kWrite);
  // The file is saved only when a key was removed, so a file without that key is not rewritten.
  if (doc.RemoveKey(section, key)) doc.Save(path_);
}

void IniFile::EraseSection(std::string_view section) {
  Document doc = Document::Load(path_, Document::Purpose::kWrite);
  if (doc.RemoveSection(section)) doc.Save(path_);
}

int32_t ParseProfileInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  bool negative = false;
  // At most one sign is taken; "--5" stops at the second '-' and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t base = 10;
  // A prefix counts only when a character follows the '0'. "0x1F" gives 31, "08" stays decimal and
  // gives 8, and "0x" alone skips both characters and gives 0.
  if (i + 1 < text.size() && text[i] == '0') {
    switch (text[i + 1]) {
      case 'x':
      case 'X':
        base = 16;
        break;
      case 'o':
      case 'O':
        base = 8;
        break;
      case 'b':
      case 'B':
        base = 2;
        break;
      default:
        break;
    }
    if (base != 10) i += 2;
  }
  uint32_t result = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    // Any character that is not a digit maps to 99, and letters map to 10 to 15. Both are at least
    // the base except for letters in base 16, so the loop ends at the first character that is not
    // a digit of the base: "0b102" gives 2.
    uint32_t digit = (c >= '0' && c <= '9')   ? static_cast<uint32_t>(c - '0')
                     : (c >= 'a' && c <= 'f') ? static_cast<uint32_t>(c - 'a' + 10)
                     : (c >= 'A' && c <= 'F') ? static_cast<uint32_t>(c - 'A' + 10)
                                              : 99;
    if (digit >= base) break;
    // Unsigned arithmetic wraps modulo 2^32: "4294967297" gives 1.
    result = result * base + digit;
  }
  // The value is negated as unsigned and then converted, so "-5" gives -5 and "0xFFFFFFFF" gives
  // -1.
  return static_cast<int32_t>(negative ? 0u - result : result);
}

}  // namespace tessaly
