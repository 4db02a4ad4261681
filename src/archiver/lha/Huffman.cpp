/*
 * Builds length-limited canonical Huffman codes for the encoder and a decoder for the same codes.
 * BuildCodeLengths turns frequencies into lengths and CanonicalCodes turns lengths into bit
 * patterns. HuffmanDecoder::Build also uses CanonicalCodes, so the encoder and decoder agree on
 * every pattern. Codes up to kTableBits long resolve in one table lookup; longer ones use
 * DecodeLong over the per-length ranges that Build records.
 */
#include "archiver/lha/Huffman.h"

#include <algorithm>
#include <numeric>

namespace tessaly::lha {

namespace {

// Depth of every leaf of a Huffman tree built over the used symbols, sorted by
// ascending frequency (two-queue method).
std::vector<int> TreeDepths(const std::vector<uint32_t>& sortedFrequencies) {
  const size_t n = sortedFrequencies.size();
  std::vector<uint64_t> weight(2 * n - 1);
  std::vector<size_t> parent(2 * n - 1, 0);
  std::copy(sortedFrequencies.begin(), sortedFrequencies.end(), weight.begin());
  size_t leaf = 0, inner = n, next = n;
  auto takeSmallest = [&]() {
    // Inner nodes are made in non-decreasing weight, so the smallest remaining node is always at
    // the front of one queue. Ties prefer the leaf.
    if (leaf < n && (inner >= next || weight[leaf] <= weight[inner])) return leaf++;
    return inner++;
  };
  while (next < 2 * n - 1) {
    size_t a = takeSmallest();
    size_t b = takeSmallest();
    weight[next] = weight[a] + weight[b];
    parent[a] = parent[b] = next;
    ++next;
  }
  std::vector<int> depth(2 * n - 1, 0);
  // Parents have higher indices than their children, so walking down from root 2n-2 sets each
  // parent's depth first. For frequencies 1, 1, 2 the leaf depths are 2, 2, 1.
  for (size_t i = 2 * n - 1; i-- > 0;) {
    if (i != 2 * n - 2) depth[i] = depth[parent[i]] + 1;
  }
  depth.resize(n);
  return depth;
}

}  // namespace

std::vector<uint8_t> BuildCodeLengths(std::span<const uint32_t> frequencies, int maxLength) {
  std::vector<uint8_t> lengths(frequencies.size(), 0);
  std::vector<uint16_t> used;
  for (size_t i = 0; i < frequencies.size(); ++i) {
    if (frequencies[i]) used.push_back(static_cast<uint16_t>(i));
  }
  // No tree exists for fewer than two used symbols, so every length stays zero.
  if (used.size() < 2) return lengths;
  std::stable_sort(used.begin(), used.end(),
                   [&](uint16_t a, uint16_t b) { return frequencies[a] < frequencies[b]; });
  std::vector<uint32_t> sorted(used.size());
  for (size_t i = 0; i < used.size(); ++i) sorted[i] = frequencies[used[i]];
  std::vector<int> depth = TreeDepths(sorted);

  // Count codes per length, fold over-long ones into maxLength, then restore
  // the Kraft sum by lengthening the longest shorter codes.
  std::vector<uint32_t> perLength(maxLength + 1, 0);
  for (int d : depth) ++perLength[std::min(d, maxLength)];
  uint64_t kraft = 0;
  for (int len = 1; len <= maxLength; ++len) kraft += uint64_t(perLength[len]) << (maxLength - len);
  // Each pass moves one code off maxLength and splits a shorter code into two. This keeps the code
  // count and lowers the sum by one. With maxLength 3 and counts 1, 1, 3, the sum 9 becomes 8,
  // giving lengths 1, 3, 3, 3, 3.
  while (kraft > (uint64_t(1) << maxLength)) {
    --perLength[maxLength];
    for (int len = maxLength - 1; len > 0; --len) {
      if (perLength[len]) {
        --perLength[len];
        perLength[len + 1] += 2;
        break;
      }
    }
    --kraft;
  }
  // Shortest lengths go to the most frequent symbols (the end of `used`).
  size_t index = used.size();
  for (int len = 1; len <= maxLength; ++len) {
    for (uint32_t k = 0; k < perLength[len]; ++k) lengths[used[--index]] = static_cast<uint8_t>(len);
  }
  return lengths;
}

std::vector<uint16_t> CanonicalCodes(std::span<const uint8_t> lengths) {
  uint32_t count[kMaxCodeLength + 1] = {};
  for (uint8_t len : lengths) ++count[len];
  count[0] = 0;
  uint32_t next[kMaxCodeLength + 2] = {};
  // Each length starts one bit left of the code after the previous length's last code. Within a
  // length, symbols take consecutive codes in index order.
  for (int len = 1; len <= kMaxCodeLength; ++len) next[len + 1] = (next[len] + count[len]) << 1;
  std::vector<uint16_t> codes(lengths.size(), 0);
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i]) codes[i] = static_cast<uint16_t>(next[lengths[i]]++);
  }
  return codes;
}

void HuffmanDecoder::BuildSingle(uint16_t symbol) {
  // Every slot holds the bare symbol, with the length field from bit 16 up left at zero.
  std::fill(table_.begin(), table_.end(), uint32_t(symbol));
}

void HuffmanDecoder::Build(std::span<const uint8_t> lengths) {
  std::fill(std::begin(count_), std::end(count_), 0u);
  for (uint8_t len : lengths) {
    if (len > kMaxCodeLength) ThrowDamaged("Huffman code longer than 16 bits");
    ++count_[len];
  }
  count_[0] = 0;
  uint64_t kraft = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) kraft += uint64_t(count_[len]) << (kMaxCodeLength - len);
  if (kraft > (uint64_t(1) << kMaxCodeLength)) ThrowDamaged("over-subscribed Huffman code");

  uint32_t code = 0, index = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    firstCode_[len] = code;
    firstIndex_[len] = index;
    code = (code + count_[len]) << 1;
    index += count_[len];
  }
  sortedSymbols_.assign(index, 0);
  uint32_t fill[kMaxCodeLength + 1];
  std::copy(std::begin(firstIndex_), std::begin(firstIndex_) + kMaxCodeLength + 1, fill);
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol]) sortedSymbols_[fill[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
  }

  std::fill(table_.begin(), table_.end(), kLongCode);
  std::vector<uint16_t> codes = CanonicalCodes(lengths);
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    int len = lengths[symbol];
    if (len == 0 || len > kTableBits) continue;
    uint32_t start = uint32_t(codes[symbol]) << (kTableBits - len);
    uint32_t entry = (uint32_t(len) << 16) | uint32_t(symbol);
    // A code of length len fills all 2^(kTableBits - len) slots that begin with it, so one lookup
    // finds it whatever bits follow.
    std::fill_n(table_.begin() + start, size_t(1) << (kTableBits - len), entry);
  }
}

int HuffmanDecoder::DecodeLong(BitReader& bits) const {
  uint32_t peek = bits.Peek(kMaxCodeLength);
  for (int len = kTableBits + 1; len <= kMaxCodeLength; ++len) {
    uint32_t code = peek >> (kMaxCodeLength - len);
    // Codes of one length are consecutive from firstCode_[len]. The unsigned subtraction wraps for
    // smaller codes, so one compare checks both ends of the range.
    if (code - firstCode_[len] < count_[len]) {
      bits.Skip(len);
      return sortedSymbols_[firstIndex_[len] + (code - firstCode_[len])];
    }
  }
  ThrowDamaged("invalid Huffman code");
}

}  // namespace tessaly::lha
