// The "Animations" page: cells placed, dragged and edited by mouse and keys,
// the scope and Y-position shifts, the three clipboard formats and damaged
// clipboard data, the frame and timing lists, Play on a fake clock, and a walk
// through the database window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeWidget>
#include <tuple>

#include "AnimationDriving.h"
#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/ED_Animation.h"

namespace tessaly {
namespace {

using test::Cells;
using test::CellState;
using test::Find;
using test::Key;
using test::Mouse;
using test::WritePicture;

// SleepMs advances the time at once. Play then runs through its whole schedule without waiting,
// and `now` ends as the sum of the delays it asked for.
class FakeClock : public IPlayClock {
 public:
  int64_t NowMs() override { return now; }
  void SleepMs(int ms) override { now += ms; }
  int64_t now = 0;
};

class AnimationPageTest : public test::DbEditProject {
 protected:
  // The 100-pixel-tall "tall" monster is the preview target. Its height sets the shifts checked in
  // the Y-position test.
  AnimationPageTest() {
    std::filesystem::create_directories(folder_ / "Monster");
    WritePicture(folder_ / "Monster" / "tall.png", 40, 100);
    context_.resolver = FolderMaterialResolver({folder_.Path()});
    database_.enemies.Resize(1);
    database_.enemies.FindById(1)->name = "Tall";
    database_.enemies.FindById(1)->battlerGraphic = "tall";
  }
  // Built like the dialog tests' page: shown, with its viewport sized, and OnModified counted in
  // modified_.
  std::unique_ptr<TFormEDAnimation> Open() {
    auto page = std::make_unique<TFormEDAnimation>(context_, 8, nullptr);
    page->OnModified = [this] { ++modified_; };
    page->resize(900, 700);
    page->show();
    QApplication::processEvents();
    return page;
  }
  QWidget* Viewport(TFormEDAnimation& page) { return page.View()->viewport(); }
  // A left click (press and release) at a point relative to the origin.
  void Click(TFormEDAnimation& page, CellOffset at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint p = page.View()->ToView(at);
    Mouse(Viewport(page), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
    Mouse(Viewport(page), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  QAction* Action(TFormEDAnimation& page, const char* name) { return Find<QAction>(page, name); }
  int modified_ = 0;
};

TEST_F(AnimationPageTest, ClicksPlaceCellsOnTheGridUpToEight) {
  auto page = Open();
  ASSERT_TRUE(Find<QCheckBox>(*page, "CheckGrid")->isChecked());
  // New cells take the selected pattern.
  page->SelectPattern(4);
  // With the grid on, a clicked point rounds to a multiple of 8. 13 becomes 16 and 12, halfway,
  // becomes 8.
  Click(*page, {13, 12});
  TLcfAnimationPatternItem& frame = *page->Animation()->Frame(1);
  EXPECT_EQ(Cells(frame), (std::vector<CellState>{{true, 16, 8, 4}}));
  EXPECT_EQ(page->SelectedCell(), 0);
  EXPECT_GT(modified_, 0);

  Click(*page, {13, 12});  // on the cell: selects it, places nothing
  EXPECT_EQ(frame.cells.Count(), 1);
  // x = 400 lies outside the area where cells can go.
  Click(*page, {400, 0});  // beyond the reach: nothing, no selection
  EXPECT_EQ(frame.cells.Count(), 1);
  EXPECT_EQ(page->SelectedCell(), -1);

  Find<QCheckBox>(*page, "CheckGrid")->setChecked(false);
  // The grid checkbox writes straight into the system record.
  EXPECT_EQ(database_.system.animationGrid, 0);
  // Six clicks plus the next one add seven cells to the first, filling the eight slots.
  for (int x : {-280, -180, -80, 20, 120, 220}) Click(*page, {x, -280});
  Click(*page, {-277, 250});
  ASSERT_EQ(frame.cells.Count(), 8);
  EXPECT_EQ(frame.cells.ItemAt(7)->x, -277);  // no grid: as clicked
  Click(*page, {200, -200});
  EXPECT_EQ(frame.cells.Count(), 8);  // full
  EXPECT_EQ(page->SelectedCell(), -1);

  // Deleting cell 3 leaves a slot the next new cell takes.
  Click(*page, {-180, -280});
  ASSERT_EQ(page->SelectedCell(), 2);
  page->UpdateMenus();
  // Delete leaves an invisible slot, so the count stays 8.
  Action(*page, "Menu_CellDelete")->trigger();
  EXPECT_FALSE(frame.cells.ItemAt(2)->visible);
  // The new cell reuses slot 2 and takes pattern 4, which is still selected.
  Click(*page, {200, -200});
  EXPECT_EQ(page->SelectedCell(), 2);
  EXPECT_EQ(Cells(frame)[2], (CellState{true, 200, -200, 4}));
}

TEST_F(AnimationPageTest, DraggingStepsOnTheGridShiftMovesAllAndRightClickCancels) {
  auto page = Open();
  TLcfAnimationPatternItem& frame = *page->Animation()->Frame(1);
  Click(*page, {0, 0});
  Click(*page, {-200, -200});
  QWidget* view = Viewport(*page);
  const QPoint start = page->View()->ToView({0, 0});
  Mouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(page->SelectedCell(), 0);
  // 3 pixels is under half of the 8-pixel step, so the cell stays put.
  Mouse(view, QEvent::MouseMove, start + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(frame.cells.ItemAt(0)->x, 0);  // less than half a step
  // (19, -5) rounds to (16, -8). With Shift, cell 1 moves by the same amount, from (-200, -200) to
  // (-184, -208).
  Mouse(view, QEvent::MouseMove, start + QPoint(19, -5), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Cells(frame)[0], (CellState{true, 16, -8, 0}));
  EXPECT_EQ(Cells(frame)[1], (CellState{true, -184, -208, 0}));  // Shift takes the others along
  Mouse(view, QEvent::MouseButtonRelease, start + QPoint(19, -5), Qt::LeftButton, Qt::NoButton);
  // The release commits the drag, which marks the page modified.
  const int afterDrop = modified_;
  EXPECT_GT(afterDrop, 0);

  // A right click during a drag puts everything back.
  const QPoint again = page->View()->ToView({16, -8});
  Mouse(view, QEvent::MouseButtonPress, again, Qt::LeftButton, Qt::LeftButton);
  // 16 + 100 = 116 lies halfway between 112 and 120 and rounds down, as 12 did.
  Mouse(view, QEvent::MouseMove, again + QPoint(100, 100), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(frame.cells.ItemAt(0)->x, 112);
  // The right press comes while the left button is still held, which ends the drag and restores
  // every cell.
  Mouse(view, QEvent::MouseButtonPress, again + QPoint(100, 100), Qt::RightButton,
        Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(Cells(frame)[0], (CellState{true, 16, -8, 0}));
  EXPECT_EQ(Cells(frame)[1], (CellState{true, -184, -208, 0}));
  // The left button is still held, but with the drag over the move changes nothing.
  Mouse(view, QEvent::MouseMove, again + QPoint(50, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(frame.cells.ItemAt(0)->x, 16);  // the drag ended
}

TEST_F(AnimationPageTest, CtrlClickSelectsTheCellBelowAndKeysMoveAndReorder) {
  auto page = Open();
  TLcfAnimationPatternItem& frame = *page->Animation()->Frame(1);
  // Both cells sit on y = 0, at x 0 and 40, so (20, 0) lies on both.
  frame.cells.Append();
  frame.cells.Append().x = 40;
  page->UpdateView();
  Click(*page, {20, 0});
  // Later cells are on top, so the plain click picks cell 1 and Ctrl picks the one beneath it.
  EXPECT_EQ(page->SelectedCell(), 1);  // the topmost under the point
  Click(*page, {20, 0}, Qt::ControlModifier);
  EXPECT_EQ(page->SelectedCell(), 0);

  page->View()->setFocus();
  // One arrow press moves the selected cell one step of 8.
  Key(page->View(), Qt::Key_Right);
  EXPECT_EQ(frame.cells.ItemAt(0)->x, 8);
  // Shift with an arrow key moves every cell, so both y values become -8.
  Key(page->View(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Cells(frame), (std::vector<CellState>{{true, 8, -8, 0}, {true, 40, -8, 0}}));
  // PageUp raises the cell one slot: cells 0 and 1 swap and the selection follows to slot 1.
  Key(page->View(), Qt::Key_PageUp);
  EXPECT_EQ(page->SelectedCell(), 1);
  EXPECT_EQ(frame.cells.ItemAt(1)->x, 8);
  Key(page->View(), Qt::Key_PageUp);  // the last: an invisible slot goes below it
  EXPECT_EQ(page->SelectedCell(), 2);
  EXPECT_EQ(frame.cells.Count(), 3);
  EXPECT_FALSE(frame.cells.ItemAt(1)->visible);
  // Deleting the last cell drops the invisible slot before it too, leaving a single cell, which
  // becomes selected.
  Key(page->View(), Qt::Key_Delete);
  EXPECT_EQ(frame.cells.Count(), 1);
  EXPECT_EQ(page->SelectedCell(), 0);
  // The paste point follows a key press: 160, 80 from the view's corner.
  EXPECT_EQ(page->View()->ToView(page->PastePoint()), QPoint(160, 80));
}

TEST_F(AnimationPageTest, RightClickOpensTheCellMenuAndSetsThePastePoint) {
  auto page = Open();
  Click(*page, {0, 0});
  QWidget* view = Viewport(*page);
  auto rightClick = [&](CellOffset at) {
    const QPoint p = page->View()->ToView(at);
    Mouse(view, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
    Mouse(view, QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton);
  };
  const struct {
    CellOffset at;
    bool menu;
    int selected;
  } cases[] = {
      {{5, 6}, true, 0},       // on the cell
      {{200, 200}, true, -1},  // empty, within the reach: a paste point
      {{330, 0}, false, -1},   // beyond the reach
  };
  for (const auto& c : cases) {
    rightClick(c.at);
    EXPECT_EQ(page->CellMenu()->isVisible(), c.menu) << c.at.x;
    EXPECT_EQ(page->SelectedCell(), c.selected) << c.at.x;
    if (c.menu) {
      EXPECT_EQ(page->PastePoint(), c.at);
      EXPECT_EQ(Action(*page, "Menu_CellCopy")->isEnabled(), c.selected >= 0);
    }
    // Hiding the menu between cases makes each isVisible check reflect only that case's click.
    page->CellMenu()->hide();
  }
  EXPECT_EQ(page->Animation()->Frame(1)->cells.Count(), 1);  // the right button places nothing
}

TEST_F(AnimationPageTest, YPositionAndScopeChangesShiftEveryCell) {
  auto page = Open();
  TLcfAnimationItem& animation = *page->Animation();
  ASSERT_EQ(animation.yPosition, TLcfAnimationItem::kFeet);
  // Cells on two frames show that the shift applies to every frame, not just the one shown.
  animation.Frame(1)->cells.Append().y = 8;
  animation.Frame(3)->cells.Append().y = -40;
  auto* y = Find<QComboBox>(*page, "ComboYPosition");
  // Switching from feet to head adds the target's height of 100: 8 becomes 108 and -40 becomes 60.
  y->setCurrentIndex(TLcfAnimationItem::kHead);  // a 100-pixel target
  EXPECT_EQ(animation.yPosition, TLcfAnimationItem::kHead);
  EXPECT_EQ(animation.Frame(1)->cells.ItemAt(0)->y, 108);
  EXPECT_EQ(animation.Frame(3)->cells.ItemAt(0)->y, 60);

  auto* scope = Find<QComboBox>(*page, "ComboScope");
  scope->setCurrentIndex(TLcfAnimationItem::kScreen);
  EXPECT_EQ(animation.Frame(1)->cells.ItemAt(0)->y, 58);  // (0 - 1) × 100 / 2
  // With the screen scope, Y position has no meaning, so the combo is disabled and blank.
  EXPECT_FALSE(y->isEnabled());
  EXPECT_EQ(y->currentIndex(), -1);
  // Leaving the screen scope adds back the 50 and shows head again.
  scope->setCurrentIndex(TLcfAnimationItem::kSingle);
  EXPECT_EQ(animation.Frame(1)->cells.ItemAt(0)->y, 108);
  EXPECT_TRUE(y->isEnabled());
  EXPECT_EQ(y->currentIndex(), TLcfAnimationItem::kHead);
}

TEST_F(AnimationPageTest, CellsFramesAndTimingsTravelThroughTheClipboard) {
  auto page = Open();
  TLcfAnimationItem& animation = *page->Animation();
  Click(*page, {0, 0});
  // The zoom is set directly, to check that paste carries the whole cell and not only its
  // position.
  animation.Frame(1)->cells.ItemAt(0)->zoom = 150;
  page->UpdateMenus();
  Action(*page, "Menu_CellCopy")->trigger();
  ASSERT_TRUE(clipboard_.HasFormat(clipformat::kAnimationCell));
  page->View()->setFocus();
  // The scroll bars move by the difference so that the key paste point, 160, 80 from the
  // viewport's corner, lands on offset (3, 2).
  const QPoint corner = page->View()->ToView({3, 2}) - QPoint(160, 80);
  page->View()->horizontalScrollBar()->setValue(page->View()->horizontalScrollBar()->value() + corner.x());
  page->View()->verticalScrollBar()->setValue(page->View()->verticalScrollBar()->value() + corner.y());
  Key(page->View(), Qt::Key_V, Qt::ControlModifier);  // pasted at the key's paste point, off the copy
  ASSERT_EQ(animation.Frame(1)->cells.Count(), 2);
  const TLcfAnimationCellItem& pasted = *animation.Frame(1)->cells.ItemAt(1);
  EXPECT_EQ((CellOffset{pasted.x, pasted.y}), (CellOffset{8, 8}));
  EXPECT_EQ(pasted.zoom, 150);
  EXPECT_EQ(page->SelectedCell(), 1);

  // Frames: copy frame 1, paste over frame 4.
  auto* frames = Find<QListWidget>(*page, "FrameList");
  frames->setFocus();
  // The keys go to the frame list, so Ctrl+C and Ctrl+V act on whole frames.
  Key(frames, Qt::Key_C, Qt::ControlModifier);
  page->SelectFrame(4);
  Key(frames, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Cells(*animation.Frame(4)), Cells(*animation.Frame(1)));

  // Timings: the copy of a timing is added as a new, sorted entry.
  TLcfAnimationTimingItem& timing = animation.timings.Append();
  timing.frame = 5;
  timing.sound.fileName = "Blow";
  page->UpdateView();
  auto* list = Find<QTreeWidget>(*page, "TimingList");
  // The list has one row for the timing and one for the empty line.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("< 5>"));
  list->setCurrentItem(list->topLevelItem(0));
  list->setFocus();
  Key(list, Qt::Key_C, Qt::ControlModifier);
  Key(list, Qt::Key_V, Qt::ControlModifier);
  // Two timings now exist: the original and its pasted copy.
  ASSERT_EQ(animation.timings.Count(), 2);
  EXPECT_EQ(animation.timings.ItemAt(1)->sound.fileName, "Blow");
  EXPECT_EQ(list->topLevelItemCount(), 3);
  // A valid paste raises no prompt, unlike the damaged data in the next test.
  EXPECT_TRUE(prompter_.Asked().empty());
}

TEST_F(AnimationPageTest, DamagedClipboardDataIsReportedAndChangesNothing) {
  auto page = Open();
  TLcfAnimationItem& animation = *page->Animation();
  Click(*page, {0, 0});
  animation.timings.Append().frame = 2;
  page->UpdateView();
  const Bytes before = animation.Encode();
  const Bytes garbage = {0x10, 0, 0, 0, 1, 0, 0, 0, 0x05, 0xFF, 0xFF};  // claims 16 bytes, holds 3
  // A block built with the real encoder, so its framing is well formed while its content must
  // still be refused.
  const Bytes lying = EncodeClipboardBlock(Bytes{0x02, 0x85, 0xFF, 0xFF, 0xFF, 0x7F}, 1);
  int reports = 0;
  // Two blocks times three formats make six pastes. Each must add exactly one report and leave the
  // encoded record unchanged.
  for (const Bytes& block : {garbage, lying}) {
    for (const auto& [entry, format] : {std::pair{"Menu_CellPaste", clipformat::kAnimationCell},
                                        std::pair{"Menu_FramePaste", clipformat::kAnimationFrame},
                                        std::pair{"Menu_TimingPaste", clipformat::kAnimationTiming}}) {
      clipboard_.SetBlock(format, block);
      page->UpdateMenus();
      // An entry is enabled as soon as the clipboard holds its format, so the page reaches the
      // decoding step.
      ASSERT_TRUE(Action(*page, entry)->isEnabled()) << entry;
      Action(*page, entry)->trigger();
      ++reports;
      ASSERT_EQ(prompter_.Asked().size(), size_t(reports)) << entry;
      EXPECT_EQ(prompter_.Asked().back().text, kClipboardDamagedText) << entry;
      EXPECT_EQ(animation.Encode(), before) << entry;
    }
  }
}

TEST_F(AnimationPageTest, FrameListInsertsDeletesAndSteps) {
  auto page = Open();
  TLcfAnimationItem& animation = *page->Animation();
  animation.Frame(3)->cells.Append().x = 30;
  animation.timings.Append().frame = 3;
  page->UpdateView();
  auto* frames = Find<QListWidget>(*page, "FrameList");
  EXPECT_EQ(frames->count(), 20);
  // Frame numbers are padded to three places.
  EXPECT_EQ(frames->item(2)->text(), QStringLiteral("<  3>"));
  frames->setFocus();
  // Two presses of N step from frame 1 to frame 3.
  Key(frames, Qt::Key_N);
  Key(frames, Qt::Key_N);
  EXPECT_EQ(page->CurrentFrame(), 3);
  EXPECT_TRUE(Find<QPushButton>(*page, "ButtonClone")->isEnabled());
  // Insert copies frame 3 into a new frame 4. The timing at frame 3 moves with the later frames,
  // to frame 4.
  Key(frames, Qt::Key_Insert);
  EXPECT_EQ(animation.FrameCount(), 21);
  EXPECT_EQ(frames->count(), 21);
  EXPECT_EQ(Cells(*animation.Frame(4)), Cells(*animation.Frame(3)));
  EXPECT_EQ(animation.timings.ItemAt(0)->frame, 4);
  EXPECT_EQ(Find<QTreeWidget>(*page, "TimingList")->topLevelItem(0)->text(0), QStringLiteral("< 4>"));
  // Plain Delete empties the frame but keeps it in the list.
  Key(frames, Qt::Key_Delete);  // Clear
  EXPECT_EQ(animation.Frame(3)->cells.Count(), 0);
  // Shift+Delete removes frame 3 itself, so the copy from frame 4 moves down to 3 and the count
  // returns to 20.
  Key(frames, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(animation.FrameCount(), 20);
  EXPECT_EQ(animation.Frame(3)->cells.Count(), 1);  // the old frame 4
  Key(frames, Qt::Key_B);
  EXPECT_EQ(page->CurrentFrame(), 2);
  page->SelectFrame(1);
  // Frame 1 has no frame before it, so Clone and Back are disabled.
  EXPECT_FALSE(Find<QPushButton>(*page, "ButtonClone")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(*page, "ButtonBack")->isEnabled());
}

TEST_F(AnimationPageTest, PlayShowsFramesOnScheduleWithTheirSounds) {
  auto page = Open();
  TLcfAnimationItem& animation = *page->Animation();
  animation.SetFrameCount(3);
  TLcfAnimationTimingItem& timing = animation.timings.Append();
  timing.frame = 2;
  timing.sound.fileName = "Blow";
  timing.sound.volume = 80;
  // The second timing plays nothing: only one sound reaches playSound.
  animation.timings.Append().frame = 3;  // no sound
  FakeClock clock;
  page->SetPlayClock(clock);
  std::vector<std::pair<ByteString, int64_t>> played;
  // Each played sound is logged with the fake clock's time, so the check can place it on the
  // schedule.
  context_.playSound = [&](const ByteString& name, int volume, int, int) {
    EXPECT_EQ(volume, 80);
    played.emplace_back(name, clock.now);
  };
  Find<QPushButton>(*page, "ButtonPlay")->click();
  // Frame 2 (0-based 1) is drawn, with its sound, right after frame 1 is shown.
  EXPECT_EQ(played, (std::vector<std::pair<ByteString, int64_t>>{{"Blow", 330 + 33 * 0}}));
  EXPECT_EQ(clock.now, 330 + 33 * 12);  // the last of ten empty pictures after the frames
  EXPECT_EQ(animation.FrameCount(), 3);
}

TEST_F(AnimationPageTest, CellsWithDamagedValuesDrawAndPlayWithoutHarm) {
  std::filesystem::create_directories(folder_ / "Battle");
  WritePicture(folder_ / "Battle" / "sheet.png", 480, 480);
  // The damaged cells go into the database before Open, so the page starts from them.
  TLcfAnimationItem& animation = *database_.animations.FindById(1);
  animation.graphic = "sheet";
  animation.SetFrameCount(2);
  const struct {
    int pattern, x, y, zoom, transparency;
  } cells[] = {{99999, 0, 0, 100, 0}, {-7, 10, 10, 250, 0},     {3, INT32_MAX, INT32_MIN, 100, 0},
               {4, 0, 0, -50, 0},     {5, 0, 0, 0, 0},          {6, 5, 5, 5000, 300},
               {7, -5, -5, 100, -40}, {24, 100, 100, 100000, 0}};
  for (int f = 1; f <= 2; ++f) {
    for (const auto& c : cells) {
      TLcfAnimationCellItem& cell = animation.Frame(f)->cells.Append();
      std::tie(cell.pattern, cell.x, cell.y, cell.zoom, cell.transparency) =
          std::tie(c.pattern, c.x, c.y, c.zoom, c.transparency);
    }
  }
  // Timings before the first frame and past any frame count.
  animation.timings.Append().frame = -3;
  animation.timings.Append().frame = INT32_MAX;
  auto page = Open();
  page->SelectFrame(2);
  // Rendering the view and the pattern strip must complete and yield a picture.
  EXPECT_FALSE(page->View()->grab().isNull());
  EXPECT_FALSE(Find<QWidget>(*page, "PatternStrip")->grab().isNull());
  Click(*page, {0, 0});  // hits a cell; the frame stays as it was
  EXPECT_EQ(animation.Frame(2)->cells.Count(), 8);
  FakeClock clock;
  page->SetPlayClock(clock);
  Find<QPushButton>(*page, "ButtonPlay")->click();
  // One 33 ms step fewer than in the three-frame play test, since this animation has two frames.
  EXPECT_EQ(clock.now, 330 + 33 * 11);
}

TEST_F(AnimationPageTest, TargetAndGridAreTheSystemRecordsSettings) {
  // Only one enemy exists, so 7 names no target.
  database_.system.animationPreviewTarget = 7;  // beyond the enemies
  auto page = Open();
  // Opening the page resets the target to the first enemy and writes that back to the system
  // record.
  EXPECT_EQ(database_.system.animationPreviewTarget, 1);
  EXPECT_EQ(Find<QComboBox>(*page, "ComboTarget")->currentText(), QStringLiteral("Tall"));
}

// The road a user takes on a new project's database: open the window, go to
// Animations, place two cells, drag one, insert a frame, OK, reopen.
using AnimationPageWalk = test::StarterProject;

TEST_F(AnimationPageWalk, CellsPlacedAndDraggedSurviveOkAndReopening) {
  // Tab 8 is the animations page; the cast below checks it.
  const int animations = 8;
  {
    TFormDataBase window(context_);
    window.show();
    ASSERT_TRUE(window.TabControl()->isTabEnabled(animations));
    window.TabControl()->setCurrentIndex(animations);
    auto* page = dynamic_cast<TFormEDAnimation*>(window.Page());
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();
    // The starter project's own cells are cleared, so the saved frame holds just the two placed
    // here.
    page->Animation()->Frame(1)->cells.Clear();
    page->SelectFrame(1);
    page->SelectPattern(3);
    QWidget* view = page->View()->viewport();
    for (CellOffset at : {CellOffset{-40, 0}, CellOffset{40, 0}}) {
      const QPoint p = page->View()->ToView(at);
      Mouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
      Mouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    // Dragging the cell at (40, 0) by (24, 32) lands it at (64, 32), already on the 8-pixel grid.
    const QPoint grab = page->View()->ToView({40, 0});
    Mouse(view, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, grab + QPoint(24, 32), Qt::NoButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, grab + QPoint(24, 32), Qt::LeftButton, Qt::NoButton);
    page->UpdateMenus();
    // Inserting from frame 1 makes frame 2 a copy of it.
    Find<QAction>(*page, "Menu_FrameInsert")->trigger();
    // Apply becomes enabled once the page reports a change.
    EXPECT_TRUE(Find<QPushButton>(window, "ButtonApply")->isEnabled());
    // OK saves the project. The window is destroyed at the end of this scope, before the reload.
    Find<QPushButton>(window, "ButtonOk")->click();
    ASSERT_EQ(window.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(prompter_.Asked().empty());

  TLcfDataBase reopened;
  // Loading from disk shows what OK actually wrote.
  reopened.LoadDataBase(project_.Path());
  const TLcfAnimationItem& saved = *reopened.animations.FindById(1);
  const std::vector<CellState> expected = {{true, -40, 0, 3}, {true, 64, 32, 3}};
  EXPECT_EQ(Cells(*saved.Frame(1)), expected);
  EXPECT_EQ(Cells(*saved.Frame(2)), expected);  // the inserted copy
  // The frame count on disk matches the in-memory record after OK.
  EXPECT_EQ(saved.FrameCount(), database_.animations.FindById(1)->FrameCount());
}

}  // namespace
}  // namespace tessaly
