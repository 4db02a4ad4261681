// The -lh5- family codec on its own: round trips through our encoder and
// decoder, code construction limits, and damaged streams.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "archiver/lha/Crc16.h"
#include "archiver/lha/Huffman.h"
#include "archiver/lha/LzhCodec.h"

namespace tessaly::lha {
namespace {

using Bytes = std::vector<uint8_t>;

// The UINT64_MAX limit never stops the encoder, so every call is expected to finish.
Bytes Encode(const Bytes& input, int dictionaryBits = 13) {
  SpanSource source(input);
  VectorSink packed;
  EXPECT_TRUE(EncodeLzh(dictionaryBits, source, packed, UINT64_MAX));
  return packed.bytes;
}

// The size is the exact number of bytes to produce. Thirteen bits means an 8192-byte window.
Bytes Decode(const Bytes& packed, uint64_t size, int dictionaryBits = 13) {
  SpanSource source(packed);
  VectorSink out;
  DecodeLzh(dictionaryBits, source, size, out);
  return out.bytes;
}

// The alphabet narrows the values: with 3, every byte is 0, 1 or 2.
Bytes RandomBytes(size_t size, uint32_t seed, int alphabet = 256) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random() % alphabet);
  return out;
}

struct RoundTripCase {
  const char* name;
  Bytes input;
};

std::vector<RoundTripCase> RoundTripCases() {
  std::string text;
  // i*7%1000 makes the line numbers repeat in a shuffled order, so the text has many near matches
  // across 3000 lines.
  for (int i = 0; i < 3000; ++i)
    text += "Line " + std::to_string(i * 7 % 1000) + ": the hero enters the castle.\n";
  Bytes longRuns;
  // Run i holds 1000+i copies of byte i. Past 255 the byte wraps, so run 256 repeats value 0 with
  // a longer length.
  for (int i = 0; i < 300; ++i) longRuns.insert(longRuns.end(), 1000 + i, static_cast<uint8_t>(i));
  Bytes farRepeat = RandomBytes(8000, 3);
  // Each byte of the second half matches 8000 bytes back, just inside the 8192-byte window of the
  // default 13 bits.
  farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.end());  // matches at the window's edge
  return {
      {"empty", {}},
      {"one_byte", {42}},
      {"one_symbol_blocks", Bytes(200000, 'a')},  // every block has a single code
      {"random", RandomBytes(150000, 1)},
      {"small_alphabet", RandomBytes(100000, 2, 3)},
      {"text_many_blocks", Bytes(text.begin(), text.end())},
      {"long_runs", longRuns},
      {"repeat_at_window_edge", farRepeat},
  };
}

TEST(LzhCodec, RoundTripsThroughEncoderAndDecoder) {
  for (const RoundTripCase& c : RoundTripCases()) {
    Bytes packed = Encode(c.input);
    EXPECT_EQ(Decode(packed, c.input.size()), c.input) << c.name;
  }
}

TEST(LzhCodec, CompressesRedundantData) {
  Bytes input(200000, 'a');
  // 200000 equal bytes must shrink more than a hundredfold.
  EXPECT_LT(Encode(input).size(), 2000u);
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "the quick brown fox " + std::to_string(i % 50) + "\n";
  EXPECT_LT(Encode(Bytes(text.begin(), text.end())).size(), text.size() / 8);
}

TEST(LzhCodec, EncoderStopsAtLimit) {
  Bytes input = RandomBytes(100000, 7);
  SpanSource source(input);
  VectorSink packed;
  // Random data does not shrink, so a limit one byte under the input size is exceeded and the
  // encoder reports failure.
  EXPECT_FALSE(EncodeLzh(13, source, packed, input.size() - 1));
}

TEST(LzhCodec, DamagedStreamsFailCleanly) {
  Bytes input = RandomBytes(50000, 5, 16);
  Bytes packed = Encode(input);
  Bytes truncated(packed.begin(), packed.begin() + packed.size() / 2);
  EXPECT_THROW(Decode(truncated, input.size()), LhaError);
  EXPECT_THROW(Decode({}, 10), LhaError);
  // Claiming more output than the stream holds runs off its end.
  EXPECT_THROW(Decode(packed, input.size() + 100000), LhaError);
  // Garbage either fails or decodes to something; it never crashes.
  for (uint32_t seed = 0; seed < 200; ++seed) {
    try {
      // Seeds cycle the dictionary size through 13, 14, 15 and 16 bits.
      Decode(RandomBytes(300, seed), 2000, 13 + static_cast<int>(seed % 4));
    } catch (const LhaError&) {
    }
  }
}

TEST(Huffman, LengthsStayWithinLimitAndFormCompleteCode) {
  // Fibonacci frequencies make an unlimited Huffman code 30 levels deep.
  std::vector<uint32_t> frequencies(30);
  // Ascending Fibonacci values put the most frequent symbol last.
  frequencies[0] = frequencies[1] = 1;
  for (size_t i = 2; i < frequencies.size(); ++i) frequencies[i] = frequencies[i - 1] + frequencies[i - 2];
  std::vector<uint8_t> lengths = BuildCodeLengths(frequencies, 16);
  uint64_t kraft = 0;
  for (uint8_t len : lengths) {
    ASSERT_GE(len, 1);
    ASSERT_LE(len, 16);
    // A complete prefix code fills the space exactly: each length contributes 2^(16-len), and two
    // codes of length 1 give 2^15+2^15 = 2^16.
    kraft += uint64_t(1) << (16 - len);
  }
  EXPECT_EQ(kraft, uint64_t(1) << 16);
  EXPECT_LE(lengths.back(), lengths.front());  // frequent symbols never get longer codes
}

TEST(Huffman, DecoderRefusesOverSubscribedLengths) {
  HuffmanDecoder decoder;
  // Three one-bit codes would need 3/2 of the code space.
  std::vector<uint8_t> lengths = {1, 1, 1};
  EXPECT_THROW(decoder.Build(lengths), LhaError);
}

TEST(Crc16, MatchesTheStandardCheckValue) {
  // CRC-16/ARC check value of "123456789".
  const std::string check = "123456789";
  EXPECT_EQ(Crc16({reinterpret_cast<const uint8_t*>(check.data()), check.size()}), 0xBB3D);
}

}  // namespace
}  // namespace tessaly::lha
