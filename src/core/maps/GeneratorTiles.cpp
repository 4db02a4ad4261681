#include "core/maps/GeneratorTiles.h"

#include "core/maps/DungeonGen.h"
#include "core/maps/LD_Map.h"

namespace tessaly {

namespace {
bool OnPalette(int column, int row, int rows) { return column >= 0 && column < palette::kColumns && row >= 0 && row < rows; }
}  // namespace

int LowerPaletteTile(int column, int row) {
  if (!OnPalette(column, row, palette::kLowerRows)) return -1;
  const int i = column + palette::kColumns * row;
  if (i <= 2) return i * 1000 + tile::kIconPattern;
  if (i <= 5) return tile::kAnimated + tile::kIdsPerPatternGroup * (i - 3);
  if (i <= 17) return tile::kAutotile + tile::kIconPattern + tile::kIdsPerPatternGroup * (i - 6);
  return i + (tile::kLower - tile::kFirstLowerGroup);
}

int UpperPaletteTile(int column, int row) {
  if (!OnPalette(column, row, palette::kUpperRows)) return -1;
  return tile::kUpper + column + palette::kColumns * row;
}

std::array<int, 4> UpperPaletteBlock(int column, int row) {
  auto part = [&](int dx, int dy) {
    int id = UpperPaletteTile(column + dx, row + dy);
    return id < 0 ? tile::kUpperFill : id;
  };
  return {part(0, 0), part(1, 0), part(0, 1), part(1, 1)};
}

void UpdateGeneratorTiles(TLcfMap& map) {
  for (int item = 0; item < dungeon::kObstacleA; ++item) {
    int id = LowerPaletteTile(map.GeneratorPaletteX(item), map.GeneratorPaletteY(item));
    if (id >= 0) map.SetGeneratorTileId(item, id);
  }
  for (int obstacle = 0; obstacle < 3; ++obstacle) {
    const int item = dungeon::kObstacleA + obstacle;
    const int x = map.GeneratorPaletteX(item), y = map.GeneratorPaletteY(item);
    if (UpperPaletteTile(x, y) < 0) continue;
    const std::array<int, 4> block = UpperPaletteBlock(x, y);
    for (int part = 0; part < 4; ++part) {
      map.SetGeneratorTileId(dungeon::kObstacleA + obstacle * dungeon::kObstacleTileCount + part, block[part]);
    }
  }
}

}  // namespace tessaly
