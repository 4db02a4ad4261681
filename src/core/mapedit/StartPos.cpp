/*
 * Renders the five marks side by side into one palette sheet per supported cell size. The
 * constructor renders every sheet once. Draw picks the sheet for the cell size and copies the
 * kind's square.
 */
#include "core/mapedit/StartPos.h"

#include <cstdlib>

namespace tessaly {

namespace {

enum PaletteIndex : uint8_t { kKey = 0, kOutline = 1, kWhite = 2, kFirstKindColour = 3 };

constexpr std::array<RgbColor, TStartPosMark::kKindCount> kKindColours = {{
    {224, 64, 64},   // player
    {64, 176, 224},  // boat
    {64, 96, 224},   // ship
    {232, 192, 64},  // airship
    {96, 192, 96},   // event
}};

// A square with cut corners: a dark outline, the kind's colour inside and a
// white diamond in the middle when there is room for it.
uint8_t MarkPixel(int px, int py, int size, int kind) {
  int last = size - 1;
  bool cornerX = px == 0 || px == last;
  bool cornerY = py == 0 || py == last;
  // Key-coloured corners appear only at 8 pixels or more; smaller marks keep full outline corners.
  if (cornerX && cornerY && size >= 8) return kKey;
  if (cornerX || cornerY) return kOutline;
  if (size >= 8) {
    int half = size / 2;
    // Distance from the centre in doubled coordinates. At size 8, pixel (3, 3) gives 1 + 1 = 2,
    // which is within half (4), so it is white; pixel (1, 1) gives 10 and gets the kind's colour.
    int distance = std::abs(2 * px + 1 - size) + std::abs(2 * py + 1 - size);
    if (distance <= half) return kWhite;
  }
  return static_cast<uint8_t>(kFirstKindColour + kind);
}

void DrawMarks(TPrismSheet& sheet, int size) {
  // One row of kKindCount squares; kind k starts at column k × size.
  sheet.SetSize(size * TStartPosMark::kKindCount, size);
  Palette& colours = sheet.Colors();
  colours[kKey] = {255, 0, 255};
  colours[kOutline] = {24, 24, 24};
  colours[kWhite] = {255, 255, 255};
  for (int k = 0; k < TStartPosMark::kKindCount; ++k) colours[kFirstKindColour + k] = kKindColours[k];
  sheet.RefreshColors();
  for (int kind = 0; kind < TStartPosMark::kKindCount; ++kind) {
    for (int py = 0; py < size; ++py) {
      for (int px = 0; px < size; ++px) sheet.Row(py)[kind * size + px] = MarkPixel(px, py, size, kind);
    }
  }
  sheet.SetTransparent(true);
}

}  // namespace

TStartPosMark::TStartPosMark() {
  for (size_t i = 0; i < kCellSizes.size(); ++i) DrawMarks(images_[i], kCellSizes[i]);
}

const TPrismSheet* TStartPosMark::ImageFor(int cellSize) const {
  for (size_t i = 0; i < kCellSizes.size(); ++i) {
    if (kCellSizes[i] == cellSize) return &images_[i];
  }
  return nullptr;
}

void TStartPosMark::Draw(TPrismBoard& board, int x, int y, bool dimmed, int cellSize, int kind) {
  if (kind < 0 || kind >= kKindCount) return;
  // ImageFor is const, but Draw sets the sheet's opacity before copying from it, so the constness
  // is cast away.
  auto* image = const_cast<TPrismSheet*>(ImageFor(cellSize));
  if (!image) return;
  image->SetOpacity(dimmed ? 128 : 255);
  board.DrawSheet(x, y, RectXYWH(cellSize * kind, 0, cellSize, cellSize), *image);
}

}  // namespace tessaly
