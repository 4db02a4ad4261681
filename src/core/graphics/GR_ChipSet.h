// The rendered tile set of a map: loads the tile set image, precomputes the
// per-tile facts (source position, empty and solid flags, autotile connection
// groups) and draws any tile ID at any cell size, composing water and
// autotiles from 8 × 8 quarter pieces and animating water and animated tiles.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/graphics/MaterialSource.h"
#include "core/graphics/PrismSheet.h"
#include "core/maps/TileId.h"

namespace tessaly {

// The plain values of a tile set record that drawing needs.
struct ChipSetSettings {
  ByteString graphicName;
  int animationSequence = 0;  // 0 "1-2-3-2", 1 "1-2-3"
  int animationSpeed = 0;     // 0 slow, 1 fast
};

// A piece position in 8-pixel units.
struct PiecePos {
  int x = 0, y = 0;
  friend bool operator==(const PiecePos&, const PiecePos&) = default;
};
// Quarter sources in the order upper-left, upper-right, lower-left, lower-right.
using QuarterSources = std::array<PiecePos, 4>;

// The water animation step (0..2) for a frame counter.
int WaterAnimationStep(int frameCounter, int sequence, int speed);
// The four quarter pieces of a water ID (0..2999) at an animation step,
// absolute in the tile set image.
QuarterSources WaterQuarterSources(int id, int step);
// The four quarter pieces of an autotile ID (4000..4599), absolute.
QuarterSources AutotileQuarterSources(int id);
// Pixel position of the base of a tile group 0..161.
PiecePos GroupBasePixels(int group);
// Pixel position of upper tile n (0..143).
PiecePos UpperTilePixels(int n);

class TLcfChipSetGraphic {
 public:
  static constexpr int kSheetWidth = 480;
  static constexpr int kSheetHeight = 256;

  struct TileInfo {
    PiecePos source;  // in 8-px units
    int connectionGroup = -1;
    bool empty = false;
    bool solid = false;
  };
  struct UpperTileInfo {
    PiecePos source;
    bool empty = false;
  };

  // `editorMode` swallows load errors (a missing image draws as colour 0 or
  // nothing) and keeps a dimmed copy of the sheet.
  explicit TLcfChipSetGraphic(MaterialResolver resolver = {}, bool editorMode = true);

  void Release();
  void SetChipSet(const std::optional<ChipSetSettings>& chipSet);
  const std::optional<ChipSetSettings>& ChipSet() const { return chipSet_; }
  void LoadImage(const ByteString& name);
  // Takes an already decoded image as the tile set image.
  void LoadImage(const ByteString& name, const ImageBitmap& image);
  const ByteString& ImageName() const { return imageName_; }

  int ConnectionGroupOf(int group) const;
  tile::ConnectionGroups ConnectionGroups() const;
  const TileInfo& InfoOfGroup(int group) const { return tileInfo_.at(size_t(group)); }
  const UpperTileInfo& InfoOfUpper(int n) const { return upperInfo_.at(size_t(n)); }

  void SetTransparent(bool on);
  // Opacity of both sheets: 255 − 30 × level.
  void SetFade(int level);
  TPrismSheet& Sheet() { return sheet_; }
  TPrismSheet* DimmedSheet() { return dimmed_.get(); }

  // Draws the tile into the square (x, y, cellSize, cellSize). Unknown IDs draw nothing.
  void DrawTile(TPrismBoard& board, int x, int y, int frameCounter, int tileId, bool dimmed, int cellSize);

 private:
  using Block = std::array<uint8_t, 256>;  // a composed 16 × 16 tile

  void AfterSheetLoaded();
  void ComputeTileInfo();
  const Block& ComposedTile(int id, int step);
  void DrawComposed(TPrismBoard& board, TPrismSheet& sheet, const Rect& target, const Block& block);

  MaterialResolver resolver_;
  bool editorMode_;
  std::optional<ChipSetSettings> chipSet_;
  ByteString imageName_;
  TPrismSheet sheet_;
  std::unique_ptr<TPrismSheet> dimmed_;
  std::array<TileInfo, tile::kGroupCount> tileInfo_{};
  std::array<UpperTileInfo, tile::kUpperCount> upperInfo_{};
  // Composed water (per ID and animation step) and autotiles, made on first use.
  std::vector<int32_t> blockIndex_;
  std::vector<Block> blocks_;
};

}  // namespace tessaly
