/*
 * Loads the System and System2 graphics into indexed sheets and composes window backgrounds and
 * frames from the System sheet. A TLcfTinyWindow shares one system graphic and builds its own
 * background and frame sheets at its size, then draws them onto a board. The graphics must be
 * loaded before Build, and Build must run before Draw has anything to show.
 */
#include "core/graphics/TinyGameWindows.h"

#include "core/graphics/ImageFile.h"
#include "core/storage/FileIo.h"

namespace tessaly {

namespace {

constexpr int kPiece = 8;
constexpr int kBackgroundSize = 32;

// SetSize zeroes pixels only when the size changes, so Clear resets a reused sheet; pixels the
// image does not reach stay at 0.
void LoadInto(TPrismSheet& sheet, int width, int height, const ImageBitmap& image) {
  sheet.SetSize(width, height);
  sheet.Clear();
  sheet.CopyFromBitmap(image);
}

}  // namespace

void TLcfTinySystemGraphic::Load(const ByteString& systemName, const ByteString& system2Name) {
  auto load = [&](const char* folder, const ByteString& name) {
    // With no resolver, or when the resolver finds nothing, the path is empty and a FileError
    // names the folder and the file.
    std::filesystem::path path = resolver_ ? resolver_(folder, name) : std::filesystem::path();
    if (path.empty())
      throw FileError("Cannot find the system graphic " + name, std::string(folder) + "/" + name);
    return LoadImageFile(path);
  };
  // Both images are decoded before either sheet changes, so a failure leaves both sheets as they
  // were.
  Load(load("System", systemName), load("System2", system2Name));
}

void TLcfTinySystemGraphic::Load(const ImageBitmap& system, const ImageBitmap& system2) {
  LoadInto(system_, kSystemWidth, kSystemHeight, system);
  LoadInto(system2_, kSystem2Width, kSystem2Height, system2);
}

void TLcfTinySystemGraphic::LoadWindowParts(const ImageBitmap& system) {
  // System2 gets a new 8-bit image of its usual size.
  Load(system, ImageBitmap(kSystem2Width, kSystem2Height, 8));
}

void TLcfTinySystemGraphic::Prepare(TPrismSheet& target, int width, int height) const {
  target.SetSize(width, height);
  target.Clear();
  // Composed sheets take the System palette so their indices mean the same colours; RefreshColors
  // then updates the sheet's derived colours.
  target.Colors() = system_.Colors();
  target.RefreshColors();
}

void TLcfTinySystemGraphic::ComposeBackground(TPrismSheet& target, int width, int height,
                                              bool stretched) const {
  Prepare(target, width, height);
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      // Stretching maps each pixel into the top-left 32 × 32 area: on a 320-wide window, j = 160
      // gives 160 × 32 / 320 = 16. Tiling repeats every 32 pixels.
      int sx = stretched ? j * kBackgroundSize / width : j % kBackgroundSize;
      int sy = stretched ? i * kBackgroundSize / height : i % kBackgroundSize;
      target.Row(i)[j] = system_.PixelAt(sx, sy);
    }
  }
}

void TLcfTinySystemGraphic::ComposeFrame(TPrismSheet& target, int width, int height) const {
  Prepare(target, width, height);
  // A window smaller than one piece in either direction keeps its cleared sheet.
  if (width < kPiece || height < kPiece) return;
  auto piece = [&](int x, int y, int sx, int sy) {
    target.CopyRegion(x, y, RectXYWH(sx, sy, kPiece, kPiece), system_);
  };
  const int right = width - kPiece, bottom = height - kPiece;
  for (int x = kPiece, n = 0; x < right; x += kPiece, ++n) {
    // Top and bottom edges alternate between the pieces at x 40 and 48, taken from source rows 0
    // and 24.
    piece(x, 0, n % 2 ? 48 : 40, 0);
    piece(x, bottom, n % 2 ? 48 : 40, 24);
  }
  for (int y = kPiece, n = 0; y < bottom; y += kPiece, ++n) {
    // Side edges alternate between the pieces at y 8 and 16, taken from columns 32 (left) and 56
    // (right).
    piece(0, y, 32, n % 2 ? 16 : 8);
    piece(right, y, 56, n % 2 ? 16 : 8);
  }
  // Corners are drawn last so they cover edge pieces that run into them when a side is not a
  // multiple of 8. For example, width 20 puts the right corner at x 12, over the edge piece at
  // 8..15.
  piece(0, 0, 32, 0);
  piece(right, 0, 56, 0);
  piece(0, bottom, 32, 24);
  piece(right, bottom, 56, 24);
}

void TLcfTinyWindow::Build(bool large, int style, bool stretchedBackground, bool transparent) {
  large_ = large;
  style_ = style;
  transparent_ = transparent;
  system_.ComposeBackground(background_, kWidth, Height(), stretchedBackground);
  system_.ComposeFrame(frame_, kWidth, Height());
  // Only style 1 with transparency lowers the background's opacity. The frame is marked
  // transparent because it is drawn over the background.
  background_.SetOpacity(style == 1 && transparent ? 160 : 255);
  frame_.SetTransparent(true);
}

void TLcfTinyWindow::Draw(TPrismBoard& board, int x, TPrismSheet* picture, const Rect& pictureRect) {
  // Style 2 draws only the picture, lowered by 24 or 17 pixels, and draws nothing when no picture
  // is given.
  if (style_ == 2) {
    if (picture) board.DrawSheet(x, Top() + (large_ ? 24 : 17), pictureRect, *picture);
    return;
  }
  // The background is drawn first and the frame on top of it, both at the window's top edge.
  board.DrawSheet(x, Top(), background_.BoundsRect(), background_);
  board.DrawSheet(x, Top(), frame_.BoundsRect(), frame_);
}

}  // namespace tessaly
