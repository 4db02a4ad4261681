// Constants shared by the -lh5- family encoder and decoder.
#pragma once

namespace tessaly::lha::format {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kLiteralCodes = 256 + kMaxMatch - kMinMatch + 1;  // 510: bytes and match lengths
constexpr int kLiteralCountBits = 9;
constexpr int kPretreeCodes = 19;  // zero-run codes 0..2, code lengths 1..16 as 3..18
constexpr int kPretreeCountBits = 5;
constexpr int kPretreeGapAfter = 3;  // after 3 pretree lengths, 2 bits skip up to 3 zero lengths
constexpr int kBlockSizeBits = 16;

}  // namespace tessaly::lha::format
