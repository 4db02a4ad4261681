/*
 * Implements the widget-free rules of the animation editor on frames of cells. Cell geometry
 * (AnimationCellBox, SnapCoordinate) feeds hit testing, paste placement, moving and dragging. The
 * slot helpers reuse invisible cells and trim them from the end, so a frame grows only up to
 * kMaxCells. TCellDrag keeps a pointer to the frame from Start until End or Cancel, and backs up
 * its cells at Start so Cancel can restore them. RunAnimationPlay drives Play's schedule through
 * an injectable clock, and the remaining functions compute shifts, list texts and menu states.
 */
#include "editor/dbedit/AnimationRules.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace tessaly {

namespace {

TLcfAnimationCellItem* CellAt(const TLcfAnimationPatternItem& frame, int index) {
  // Any index outside the frame, including -1, gives null, so callers can pass a missing or stale
  // selection.
  return index >= 0 && index < frame.cells.Count() ? frame.cells.ItemAt(index) : nullptr;
}

void SwapCells(TLcfAnimationCellItem& a, TLcfAnimationCellItem& b) {
  // The contents are swapped through a temporary using Assign in both directions.
  TLcfAnimationCellItem held;
  held.Assign(a);
  a.Assign(b);
  b.Assign(held);
}

void TrimInvisibleTail(TLcfAnimationPatternItem& frame) {
  // Cells are removed by Id, and trimming stops at the last visible cell. Invisible cells between
  // visible ones stay as reusable slots.
  while (frame.cells.Count() > 0 && !frame.cells.ItemAt(frame.cells.Count() - 1)->visible)
    frame.cells.Remove(frame.cells.ItemAt(frame.cells.Count() - 1)->Id());
}

ByteString Printed(const char* format, auto... values) {
  // Output is limited to 63 characters; snprintf cuts anything longer.
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

const char* ScopeWord(int scope) {
  switch (scope) {
    case TLcfAnimationTimingItem::kTarget:
      return "Target";
    case TLcfAnimationTimingItem::kScreen:
      return "Screen";
    default:
      // Any other scope gives null, which leaves that timing column empty.
      return nullptr;
  }
}

}  // namespace

CellBox AnimationCellBox(const TLcfAnimationCellItem& cell, bool large) {
  // Half-size is 48 or 64 scaled by the zoom percent. E.g. zoom 150 on the small sheet with the
  // cell at x 10: half is 72, left lround(-62) = -62 and right 82. Each edge is rounded on its
  // own.
  const double half = cell.zoom / 100.0 * (large ? 64 : 48);
  auto edge = [](double v) { return static_cast<int>(std::lround(v)); };
  return {edge(cell.x - half), edge(cell.y - half), edge(cell.x + half), edge(cell.y + half)};
}

int SnapCoordinate(int64_t value, bool grid) {
  if (grid) {
    // The remainder is made non-negative so negative values round the same way. -3 gives ((-3 % 8)
    // + 8) % 8 = 5 and rounds up to 0; 12 has remainder 4 and goes down to 8; 13 goes up to 16.
    const int64_t r = ((value % kGridStep) + kGridStep) % kGridStep;
    value = r <= 4 ? value - r : value - r + kGridStep;
  }
  // The value is snapped first and clamped second. Because ±320 are multiples of 8, clamped values
  // stay on the grid.
  return static_cast<int>(std::clamp<int64_t>(value, -kCellReach, kCellReach));
}

int HitCell(const TLcfAnimationPatternItem& frame, CellOffset point, bool large, bool nextLower) {
  int first = -1;
  // The walk starts from the last cell, since later cells are drawn on top. Without nextLower the
  // first hit ends it. With nextLower the second hit is returned, and the topmost hit is kept when
  // nothing lies under it.
  for (int i = frame.cells.Count() - 1; i >= 0; --i) {
    const TLcfAnimationCellItem& cell = *frame.cells.ItemAt(i);
    if (!cell.visible || !AnimationCellBox(cell, large).Contains(point)) continue;
    if (first < 0) {
      first = i;
      if (!nextLower) break;
    } else {
      return i;
    }
  }
  return first;
}

int FreeCellSlot(const TLcfAnimationPatternItem& frame) {
  for (int i = 0; i < frame.cells.Count(); ++i) {
    // An invisible cell anywhere in the frame is reused before the frame grows.
    if (!frame.cells.ItemAt(i)->visible) return i;
  }
  return frame.cells.Count() < TLcfAnimationItem::kMaxCells ? frame.cells.Count() : -1;
}

int PlaceCell(TLcfAnimationPatternItem& frame, int pattern, CellOffset at) {
  const int slot = FreeCellSlot(frame);
  if (slot < 0) return -1;
  // The cell is either an existing invisible slot or a newly appended one; ResetFields gives
  // defaults in both cases.
  TLcfAnimationCellItem& cell = slot < frame.cells.Count() ? *frame.cells.ItemAt(slot) : frame.cells.Append();
  cell.ResetFields();
  cell.pattern = pattern;
  cell.x = at.x;
  cell.y = at.y;
  return slot;
}

int DeleteCell(TLcfAnimationPatternItem& frame, int index) {
  // An out-of-range index changes nothing itself, but the tail is still trimmed.
  if (TLcfAnimationCellItem* cell = CellAt(frame, index)) cell->visible = false;
  TrimInvisibleTail(frame);
  // E.g. cells [A, B hidden, C]: deleting C trims both C and B and returns 0. Emptying the frame
  // returns -1.
  return frame.cells.Count() - 1;
}

int RaiseCell(TLcfAnimationPatternItem& frame, int index) {
  // The top index kMaxCells - 1 is refused, because raising it would need a cell past the limit.
  if (!CellAt(frame, index) || index >= TLcfAnimationItem::kMaxCells - 1) return -1;
  // At the last cell an invisible filler is appended to swap with, so the frame grows by one.
  if (index == frame.cells.Count() - 1) frame.cells.Append().visible = false;
  SwapCells(*frame.cells.ItemAt(index), *frame.cells.ItemAt(index + 1));
  return index + 1;
}

int LowerCell(TLcfAnimationPatternItem& frame, int index) {
  // Index 0 has nothing below it to swap with.
  if (!CellAt(frame, index) || index <= 0) return -1;
  SwapCells(*frame.cells.ItemAt(index), *frame.cells.ItemAt(index - 1));
  return index - 1;
}

CellOffset PastePosition(const TLcfAnimationPatternItem& frame, int zoom, CellOffset at, bool grid) {
  auto taken = [&](CellOffset p) {
    for (const TLcfAnimationCellItem& cell : frame.cells) {
      if (cell.visible && cell.x == p.x && cell.y == p.y && cell.zoom == zoom) return true;
    }
    return false;
  };
  CellOffset p = SnapPoint(at, grid);
  while (taken(p)) {
    // Without the grid SnapPoint only clamps, so the steps stay exact 8s. Near the reach, clamping
    // can pin one axis while the other still moves, and the walk then runs along the edge until
    // both axes are pinned.
    const CellOffset next = SnapPoint({p.x + kGridStep, p.y + kGridStep}, grid);
    if (next == p) break;  // at the corner of the reach: the copy lies on the cell
    p = next;
  }
  return p;
}

void MoveCells(TLcfAnimationPatternItem& frame, int dx, int dy, bool grid) {
  for (TLcfAnimationCellItem& cell : frame.cells) {
    // The int64 sum keeps a large dx from overflowing before the clamp. Invisible cells move too.
    cell.x = SnapCoordinate(int64_t{cell.x} + dx, grid);
    cell.y = SnapCoordinate(int64_t{cell.y} + dy, grid);
  }
}

DragAxis StepDragAxis(DragAxis axis, int pointer, int step) {
  // A whole step is taken while the pointer lies more than half a step away. E.g. step 8, tracked
  // 0, pointer 13: 26 > 8 gives 8, then 10 > 8 gives 16, then stop, so the coordinate rises by 16.
  // The bound checks can overshoot the reach by less than a step; Move clamps afterwards.
  while (2 * (pointer - axis.tracked) > step && axis.coordinate < kCellReach) {
    axis.tracked += step;
    axis.coordinate += step;
  }
  while (2 * (axis.tracked - pointer) > step && axis.coordinate >= -kCellReach + 1) {
    axis.tracked -= step;
    axis.coordinate -= step;
  }
  return axis;
}

void TCellDrag::Start(TLcfAnimationPatternItem& frame, int cell, CellOffset pointer, bool changed) {
  frame_ = &frame;
  cell_ = cell;
  // The backup is taken before any move, so it already holds a cell placed by the press.
  backup_.Assign(frame.cells);
  placed_ = changed;
  moved_ = false;
  // With an invalid cell the axes keep their old values. Move then returns false because CellAt
  // fails.
  if (const TLcfAnimationCellItem* dragged = CellAt(frame, cell)) {
    x_ = {pointer.x, dragged->x};
    y_ = {pointer.y, dragged->y};
  }
}

bool TCellDrag::Move(CellOffset pointer, bool all, bool grid) {
  TLcfAnimationCellItem* cell = frame_ ? CellAt(*frame_, cell_) : nullptr;
  if (!cell) return false;
  const int step = CellStep(grid);
  x_ = StepDragAxis(x_, pointer.x, step);
  y_ = StepDragAxis(y_, pointer.y, step);
  // The stepped coordinate is compared with the stored one; no difference means no change and no
  // redraw.
  const int dx = x_.coordinate - cell->x, dy = y_.coordinate - cell->y;
  if (dx == 0 && dy == 0) return false;
  if (all) {
    // The other cells get the same delta, each snapped and clamped on its own, so a cell already
    // at the reach stays where it is.
    for (TLcfAnimationCellItem& other : frame_->cells) {
      if (&other != cell) {
        other.x = SnapCoordinate(int64_t{other.x} + dx, grid);
        other.y = SnapCoordinate(int64_t{other.y} + dy, grid);
      }
    }
  }
  // The snapped value is written back into the axis too, keeping axis and cell in step for the
  // next Move.
  cell->x = x_.coordinate = SnapCoordinate(x_.coordinate, grid);
  cell->y = y_.coordinate = SnapCoordinate(y_.coordinate, grid);
  moved_ = true;
  return true;
}

bool TCellDrag::End() {
  // Without a running drag, End returns false.
  const bool changed = frame_ && (placed_ || moved_);
  frame_ = nullptr;
  return changed;
}

bool TCellDrag::Cancel() {
  if (!frame_) return false;
  frame_->cells.Assign(backup_);
  frame_ = nullptr;
  // The restored backup still holds a cell placed by the press, so placed_ tells the caller the
  // frame changed anyway.
  return placed_;
}

int YPositionShift(int from, int to, int targetHeight) {
  // E.g. from 0 to 2 on a target 100 high: (0 - 2) * 100 / 2 = -100.
  return (from - to) * targetHeight / 2;
}

int ScopeShift(int fromScope, int toScope, int yPosition, int targetHeight) {
  if (fromScope == toScope) return 0;
  // E.g. Y-position 0, height 100: going to screen shifts by (0 - 1) * 100 / 2 = -50, and going
  // back shifts by +50, so a round trip cancels.
  if (toScope == TLcfAnimationItem::kScreen) return (yPosition - 1) * targetHeight / 2;
  return (1 - yPosition) * targetHeight / 2;
}

void ShiftAllCells(TLcfAnimationItem& animation, int dy) {
  // A zero shift returns early and does not mark the animation modified.
  if (dy == 0) return;
  for (TLcfAnimationPatternItem& frame : animation.frames) {
    for (TLcfAnimationCellItem& cell : frame.cells)
      cell.y = static_cast<int32_t>(std::clamp<int64_t>(int64_t{cell.y} + dy, INT32_MIN, INT32_MAX));
  }
  animation.MarkModified();
}

ByteString FrameLine(int number) {
  // %3d pads, so frame 7 gives "<  7>".
  return Printed("<%3d>", number);
}

std::array<ByteString, 4> TimingColumns(const TLcfAnimationTimingItem& timing) {
  std::array<ByteString, 4> columns;
  columns[0] = Printed("<%2d>", timing.frame);
  // The sound column stays empty for the off marker.
  if (timing.sound.fileName != kSoundOff) columns[1] = timing.sound.fileName;
  if (const char* flash = ScopeWord(timing.flashScope)) {
    // %.2d zero-pads each value, so red 5 shows as R05.
    columns[2] = Printed("%s(R%.2d,G%.2d,B%.2d,V%.2d)", flash, timing.flashRed, timing.flashGreen,
                         timing.flashBlue, timing.flashStrength);
  }
  if (const char* shake = ScopeWord(timing.shakeScope)) columns[3] = shake;
  return columns;
}

TimingMenuState TimingMenu(int line, int count, bool clipboardHasTiming) {
  TimingMenuState state;
  const bool selected = line >= 0 && line <= count;
  const bool onTiming = line >= 0 && line < count;
  const bool room = count < kMaxAnimationTimings;
  state.edit = selected && (onTiming || room);
  state.cut = state.copy = state.remove = onTiming;
  state.paste = selected && clipboardHasTiming && room;
  return state;
}

CellMenuState CellMenu(const TLcfAnimationPatternItem* frame, int selected, bool clipboardHasCell) {
  CellMenuState state;
  const bool onCell = frame && selected >= 0 && selected < frame->cells.Count();
  state.properties = state.cut = state.copy = state.remove = onCell;
  // Paste needs a free slot in the frame, not a selection.
  state.paste = frame && clipboardHasCell && FreeCellSlot(*frame) >= 0;
  // The limit kMaxCells - 2 matches RaiseCell's refusal at the top index.
  state.increase = onCell && selected <= TLcfAnimationItem::kMaxCells - 2;
  state.decrease = onCell && selected > 0;
  return state;
}

namespace {

class SteadyPlayClock : public IPlayClock {
 public:
  int64_t NowMs() override {
    // Milliseconds of the steady clock; only differences from the start are used.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void SleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

IPlayClock& SystemPlayClock() {
  // A single clock instance is shared by every caller.
  static SteadyPlayClock clock;
  return clock;
}

void RunAnimationPlay(int frameCount, IPlayClock& clock, const PlaySteps& steps) {
  // Every deadline is measured from this one start, so a slow draw eats into the wait instead of
  // pushing back later pictures.
  const int64_t start = clock.NowMs();
  for (int i = -kPlayLeadFrames; i < frameCount + kPlayLeadFrames; ++i) {
    steps.draw(i);
    // Sounds play before the wait, and only for real frames, not the lead-in or lead-out.
    if (i >= 0 && i < frameCount) steps.sounds(i);
    while (clock.NowMs() - start < PlayDeadlineMs(i)) clock.SleepMs(1);
    steps.show(i);
  }
}

}  // namespace tessaly
