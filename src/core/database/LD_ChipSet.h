// Tile sets: the graphic, the terrain of every lower-layer tile and the
// passability of every lower- and upper-layer tile.
#pragma once

#include <array>

#include "core/storage/Catalog.h"

namespace tessaly {

namespace passability {
inline constexpr uint8_t kDown = 1;
inline constexpr uint8_t kLeft = 2;
inline constexpr uint8_t kRight = 4;
inline constexpr uint8_t kUp = 8;
inline constexpr uint8_t kStar = 16;  // drawn above characters
inline constexpr uint8_t kSquare = 32;
inline constexpr uint8_t kCounter = 64;  // upper layer
inline constexpr uint8_t kAllDirections = kDown | kLeft | kRight | kUp;
}  // namespace passability

class TLcfChipSetItem final : public TCatalogItem {
 public:
  static constexpr int kLowerTiles = 162;  // 27 rows of the 6-column palette
  static constexpr int kUpperTiles = 144;  // 24 rows
  static constexpr uint16_t kInitialTerrain = 1;
  static constexpr uint8_t kInitialPassability = passability::kAllDirections;
  static constexpr uint8_t kEmptyUpperTilePassability = passability::kAllDirections | passability::kStar;

  explicit TLcfChipSetItem(int32_t id = 0) : TCatalogItem(id) { ResetFields(); }
  const RecordSchema& Schema() const override;
  void ResetFields() override;

  // Accessors by tile index; 0 outside the table, writes outside ignored.
  uint16_t Terrain(int tile) const;
  void SetTerrain(int tile, uint16_t terrainId);
  uint8_t LowerPassability(int tile) const;
  void SetLowerPassability(int tile, uint8_t flags);
  uint8_t UpperPassability(int tile) const;
  void SetUpperPassability(int tile, uint8_t flags);

  // Whether the tables differ from their initial contents (upper tile 0, the
  // empty tile, is not looked at).
  bool TerrainChanged() const;
  bool LowerPassabilityChanged() const;
  bool UpperPassabilityChanged() const;

  ByteString graphic;  // in the "ChipSet" folder
  std::array<uint16_t, kLowerTiles> terrain{};
  std::array<uint8_t, kLowerTiles> lowerPassability{};
  std::array<uint8_t, kUpperTiles> upperPassability{};
  int32_t autotileSequence = 0;  // 0 "1-2-3-2", 1 "1-2-3"
  int32_t autotileSpeed = 0;     // 0 slow, 1 fast
};

using TLcfChipSet = TTypedCatalog<TLcfChipSetItem>;

}  // namespace tessaly
