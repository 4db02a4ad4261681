/*
 * Implements bounded reading and appending of bytes, and on top of them compressed integers and
 * length-prefixed byte strings. A ByteReader reports every failure as a ReadError at an absolute
 * offset, because Sub hands a child reader its starting Position as its base. Errors name their
 * context, which Within adds to as they pass up through enclosing places.
 */
#include "core/storage/StreamUtils.h"

#include <cstring>

namespace tessaly {

ReadError::ReadError(const std::string& message, size_t offset) : ReadError(message, offset, {}) {}

ReadError::ReadError(const std::string& message, size_t offset, std::string context)
    : std::runtime_error(Compose(message, offset, context)),
      message_(message),
      offset_(offset),
      context_(std::move(context)) {}

// For message "bad chunk", offset 12 and context "chunk 21", the text is "bad chunk (in chunk 21)
// at offset 12".
std::string ReadError::Compose(const std::string& message, size_t offset, const std::string& context) {
  std::string text = message;
  if (!context.empty()) text += " (in " + context + ")";
  text += " at offset " + std::to_string(offset);
  return text;
}

ReadError ReadError::Within(const std::string& place) const {
  // The new place goes in front, so "chunk 21" becomes "TLcfActor 3, chunk 21" and the outermost
  // place comes first.
  return ReadError(message_, offset_, context_.empty() ? place : place + ", " + context_);
}

void ByteReader::ReadBytes(void* destination, size_t n) {
  auto bytes = Take(n);
  if (n) std::memcpy(destination, bytes.data(), n);
}

std::span<const uint8_t> ByteReader::Take(size_t n) {
  // The message gives the shortfall: taking 10 bytes with 4 left reports "data ends 6 bytes too
  // early".
  if (n > Remaining()) Fail("data ends " + std::to_string(n - Remaining()) + " bytes too early");
  auto view = data_.subspan(pos_, n);
  pos_ += n;
  return view;
}

ByteReader ByteReader::Sub(size_t n) {
  size_t start = Position();
  return ByteReader(Take(n), start);
}

void ByteReader::Fail(const std::string& what) const {
  throw ReadError(what, Position());
}

void ByteReader::FailAt(const std::string& what, size_t absoluteOffset) const {
  throw ReadError(what, absoluteOffset);
}

void ByteWriter::WriteBytes(const void* data, size_t n) {
  if (!n) return;
  auto p = static_cast<const uint8_t*>(data);
  out_.insert(out_.end(), p, p + n);
}

int CompressedIntSize(uint32_t value) {
  // Finds the highest non-empty 7-bit group. For 300, 300 >> 7 = 2 is non-zero at k = 1, so the
  // size is 2. For 0 the size is 1.
  int k = 4;
  while (k > 0 && (value >> (7 * k)) == 0) --k;
  return k + 1;
}

uint32_t ReadCompressedIntSlow(ByteReader& in) {
  size_t start = in.Position();
  uint32_t value = 0;
  for (int n = 1;; ++n) {
    uint8_t b = in.ReadByte();
    // Before the fifth group is shifted in, value must fit in 25 bits, or bits would be lost past
    // 32. For example, 0x8F 0xFF 0xFF 0xFF 0x7F gives 0xFFFFFFFF.
    if (n == 5 && (value >> 25) != 0) in.FailAt("compressed integer does not fit in 32 bits", start);
    value = (value << 7) | (b & 0x7F);
    if (!(b & 0x80)) return value;
    if (n == 5) in.FailAt("compressed integer longer than five bytes", start);
  }
}

void WriteCompressedInt(ByteWriter& out, uint32_t value, bool withCount) {
  int size = CompressedIntSize(value);
  if (withCount) out.WriteByte(static_cast<uint8_t>(size));
  // Groups are written from the most significant down, so 300 becomes 0x82 0x2C.
  for (int k = size - 1; k >= 0; --k) {
    uint8_t group = (value >> (7 * k)) & 0x7F;
    out.WriteByte(k ? (group | 0x80) : group);
  }
}

ByteString ReadLcfString(ByteReader& in) {
  uint32_t length = ReadCompressedInt(in);
  auto bytes = in.Take(length);
  return ByteString(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteLcfString(ByteWriter& out, std::string_view text) {
  WriteCompressedInt(out, static_cast<uint32_t>(text.size()));
  out.WriteBytes(text.data(), text.size());
}

void ExpectSignature(ByteReader& in, std::string_view signature) {
  size_t start = in.Position();
  ByteString found;
  try {
    found = ReadLcfString(in);
  } catch (const ReadError&) {
    // Any read failure inside the string, such as a truncated length or body, is reported as an
    // invalid signature at its start.
    throw ReadError("Invalid signature.", start);
  }
  if (found != signature) throw ReadError("Invalid signature.", start);
}

}  // namespace tessaly
