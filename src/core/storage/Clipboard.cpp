/*
 * Implements the in-memory clipboard and the two byte containers put on clipboards: one with a
 * little-endian 32-bit data size and record count before the data, one with only the size. Both
 * decoders check the stated size against the real length before slicing.
 */
#include "core/storage/Clipboard.h"

namespace tessaly {

std::optional<Bytes> MemoryClipboard::GetBlock(int format) const {
  auto it = blocks_.find(format);
  if (it == blocks_.end()) return std::nullopt;
  return it->second;
}

void MemoryClipboard::SetBlock(int format, Bytes block) {
  // Clearing first leaves exactly one block, so a later GetBlock for any other format finds
  // nothing.
  blocks_.clear();
  blocks_[format] = std::move(block);
}

namespace {
void PutLe32(Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetLe32(std::span<const uint8_t> in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return v;
}
}  // namespace

Bytes EncodeClipboardBlock(std::span<const uint8_t> data, uint32_t count) {
  Bytes block(8 + data.size(), 0);
  PutLe32(block, 0, static_cast<uint32_t>(data.size()));
  PutLe32(block, 4, count);
  std::copy(data.begin(), data.end(), block.begin() + 8);
  return block;
}

ClipboardContent DecodeClipboardBlock(std::span<const uint8_t> block) {
  if (block.size() < 8) throw ReadError("clipboard block shorter than its header", 0);
  uint32_t size = GetLe32(block, 0);
  // Subtracting from the checked length avoids overflow; a 20-byte block accepts sizes up to 12,
  // and trailing extra bytes are ignored.
  if (size > block.size() - 8) throw ReadError("clipboard block claims more data than it holds", 0);
  // The returned span points into `block`, which must outlive it.
  return ClipboardContent{GetLe32(block, 4), block.subspan(8, size)};
}

Bytes EncodeSizedBlock(std::span<const uint8_t> data) {
  Bytes block(4 + data.size(), 0);
  PutLe32(block, 0, static_cast<uint32_t>(data.size()));
  std::copy(data.begin(), data.end(), block.begin() + 4);
  return block;
}

std::optional<std::span<const uint8_t>> DecodeSizedBlock(std::span<const uint8_t> block) {
  if (block.size() < 4) return std::nullopt;
  const uint32_t size = GetLe32(block, 0);
  // Same check as above, but failure yields nothing instead of throwing.
  if (size > block.size() - 4) return std::nullopt;
  return block.subspan(4, size);
}

}  // namespace tessaly
