// Minimal byte sources and sinks the codec reads from and writes to, with
// file-backed and in-memory forms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::lha {

// Every failure of the archiver: damaged data, an unsafe entry, a file that
// cannot be read or written. `Code()` is the result the entry point returns.
class LhaError : public std::runtime_error {
 public:
  enum class Kind { Damaged, Unsupported, Unsafe, Io, BadCommand };
  LhaError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind GetKind() const { return kind_; }

 private:
  Kind kind_;
};

[[noreturn]] void ThrowDamaged(const std::string& what);

// An entry name fit for a message: control bytes (a zero byte included, which
// would end the message early) are written as "\xNN".
std::string PrintableName(std::string_view name);

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes; fewer only at the end of the data.
  virtual size_t Read(uint8_t* destination, size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const uint8_t* data, size_t size) = 0;
};

// A source that can jump; archives are read through one.
class SeekableSource : public ByteSource {
 public:
  virtual void Seek(uint64_t offset) = 0;
  virtual uint64_t Tell() = 0;
  virtual uint64_t Size() = 0;
};

class SpanSource final : public SeekableSource {
 public:
  explicit SpanSource(std::span<const uint8_t> data) : data_(data) {}
  size_t Read(uint8_t* destination, size_t size) override;
  void Seek(uint64_t offset) override {
    pos_ = static_cast<size_t>(std::min<uint64_t>(offset, data_.size()));
  }
  uint64_t Tell() override { return pos_; }
  uint64_t Size() override { return data_.size(); }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

class VectorSink final : public ByteSink {
 public:
  void Write(const uint8_t* data, size_t size) override { bytes.insert(bytes.end(), data, data + size); }
  std::vector<uint8_t> bytes;
};

// At most `limit` bytes of another source.
class LimitedSource final : public ByteSource {
 public:
  LimitedSource(ByteSource& inner, uint64_t limit) : inner_(inner), left_(limit) {}
  size_t Read(uint8_t* destination, size_t size) override;
  uint64_t Left() const { return left_; }

 private:
  ByteSource& inner_;
  uint64_t left_;
};

// A stdio file opened for binary reading or writing; closes itself.
class File {
 public:
  enum class Mode { Read, Write, Update };
  File(const std::filesystem::path& path, Mode mode);
  // Takes an already opened stream (for files created with special flags).
  File(std::FILE* stream, std::filesystem::path path) : file_(stream), path_(std::move(path)) {}
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  size_t Read(uint8_t* destination, size_t size);
  void Write(const uint8_t* data, size_t size);
  void Seek(uint64_t offset);
  uint64_t Tell();
  uint64_t Size();
  void Truncate(uint64_t size);
  void Flush();  // throws on a failed write
  void Close();  // flushes; throws on a failed write
  const std::filesystem::path& Path() const { return path_; }

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
};

class FileSource final : public SeekableSource {
 public:
  explicit FileSource(File& file) : file_(file) {}
  size_t Read(uint8_t* destination, size_t size) override { return file_.Read(destination, size); }
  void Seek(uint64_t offset) override { file_.Seek(offset); }
  uint64_t Tell() override { return file_.Tell(); }
  uint64_t Size() override { return file_.Size(); }

 private:
  File& file_;
};

class FileSink final : public ByteSink {
 public:
  explicit FileSink(File& file) : file_(file) {}
  void Write(const uint8_t* data, size_t size) override { file_.Write(data, size); }

 private:
  File& file_;
};

// Passes bytes through and keeps their CRC-16 and count.
class CrcSource final : public ByteSource {
 public:
  explicit CrcSource(ByteSource& inner) : inner_(inner) {}
  size_t Read(uint8_t* destination, size_t size) override;
  uint16_t Crc() const { return crc_; }
  uint64_t Count() const { return count_; }

 private:
  ByteSource& inner_;
  uint16_t crc_ = 0;
  uint64_t count_ = 0;
};

class CrcSink final : public ByteSink {
 public:
  explicit CrcSink(ByteSink& inner) : inner_(inner) {}
  void Write(const uint8_t* data, size_t size) override;
  uint16_t Crc() const { return crc_; }
  uint64_t Count() const { return count_; }

 private:
  ByteSink& inner_;
  uint16_t crc_ = 0;
  uint64_t count_ = 0;
};

// Copies everything of `source` into `sink`; returns the byte count.
uint64_t CopyAll(ByteSource& source, ByteSink& sink);

}  // namespace tessaly::lha
