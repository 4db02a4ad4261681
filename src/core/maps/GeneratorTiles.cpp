/*
 * Turns the map's nine generator palette positions into its 18 generator tile IDs. The first six
 * items each take one lower-palette cell. The three obstacle items each take a 2 × 2 block of
 * upper-palette cells through UpperPaletteBlock and fill four consecutive IDs starting at 6 + 4 ×
 * obstacle.
 */
#include "core/maps/GeneratorTiles.h"

#include "core/maps/DungeonGen.h"
#include "core/maps/LD_Map.h"
#include "core/maps/PaletteGrid.h"
#include "core/maps/TileId.h"

namespace tessaly {

std::array<int, 4> UpperPaletteBlock(int column, int row) {
  auto part = [&](int dx, int dy) {
    int id = PaletteTileOfCell(palette::kModeUpper, column + dx, row + dy);
    // A part beyond the palette reads negative and becomes the empty upper tile, so the block
    // always yields four IDs.
    return id < 0 ? tile::kUpperFill : id;
  };
  return {part(0, 0), part(1, 0), part(0, 1), part(1, 1)};
}

void UpdateGeneratorTiles(TLcfMap& map) {
  for (int item = 0; item < dungeon::kObstacleA; ++item) {
    int id = PaletteTileOfCell(palette::kModeLower, map.GeneratorPaletteX(item), map.GeneratorPaletteY(item));
    // A position off the palette reads negative and keeps the item's stored ID.
    if (id >= 0) map.SetGeneratorTileId(item, id);
  }
  for (int obstacle = 0; obstacle < 3; ++obstacle) {
    const int item = dungeon::kObstacleA + obstacle;
    const int x = map.GeneratorPaletteX(item), y = map.GeneratorPaletteY(item);
    // Only the block's upper-left cell is checked; when it lies on the palette, all four parts are
    // written.
    if (PaletteTileOfCell(palette::kModeUpper, x, y) < 0) continue;
    const std::array<int, 4> block = UpperPaletteBlock(x, y);
    for (int part = 0; part < 4; ++part) {
      // Obstacle 2, part 3 gives 6 + 8 + 3 = 17, the last of the 18 IDs.
      map.SetGeneratorTileId(dungeon::kObstacleA + obstacle * dungeon::kObstacleTileCount + part,
                             block[part]);
    }
  }
}

}  // namespace tessaly
