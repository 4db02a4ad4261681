/*
 * Encodes and decodes map editing blocks. A tile block is a 16-bit little-endian width and height,
 * then the lower and upper IDs of each cell. An event block is a 32-bit byte count wrapping a
 * compressed-int tag, followed by a saved event when the tag is 0. Decoding checks sizes before
 * reading and returns nothing for short or malformed input.
 */
#include "core/mapedit/MapEditBlocks.h"

#include "core/maps/MapEditUtils.h"

namespace tessaly {

namespace {

void PutU16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t(v >> 8));
}
uint16_t GetU16(std::span<const uint8_t> in, size_t at) {
  return uint16_t(in[at] | in[at + 1] << 8);
}

// Prefixes the body with its length as four little-endian bytes: a 300-byte body starts 2C 01 00
// 00.
Bytes WithByteCount(const Bytes& body) {
  Bytes out;
  const uint32_t n = uint32_t(body.size());
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(n >> (8 * i)));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

Bytes EncodeTileBlock(const TileBlock& block) {
  Bytes out;
  out.reserve(4 + size_t(block.width) * block.height * 4);
  PutU16(out, uint16_t(block.width));
  PutU16(out, uint16_t(block.height));
  // Cells are written column by column (x outer, y inner), each as its lower ID then its upper ID.
  // A 2 × 3 block takes 4 + 6 × 4 = 28 bytes.
  for (int x = 0; x < block.width; ++x) {
    for (int y = 0; y < block.height; ++y) {
      const size_t i = size_t(y) * block.width + x;
      PutU16(out, block.lower[i]);
      PutU16(out, block.upper[i]);
    }
  }
  return out;
}

std::optional<TileBlock> DecodeTileBlock(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  TileBlock block;
  block.width = GetU16(bytes, 0);
  block.height = GetU16(bytes, 2);
  const size_t cells = size_t(block.width) * block.height;
  // A zero-sized block, or one with fewer than 4 bytes per cell after the header, is rejected;
  // trailing extra bytes are ignored.
  if (cells == 0 || bytes.size() < 4 + cells * 4) return std::nullopt;
  block.lower.resize(cells);
  block.upper.resize(cells);
  size_t at = 4;
  // Cells are read in the same column-by-column order that EncodeTileBlock writes them.
  for (int x = 0; x < block.width; ++x) {
    for (int y = 0; y < block.height; ++y, at += 4) {
      const size_t i = size_t(y) * block.width + x;
      block.lower[i] = GetU16(bytes, at);
      block.upper[i] = GetU16(bytes, at + 2);
    }
  }
  return block;
}

Bytes EncodeEventBlock(const TLcfEventItem& event) {
  ByteWriter body;
  // Tag 0 marks an event, and the event's own stream follows it.
  WriteCompressedInt(body, 0);
  event.SaveToStream(body);
  return WithByteCount(body.Buffer());
}

Bytes EncodeStartPositionBlock(int kind) {
  ByteWriter body;
  // A start position stores only its tag, kPlayerStart plus the kind, with no event data.
  WriteCompressedInt(body, uint32_t(TLcfEventMap::kPlayerStart + kind));
  return WithByteCount(body.Buffer());
}

std::optional<EventMarkBlock> DecodeEventBlock(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const uint32_t n = uint32_t(bytes[0] | bytes[1] << 8 | bytes[2] << 16) | uint32_t(bytes[3]) << 24;
  // The count may not claim more bytes than follow the prefix; comparing against size - 4 avoids
  // adding to n.
  if (n > bytes.size() - 4) return std::nullopt;
  try {
    ByteReader in(bytes.subspan(4, n), 4);
    const uint32_t tag = ReadCompressedInt(in);
    EventMarkBlock result;
    if (tag == 0) {
      result.event = std::make_unique<TLcfEventItem>();
      result.event->LoadFromStream(in);
      return result;
    }
    const int kind = TLcfEventMap::StartKindOf(int(tag));
    // A tag that is neither 0 nor a start kind rejects the block.
    if (kind < 0) return std::nullopt;
    result.startKind = kind;
    return result;
  } catch (const ReadError&) {
    return std::nullopt;
  }
}

}  // namespace tessaly
