// Rules of the "Animations" page that need no widgets: where cells stand and
// which one a click hits, placing, deleting and reordering cells, the grid,
// dragging, the cell shifts that keep an animation on its target when the scope
// or the Y-position changes, the timing list's texts and menus, and the
// schedule of Play.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "core/database/LD_Animation.h"

namespace tessaly {

// Cells stay within -320..320 of the origin on both axes.
inline constexpr int kCellReach = 320;
inline constexpr int kMaxAnimationTimings = 500;
inline constexpr int kGridStep = 8;
inline constexpr int kPatternCount = 25;

struct CellOffset {
  int x = 0;
  int y = 0;
  friend bool operator==(const CellOffset&, const CellOffset&) = default;
};

// A cell's box relative to the origin; right and bottom lie outside it.
struct CellBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(CellOffset p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const CellBox&, const CellBox&) = default;
};

// The box centred on the cell's position, half a cell (48, or 64 for the large
// sheet) times its zoom each way, every edge rounded to the nearest pixel.
CellBox AnimationCellBox(const TLcfAnimationCellItem& cell, bool large);

// With the grid, the nearest multiple of 8 (a remainder of 4 rounds down);
// then kept within -320..320.
int SnapCoordinate(int64_t value, bool grid);
inline CellOffset SnapPoint(CellOffset p, bool grid) {
  return {SnapCoordinate(p.x, grid), SnapCoordinate(p.y, grid)};
}
inline int CellStep(bool grid) {
  return grid ? kGridStep : 1;
}
inline bool WithinReach(CellOffset p) {
  return p.x >= -kCellReach && p.x <= kCellReach && p.y >= -kCellReach && p.y <= kCellReach;
}

// The cell a click at `point` selects: the visible cell drawn topmost whose box
// holds the point; with `nextLower` the one under it, when there is one. -1 for
// none.
int HitCell(const TLcfAnimationPatternItem& frame, CellOffset point, bool large, bool nextLower);

// Where a new cell goes: the first invisible cell, else a new one after the
// last while the frame has fewer than eight; -1 when the frame is full.
int FreeCellSlot(const TLcfAnimationPatternItem& frame);
// Puts a cell at its defaults with this pattern and position into the free
// slot; its index, or -1 when the frame is full.
int PlaceCell(TLcfAnimationPatternItem& frame, int pattern, CellOffset at);
// Makes the cell invisible and removes the invisible cells at the end; the
// selection that follows (the last remaining index, -1 for none).
int DeleteCell(TLcfAnimationPatternItem& frame, int index);
// Swaps the cell with the next one (appending an invisible cell after the
// last) or the previous one; the cell's new index. Refused (-1) at the ends:
// raising needs an index 0..6, lowering one above 0.
int RaiseCell(TLcfAnimationPatternItem& frame, int index);
int LowerCell(TLcfAnimationPatternItem& frame, int index);

// Where a pasted cell goes: the paste point snapped, then moved by (+8, +8)
// and snapped again while another visible cell has the same position and zoom.
// It stops where the reach no longer lets it move.
CellOffset PastePosition(const TLcfAnimationPatternItem& frame, int zoom, CellOffset at, bool grid);

// Moves every cell by (dx, dy) and snaps it.
void MoveCells(TLcfAnimationPatternItem& frame, int dx, int dy, bool grid);

// Dragging: the tracked point follows the pointer in whole steps (each taken
// when the pointer lies more than half a step beyond it; right or down only
// while the cell's coordinate is below 320, left or up only while it is at
// least -319), and the cell's coordinate moves with it.
struct DragAxis {
  int tracked = 0;
  int coordinate = 0;
};
DragAxis StepDragAxis(DragAxis axis, int pointer, int step);

// A drag in the view: it starts on a press (the frame's cells are backed up),
// moves the cell in steps toward the pointer (with `all`, every other cell of
// the frame by the same amount), and ends on release or is cancelled, which
// puts the cells back.
class TCellDrag {
 public:
  // `changed` tells that the press itself changed the frame (a new cell).
  void Start(TLcfAnimationPatternItem& frame, int cell, CellOffset pointer, bool changed);
  // True when a cell moved; `moved` then holds the dragged cell.
  bool Move(CellOffset pointer, bool all, bool grid);
  // Ends the drag (if one runs); true when it changed the frame.
  bool End();
  // Puts the cells back and ends the drag; true when the frame had changed
  // before the drag started (a cell placed by the press stays).
  bool Cancel();
  bool Active() const { return frame_ != nullptr; }

 private:
  TLcfAnimationPatternItem* frame_ = nullptr;
  int cell_ = -1;
  DragAxis x_, y_;
  TLcfAnimationCell backup_;
  bool placed_ = false;
  bool moved_ = false;
};

// The vertical shift that keeps the cells on a target of `targetHeight`:
// Y-position `from` to `to`, and scope "Single" to "Screen" (or back) at
// Y-position `yPosition`.
int YPositionShift(int from, int to, int targetHeight);
int ScopeShift(int fromScope, int toScope, int yPosition, int targetHeight);
// Adds `dy` to the y of every cell of every frame.
void ShiftAllCells(TLcfAnimationItem& animation, int dy);

// The frame list's line "<%3d>".
ByteString FrameLine(int number);

// The timing list's columns: "<%2d>" frame, sound name (empty for "(OFF)"),
// flash ("Target(R%.2d,G%.2d,B%.2d,V%.2d)", "Screen(…)" or empty), shake
// ("Target", "Screen" or empty).
std::array<ByteString, 4> TimingColumns(const TLcfAnimationTimingItem& timing);

// Which entries of the three context menus are enabled.
struct TimingMenuState {
  bool edit = false, cut = false, copy = false, paste = false, remove = false;
};
// `line` is the selected line (-1 for none; `count` is the empty last line).
TimingMenuState TimingMenu(int line, int count, bool clipboardHasTiming);

struct CellMenuState {
  bool properties = false, cut = false, copy = false, paste = false, remove = false;
  bool increase = false, decrease = false;
};
CellMenuState CellMenu(const TLcfAnimationPatternItem* frame, int selected, bool clipboardHasCell);

// Play shows picture i (from -10 up to the frame count + 9) at 330 + 33 i ms
// after the start.
inline constexpr int kPlayLeadFrames = 10;
inline int PlayDeadlineMs(int i) {
  return 330 + 33 * i;
}

// The time Play runs on; tests use a clock that only moves when slept.
class IPlayClock {
 public:
  virtual ~IPlayClock() = default;
  virtual int64_t NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
};
// The steady clock of the machine.
IPlayClock& SystemPlayClock();

struct PlaySteps {
  std::function<void(int i)> draw;        // composes picture i
  std::function<void(int frame)> sounds;  // plays the sounds of 0-based frame i (0 <= i < frame count)
  std::function<void(int i)> show;        // shows the picture composed last
};
// Runs the schedule: for each i draws, plays the frame's sounds, waits for its
// deadline (1 ms at a time) and shows it.
void RunAnimationPlay(int frameCount, IPlayClock& clock, const PlaySteps& steps);

}  // namespace tessaly
