/*
 * Decodes the -lh5- family bit stream. Each block starts with a 16-bit symbol count and three
 * Huffman trees (pretree, literal/length, position), followed by literal and match symbols until
 * the count runs out. Decoded bytes are appended at pos_ in a window whose first dictionarySize_
 * bytes hold history. Flush writes everything since flushedTo_ to the sink and slides the last
 * dictionary back to the front. Reading past the packed data is detected through BitsPastEnd at
 * each block header and each flush.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "archiver/lha/BitIo.h"
#include "archiver/lha/Huffman.h"
#include "archiver/lha/LzhCodec.h"
#include "archiver/lha/LzhFormat.h"

namespace tessaly::lha {

using namespace format;

// Position tables have dictionaryBits + 1 codes. For example, 13 gives 14 codes, which fit a 4-bit
// count, while 16 gives 17 codes and needs 5 bits.
LzhParams LzhParamsFor(int dictionaryBits) {
  return {dictionaryBits, dictionaryBits + 1, dictionaryBits <= 13 ? 4 : 5};
}

namespace {

class LzhDecoder {
 public:
  LzhDecoder(int dictionaryBits, ByteSource& packed, ByteSink& out)
      : params_(LzhParamsFor(dictionaryBits)),
        dictionarySize_(size_t(1) << dictionaryBits),
        bits_(packed),
        out_(out),
        // Matches may reach before the first byte; like other LHA decoders we
        // let them see spaces there.
        window_(dictionarySize_ + kFlushAt + kMaxMatch, ' '),
        pos_(dictionarySize_),
        flushedTo_(dictionarySize_) {}

  void Run(uint64_t originalSize) {
    uint64_t remaining = originalSize;
    while (remaining > 0) {
      if (blockLeft_ == 0) ReadBlockHeader();
      --blockLeft_;
      int code = literals_.Decode(bits_);
      if (code < 256) {
        window_[pos_++] = static_cast<uint8_t>(code);
        --remaining;
      } else {
        // Match symbol c stands for length c - 256 + 3, so 256 is a 3-byte match and 509 a
        // 256-byte one. The length is clamped so the output never exceeds originalSize.
        size_t length = std::min<uint64_t>(code - 256 + kMinMatch, remaining);
        CopyMatch(ReadDistance(), length);
        remaining -= length;
      }
      // Before each symbol pos_ is below dictionarySize_ + kFlushAt, and one symbol adds at most
      // kMaxMatch bytes; the window has exactly that much slack.
      if (pos_ >= dictionarySize_ + kFlushAt) Flush();
    }
    Flush();
    if (bits_.BitsPastEnd() > 0) ThrowDamaged("compressed data is truncated");
  }

 private:
  static constexpr size_t kFlushAt = size_t(1) << 20;

  size_t ReadDistance() {
    int code = positions_.Decode(bits_);
    // Codes 0 and 1 are the distances themselves. Code c ≥ 2 sends c - 1 extra bits below an
    // implied top bit: code 5 with extra bits 0110 gives 16 + 6 = 22. The distance is the offset
    // minus one.
    size_t distance = code <= 1 ? size_t(code) : (size_t(1) << (code - 1)) + bits_.Read(code - 1);
    if (distance >= dictionarySize_) ThrowDamaged("match distance outside the dictionary");
    return distance;
  }

  void CopyMatch(size_t distance, size_t length) {
    uint8_t* to = window_.data() + pos_;
    // pos_ never drops below dictionarySize_ and the distance is below it, so from stays inside
    // the window, possibly in the space-filled prefix.
    const uint8_t* from = to - distance - 1;
    // Source and target overlap when the offset (distance + 1) is shorter than the length. The
    // byte loop then repeats the last offset bytes: distance 0 with length 5 writes the previous
    // byte five times.
    if (distance + 1 >= length) {
      std::memcpy(to, from, length);
    } else {
      for (size_t i = 0; i < length; ++i) to[i] = from[i];
    }
    pos_ += length;
  }

  void Flush() {
    out_.Write(window_.data() + flushedTo_, pos_ - flushedTo_);
    if (bits_.BitsPastEnd() > 0) ThrowDamaged("compressed data is truncated");
    // The window slides only when more than two dictionaries are buffered. kFlushAt exceeds that
    // for every dictionary up to 16 bits, so each mid-stream flush slides and keeps the last
    // dictionarySize_ bytes as history.
    if (pos_ > 2 * dictionarySize_) {
      std::memmove(window_.data(), window_.data() + pos_ - dictionarySize_, dictionarySize_);
      pos_ = dictionarySize_;
    }
    flushedTo_ = pos_;
  }

  void ReadBlockHeader() {
    // A block of zero symbols is damaged. The pretree must be read first because it codes the
    // literal tree's lengths.
    blockLeft_ = bits_.Read(kBlockSizeBits);
    if (blockLeft_ == 0 || bits_.BitsPastEnd() > 0) ThrowDamaged("compressed data is truncated or damaged");
    ReadSmallTree(pretree_, kPretreeCodes, kPretreeCountBits, kPretreeGapAfter);
    ReadLiteralTree();
    ReadSmallTree(positions_, params_.positionCodes, params_.positionCountBits, -1);
  }

  // The number of code lengths that follow. Zero instead sends the one
  // symbol in use; the tree is then built here.
  int ReadCodeCount(HuffmanDecoder& tree, int maxCodes, int countBits) {
    int count = static_cast<int>(bits_.Read(countBits));
    if (count == 0) {
      int symbol = static_cast<int>(bits_.Read(countBits));
      if (symbol >= maxCodes) ThrowDamaged("invalid single code");
      tree.BuildSingle(static_cast<uint16_t>(symbol));
    } else if (count > maxCodes) {
      ThrowDamaged("too many code lengths");
    }
    return count;
  }

  // A tree whose lengths are sent directly: 3 bits each, 7 extended by one
  // bit per further unit up to a zero bit.
  void ReadSmallTree(HuffmanDecoder& tree, int maxCodes, int countBits, int gapAfter) {
    int count = ReadCodeCount(tree, maxCodes, countBits);
    if (count == 0) return;
    std::vector<uint8_t> lengths(maxCodes, 0);
    for (int i = 0; i < count;) {
      int length = static_cast<int>(bits_.Read(3));
      // For example, length 9 arrives as 111 followed by 1, 1, 0.
      if (length == 7) {
        while (bits_.Read(1)) {
          if (++length > kMaxCodeLength) ThrowDamaged("code length too long");
        }
      }
      lengths[i++] = static_cast<uint8_t>(length);
      // Only the pretree uses the gap. After its third length, two bits say how many following
      // lengths (up to 3) stay zero. gapAfter -1 never matches.
      if (i == gapAfter) i += static_cast<int>(bits_.Read(2));
    }
    tree.Build(lengths);
  }

  void ReadLiteralTree() {
    int count = ReadCodeCount(literals_, kLiteralCodes, kLiteralCountBits);
    if (count == 0) return;
    std::vector<uint8_t> lengths(kLiteralCodes, 0);
    for (int i = 0; i < count;) {
      int code = pretree_.Decode(bits_);
      // Pretree symbols 3..18 are code lengths 1..16. Symbol 0 is one zero length, 1 is 3..18
      // zeros (4 extra bits) and 2 is 20..531 zeros (9 extra bits).
      if (code > 2) {
        lengths[i++] = static_cast<uint8_t>(code - 2);
        continue;
      }
      int zeros = code == 0   ? 1
                  : code == 1 ? static_cast<int>(bits_.Read(4)) + 3
                              : static_cast<int>(bits_.Read(9)) + 20;
      if (zeros > count - i) ThrowDamaged("zero run past the code table");
      i += zeros;
    }
    literals_.Build(lengths);
  }

  LzhParams params_;
  size_t dictionarySize_;
  BitReader bits_;
  ByteSink& out_;
  std::vector<uint8_t> window_;
  size_t pos_;
  size_t flushedTo_;
  // Symbols still to decode in the current block; zero makes Run read a new block header.
  uint32_t blockLeft_ = 0;
  HuffmanDecoder pretree_, literals_, positions_;
};

}  // namespace

void DecodeLzh(int dictionaryBits, ByteSource& packed, uint64_t originalSize, ByteSink& out) {
  LzhDecoder(dictionaryBits, packed, out).Run(originalSize);
}

}  // namespace tessaly::lha
