// A map view's pixels without a window: a board the size of the view, the cell
// size and scroll position it shows, the cell painter of the map editor, and
// the scroll cache that moves what stays visible and draws only the cells that
// came into view.
#pragma once

#include <functional>

#include "core/graphics/GR_CharSet.h"
#include "core/graphics/GR_ChipSet.h"
#include "core/mapedit/MapShapes.h"
#include "core/mapedit/StartPos.h"
#include "core/maps/MapEditUtils.h"

namespace tessaly {

// What one cell of the map editor looks like: tiles, dimming by layer and tool,
// the event grid and the marks.
struct TMapCellPainter {
  const TLcfMap* map = nullptr;
  TLcfChipSetGraphic* graphic = nullptr;
  const TLcfEventMap* events = nullptr;
  TStartPosMark* marks = nullptr;
  TLcfCharSetGraphic* characters = nullptr;  // event pictures; without it events show their mark
  // The parallax preview: a panorama of exactly 16 pixels per map cell, or none.
  TPrismSheet* panorama = nullptr;
  int layer = 3;             // the editor's layer; 3 shows the tiles plainly
  bool drawingTool = false;  // pen, rectangle, oval or fill
  int frameCounter = 0;

  // Draws map cell (cx, cy) into the square at board pixel (x, y).
  void DrawCell(TPrismBoard& board, int x, int y, int cx, int cy, int size) const;

 private:
  // An event in the event layer at 16 or 32 pixels: a white square with its
  // first page's tile or character frame.
  void DrawEventPicture(TPrismBoard& board, int x, int y, int eventId, int size) const;
};

// Whether a map's panorama is shown under its tiles: the map has a parallax
// background of exactly 16 × 16 pixels per cell that loops in neither direction.
bool ShowsParallaxPreview(const TLcfMap& map, const TPrismSheet& panorama);

class TMapViewBoard {
 public:
  using CellPainter = std::function<void(TPrismBoard&, int x, int y, int cx, int cy, int size)>;

  explicit TMapViewBoard(CellPainter painter) : painter_(std::move(painter)) {}

  // The view's size in pixels; the board is repainted.
  void SetViewSize(int width, int height);
  void SetMapSize(int width, int height);
  int CellSize() const { return cellSize_; }
  // 32, 16, 8 or 4; the board is repainted.
  void SetCellSize(int size);
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }
  // Moves the view: the part still visible is copied, the cells that came into
  // view are drawn.
  void ScrollTo(int x, int y);
  // Clears the board and draws every visible cell.
  void Repaint();
  // Redraws the visible part of a cell rectangle.
  void RedrawCells(const CellRect& cells);
  // The visible cells, clipped to the map.
  CellRect VisibleCells() const;

  // The cell under view point (x, y), and the grid corner nearest to it.
  CellPoint CellAt(int x, int y) const;
  CellPoint CornerAt(int x, int y) const;

  const TPrismBoard& Board() const { return front_; }
  TPrismBoard& Board() { return front_; }

 private:
  void DrawRegion(const CellRect& cells);

  CellPainter painter_;
  TPrismBoard front_;
  TPrismBoard back_;
  int mapWidth_ = 0;
  int mapHeight_ = 0;
  int cellSize_ = 32;
  int scrollX_ = 0;
  int scrollY_ = 0;
};

}  // namespace tessaly
