// The LZSS + static Huffman compression of LHA ("-lh5-", "-lh6-", "-lh7-").
// The three methods differ only in their dictionary size.
#pragma once

#include <cstdint>

#include "archiver/lha/ByteStreams.h"

namespace tessaly::lha {

struct LzhParams {
  int dictionaryBits;     // 13 for -lh5-, 15 for -lh6-, 16 for -lh7-
  int positionCodes;      // dictionaryBits + 1
  int positionCountBits;  // bits that send the size of the position code table
};
LzhParams LzhParamsFor(int dictionaryBits);

// Decodes exactly `originalSize` bytes from `packed` into `out`. Throws
// LhaError (damaged) on invalid codes or when the data ends too early.
void DecodeLzh(int dictionaryBits, ByteSource& packed, uint64_t originalSize, ByteSink& out);

// Compresses all of `input` into `packed`. Stops and returns false as soon as
// the output would exceed `limit` bytes (the caller then stores the data).
bool EncodeLzh(int dictionaryBits, ByteSource& input, ByteSink& packed, uint64_t limit);

}  // namespace tessaly::lha
