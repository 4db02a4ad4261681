/*
 * Implements the byte sources and sinks and the stdio-backed File. Wrappers such as LimitedSource
 * and CrcSource forward each read to an inner source and then update their own counters, so they
 * can be stacked. File reports every failure as an LhaError of kind Io that names the path and the
 * system error text.
 */
#include "archiver/lha/ByteStreams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "archiver/lha/Crc16.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace tessaly::lha {

void ThrowDamaged(const std::string& what) {
  throw LhaError(LhaError::Kind::Damaged, what);
}

std::string PrintableName(std::string_view name) {
  std::string printable;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      printable += c;
    } else {
      char escaped[5];
      // Five bytes hold "\x", two hex digits and the terminating zero; a zero byte becomes \x00.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      printable += escaped;
    }
  }
  return printable;
}

size_t SpanSource::Read(uint8_t* destination, size_t size) {
  // Seek clamps pos_ to the size, so this never wraps, and a read at the end returns 0.
  size_t n = std::min(size, data_.size() - pos_);
  if (n) std::memcpy(destination, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

size_t LimitedSource::Read(uint8_t* destination, size_t size) {
  // Never asks for more than what is left. A 10-byte limit read with a 64 KiB request yields at
  // most 10 bytes.
  size_t n = inner_.Read(destination, static_cast<size_t>(std::min<uint64_t>(size, left_)));
  left_ -= n;
  return n;
}

size_t CrcSource::Read(uint8_t* destination, size_t size) {
  size_t n = inner_.Read(destination, size);
  crc_ = UpdateCrc16(crc_, destination, n);
  count_ += n;
  return n;
}

void CrcSink::Write(const uint8_t* data, size_t size) {
  crc_ = UpdateCrc16(crc_, data, size);
  count_ += size;
  inner_.Write(data, size);
}

uint64_t CopyAll(ByteSource& source, ByteSink& sink) {
  std::vector<uint8_t> buffer(1 << 16);
  uint64_t total = 0;
  while (size_t n = source.Read(buffer.data(), buffer.size())) {
    sink.Write(buffer.data(), n);
    total += n;
  }
  return total;
}

File::File(const std::filesystem::path& path, Mode mode) : path_(path) {
  // Indexed by Mode in declaration order. "wb" empties an existing file.
  static const char* const kModes[] = {"rb", "wb", "r+b"};
  file_ = std::fopen(path.c_str(), kModes[static_cast<int>(mode)]);
  if (!file_) Fail("Cannot open");
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

File::~File() {
  if (file_) std::fclose(file_);
}

void File::Fail(const std::string& what) const {
  throw LhaError(LhaError::Kind::Io, what + " " + path_.string() + ": " + std::strerror(errno));
}

size_t File::Read(uint8_t* destination, size_t size) {
  size_t n = std::fread(destination, 1, size, file_);
  // A short count alone means end of file; only a stream error throws.
  if (n < size && std::ferror(file_)) Fail("Cannot read");
  return n;
}

void File::Write(const uint8_t* data, size_t size) {
  if (size && std::fwrite(data, 1, size, file_) != size) Fail("Cannot write");
}

void File::Seek(uint64_t offset) {
  if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) Fail("Cannot seek in");
}

uint64_t File::Tell() {
  off_t position = ftello(file_);
  if (position < 0) Fail("Cannot seek in");
  return static_cast<uint64_t>(position);
}

uint64_t File::Size() {
  uint64_t here = Tell();
  if (fseeko(file_, 0, SEEK_END) != 0) Fail("Cannot seek in");
  uint64_t size = Tell();
  Seek(here);
  return size;
}

void File::Truncate(uint64_t size) {
  // Flushes first so buffered bytes reach the file before it is cut; a later flush could otherwise
  // write them past the new size.
  if (std::fflush(file_) != 0 || ftruncate(fileno(file_), static_cast<off_t>(size)) != 0)
    Fail("Cannot write");
}

void File::Flush() {
  if (std::fflush(file_) != 0) Fail("Cannot write");
}

void File::Close() {
  std::FILE* file = file_;
  // Cleared before fclose, so the destructor does not close the stream again after Fail throws.
  file_ = nullptr;
  if (std::fclose(file) != 0) Fail("Cannot write");
}

}  // namespace tessaly::lha
