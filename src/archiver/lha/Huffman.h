// Static Huffman codes of the LHA "-lh5-" family: length-limited code
// construction for the encoder and table-driven decoding.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archiver/lha/BitIo.h"

namespace tessaly::lha {

constexpr int kMaxCodeLength = 16;

// Code lengths (0 for unused symbols) of an optimal prefix code whose lengths
// do not exceed `maxLength`. A lone used symbol gets length 0: the format
// sends such a block's symbol once and then spends no bits on it.
std::vector<uint8_t> BuildCodeLengths(std::span<const uint32_t> frequencies, int maxLength = kMaxCodeLength);

// Canonical codes: shorter codes first, equal lengths in symbol order.
std::vector<uint16_t> CanonicalCodes(std::span<const uint8_t> lengths);

class HuffmanDecoder {
 public:
  // Throws LhaError for lengths that do not form a prefix code.
  void Build(std::span<const uint8_t> lengths);
  // Every read yields `symbol` and consumes no bits.
  void BuildSingle(uint16_t symbol);

  int Decode(BitReader& bits) const {
    uint32_t entry = table_[bits.Peek(kTableBits)];
    if (entry & kLongCode) return DecodeLong(bits);
    bits.Skip(static_cast<int>(entry >> 16));
    return static_cast<int>(entry & 0xFFFF);
  }

 private:
  static constexpr int kTableBits = 10;
  static constexpr uint32_t kLongCode = 0x80000000u;
  int DecodeLong(BitReader& bits) const;

  std::vector<uint32_t> table_ = std::vector<uint32_t>(size_t(1) << kTableBits, kLongCode);
  // Canonical decoding of codes longer than the table.
  uint32_t firstCode_[kMaxCodeLength + 2] = {};
  uint32_t firstIndex_[kMaxCodeLength + 2] = {};
  uint32_t count_[kMaxCodeLength + 1] = {};
  std::vector<uint16_t> sortedSymbols_;
};

}  // namespace tessaly::lha
