/*
 * Renders the tile set's palette for the dialog's mode into one image with grid lines, then shows
 * that image in a fixed-size plain widget inside a scroll area. The dialog draws the widget and
 * takes its clicks through its own event filter. The constructor renders the palette once; each
 * later paint only copies the image and frames the chosen cell, or a 2 × 2 block for obstacles.
 * ClickCell serves both mouse clicks and direct calls, so the range checks live there.
 * TileStripImage uses the same board-to-image conversion to render a row of tiles.
 */
#include "editor/mapedit/SelMapChip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/mapedit/ChipPalette.h"
#include "editor/app/DialogParts.h"

namespace tessaly {

namespace {
constexpr int kCell = palette::kCellSize;

// Reads the board's pixels as 16-bit RGB rows of Width() * 2 bytes each. The copy() is needed
// because a QImage built on outside data only borrows the buffer, which goes away with the board.
QImage BoardImage(const TPrismBoard& board) {
  return QImage(reinterpret_cast<const uchar*>(board.Row(0)), board.Width(), board.Height(),
                board.Width() * 2, QImage::Format_RGB16)
      .copy();
}
}  // namespace

QImage TileStripImage(TLcfChipSetGraphic& graphic, const std::vector<int>& tileIds) {
  // An empty list still gets a board one cell wide, so the image is never zero-sized; three IDs
  // give a board 3 * kCell wide and kCell high.
  TPrismBoard board(std::max<int>(1, static_cast<int>(tileIds.size())) * kCell, kCell);
  // Transparency is off while drawing so colour 0 shows, and it is set back to true afterwards for
  // the graphic's other users.
  graphic.SetTransparent(false);
  for (size_t i = 0; i < tileIds.size(); ++i) {
    graphic.DrawTile(board, static_cast<int>(i) * kCell, 0, 0, tileIds[i], false, kCell);
  }
  graphic.SetTransparent(true);
  return BoardImage(board);
}

TFormSelMap::TFormSelMap(QWidget* owner, TLcfChipSetGraphic& graphic, bool obstacle, CellPoint cell)
    : TFormLcfBase(owner),
      obstacle_(obstacle),
      mode_(obstacle ? palette::kModeUpper : palette::kModeLower),
      cell_(cell) {
  setObjectName(QStringLiteral("FormSelMap"));
  setWindowTitle(QStringLiteral("Map Graphic"));
  // The mode chosen in the initializer picks the upper tiles for obstacles and the lower tiles
  // otherwise, and PaletteRows gives that palette's height in cells.
  const int rows = PaletteRows(mode_);
  TPrismBoard board(palette::kColumns * kCell, rows * kCell);
  graphic.SetTransparent(false);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < palette::kColumns; ++column) {
      graphic.DrawTile(board, column * kCell, row * kCell, 0, PaletteTileOfCell(mode_, column, row), false,
                       kCell);
    }
  }
  graphic.SetTransparent(true);
  palette_ = BoardImage(board);
  {
    QPainter painter(&palette_);
    // Lines at i * kCell - 1 fall on each cell's last pixel, so the grid stays inside the image;
    // with kCell 32 the first vertical line is at x = 31.
    painter.setPen(Qt::black);  // grid lines on each cell's bottom and right edge
    for (int i = 1; i <= palette::kColumns; ++i)
      painter.drawLine(i * kCell - 1, 0, i * kCell - 1, rows * kCell);
    for (int i = 1; i <= rows; ++i)
      painter.drawLine(0, i * kCell - 1, palette::kColumns * kCell, i * kCell - 1);
  }
  // The scroll area takes ownership through setWidget; the dialog's event filter paints this
  // widget and handles its presses.
  grid_ = new QWidget;
  grid_->setObjectName(QStringLiteral("PaletteGrid"));
  grid_->setFixedSize(palette_.size());
  grid_->installEventFilter(this);
  auto* scroll = new QScrollArea;
  scroll->setWidget(grid_);
  scroll->setFixedWidth(palette_.width() + 24);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  QPushButton* ok = AddOkCancelRow(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  resize(width(), 480);
}

void TFormSelMap::ClickCell(CellPoint cell) {
  // Cells outside the palette are ignored and keep the old selection.
  if (cell.x < 0 || cell.y < 0 || cell.x >= palette::kColumns || cell.y >= PaletteRows(mode_)) return;
  if (obstacle_ && cell.x == palette::kColumns - 1) return;
  cell_ = cell;
  grid_->update();
}

bool TFormSelMap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::Paint) {
    QPainter painter(grid_);
    painter.drawImage(0, 0, palette_);
    // drawRect with a one-pixel pen covers width + 1 pixels, so span * kCell - 1 frames exactly
    // the chosen cells; an obstacle with kCell 32 gets width 63, covering 64 pixels.
    const int span = obstacle_ ? 2 : 1;
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell_.x * kCell, cell_.y * kCell, span * kCell - 1, span * kCell - 1);
    // Returning true keeps the widget's own paint handling from running.
    return true;
  }
  if (watched == grid_ && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Integer division maps the pixel to its cell; with kCell 32, a press at (70, 10) selects cell
    // (2, 0).
    ClickCell({at.x() / kCell, at.y() / kCell});
    return true;
  }
  return TFormLcfBase::eventFilter(watched, event);
}

}  // namespace tessaly
