// Most-significant-bit-first bit streams of the LHA codecs.
#pragma once

#include <cstdint>
#include <vector>

#include "archiver/lha/ByteStreams.h"

namespace tessaly::lha {

// Reads bits from a source. Past the end it yields zero bits and remembers
// that it did, so a decoder can tell truncated data from padding.
class BitReader {
 public:
  explicit BitReader(ByteSource& source) : source_(source), chunk_(1 << 16) {}

  // The next n bits (0..32) without consuming them.
  uint32_t Peek(int n) {
    if (count_ < n) Fill();
    return n == 0 ? 0 : static_cast<uint32_t>(bits_ >> (64 - n));
  }
  void Skip(int n) {
    if (count_ < n) Fill();
    bits_ = n == 64 ? 0 : bits_ << n;
    count_ -= n;
  }
  uint32_t Read(int n) {
    uint32_t value = Peek(n);
    Skip(n);
    return value;
  }
  // Bits consumed beyond the end of the source.
  uint64_t BitsPastEnd() const {
    uint64_t consumed = bytesLoaded_ * 8 - static_cast<uint64_t>(count_);
    uint64_t real = (bytesLoaded_ - paddingBytes_) * 8;
    return consumed > real ? consumed - real : 0;
  }

 private:
  void Fill() {
    while (count_ <= 56) {
      bits_ |= uint64_t(NextByte()) << (56 - count_);
      count_ += 8;
    }
  }
  uint8_t NextByte() {
    if (pos_ == end_) {
      end_ = source_.Read(chunk_.data(), chunk_.size());
      pos_ = 0;
      if (end_ == 0) {
        ++bytesLoaded_;
        ++paddingBytes_;
        return 0;
      }
    }
    ++bytesLoaded_;
    return chunk_[pos_++];
  }

  ByteSource& source_;
  std::vector<uint8_t> chunk_;
  size_t pos_ = 0;
  size_t end_ = 0;
  uint64_t bits_ = 0;
  int count_ = 0;
  uint64_t bytesLoaded_ = 0;
  uint64_t paddingBytes_ = 0;
};

// Collects bits and hands whole bytes to a sink in large pieces.
class BitWriter {
 public:
  explicit BitWriter(ByteSink& sink) : sink_(sink) { buffer_.reserve(kFlushSize + 16); }

  // Writes the low n bits of value (n up to 32).
  void Write(int n, uint32_t value) {
    if (n == 0) return;
    bits_ = (bits_ << n) | (value & ((uint64_t(1) << n) - 1));
    count_ += n;
    while (count_ >= 8) {
      count_ -= 8;
      buffer_.push_back(static_cast<uint8_t>(bits_ >> count_));
    }
    if (buffer_.size() >= kFlushSize) FlushBytes();
  }
  // Pads the last byte with zero bits and hands everything over.
  void Finish() {
    if (count_ > 0) Write(8 - count_, 0);
    FlushBytes();
  }
  uint64_t BytesWritten() const { return flushed_ + buffer_.size(); }

 private:
  static constexpr size_t kFlushSize = 1 << 16;
  void FlushBytes() {
    sink_.Write(buffer_.data(), buffer_.size());
    flushed_ += buffer_.size();
    buffer_.clear();
  }

  ByteSink& sink_;
  std::vector<uint8_t> buffer_;
  uint64_t bits_ = 0;
  int count_ = 0;
  uint64_t flushed_ = 0;
};

}  // namespace tessaly::lha
