// A small map of tile IDs drawn through the tile set renderer, for tests
// that look at the generated tile sets.
#pragma once

#include <filesystem>

#include "core/graphics/MapRender.h"
#include "core/maps/LD_Map.h"

namespace tessaly::testing {

struct TestMap {
  TLcfMapLayer lower{tile::kLowerFill};
  TLcfMapLayer upper{tile::kUpperFill};

  TestMap(int width, int height, int ground) {
    lower.Resize(width, height);
    upper.Resize(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) lower.SetTileAt(x, y, ground);
  }
  void Put(int x, int y, int id) {
    lower.SetPenTile(uint16_t(id));
    lower.PutPenTile(x, y);
  }
  void Fill(int x0, int y0, int w, int h, int id) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Put(x, y, id);
  }
  // A blob with outer corners, an inner corner, a one-wide arm and a cell
  // that touches it only diagonally.
  void Blob(int x, int y, int id) {
    Fill(x, y, 3, 2, id);
    Put(x, y + 2, id);
    Put(x + 1, y + 3, id);
    Put(x, y + 3, id);
    Put(x + 2, y + 3, id);
  }
  void Object(int x, int y, int first, int w, int h) {
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) upper.SetTileAt(x + dx, y + dy, tile::kUpper + first + dx + 6 * dy);
  }
  ImageBitmap Render(const std::filesystem::path& rtp, const ByteString& chipSet) const {
    MapTiles tiles{lower.Width(), lower.Height(), lower.Tiles(), upper.Tiles()};
    ChipSetSettings settings;
    settings.graphicName = chipSet;
    return RenderMapImage(tiles, settings, FolderMaterialResolver({rtp}), 16);
  }
};

inline int CountKeyColour(const ImageBitmap& image) {
  int count = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) count += image.ColorAt(x, y) == RgbColor{255, 0, 255};
  return count;
}

}  // namespace tessaly::testing
