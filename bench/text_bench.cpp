// Decoding and encoding a few MB of code-page text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text/CodePage.h"

namespace {

using tessaly::CodePage;

// 4 << 20 = 4,194,304 bytes, the least length of each generated text.
constexpr size_t kTextBytes = 4 << 20;

// Japanese-like text: runs of every assigned CP932 pair, half-width katakana
// and ASCII, in the proportions of game dialogue.
std::string Cp932Text() {
  // Each lead byte from 0x81 to 0xFC that IsLeadByte accepts is paired with trail bytes 0x40 to
  // 0xFC other than 0x7F, and a pair is kept only if DecodesCleanly accepts it.
  std::string pairs;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!tessaly::IsLeadByte(static_cast<uint8_t>(lead), CodePage::Cp932)) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      if (trail != 0x7F && tessaly::DecodesCleanly(pair, CodePage::Cp932)) pairs += pair;
    }
  }
  std::string text;
  // One pass adds 41 bytes and starts only below kTextBytes, so the text ends at most 40 bytes
  // past it and the +64 reserve avoids any reallocation.
  text.reserve(kTextBytes + 64);
  // Each pass appends 24 bytes from pairs and then the 17-byte tail; the offset i % (pairs.size()
  // - 24) keeps the 24 bytes inside pairs and stays even, so no pair is split.
  for (size_t i = 0; text.size() < kTextBytes; i += 24) {
    text.append(pairs, i % (pairs.size() - 24), 24);
    text += "\xB1\xB2 Hero: 100 HP\r\n";
  }
  return text;
}

// The same line is repeated until the text reaches kTextBytes.
std::string Cp1252Text() {
  std::string text;
  while (text.size() < kTextBytes) text += "Caf\xE9 na\xEFve \x93quoted\x94 \x80 12,50 \xC6sir\r\n";
  return text;
}

// Both texts are built on the first call and shared; any code page other than Cp932 gets the
// CP1252 text.
const std::string& Bytes(CodePage codePage) {
  static const std::string cp932 = Cp932Text();
  static const std::string cp1252 = Cp1252Text();
  return codePage == CodePage::Cp932 ? cp932 : cp1252;
}

// Throughput counts the input code-page bytes.
void BM_DecodeToUtf16(benchmark::State& state) {
  const CodePage codePage = tessaly::CodePageFromNumber(static_cast<int>(state.range(0)));
  const std::string& bytes = Bytes(codePage);
  for (auto _ : state) benchmark::DoNotOptimize(tessaly::DecodeToUtf16(bytes, codePage));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeToUtf8(benchmark::State& state) {
  const CodePage codePage = tessaly::CodePageFromNumber(static_cast<int>(state.range(0)));
  const std::string& bytes = Bytes(codePage);
  for (auto _ : state) benchmark::DoNotOptimize(tessaly::DecodeToUtf8(bytes, codePage));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_EncodeFromUtf16(benchmark::State& state) {
  const CodePage codePage = tessaly::CodePageFromNumber(static_cast<int>(state.range(0)));
  // The UTF-16 input is made outside the loop, and throughput still counts the code-page bytes, so
  // encode and decode figures compare directly.
  const std::u16string text = tessaly::DecodeToUtf16(Bytes(codePage), codePage);
  for (auto _ : state) benchmark::DoNotOptimize(tessaly::EncodeFromUtf16(text, codePage));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(codePage).size()));
}

void BM_EncodeFromUtf8(benchmark::State& state) {
  const CodePage codePage = tessaly::CodePageFromNumber(static_cast<int>(state.range(0)));
  const std::string text = tessaly::DecodeToUtf8(Bytes(codePage), codePage);
  for (auto _ : state) benchmark::DoNotOptimize(tessaly::EncodeFromUtf8(text, codePage));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(codePage).size()));
}

void BM_TruncateToBytes(benchmark::State& state) {
  const std::string& bytes = Bytes(CodePage::Cp932);
  // The limit is one byte below the text's length, so the text never fits whole.
  for (auto _ : state) benchmark::DoNotOptimize(tessaly::FitBytes(bytes, bytes.size() - 1, CodePage::Cp932));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// Argument: the code page number.
BENCHMARK(BM_DecodeToUtf16)->Arg(932)->Arg(1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeToUtf8)->Arg(932)->Arg(1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFromUtf16)->Arg(932)->Arg(1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFromUtf8)->Arg(932)->Arg(1252)->Unit(benchmark::kMillisecond);
// Takes no argument: CP932 text only.
BENCHMARK(BM_TruncateToBytes)->Unit(benchmark::kMillisecond);

}  // namespace
