// The first map of a new project: ground to walk on and the player's start in
// its middle, so a new project can be play-tested at once.
#pragma once

#include "core/database/LD_ChipSet.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {

// The first ordinary lower tile the tile set lets a character cross in every
// direction; -1 when there is none (or no tile set).
int FirstOpenFloorTile(const TLcfChipSetItem* tileSet);

// Covers the lower layer of `map` with `floorTile` (when it is a tile, i.e. not
// negative) and puts the player's start on the middle cell of map `mapId`.
void PrepareNewProjectStart(TLcfMap& map, int32_t mapId, TLcfMapStartPosition& start, int floorTile);

}  // namespace tessaly
