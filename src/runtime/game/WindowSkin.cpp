/*
 * Draws a window box from the database's system graphic, or a plain two-colour box when no graphic
 * is named.
 */
#include "runtime/game/WindowSkin.h"

namespace tessaly::runtime {

TWindowSkin::TWindowSkin(const GameProject& project) {
  const TLcfSystem& system = project.Database().system;
  // Only a windowBackground of 0 stretches the background; any other value passes false to
  // ComposeBackground.
  stretched_ = system.windowBackground == 0;
  if (system.windowGraphic.empty()) return;
  TPrismSheet sheet;
  project.LoadSheet("System", system.windowGraphic, sheet);
  graphic_ = std::make_unique<TLcfTinySystemGraphic>();
  graphic_->LoadWindowParts(sheet.ToBitmap());
}

void TWindowSkin::Draw(TPrismBoard& board, const Rect& rect) const {
  if (!graphic_) {
    board.FillRect(rect, Rgb565(200, 200, 220));
    // Filling the inner rectangle over the full one leaves a one-pixel light border.
    board.FillRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, Rgb565(24, 32, 96));
    return;
  }
  TPrismSheet background, frame;
  graphic_->ComposeBackground(background, rect.Width(), rect.Height(), stretched_);
  graphic_->ComposeFrame(frame, rect.Width(), rect.Height());
  // The frame goes on second with transparency on, so its transparent pixels leave the background
  // visible.
  frame.SetTransparent(true);
  board.DrawSheet(rect.left, rect.top, background.BoundsRect(), background);
  board.DrawSheet(rect.left, rect.top, frame.BoundsRect(), frame);
}

}  // namespace tessaly::runtime
