/*
 * Prepares a new project's first map: it finds a lower tile passable in every direction, covers
 * the lower layer with it and puts the player's start at the map's centre.
 */
#include "core/maps/NewProjectMap.h"

namespace tessaly {

int FirstOpenFloorTile(const TLcfChipSetItem* tileSet) {
  if (!tileSet) return -1;
  for (int i = 0; i < tile::kLowerCount; ++i) {
    // Ordinary lower tile i has group 18 + i and ID 5000 + i; tile 0 checks group 18 and returns
    // 5000.
    const uint8_t flags = tileSet->LowerPassability(tile::kFirstLowerGroup + i);
    if ((flags & passability::kAllDirections) == passability::kAllDirections) return tile::kLower + i;
  }
  return -1;
}

void PrepareNewProjectStart(TLcfMap& map, int32_t mapId, TLcfMapStartPosition& start, int floorTile) {
  TLcfMapLayer& lower = map.Lower();
  if (floorTile >= 0) {
    for (int y = 0; y < lower.Height(); ++y) {
      for (int x = 0; x < lower.Width(); ++x) lower.SetTileAt(x, y, floorTile);
    }
  }
  // Integer halves: a 20 × 15 map puts the start at (10, 7).
  start.Set(TLcfMapStartPosition::kPlayer, mapId, map.Width() / 2, map.Height() / 2);
}

}  // namespace tessaly
