// Ini files with the semantics of the Windows private-profile functions:
// section and key names compare without regard to ASCII case, values read
// trimmed, every write goes straight to the file and leaves all other lines as
// they were. New lines end in CRLF. Values are bytes in the file's code page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

class IniFile {
 public:
  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

  // The value with surrounding blanks and one pair of enclosing quotes removed;
  // `fallback` when the file, the section or the key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // As GetPrivateProfileInt: `fallback` for a missing or empty value, otherwise
  // the leading number of the text (sign, "0x" hex, "0o" octal and "0b" binary
  // prefixes; 0 when there are no digits; wraps at 32 bits).
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Writes "key=value", replacing the key's value or adding the key at the end
  // of its section (the section at the end of the file). The file is created
  // when missing (its folder is not) and replaced atomically. Throws FileError
  // when it cannot be read or written, std::invalid_argument for a name or
  // value that would break the file's lines.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  // Both leave a missing file missing.
  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

 private:
  std::filesystem::path path_;
};

// The number GetPrivateProfileInt makes of a value's text.
int32_t ParseProfileInteger(std::string_view text);

}  // namespace tessaly
