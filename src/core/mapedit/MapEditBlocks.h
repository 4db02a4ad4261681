// The map editor's clipboard blocks: 562, a block of tiles, and 563, one map
// event or a start position.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/events/LD_Event.h"
#include "core/storage/StreamUtils.h"

namespace tessaly {

// A rectangle of lower and upper tile IDs, row-major.
struct TileBlock {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> lower;
  std::vector<uint16_t> upper;
};

// Width and height (unsigned 16-bit), then (lower, upper) pairs of unsigned
// 16-bit IDs column by column, all little-endian.
Bytes EncodeTileBlock(const TileBlock& block);
// Nothing when the block is shorter than its size says or empty.
std::optional<TileBlock> DecodeTileBlock(std::span<const uint8_t> bytes);

// What a 563 block holds: an event, or start position kind 0..3.
struct EventMarkBlock {
  std::unique_ptr<TLcfEventItem> event;
  int startKind = -1;
};

// A 32-bit byte count, then compressed 0 and the event's record chunks, or
// only the compressed 60001 + kind for a start position.
Bytes EncodeEventBlock(const TLcfEventItem& event);
Bytes EncodeStartPositionBlock(int kind);
// Nothing for a damaged block.
std::optional<EventMarkBlock> DecodeEventBlock(std::span<const uint8_t> bytes);

}  // namespace tessaly
