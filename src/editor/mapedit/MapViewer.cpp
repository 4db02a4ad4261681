/*
 * A scrollable map view: the scroll bars drive view_, which draws each cell through painter_ into
 * a 16-bit board that paintEvent copies to the screen, with a hatch around the map. SetMapObjects
 * and SetTileSetSource supply the map, the tree and the graphics. MapChanged then reloads the tile
 * set and panorama, resizes the board, restores the active node's stored scroll and starts or
 * stops the animation timer. Stored scroll positions are in units of 32-pixel cells and are
 * converted for the other zoom sizes. syncing_ keeps scrolling done by the code itself from being
 * written back into the node.
 */
#include "editor/mapedit/MapViewer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace tessaly {

namespace {

constexpr int kAnimationIntervalMs = 100;
constexpr int kFramesPerTick = 6;  // the frame counter runs at 60 per second

}  // namespace

TFormMapViewer::TFormMapViewer(QWidget* parent)
    : QAbstractScrollArea(parent),
      graphic_(std::make_unique<TLcfChipSetGraphic>()),
      characters_(std::make_unique<TLcfCharSetGraphic>()),
      view_([this](TPrismBoard& board, int x, int y, int cx, int cy, int size) {
        painter_.DrawCell(board, x, y, cx, cy, size);
      }) {
  painter_.graphic = graphic_.get();
  painter_.marks = &marks_;
  painter_.characters = characters_.get();
  painter_.events = &eventCells_.Grid();
  // Marked opaque because paintEvent covers the whole event rectangle, with either the board or
  // the hatch.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  // One arrow step moves one full-size cell.
  horizontalScrollBar()->setSingleStep(32);
  verticalScrollBar()->setSingleStep(32);
  animationTimer_.setInterval(kAnimationIntervalMs);
  connect(&animationTimer_, &QTimer::timeout, this, &TFormMapViewer::AnimationTick);
}

void TFormMapViewer::SetMapObjects(TLcfMapTree* tree, TLcfMap* map) {
  tree_ = tree;
  map_ = map;
  painter_.map = map;
}

void TFormMapViewer::SetTileSetSource(TileSetLookup lookup, MaterialResolver resolver) {
  tileSetLookup_ = std::move(lookup);
  resolver_ = resolver;
  // Both graphics objects are replaced, so painter_ is pointed at the new ones; its old pointers
  // would refer to destroyed objects.
  graphic_ = std::make_unique<TLcfChipSetGraphic>(resolver);
  characters_ = std::make_unique<TLcfCharSetGraphic>(std::move(resolver));
  painter_.graphic = graphic_.get();
  painter_.characters = characters_.get();
}

void TFormMapViewer::ReloadTileSet() {
  if (!HasMap()) {
    graphic_->SetChipSet(std::nullopt);
    return;
  }
  std::optional<ChipSetSettings> settings = tileSetLookup_ ? tileSetLookup_(map_->tileSetId) : std::nullopt;
  graphic_->SetChipSet(settings);
  // The map receives the connection groups of the tile set just loaded.
  map_->SetConnections(graphic_->ConnectionGroups());
}

void TFormMapViewer::ReloadPanorama() {
  painter_.panorama = nullptr;
  panorama_.SetAutoSize(true);
  // An empty path is passed when there is no map, the parallax is off, or no resolver is set.
  panorama_.LoadFromFile(HasMap() && map_->parallaxEnabled && resolver_
                             ? resolver_("Panorama", map_->parallaxName)
                             : std::filesystem::path(),
                         false);
  // painter_ draws the panorama only when ShowsParallaxPreview accepts it, and otherwise it stays
  // null.
  if (HasMap() && ShowsParallaxPreview(*map_, panorama_)) painter_.panorama = &panorama_;
}

void TFormMapViewer::MapChanged() {
  ReloadTileSet();
  ReloadPanorama();
  // The event cells are reattached before the repaint below, because RepaintMap reads their grid.
  eventCells_.Attach(tree_, map_);
  view_.SetMapSize(HasMap() ? map_->Width() : 0, HasMap() ? map_->Height() : 0);
  UpdateScrollRanges();
  if (!keepScroll_ && tree_) {
    const TLcfMapTreeItem* node = tree_->FindItem(tree_->ActiveMapId());
    const int size = view_.CellSize();
    // Set so that StoreNodeScroll does not overwrite the stored position while it is being
    // restored.
    syncing_ = true;
    // The stored value is in units of 32-pixel cells: a scrollX of 640 at cell size 16 sets the
    // bar to 320.
    horizontalScrollBar()->setValue(node ? node->scrollX * size / 32 : 0);
    verticalScrollBar()->setValue(node ? node->scrollY * size / 32 : 0);
    syncing_ = false;
  }
  SyncBoardScroll();
  RepaintMap();
  if (HasMap()) {
    animationTimer_.start();
  } else {
    animationTimer_.stop();
  }
}

int TFormMapViewer::CentredOffset(int mapPixels, int viewPixels) const {
  // A map smaller than the view gets a negative offset that centres it: a 400-pixel map in a
  // 600-pixel view gives -100.
  return mapPixels < viewPixels ? -(viewPixels - mapPixels) / 2 : 0;
}

void TFormMapViewer::UpdateScrollRanges() {
  const int size = view_.CellSize();
  const int mapW = HasMap() ? map_->Width() * size : 0;
  const int mapH = HasMap() ? map_->Height() * size : 0;
  const QSize client = viewport()->size();
  // The range is 0 to 0 when the map fits, so the bar cannot move.
  horizontalScrollBar()->setRange(0, std::max(0, mapW - client.width()));
  verticalScrollBar()->setRange(0, std::max(0, mapH - client.height()));
  horizontalScrollBar()->setPageStep(client.width());
  verticalScrollBar()->setPageStep(client.height());
}

void TFormMapViewer::SyncBoardScroll() {
  const int size = view_.CellSize();
  const int mapW = HasMap() ? map_->Width() * size : 0;
  const int mapH = HasMap() ? map_->Height() * size : 0;
  const QSize client = viewport()->size();
  view_.ScrollTo(horizontalScrollBar()->value() + CentredOffset(mapW, client.width()),
                 verticalScrollBar()->value() + CentredOffset(mapH, client.height()));
}

void TFormMapViewer::SetCellSize(int size) {
  if (size == view_.CellSize()) return;
  const QSize client = viewport()->size();
  int storedX = 0;
  int storedY = 0;
  TLcfMapTreeItem* node = tree_ ? tree_->FindItem(tree_->ActiveMapId()) : nullptr;
  if (node) {
    storedX = node->scrollX;
    storedY = node->scrollY;
  } else {
    // With no node, the bar value is converted to 32-pixel units: 320 at cell size 16 gives 640.
    storedX = horizontalScrollBar()->value() * 32 / view_.CellSize();
    storedY = verticalScrollBar()->value() * 32 / view_.CellSize();
  }
  // Held across the zoom change so that the bar movements do not alter the node's stored scroll.
  syncing_ = true;
  view_.SetCellSize(size);
  UpdateScrollRanges();
  horizontalScrollBar()->setValue(ZoomedScroll(size, storedX, client.width() / 2));
  verticalScrollBar()->setValue(ZoomedScroll(size, storedY, client.height() / 2));
  syncing_ = false;
  SyncBoardScroll();
  RepaintMap();
}

void TFormMapViewer::RepaintMap() {
  // Read again on every full repaint, since MapChanged reattaches eventCells_.
  painter_.events = &eventCells_.Grid();
  view_.Repaint();
  viewport()->update();
}

void TFormMapViewer::RedrawCells(const CellRect& cells) {
  if (cells.IsEmpty()) return;
  view_.RedrawCells(cells);
  // An 8-pixel margin is added around the updated rectangle.
  viewport()->update(ViewRectOf(cells).adjusted(-8, -8, 8, 8));
}

QRect TFormMapViewer::ViewRectOf(const CellRect& cells) const {
  const int size = view_.CellSize();
  return {cells.left * size - view_.ScrollX(), cells.top * size - view_.ScrollY(), cells.Width() * size,
          cells.Height() * size};
}

void TFormMapViewer::ScrollBy(int dx, int dy) {
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
  verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void TFormMapViewer::StoreNodeScroll(int dx, int dy) {
  TLcfMapTreeItem* node = tree_ ? tree_->FindItem(tree_->ActiveMapId()) : nullptr;
  // Scrolling done while syncing_ is set is not stored.
  if (!node || syncing_) return;
  const int size = view_.CellSize();
  // At full size the bar value is stored as it is. Otherwise the scroll delta, which is negative
  // when the content moves right, is scaled to 32-pixel units: dx = -10 at size 16 adds 20.
  if (size == 32) {
    node->scrollX = horizontalScrollBar()->value();
    node->scrollY = verticalScrollBar()->value();
  } else {
    node->scrollX -= dx * 32 / size;
    node->scrollY -= dy * 32 / size;
  }
}

void TFormMapViewer::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ShiftModifier)) return QAbstractScrollArea::wheelEvent(event);
  const QPoint delta = event->angleDelta();
  // Some systems already report Shift+wheel as horizontal movement.
  const int steps = delta.x() != 0 ? delta.x() : delta.y();
  QScrollBar* bar = horizontalScrollBar();
  // A wheel notch reports 120, so one notch moves 120 × 32 × 3 / 120 = 96 pixels; positive deltas
  // move left.
  bar->setValue(bar->value() - steps * bar->singleStep() * 3 / 120);
  event->accept();
}

void TFormMapViewer::scrollContentsBy(int dx, int dy) {
  StoreNodeScroll(dx, dy);
  SyncBoardScroll();
  viewport()->update();
}

void TFormMapViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
  view_.SetViewSize(viewport()->width(), viewport()->height());
  SyncBoardScroll();
  RepaintMap();
}

void TFormMapViewer::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const TPrismBoard& board = view_.Board();
  if (board.Width() > 0 && board.Height() > 0) {
    // The board's rows are Width() × 2 bytes of RGB565 and are wrapped without a copy, so the
    // board must stay unchanged until the image has been drawn.
    QImage image(reinterpret_cast<const uchar*>(board.Row(0)), board.Width(), board.Height(),
                 board.Width() * 2, QImage::Format_RGB16);
    painter.drawImage(0, 0, image);
  }
  // Around the map: the hatch.
  const int size = view_.CellSize();
  QRect mapRect = HasMap()
                      ? QRect(-view_.ScrollX(), -view_.ScrollY(), map_->Width() * size, map_->Height() * size)
                      : QRect();
  // The part of the repaint area outside the map, which gets the hatch.
  QRegion outside = QRegion(event->rect()).subtracted(QRegion(mapRect));
  if (!outside.isEmpty()) {
    painter.save();
    painter.setClipRegion(outside);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    QBrush hatch(palette().color(QPalette::Button), Qt::DiagCrossPattern);
    // The brush origin follows the scroll position, so the hatch moves with the map.
    painter.setBrushOrigin(-view_.ScrollX() % 8, -view_.ScrollY() % 8);
    painter.fillRect(event->rect(), hatch);
    painter.restore();
  }
  if (HasMap()) PaintOverlays(painter);
}

void TFormMapViewer::AnimationTick() {
  if (!HasMap() || !isVisible()) return;
  // Advances the frame counter the painter uses for animated tiles.
  painter_.frameCounter += kFramesPerTick;
  const CellRect visible = view_.VisibleCells();
  for (int cy = visible.top; cy < visible.bottom; ++cy) {
    for (int cx = visible.left; cx < visible.right; ++cx) {
      // Only visible lower-layer cells of the water and animated kinds are redrawn on each tick.
      const tile::TileKind kind = tile::KindOf(map_->Lower().TileAt(cx, cy));
      if (kind == tile::TileKind::Water || kind == tile::TileKind::Animated)
        view_.RedrawCells({cx, cy, cx + 1, cy + 1});
    }
  }
  viewport()->update();
}

}  // namespace tessaly
