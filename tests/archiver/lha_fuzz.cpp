// Archive reading under fuzzing: the entry directory, the entry checks and
// every decoder. The first byte picks between a whole archive and a bare
// compressed stream.
#include <cstddef>
#include <cstdint>

#include "archiver/lha/LhaArchive.h"
#include "archiver/lha/LzhCodec.h"

namespace {

// Drops every byte written to it, so decoders run to the end without keeping any output.
class DiscardSink final : public tessaly::lha::ByteSink {
 public:
  void Write(const uint8_t*, size_t) override {}
};

// Entries whose header claims more than 1 MiB (1,048,576 bytes) are still listed and checked, but
// their data is not decoded.
constexpr uint64_t kMaxOutput = uint64_t(1) << 20;

void ReadArchive(const uint8_t* data, size_t size) {
  using namespace tessaly::lha;
  SpanSource source({data, size});
  DiscardSink sink;
  for (const ArchiveEntry& entry : ReadArchiveDirectory(source)) {
    try {
      // A refused name throws LhaError; catching it here lets that entry's data still be decoded.
      SafeEntryParts(entry.header);
    } catch (const LhaError&) {
    }
    if (entry.header.originalSize <= kMaxOutput) ReadEntryData(source, entry, sink);
  }
}

void DecodeStream(const uint8_t* data, size_t size) {
  if (size < 3) return;
  static const int kDictionaryBits[] = {13, 15, 16};
  int dictionaryBits = kDictionaryBits[data[0] % 3];
  // Big-endian size from the next two bytes, times 16: bytes 0x01 0x00 give 256 × 16 = 4096, and
  // the largest, 65535 × 16 = 1,048,560, stays under kMaxOutput.
  uint64_t originalSize = (uint64_t(data[1]) << 8 | data[2]) * 16;
  tessaly::lha::SpanSource packed({data + 3, size - 3});
  DiscardSink sink;
  tessaly::lha::DecodeLzh(dictionaryBits, packed, originalSize, sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  try {
    // Bit 7 of the first byte picks the mode: 0x80 and above decode a bare stream, anything lower
    // reads an archive, and that byte is not passed on.
    if (data[0] & 0x80) {
      DecodeStream(data + 1, size - 1);
    } else {
      ReadArchive(data + 1, size - 1);
    }
  } catch (const tessaly::lha::LhaError&) {
  }
  return 0;
}
