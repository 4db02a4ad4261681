/*
 * Walks the class-modification table as a sequence of little-endian records, each opened by a
 * 4-byte selector, and turns every record into progress lines. Reader holds the single cursor that
 * ReadRecord and ReadClassModifications advance in turn. Any read past the end yields no value,
 * which ends the walk and marks the table damaged with the record's start offset. A selector of 1
 * creates a class, 0 ends the table and any other value modifies the class it names.
 */
#include "extension/ClassModifications.h"

#include <cstdio>
#include <optional>

namespace kestrel {

namespace {

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::optional<uint32_t> Read(size_t size) {
    // Refuses a read that would pass the end; the position never exceeds the size, so the
    // subtraction cannot wrap.
    if (bytes_.size() - position_ < size) return std::nullopt;
    uint32_t value = 0;
    // Least significant byte first: bytes 34 12 read with size 2 give 0x1234.
    for (size_t i = 0; i < size; ++i) value |= uint32_t(bytes_[position_ + i]) << (8 * i);
    position_ += size;
    return value;
  }
  std::optional<std::string> Text() {
    std::string text;
    while (position_ < bytes_.size()) {
      const char c = static_cast<char>(bytes_[position_++]);
      if (c == '\0') return text;
      text += c;
    }
    // A text with no terminating zero before the end counts as a failed read.
    return std::nullopt;
  }
  size_t Position() const { return position_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", value);
  return text;
}

// Throws nothing: every read that fails ends the walk with the table damaged.
bool ReadRecord(Reader& in, uint32_t selector, std::vector<std::string>& lines) {
  if (selector == 1) {
    const auto variable = in.Read(4);
    const auto name = in.Text();
    const auto parent = in.Read(4);
    const auto indirect = in.Read(1);
    const auto extra = in.Read(2);
    if (!variable || !name || !parent || !indirect || !extra) return false;
    lines.push_back("Create class: " + *name + " : " + Hex(*parent));
    for (;;) {
      const auto slot = in.Read(2);
      if (!slot) return false;
      if (*slot == 0xFFFF) break;
      if (!in.Read(4)) return false;
      lines.push_back("Override method: " + std::to_string(*slot));
    }
  } else {
    lines.push_back("Modify class: " + Hex(selector) + " = ?");
  }
  const auto fields = in.Read(1);
  if (!fields) return false;
  // A zero count byte skips the list; otherwise entries are read until an empty name.
  while (*fields != 0) {
    const auto name = in.Text();
    if (!name) return false;
    if (name->empty()) break;
    const auto classRef = in.Read(4);
    if (!classRef) return false;
    lines.push_back("Control: " + *name + " : " + Hex(*classRef));
  }
  const auto methods = in.Read(1);
  if (!methods) return false;
  while (*methods != 0) {
    const auto name = in.Text();
    if (!name) return false;
    if (name->empty()) break;
    if (!in.Read(4)) return false;
    lines.push_back("Event: " + *name);
  }
  // Message handlers are counted with two bytes and end on message number 0.
  const auto messages = in.Read(2);
  if (!messages) return false;
  while (*messages != 0) {
    const auto message = in.Read(2);
    if (!message) return false;
    if (*message == 0) break;
    if (!in.Read(4)) return false;
    lines.push_back("Message: " + std::to_string(*message));
  }
  return true;
}

}  // namespace

ClassModificationReport ReadClassModifications(std::span<const uint8_t> table) {
  ClassModificationReport report;
  report.lines.push_back("Starting class modifications");
  Reader in(table);
  for (;;) {
    const size_t start = in.Position();
    const auto selector = in.Read(4);
    if (!selector || (*selector != 0 && !ReadRecord(in, *selector, report.lines))) {
      report.error = "Class modification table damaged in the record at byte " + std::to_string(start);
      return report;
    }
    if (*selector == 0) break;
  }
  report.lines.push_back("Done modifying classes");
  report.valid = true;
  return report;
}

}  // namespace kestrel
