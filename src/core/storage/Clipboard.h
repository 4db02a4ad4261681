// The clipboard as core sees it: numbered private formats carrying byte blocks,
// and the record container placed in them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "core/storage/StreamUtils.h"

namespace tessaly {

namespace clipformat {
inline constexpr int kMapTiles = 562;
inline constexpr int kMapEvent = 563;
inline constexpr int kEventPage = 564;
inline constexpr int kTroopPage = 565;
inline constexpr int kCommandLines = 566;
inline constexpr int kMoveCommand = 567;
inline constexpr int kMapNode = 568;
inline constexpr int kEncounter = 569;
inline constexpr int kAnimationTiming = 570;
inline constexpr int kAnimationFrame = 572;
inline constexpr int kAnimationCell = 573;
inline constexpr int kActors = 574;
inline constexpr int kSkills = 575;
inline constexpr int kItems = 576;
inline constexpr int kEnemies = 577;
inline constexpr int kTroops = 578;
inline constexpr int kTerrain = 579;
inline constexpr int kAttributes = 580;
inline constexpr int kStates = 581;
inline constexpr int kAnimations = 582;
inline constexpr int kTileSets = 583;
inline constexpr int kCommonEvents = 584;
inline constexpr int kClasses = 587;
inline constexpr int kBattlerAnimations = 588;
inline constexpr int kBattleCommands = 589;
}  // namespace clipformat

// The system clipboard, by numeric format. The platform layer provides the real
// one; `MemoryClipboard` serves tests and headless tools.
class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual bool HasFormat(int format) const = 0;
  // The whole block stored under the format, or nothing.
  virtual std::optional<Bytes> GetBlock(int format) const = 0;
  // Replaces the clipboard's contents with this one block.
  virtual void SetBlock(int format, Bytes block) = 0;
};

class MemoryClipboard : public IClipboard {
 public:
  bool HasFormat(int format) const override { return blocks_.count(format) != 0; }
  std::optional<Bytes> GetBlock(int format) const override;
  void SetBlock(int format, Bytes block) override;

 private:
  std::map<int, Bytes> blocks_;
};

// The container: 4 bytes data size n, 4 bytes record count, n bytes of records.
struct ClipboardContent {
  uint32_t count = 0;
  std::span<const uint8_t> data;
};
Bytes EncodeClipboardBlock(std::span<const uint8_t> data, uint32_t count);
// Validates the header against the block's real size (the block may come from
// another program); a lying header is a read error.
ClipboardContent DecodeClipboardBlock(std::span<const uint8_t> block);

// The editor's own single-record blocks: 4 bytes data size n, n bytes of data.
Bytes EncodeSizedBlock(std::span<const uint8_t> data);
// The data, or nothing when the block is shorter than its header says.
std::optional<std::span<const uint8_t>> DecodeSizedBlock(std::span<const uint8_t> block);

}  // namespace tessaly
