// Byte-level primitives of every data file: compressed integers, byte strings,
// bounded readers and growing writers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

static_assert(std::endian::native == std::endian::little, "blocks are stored as little-endian memory images");

// Strings in data files are bytes in the project's code page; they are never
// converted inside core.
using ByteString = std::string;
using Bytes = std::vector<uint8_t>;

// A damaged or truncated stream. `offset` is absolute within the outermost buffer.
class ReadError : public std::runtime_error {
 public:
  ReadError(const std::string& message, size_t offset);
  ReadError(const std::string& message, size_t offset, std::string context);
  size_t Offset() const { return offset_; }
  const std::string& Message() const { return message_; }
  const std::string& Context() const { return context_; }
  // A copy that names one more enclosing place ("TLcfActor 3, chunk 21").
  ReadError Within(const std::string& place) const;

 private:
  static std::string Compose(const std::string& message, size_t offset, const std::string& context);
  std::string message_;
  size_t offset_;
  std::string context_;
};

// Reads from a fixed span of bytes and never past its end. A sub-reader over the
// next n bytes keeps nested data inside its chunk.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data, size_t baseOffset = 0)
      : data_(data), base_(baseOffset) {}
  explicit ByteReader(const Bytes& data) : ByteReader(std::span<const uint8_t>(data)) {}

  size_t Position() const { return base_ + pos_; }  // absolute offset
  size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  uint8_t ReadByte() {
    if (pos_ >= data_.size()) Fail("unexpected end of data");
    return data_[pos_++];
  }
  // The next byte if it is below 0x80 (a one-byte compressed integer), taken; else -1.
  int TakeSmallByte() {
    if (pos_ < data_.size() && data_[pos_] < 0x80) return data_[pos_++];
    return -1;
  }
  void ReadBytes(void* destination, size_t n);
  std::span<const uint8_t> Take(size_t n);
  void Skip(size_t n) { Take(n); }
  // The next n bytes as a reader of their own; this reader moves past them.
  ByteReader Sub(size_t n);
  // The rest of the data as a view, without moving.
  std::span<const uint8_t> Rest() const { return data_.subspan(pos_); }

  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void FailAt(const std::string& what, size_t absoluteOffset) const;

 private:
  std::span<const uint8_t> data_;
  size_t base_;
  size_t pos_ = 0;
};

// Appends to a byte vector.
class ByteWriter {
 public:
  void WriteByte(uint8_t b) { out_.push_back(b); }
  void WriteBytes(const void* data, size_t n);
  void WriteBytes(std::span<const uint8_t> bytes) { WriteBytes(bytes.data(), bytes.size()); }
  size_t Size() const { return out_.size(); }
  Bytes& Buffer() { return out_; }
  const Bytes& Buffer() const { return out_; }
  Bytes Take() { return std::move(out_); }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  Bytes out_;
};

// Number of bytes the compressed form of `value` takes (1 to 5).
int CompressedIntSize(uint32_t value);

// Reads a compressed integer: 7-bit groups, most significant first, bit 7 set on
// all but the last byte. More than five bytes, or a fifth byte group that would
// overflow 32 bits, is a read error.
uint32_t ReadCompressedIntSlow(ByteReader& in);
inline uint32_t ReadCompressedInt(ByteReader& in) {
  int small = in.TakeSmallByte();
  return small >= 0 ? static_cast<uint32_t>(small) : ReadCompressedIntSlow(in);
}
inline int32_t ReadCompressedSigned(ByteReader& in) {
  return static_cast<int32_t>(ReadCompressedInt(in));
}

// Writes a compressed integer; with `withCount`, first one byte holding its length.
void WriteCompressedInt(ByteWriter& out, uint32_t value, bool withCount = false);

ByteString ReadLcfString(ByteReader& in);
void WriteLcfString(ByteWriter& out, std::string_view text);

// Reads the signature string at the start of a data file; a different one is
// the read error "Invalid signature.".
void ExpectSignature(ByteReader& in, std::string_view signature);

}  // namespace tessaly
