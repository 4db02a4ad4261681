/*
 * Draws the battle message window over a QImage battle preview. DrawOver loads the system's window
 * graphic through LoadGraphic, which works from a resolved file and keeps the result per name. It
 * rebuilds the window only when the settings taken from the system and battle records differ from
 * the last build. The window is drawn on a 16-bit board copied from the image and then copied
 * back.
 */
#include "editor/dbedit/BattleMessageWindow.h"

#include <cstring>

#include "core/database/LD_Battle.h"
#include "core/database/LD_System.h"
#include "core/graphics/ImageFile.h"
#include "core/graphics/RecordAdapters.h"

namespace tessaly {

namespace {

// The picture as a 16-bit board, drawn on by `draw` and copied back.
template <class Draw>
void DrawOnBoard(QImage& screen, Draw draw) {
  // Rows are copied one by one because QImage pads each scanline to 4 bytes; an odd width in RGB16
  // has padding.
  QImage pixels = screen.convertToFormat(QImage::Format_RGB16);
  TPrismBoard board(pixels.width(), pixels.height());
  const size_t rowBytes = size_t(board.Width()) * sizeof(uint16_t);
  for (int y = 0; y < board.Height(); ++y) std::memcpy(board.Row(y), pixels.constScanLine(y), rowBytes);
  draw(board);
  for (int y = 0; y < board.Height(); ++y) std::memcpy(pixels.scanLine(y), board.Row(y), rowBytes);
  // The result goes back into the screen's own format.
  screen = pixels.convertToFormat(screen.format());
}

}  // namespace

TBattleMessageWindow::TBattleMessageWindow(MaterialResolver resolver) : resolver_(std::move(resolver)) {}

TBattleMessageWindow::~TBattleMessageWindow() = default;

bool TBattleMessageWindow::LoadGraphic(const ByteString& name) {
  // A name already tried returns the earlier outcome, so a failed name is not retried until the
  // name changes.
  if (graphicName_ == name) return graphic_ != nullptr;
  graphicName_ = name;
  // Everything is cleared first, so a failed load leaves no window to draw.
  graphic_.reset();
  window_.reset();
  built_.reset();
  const std::filesystem::path file =
      name.empty() || !resolver_ ? std::filesystem::path() : resolver_("System", name);
  if (file.empty()) return false;
  try {
    auto graphic = std::make_unique<TLcfTinySystemGraphic>();
    graphic->LoadWindowParts(LoadImageFile(file));
    graphic_ = std::move(graphic);
    window_ = std::make_unique<TLcfTinyWindow>(*graphic_);
  } catch (const std::exception&) {
    // An unreadable window graphic leaves the preview without its window.
  }
  return graphic_ != nullptr;
}

void TBattleMessageWindow::DrawOver(QImage& screen, const TLcfSystem& system, const TLcfBattle& battle) {
  if (!LoadGraphic(system.windowGraphic)) return;
  const TinyWindowSettings settings = BattleWindowSettingsOf(system, battle);
  // The window is rebuilt only when the settings changed since the last build, or after a new
  // graphic was loaded.
  if (built_ != settings) {
    window_->Build(settings);
    built_ = settings;
  }
  DrawOnBoard(screen, [this](TPrismBoard& board) { window_->Draw(board, 0); });
}

}  // namespace tessaly
