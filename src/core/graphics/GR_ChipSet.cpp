/*
 * Composes and draws map tiles from a chipset image. The free functions hold the layout rules:
 * where each tile group and upper tile sits on the sheet, which 8×8 pieces make up each quarter of
 * a water tile or autotile, and which water animation step a frame counter reaches.
 * TLcfChipSetGraphic loads the sheet. After every load it refreshes the dimmed copy, when there is
 * one, recomputes per-group information and empties the cache of composed 16×16 blocks. DrawTile
 * dispatches on the tile kind: water tiles and autotiles come from cached composed blocks, all
 * others straight from the sheet.
 */
#include "core/graphics/GR_ChipSet.h"

#include <cstring>

#include "core/storage/FileIo.h"

namespace tessaly {

namespace {

using namespace tile;

constexpr int kTile = 16;
constexpr int kPiece = 8;
// A water ID's slot is id × 3 + step, and the autotile slots follow after these.
constexpr int kWaterBlocks = 3000 * 3;  // every water ID at each animation step
constexpr int kAutotileBlocks = kAutotileCount * kIdsPerPatternGroup;

// Pixel origin of each autotile group's 48×64 block, indexed by group minus kFirstAutotileGroup.
constexpr std::array<PiecePos, kAutotileCount> kAutotileBases = {{
    {0, 128},
    {48, 128},
    {0, 192},
    {48, 192},
    {96, 0},
    {144, 0},
    {96, 64},
    {144, 64},
    {96, 128},
    {144, 128},
    {96, 192},
    {144, 192},
}};

// Corner bit of each quarter (upper-left, upper-right, lower-left, lower-right).
constexpr std::array<uint8_t, 4> kQuarterCorner = {mask::kUpperLeft, mask::kUpperRight, mask::kLowerLeft,
                                                   mask::kLowerRight};

// Gives a non-negative remainder even for negative values: Modulo(-1, 4) is 3.
int Modulo(int value, int divisor) {
  return (value % divisor + divisor) % divisor;
}

struct QuarterEdges {
  bool vertical, horizontal, corner;
};

// Reads the three mask bits that touch one quarter: its side column bit (left or right), its side
// row bit (top or bottom) and its own corner bit. Quarter 3 reads kRight, kBottom and kLowerRight.
QuarterEdges EdgesOf(uint8_t m, int quarter) {
  int qx = quarter % 2, qy = quarter / 2;
  return {(m & (qx ? mask::kRight : mask::kLeft)) != 0, (m & (qy ? mask::kBottom : mask::kTop)) != 0,
          (m & kQuarterCorner[quarter]) != 0};
}

// The 2×2 pieces, in piece units, of the 16×16 tile whose upper-left piece is origin.
QuarterSources IconAt(PiecePos origin) {
  return {{{origin.x, origin.y},
           {origin.x + 1, origin.y},
           {origin.x, origin.y + 1},
           {origin.x + 1, origin.y + 1}}};
}

// Converts piece units to pixels by multiplying by 8. `size` is the width and height in pixels.
Rect PieceRect(PiecePos p, int size) {
  return RectXYWH(p.x * kPiece, p.y * kPiece, size, size);
}

}  // namespace

// ---- composition rules ------------------------------------------------------

int WaterAnimationStep(int frameCounter, int sequence, int speed) {
  // Speed 1 advances every 12 frames, any other speed every 24.
  int c = frameCounter / (speed == 1 ? 12 : 24);
  static constexpr int kThereAndBack[4] = {0, 1, 2, 1};
  // Sequence 1 cycles 0, 1, 2, 0…, any other sequence 0, 1, 2, 1…. Example: counter 72 at speed 0
  // gives c = 3, so step 0 for sequence 1 and step 1 otherwise.
  return sequence == 1 ? Modulo(c, 3) : kThereAndBack[Modulo(c, 4)];
}

QuarterSources WaterQuarterSources(int id, int step) {
  // The thousands digit of the ID picks the kind. Kind 1 uses the columns six pieces to the right,
  // and kind 2 uses its own fill and variant rows.
  const int kind = id / 1000;
  const int pattern = PatternOf(id);
  QuarterSources q;
  if (pattern == kIconPattern) {
    q = IconAt(kind == 0 ? PiecePos{0, 0} : kind == 1 ? PiecePos{6, 0} : PiecePos{0, 12});
  } else {
    const uint8_t m = MaskOfPattern(pattern);
    const int bx = kind == 1 ? 6 : 0;
    const int fillRow = kind == 2 ? 14 : 8;
    for (int i = 0; i < 4; ++i) {
      int qx = i % 2, qy = i / 2;
      QuarterEdges e = EdgesOf(m, i);
      // A quarter picks a two-row band by its edges. Both side bits give rows 0–1, the column bit
      // alone rows 2–3, the row bit alone rows 4–5, the corner alone rows 6–7. With none it takes
      // the fill rows at column qx, without the kind's column offset.
      if (e.vertical && e.horizontal)
        q[i] = {bx + qx, qy};
      else if (e.vertical)
        q[i] = {bx + qx, 2 + qy};
      else if (e.horizontal)
        q[i] = {bx + qx, 4 + qy};
      else if (e.corner)
        q[i] = {bx + qx, 6 + qy};
      else
        q[i] = {qx, fillRow + qy};
    }
  }
  // Each set bit of the corner variant replaces quarter i with a piece from the variant rows:
  // 10–11, or 12–13 for kind 2.
  const int variant = CornerVariantOf(id);
  const int variantRow = kind == 2 ? 12 : 10;
  for (int i = 0; i < 4; ++i) {
    if (variant & (1 << i)) q[i] = {i % 2, variantRow + i / 2};
  }
  // Each animation step sits two pieces (16 px) further right, so step 2 shifts by 32 px.
  for (PiecePos& p : q) p.x += 2 * step;
  return q;
}

QuarterSources AutotileQuarterSources(int id) {
  const PiecePos base = GroupBasePixels(ChipGroupOf(id));
  const PiecePos origin{base.x / kPiece, base.y / kPiece};
  const int pattern = PatternOf(id);
  QuarterSources q = IconAt({0, 0});
  if (pattern != kIconPattern) {
    const uint8_t m = MaskOfPattern(pattern);
    const bool left = m & mask::kLeft, right = m & mask::kRight, top = m & mask::kTop,
               bottom = m & mask::kBottom;
    for (int i = 0; i < 4; ++i) {
      int qx = i % 2, qy = i / 2;
      // Both side bits split the quarters between columns 0 and 4, one picks 0 or 4, and none
      // picks the middle 2. Rows follow the same rule with 2, 6 and 4. Example: only kLeft gives
      // pieces (0,4), (1,4), (0,5), (1,5) before the origin offset.
      int column = left && right ? (qx ? 4 : 0) : left ? 0 : right ? 4 : 2;
      int row = top && bottom ? (qy ? 6 : 2) : top ? 2 : bottom ? 6 : 4;
      QuarterEdges e = EdgesOf(m, i);
      // A quarter whose only set flag is its corner takes the corner pieces at columns 4–5, rows
      // 0–1.
      q[i] =
          e.corner && !e.vertical && !e.horizontal ? PiecePos{4 + qx, qy} : PiecePos{column + qx, row + qy};
    }
  }
  // The positions above are relative to the group's block, and this moves them onto the sheet.
  for (PiecePos& p : q) p = {p.x + origin.x, p.y + origin.y};
  return q;
}

PiecePos GroupBasePixels(int group) {
  if (group < kFirstAnimatedGroup) return {0, 0};
  if (group < kFirstAutotileGroup) return {48 + 16 * (group - kFirstAnimatedGroup), 64};
  if (group < kFirstLowerGroup) return kAutotileBases[size_t(group - kFirstAutotileGroup)];
  int n = group - kFirstLowerGroup;
  // Lower tiles run six per row and 16 rows per 96-pixel column, starting at x 192. n = 7 is at
  // (208, 16) and n = 100 at (352, 0).
  return {192 + 96 * (n / 96) + 16 * (n % 6), 16 * ((n % 96) / 6)};
}

PiecePos UpperTilePixels(int n) {
  // Upper tiles continue the same layout from x 288 after 48 places, so n = 0 is at (288, 128).
  int m = n + 48;
  return {288 + 96 * (m / 96) + 16 * (m % 6), 16 * ((m % 96) / 6)};
}

// ---- the graphic ------------------------------------------------------------

TLcfChipSetGraphic::TLcfChipSetGraphic(MaterialResolver resolver, bool editorMode)
    : resolver_(std::move(resolver)), editorMode_(editorMode) {
  sheet_.SetSize(kSheetWidth, kSheetHeight);
  // The dimmed copy exists only in editor mode. Without it, DrawTile uses the normal sheet even
  // when asked to dim.
  if (editorMode_) {
    dimmed_ = std::make_unique<TPrismSheet>();
    dimmed_->SetSize(kSheetWidth, kSheetHeight);
  }
  // Tile information and the block cache are valid even before any image is set.
  AfterSheetLoaded();
}

void TLcfChipSetGraphic::Release() {
  chipSet_.reset();
  imageName_.clear();
  sheet_.Clear();
  AfterSheetLoaded();
}

void TLcfChipSetGraphic::SetChipSet(const std::optional<ChipSetSettings>& chipSet) {
  chipSet_ = chipSet;
  LoadImage(chipSet ? chipSet->graphicName : ByteString());
}

void TLcfChipSetGraphic::LoadImage(const ByteString& name) {
  // Returns without reloading when the name is unchanged, so SetChipSet with the same image only
  // swaps the settings.
  if (name == imageName_) return;
  imageName_ = name;
  sheet_.Clear();
  std::filesystem::path path =
      resolver_ && !name.empty() ? resolver_("ChipSet", name) : std::filesystem::path();
  try {
    // Outside editor mode, a named image the resolver gave no path for is an error. In editor mode
    // the sheet just stays empty.
    if (path.empty() && !name.empty() && !editorMode_) {
      throw FileError("Cannot find the tile set image " + name, "ChipSet/" + name);
    }
    sheet_.LoadFromFile(path, !editorMode_);
  } catch (...) {
    imageName_.clear();  // a failed load is tried again next time
    // Tile information and the cache are rebuilt for the cleared sheet before rethrowing, so they
    // no longer describe the previous image.
    AfterSheetLoaded();
    throw;
  }
  AfterSheetLoaded();
}

void TLcfChipSetGraphic::LoadImage(const ByteString& name, const ImageBitmap& image) {
  // Unlike the file overload, this one replaces the sheet even when the name is unchanged.
  imageName_ = name;
  sheet_.Clear();
  try {
    sheet_.CopyFromBitmap(image);
  } catch (...) {
    sheet_.Clear();
    AfterSheetLoaded();
    throw;
  }
  AfterSheetLoaded();
}

void TLcfChipSetGraphic::AfterSheetLoaded() {
  if (dimmed_) {
    // Assigning sheet_ overwrites all sheet settings, so the copy's own transparency and opacity
    // are saved and put back.
    bool transparent = dimmed_->Transparent();
    int opacity = dimmed_->Opacity();
    *dimmed_ = sheet_;
    dimmed_->SetTransparent(transparent);
    dimmed_->SetOpacity(opacity);
    // Greys the copy, which DrawTile uses for dimmed tiles.
    dimmed_->ColorControl1().SetChannels(90, 90, 90, 60);
  }
  ComputeTileInfo();
  // Every slot returns to -1 (not composed), because the old blocks hold pixels of the previous
  // image.
  blockIndex_.assign(kWaterBlocks + kAutotileBlocks, -1);
  blocks_.clear();
}

void TLcfChipSetGraphic::ComputeTileInfo() {
  // All water groups share one solidity result, true only when both regions are solid.
  const bool waterSolid =
      sheet_.IsRegionSolid(RectXYWH(0, 0, 96, 64)) && sheet_.IsRegionSolid(RectXYWH(0, 64, 48, 64));
  for (int g = 0; g < kGroupCount; ++g) {
    TileInfo& info = tileInfo_[size_t(g)];
    PiecePos base = GroupBasePixels(g);
    info = {{base.x / kPiece, base.y / kPiece}, -1, false, false};
    if (IsWaterGroup(g)) {
      info.solid = waterSolid;
    } else if (g < kFirstAutotileGroup) {
      // Animated groups are tested over their 16×64 column of four frames.
      info.solid = sheet_.IsRegionSolid(RectXYWH(base.x, base.y, kTile, 4 * kTile));
    } else if (IsAutotileGroup(g)) {
      info.solid = sheet_.IsRegionSolid(RectXYWH(base.x, base.y, 48, 64));
      // The block's second tile is compared with each autotile group's first tile. The first
      // match, possibly the group itself, becomes its connection group; with no match it stays -1.
      Rect marker = RectXYWH(base.x + kTile, base.y, kTile, kTile);
      for (int j = kFirstAutotileGroup; j <= kLastAutotileGroup; ++j) {
        PiecePos icon = GroupBasePixels(j);
        if (sheet_.SameRegion(RectXYWH(icon.x, icon.y, kTile, kTile), marker)) {
          info.connectionGroup = j;
          break;
        }
      }
    } else {
      Rect cell = RectXYWH(base.x, base.y, kTile, kTile);
      info.empty = sheet_.IsRegionEmpty(cell);
      info.solid = sheet_.IsRegionSolid(cell);
    }
  }
  for (int n = 0; n < kUpperCount; ++n) {
    PiecePos p = UpperTilePixels(n);
    upperInfo_[size_t(n)] = {{p.x / kPiece, p.y / kPiece},
                             sheet_.IsRegionEmpty(RectXYWH(p.x, p.y, kTile, kTile))};
  }
}

int TLcfChipSetGraphic::ConnectionGroupOf(int group) const {
  // Negative groups and groups past the autotiles give -1.
  if (group < 0 || group > kLastAutotileGroup) return -1;
  return tileInfo_[size_t(group)].connectionGroup;
}

tile::ConnectionGroups TLcfChipSetGraphic::ConnectionGroups() const {
  tile::ConnectionGroups groups;
  for (int g = kFirstAutotileGroup; g <= kLastAutotileGroup; ++g) groups.Set(g, ConnectionGroupOf(g));
  return groups;
}

void TLcfChipSetGraphic::SetTransparent(bool on) {
  sheet_.SetTransparent(on);
  if (dimmed_) dimmed_->SetTransparent(on);
}

void TLcfChipSetGraphic::SetFade(int level) {
  // Example: level 0 gives opacity 255 and level 3 gives 165.
  sheet_.SetOpacity(255 - 30 * level);
  if (dimmed_) dimmed_->SetOpacity(255 - 30 * level);
}

const TLcfChipSetGraphic::Block& TLcfChipSetGraphic::ComposedTile(int id, int step) {
  const bool water = KindOf(id) == TileKind::Water;
  // Example: water ID 5 at step 2 uses slot 17. Autotiles ignore the step.
  const size_t slot = water ? size_t(id) * 3 + size_t(step) : size_t(kWaterBlocks + id - kAutotile);
  int32_t& index = blockIndex_[slot];
  if (index >= 0) return blocks_[size_t(index)];

  const QuarterSources sources = water ? WaterQuarterSources(id, step) : AutotileQuarterSources(id);
  Block block{};
  for (int i = 0; i < 4; ++i) {
    for (int row = 0; row < kPiece; ++row) {
      // One byte per pixel, so 8 bytes are one piece row. Quarter i lands at row (i / 2) × 8 and
      // column (i % 2) × 8 of the 16-wide block.
      const uint8_t* from = sheet_.Row(sources[i].y * kPiece + row) + sources[i].x * kPiece;
      std::memcpy(block.data() + (i / 2 * kPiece + row) * kTile + i % 2 * kPiece, from, kPiece);
    }
  }
  // The returned reference holds only until the next composition, since push_back may reallocate
  // blocks_.
  index = int32_t(blocks_.size());
  blocks_.push_back(block);
  return blocks_.back();
}

void TLcfChipSetGraphic::DrawComposed(TPrismBoard& board, TPrismSheet& sheet, const Rect& target,
                                      const Block& block) {
  board.StretchPixels(target, sheet, IndexedPixels{block.data(), kTile, kTile, kTile},
                      RectXYWH(0, 0, kTile, kTile));
}

void TLcfChipSetGraphic::DrawTile(TPrismBoard& board, int x, int y, int frameCounter, int tileId, bool dimmed,
                                  int cellSize) {
  TPrismSheet& sheet = dimmed && dimmed_ ? *dimmed_ : sheet_;
  const Rect target = RectXYWH(x, y, cellSize, cellSize);
  // Without settings both are 0, giving 24-frame steps in the 0, 1, 2, 1 order.
  const int sequence = chipSet_ ? chipSet_->animationSequence : 0;
  const int speed = chipSet_ ? chipSet_->animationSpeed : 0;
  switch (KindOf(tileId)) {
    case TileKind::Water:
      DrawComposed(board, sheet, target,
                   ComposedTile(tileId, WaterAnimationStep(frameCounter, sequence, speed)));
      return;
    case TileKind::Autotile:
      DrawComposed(board, sheet, target, ComposedTile(tileId, 0));
      return;
    case TileKind::Animated: {
      PiecePos base = GroupBasePixels(ChipGroupOf(tileId));
      // Example: counter 30 gives 5 mod 4 = 1, the frame 16 px below the group's base.
      int frame = Modulo(frameCounter / 6, 4);
      board.StretchSheet(target, sheet, RectXYWH(base.x, base.y + kTile * frame, kTile, kTile));
      return;
    }
    case TileKind::Lower: {
      const TileInfo& info = tileInfo_[size_t(ChipGroupOf(tileId))];
      // An empty lower tile on a transparent sheet draws nothing.
      if (info.empty && sheet.Transparent()) return;
      board.StretchSheet(target, sheet, PieceRect(info.source, kTile));
      return;
    }
    case TileKind::Upper:
    case TileKind::Unknown:
      break;
  }
  // Upper tiles: 10000..19999, the index clamped to the 144 tiles.
  if (tileId < kUpper || tileId >= 2 * kUpper) return;
  const UpperTileInfo& info = upperInfo_[size_t(std::min(tileId - kUpper, kUpperCount - 1))];
  if (info.empty && sheet.Transparent()) return;
  board.StretchSheet(target, sheet, PieceRect(info.source, kTile));
}

}  // namespace tessaly
