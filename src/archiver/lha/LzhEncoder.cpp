/*
 * Compresses input as LZSS with static Huffman codes in the -lh5- family layout. LzhEncoder reads
 * input in chunks into a sliding buffer, finds matches through hash chains with one step of lazy
 * matching, and hands literals and matches to BlockWriter. BlockWriter collects up to
 * kBlockSymbols symbols and then writes one block: symbol count, literal/length tree (through a
 * run-length pretree), position tree and the coded symbols. The output size is compared with the
 * limit after each block and at the end, and encoding stops as soon as it is exceeded.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "archiver/lha/BitIo.h"
#include "archiver/lha/Huffman.h"
#include "archiver/lha/LzhCodec.h"
#include "archiver/lha/LzhFormat.h"

namespace tessaly::lha {

using namespace format;

namespace {

// Search effort: how many earlier positions a match search looks at, the length
// at which it stops looking, and up to which length the next position is tried
// for a longer match before a match is taken (lazy matching).
constexpr int kMaxChain = 32;
constexpr int kNiceLength = 64;
constexpr int kLazyLimit = 16;
// A shortest match this far away costs more than its three literals.
constexpr size_t kTooFarForMinMatch = 4096;

// 32768 hash heads, indexed by the top 15 bits of the hash.
constexpr int kHashBits = 15;
// A block's symbol count must fit the 16-bit size field the decoder reads.
constexpr size_t kBlockSymbols = 32768;
// Bytes requested per refill, on top of the kept dictionary.
constexpr size_t kChunk = size_t(1) << 18;

struct Match {
  int length = 0;
  size_t distance = 0;  // as sent: offset minus one
};

// The symbols of one block, written once the block is full.
class BlockWriter {
 public:
  BlockWriter(const LzhParams& params, BitWriter& bits) : params_(params), bits_(bits) {}

  void Literal(uint8_t byte) { Add(byte, 0); }
  // Length 3 becomes symbol 256 and length 256 becomes symbol 509.
  void MatchSymbol(int length, size_t distance) {
    Add(static_cast<uint16_t>(256 + length - kMinMatch), static_cast<uint32_t>(distance));
  }
  bool Full() const { return codes_.size() >= kBlockSymbols; }
  bool Empty() const { return codes_.empty(); }

  void Write() {
    // Frequencies come from the whole buffered block, so the trees fit this block exactly. The
    // writing order (block size, literal tree, position tree, symbols) mirrors what the decoder
    // reads.
    std::vector<uint32_t> literalFreq(kLiteralCodes, 0), positionFreq(params_.positionCodes, 0);
    for (size_t i = 0; i < codes_.size(); ++i) {
      ++literalFreq[codes_[i]];
      if (codes_[i] >= 256) ++positionFreq[PositionCode(distances_[i])];
    }
    std::vector<uint8_t> literalLengths = BuildCodeLengths(literalFreq);
    std::vector<uint8_t> positionLengths = BuildCodeLengths(positionFreq);
    std::vector<uint16_t> literalCodes = CanonicalCodes(literalLengths);
    std::vector<uint16_t> positionCodes = CanonicalCodes(positionLengths);

    bits_.Write(kBlockSizeBits, static_cast<uint32_t>(codes_.size()));
    WriteLiteralTree(literalFreq, literalLengths);
    WriteSmallTree(positionFreq, positionLengths, params_.positionCountBits, -1);
    for (size_t i = 0; i < codes_.size(); ++i) {
      uint16_t code = codes_[i];
      bits_.Write(literalLengths[code], literalCodes[code]);
      if (code < 256) continue;
      int position = PositionCode(distances_[i]);
      bits_.Write(positionLengths[position], positionCodes[position]);
      // The position code's top bit is implied, so only position - 1 extra bits follow. Distance
      // 22 (10110) has code 5 and sends 4 bits, to which the decoder adds 16.
      if (position > 1) bits_.Write(position - 1, distances_[i]);
    }
    codes_.clear();
    distances_.clear();
  }

 private:
  // Literals store distance zero so that codes_ and distances_ stay index-aligned.
  void Add(uint16_t code, uint32_t distance) {
    codes_.push_back(code);
    distances_.push_back(distance);
  }
  // Distance 0 gives code 0, 1 gives 1, 2..3 give 2 and 16..31 give 5, matching the decoder's
  // ranges.
  static int PositionCode(uint32_t distance) { return std::bit_width(distance); }

  // Returns the one used symbol, -1 when two or more are used and 0 when none is. An all-zero
  // table, such as the positions of a block without matches, is therefore still sent as single
  // symbol 0.
  static int SingleSymbol(const std::vector<uint32_t>& frequencies) {
    int found = -1;
    for (size_t i = 0; i < frequencies.size(); ++i) {
      if (!frequencies[i]) continue;
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
    return found < 0 ? 0 : found;
  }

  // Lengths sent directly: 0..6 in three bits, longer as 7 plus one bit per
  // further unit and a closing zero bit.
  void WriteSmallTree(const std::vector<uint32_t>& frequencies, const std::vector<uint8_t>& lengths,
                      int countBits, int gapAfter) {
    int single = SingleSymbol(frequencies);
    if (single >= 0) {
      bits_.Write(countBits, 0);
      bits_.Write(countBits, static_cast<uint32_t>(single));
      return;
    }
    // Trailing zero lengths are not sent; the decoder fills them with zeros.
    int count = static_cast<int>(lengths.size());
    while (count > 0 && lengths[count - 1] == 0) --count;
    bits_.Write(countBits, static_cast<uint32_t>(count));
    for (int i = 0; i < count;) {
      int length = lengths[i++];
      if (length <= 6) {
        bits_.Write(3, static_cast<uint32_t>(length));
      } else {
        // Writes length - 3 bits of ones ending in a zero. Length 9 is the 6 bits 111110, read
        // back as 7 plus two more ones; length 7 is 1110.
        bits_.Write(length - 3, (1u << (length - 3)) - 2);
      }
      // After the third pretree length, counts the zero lengths at indices 3..5 (within count),
      // sends that number in 2 bits and resumes after them.
      if (i == gapAfter) {
        while (i < 6 && i < count && lengths[i] == 0) ++i;
        bits_.Write(2, static_cast<uint32_t>(i - gapAfter));
      }
    }
  }

  // The literal/length code lengths, run-length coded through a pretree.
  void WriteLiteralTree(const std::vector<uint32_t>& frequencies, const std::vector<uint8_t>& lengths) {
    int single = SingleSymbol(frequencies);
    // Even a single-symbol literal tree needs a pretree in the stream, so the pretree is sent as
    // single symbol 0, then the literal count 0 and the symbol.
    if (single >= 0) {
      bits_.Write(kPretreeCountBits, 0);
      bits_.Write(kPretreeCountBits, 0);
      bits_.Write(kLiteralCountBits, 0);
      bits_.Write(kLiteralCountBits, static_cast<uint32_t>(single));
      return;
    }
    int count = kLiteralCodes;
    while (count > 0 && lengths[count - 1] == 0) --count;

    struct Token {
      uint8_t code;
      uint8_t extraBits;
      uint16_t extra;
    };
    std::vector<Token> tokens;
    for (int i = 0; i < count;) {
      if (lengths[i] != 0) {
        tokens.push_back({static_cast<uint8_t>(lengths[i++] + 2), 0, 0});
        continue;
      }
      int run = 0;
      while (i < count && lengths[i] == 0) ++i, ++run;
      // Runs of 1 or 2 go out as separate single-zero tokens. Runs of 3..18 use code 1 with run -
      // 3 in 4 bits.
      if (run <= 2) {
        for (int k = 0; k < run; ++k) tokens.push_back({0, 0, 0});
      } else if (run <= 18) {
        tokens.push_back({1, 4, static_cast<uint16_t>(run - 3)});
      } else if (run == 19) {
        tokens.push_back({0, 0, 0});
        tokens.push_back({1, 4, 15});
      } else {
        // Code 2 carries run - 20 in 9 bits, which covers every run within the at most 510
        // lengths.
        tokens.push_back({2, kLiteralCountBits, static_cast<uint16_t>(run - 20)});
      }
    }
    // The pretree depends on the token frequencies. It is therefore built after tokenizing and
    // written before the literal count, the order in which the decoder reads them.
    std::vector<uint32_t> pretreeFreq(kPretreeCodes, 0);
    for (const Token& token : tokens) ++pretreeFreq[token.code];
    std::vector<uint8_t> pretreeLengths = BuildCodeLengths(pretreeFreq);
    std::vector<uint16_t> pretreeCodes = CanonicalCodes(pretreeLengths);
    WriteSmallTree(pretreeFreq, pretreeLengths, kPretreeCountBits, kPretreeGapAfter);

    bits_.Write(kLiteralCountBits, static_cast<uint32_t>(count));
    for (const Token& token : tokens) {
      bits_.Write(pretreeLengths[token.code], pretreeCodes[token.code]);
      bits_.Write(token.extraBits, token.extra);
    }
  }

  const LzhParams& params_;
  BitWriter& bits_;
  std::vector<uint16_t> codes_;
  std::vector<uint32_t> distances_;
};

// Hash-chain match finder over a sliding buffer. Positions are absolute
// stream offsets plus one (zero marks an empty slot).
class LzhEncoder {
 public:
  // buffer_ holds one dictionary of history, one chunk and a full match, plus the 8 bytes Refill
  // zeroes after the data. previous_ has one chain link per dictionary position.
  LzhEncoder(int dictionaryBits, ByteSource& input, ByteSink& packed)
      : params_(LzhParamsFor(dictionaryBits)),
        dictionarySize_(size_t(1) << dictionaryBits),
        input_(input),
        bits_(packed),
        block_(params_, bits_),
        buffer_(dictionarySize_ + kChunk + kMaxMatch + 8),
        head_(size_t(1) << kHashBits, 0),
        previous_(dictionarySize_, 0) {}

  bool Run(uint64_t limit) {
    Refill();
    Match pending;
    bool havePending = false;
    while (pos_ < end_) {
      // Refills once fewer than kMaxMatch + 1 bytes lie ahead. Both FindMatch(pos_) and the lazy
      // look at pos_ + 1 can then see a full-length match unless the input has ended.
      if (end_ - pos_ < size_t(kMaxMatch) + 1 && !inputDone_) Refill();
      // A pending match was found at pos_ + 1 in the previous step and is used now that pos_ has
      // moved one literal forward.
      Match match = havePending ? pending : FindMatch(pos_);
      havePending = false;
      Insert(pos_);
      // For a match shorter than kLazyLimit, the next position is tried; if it is longer, the
      // current byte goes out as a literal instead. A 4-byte match here and a 9-byte one at pos_ +
      // 1 give one literal, then the 9-byte match.
      if (match.length >= kMinMatch && match.length < kLazyLimit && pos_ + 1 < end_) {
        pending = FindMatch(pos_ + 1);
        havePending = pending.length > match.length;
      }
      if (havePending || match.length < kMinMatch) {
        block_.Literal(buffer_[pos_ - base_]);
        ++pos_;
      } else {
        block_.MatchSymbol(match.length, match.distance);
        // Every position a match covers enters the hash chains, so later searches can find matches
        // starting inside it.
        for (int k = 1; k < match.length; ++k) Insert(pos_ + k);
        pos_ += match.length;
      }
      if (block_.Full() && !FlushBlock(limit)) return false;
    }
    if (!block_.Empty() && !FlushBlock(limit)) return false;
    bits_.Finish();
    // Finish writes out the last partial byte, so the final size is compared once more.
    return bits_.BytesWritten() <= limit;
  }

 private:
  bool FlushBlock(uint64_t limit) {
    block_.Write();
    return bits_.BytesWritten() <= limit;
  }

  // Keeps the last dictionary's worth of bytes and reads the next chunk.
  void Refill() {
    // Keeps one dictionary before pos_, but never data already dropped. With an 8 KiB dictionary
    // at offset 300000, bytes from 291808 on move to the front and base_ becomes 291808.
    size_t keepFrom = pos_ > dictionarySize_ ? pos_ - dictionarySize_ : 0;
    keepFrom = std::max(keepFrom, base_);
    size_t keep = end_ - keepFrom;
    std::memmove(buffer_.data(), buffer_.data() + (keepFrom - base_), keep);
    base_ = keepFrom;
    // The last 8 bytes stay reserved for the zero padding written below.
    size_t room = buffer_.size() - 8 - keep;
    size_t got = 0;
    // A source may return fewer bytes than asked, so reading continues until the space is full. A
    // zero-byte read marks the end of input.
    while (got < room) {
      size_t n = input_.Read(buffer_.data() + keep + got, room - got);
      if (n == 0) {
        inputDone_ = true;
        break;
      }
      got += n;
    }
    end_ = base_ + keep + got;
    std::memset(buffer_.data() + keep + got, 0, 8);
  }

  uint32_t Hash(size_t pos) const {
    const uint8_t* p = buffer_.data() + (pos - base_);
    uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    // The three bytes at pos are multiplied by a constant and the top kHashBits bits of the 32-bit
    // product are kept. Callers make sure three bytes are buffered.
    return (value * 2654435761u) >> (32 - kHashBits);
  }

  void Insert(size_t pos) {
    // Fewer than three remaining bytes cannot start a match, and hashing them would read past the
    // data.
    if (pos + kMinMatch > end_) return;
    uint32_t& slot = head_[Hash(pos)];
    // previous_ is a ring indexed by position modulo the power-of-two dictionary size, and the old
    // head becomes this position's link. Positions are stored plus one, so zero ends a chain.
    previous_[pos & (dictionarySize_ - 1)] = slot;
    slot = static_cast<uint32_t>(pos + 1);
  }

  int MatchLength(const uint8_t* a, const uint8_t* b, int limit) const {
    int length = 0;
    while (length + 8 <= limit) {
      uint64_t x, y;
      std::memcpy(&x, a + length, 8);
      std::memcpy(&y, b + length, 8);
      // Compares 8 bytes at a time. A nonzero XOR holds the first difference, and its trailing
      // zero count over 8 is taken as the number of equal bytes before it.
      if (uint64_t diff = x ^ y) return length + std::countr_zero(diff) / 8;
      length += 8;
    }
    while (length < limit && a[length] == b[length]) ++length;
    return length;
  }

  Match FindMatch(size_t pos) const {
    Match best;
    int limit = static_cast<int>(std::min<size_t>(kMaxMatch, end_ - pos));
    if (limit < kMinMatch) return best;
    const uint8_t* here = buffer_.data() + (pos - base_);
    size_t oldest = pos > dictionarySize_ ? pos - dictionarySize_ : 0;
    uint32_t candidate = head_[Hash(pos)];
    for (int chain = kMaxChain; candidate && chain > 0; --chain) {
      size_t from = candidate - 1;
      // The walk stops at a candidate that is not before pos (its ring slot was overwritten by a
      // newer position), that lies more than a dictionary back, or that Refill has dropped from
      // buffer_.
      if (from >= pos || from < oldest || from < base_) break;
      const uint8_t* there = buffer_.data() + (from - base_);
      // Only a candidate that agrees at index best.length can beat the current best; any other
      // skips the full comparison.
      if (there[best.length] == here[best.length]) {
        int length = MatchLength(here, there, limit);
        if (length > best.length) {
          best = {length, pos - from - 1};
          if (length >= kNiceLength || length == limit) break;
        }
      }
      candidate = previous_[from & (dictionarySize_ - 1)];
    }
    // A 3-byte match at distance 4096 or more is dropped, so its bytes go out as literals.
    if (best.length == kMinMatch && best.distance >= kTooFarForMinMatch) best.length = 0;
    return best;
  }

  LzhParams params_;
  size_t dictionarySize_;
  ByteSource& input_;
  BitWriter bits_;
  BlockWriter block_;
  std::vector<uint8_t> buffer_;
  std::vector<uint32_t> head_;
  std::vector<uint32_t> previous_;
  size_t base_ = 0;  // stream offset of buffer_[0]
  // Stream offset of the next byte to code.
  size_t pos_ = 0;
  // Stream offset just past the buffered data.
  size_t end_ = 0;
  bool inputDone_ = false;
};

}  // namespace

bool EncodeLzh(int dictionaryBits, ByteSource& input, ByteSink& packed, uint64_t limit) {
  return LzhEncoder(dictionaryBits, input, packed).Run(limit);
}

}  // namespace tessaly::lha
