// The "Animations" page with its real dialogs: every entry that opens one is
// driven through the dialog's own controls. OK shows the change on the page
// (view, frame list, timing list) and marks the database modified; Cancel
// leaves the record and the page as they were.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

#include "AnimationDriving.h"
#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "PageDriving.h"
#include "core/graphics/PrismSheet.h"
#include "editor/dbedit/AnimationDialogs.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_Animation.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/MarkListBox.h"

namespace tessaly {
namespace {

using test::Cells;
using test::CellState;
using test::Find;
using test::Mouse;

// The large sheet's colour. It differs from WritePicture's default red, so ViewPixel can tell
// which sheet the view is drawing from.
constexpr QRgb kSheetColour = qRgb(40, 200, 40);

// Each test gets a shown page whose OnModified callback bumps modified_. It has two sheets to pick
// from: "small", 480 pixels square, in "Battle", and "large", 640 pixels square, in "Battle2". The
// page is built only after the resolver is set.
class AnimationPageDialogsTest : public test::DbEditProject {
 protected:
  AnimationPageDialogsTest() {
    test::WritePicture(folder_ / "Battle" / "small.png", 480, 480);
    test::WritePicture(folder_ / "Battle2" / "large.png", 640, 640, kSheetColour);
    context_.resolver = FolderMaterialResolver({folder_.Path()});
    page_ = std::make_unique<TFormEDAnimation>(context_, 8, nullptr);
    page_->OnModified = [this] { ++modified_; };
    page_->resize(900, 700);
    // Showing the page and running the event loop gives the view its real viewport size before
    // ToView and Compose work with it.
    page_->show();
    QApplication::processEvents();
  }

  // This is the record the page edits in place. The tests write to it directly and then call
  // UpdateView or UpdateMenus, so the page shows the change.
  TLcfAnimationItem& Animation() { return *page_->Animation(); }
  // A cell placed by a left click at a point relative to the origin.
  void Place(CellOffset at) {
    // Events go to the scroll area's viewport. ToView turns an offset from the animation's origin
    // into a viewport pixel.
    QWidget* view = page_->View()->viewport();
    const QPoint p = page_->View()->ToView(at);
    // A press followed by a release at the same point, with no move in between, counts as a click
    // rather than a drag.
    Mouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
  }
  // Opens a dialog with `open`, sets it up with `drive` and closes it with OK
  // or Cancel; checks the dialog's caption.
  void Answer(const char* caption, bool ok, const std::function<void(QWidget&)>& drive,
              const std::function<void()>& open) {
    // Without this flag, a dialog that never opened would leave the callback unrun, and the test
    // would pass silently.
    bool seen = false;
    test::AnswerNextModal(
        [&](QWidget* dialog) {
          seen = true;
          EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(caption));
          drive(*dialog);
          // Clicking the dialog's own button runs its OK or Cancel handling, not just a bare
          // accept or reject.
          Find<QPushButton>(*dialog, ok ? "ButtonOk" : "ButtonCancel")->click();
        },
        open);
    EXPECT_TRUE(seen) << caption;
  }
  // Runs the same edit with Cancel and then with OK: Cancel changes neither
  // the record nor the modified count; OK must mark the page modified.
  void CancelThenOk(const char* caption, const std::function<void(QWidget&)>& drive,
                    const std::function<void()>& open) {
    // The encoded bytes act as a snapshot of the whole record, so Cancel is checked for fields the
    // test never looks at as well.
    const Bytes before = Animation().Encode();
    const int modified = modified_;
    // Cancel runs first, so the OK pass starts from the untouched record with the same `drive`
    // steps applied.
    Answer(caption, false, drive, open);
    EXPECT_TRUE(Animation().Encode() == before) << caption << ": Cancel changed the record";
    EXPECT_EQ(modified_, modified) << caption;
    Answer(caption, true, drive, open);
    // Only the count is checked here; each caller checks the record's new values itself.
    EXPECT_GT(modified_, modified) << caption << ": OK did not mark the database modified";
  }
  void Trigger(const char* action) {
    // The page sets enabled states only in UpdateMenus, so a stale state could fail the ASSERT or
    // let a disabled entry fire.
    page_->UpdateMenus();
    QAction* entry = Find<QAction>(*page_, action);
    ASSERT_TRUE(entry->isEnabled()) << action;
    entry->trigger();
  }
  // The colour the view shows at a point relative to the origin.
  QRgb ViewPixel(CellOffset at) {
    // The view is composed into a 565 board the size of the viewport. The pixel is read back and
    // widened to 8-bit channels, which is why the colour checks go through Near.
    TPrismBoard board(page_->View()->viewport()->width(), page_->View()->viewport()->height());
    page_->View()->Compose(board);
    const QPoint p = page_->View()->ToView(at);
    const RgbColor c = ColorOf565(board.Row(p.y())[p.x()]);
    return qRgb(c.red, c.green, c.blue);
  }

  std::unique_ptr<TFormEDAnimation> page_;
  int modified_ = 0;
};

// A tolerance of 8 per channel absorbs the precision lost when colours pass through the 565 board.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
         std::abs(qBlue(a) - qBlue(b)) <= 8;
}

TEST_F(AnimationPageDialogsTest, AnimationGraphicIsPickedFromEitherTabAndDrawnInTheView) {
  // The cell at the origin gives the view something to draw from the chosen sheet.
  Place({0, 0});
  auto* box = Find<TDashBox>(*page_, "DashBoxGraphic");
  // An ASSERT that fails inside this lambda returns only from the lambda. Answer still clicks the
  // dialog's button afterwards.
  const auto pickLarge = [](QWidget& dialog) {
    Find<QTabBar>(dialog, "TabControl1")->setCurrentIndex(1);
    auto* list = Find<QListWidget>(dialog, "ListBox1");
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("large"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
  };
  // Clicking the box's button opens the picker.
  CancelThenOk("Animation Graphic", pickLarge, [&] { box->Button()->click(); });
  EXPECT_EQ(Animation().graphic, "large");
  EXPECT_TRUE(Animation().largeGraphic);
  EXPECT_EQ(box->Text(), QStringLiteral("large"));
  // The cell now shows the large sheet's green, so the view reloaded its sheet after OK.
  EXPECT_TRUE(Near(ViewPixel({0, 0}), kSheetColour));  // the cell drawn from the new sheet

  // Back to the small sheet: the flag follows the tab.
  Answer(
      "Animation Graphic", true,
      [](QWidget& dialog) {
        // The "Battle" folder holds only "small", so row 0 of tab 0 is that sheet.
        Find<QTabBar>(dialog, "TabControl1")->setCurrentIndex(0);
        Find<QListWidget>(dialog, "ListBox1")->setCurrentRow(0);
      },
      [&] { box->Button()->click(); });
  EXPECT_EQ(Animation().graphic, "small");
  EXPECT_FALSE(Animation().largeGraphic);
}

TEST_F(AnimationPageDialogsTest, FrameCountResizesTheFrameListAndKeepsAValidSelection) {
  auto* frames = Find<QListWidget>(*page_, "FrameList");
  auto* box = Find<TDashBox>(*page_, "DashBoxMax");
  // A new animation starts with 20 frames.
  ASSERT_EQ(frames->count(), 20);
  // This timing is added behind the page's back. It only has to survive the resize.
  Animation().timings.Append().frame = 12;
  page_->SelectFrame(8);
  Place({0, 0});  // frame 8 holds a cell
  // Placing a cell on frame 12 leaves cell 0 of frame 12 selected, which frame 8's cell 0 must not
  // inherit.
  page_->SelectFrame(12);
  Place({64, 64});
  ASSERT_EQ(page_->SelectedCell(), 0);
  CancelThenOk(
      "Frame Count", [](QWidget& dialog) { test::Dial(Find<TDialEdit>(dialog, "DialEdit1"), 8); },
      [&] { box->Button()->click(); });
  EXPECT_EQ(Animation().FrameCount(), 8);
  EXPECT_EQ(frames->count(), 8);
  EXPECT_EQ(box->Text(), QStringLiteral("8"));
  // The current frame, 12, is beyond the new count of 8, so it falls to the last frame.
  EXPECT_EQ(page_->CurrentFrame(), 8);  // frame 12 is gone: the last one
  EXPECT_EQ(frames->currentRow(), 7);
  EXPECT_EQ(page_->SelectedCell(), -1);  // the cell selected in frame 12 is not frame 8's
  page_->UpdateMenus();
  // With no cell selected, the page disables Delete.
  EXPECT_FALSE(Find<QAction>(*page_, "Menu_CellDelete")->isEnabled());
  EXPECT_EQ(Animation().timings.ItemAt(0)->frame, 12);  // timings stay

  // Frame 3 fits both the old count of 8 and the new one of 30, so growing the list must not move
  // the selection.
  page_->SelectFrame(3);
  Answer(
      "Frame Count", true, [](QWidget& dialog) { test::Dial(Find<TDialEdit>(dialog, "DialEdit1"), 30); },
      [&] { box->Button()->click(); });
  EXPECT_EQ(frames->count(), 30);
  EXPECT_EQ(page_->CurrentFrame(), 3);  // still valid: kept
}

TEST_F(AnimationPageDialogsTest, TimingEditsKeepTheListSortedWithTheEditedEntrySelected) {
  // Frames 2 and 6 are appended directly. UpdateView builds the list from them, and the list ends
  // with an empty line for new timings.
  for (int frame : {2, 6}) Animation().timings.Append().frame = frame;
  page_->UpdateView();
  auto* list = Find<QTreeWidget>(*page_, "TimingList");
  // Each line reads column 0 and column 2 joined by '|'. The trailing "|" is the empty line.
  auto texts = [list] {
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      lines << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(2);
    return lines;
  };

  // A line: frame 2 becomes frame 9 with a target flash.
  list->setCurrentItem(list->topLevelItem(0));
  // Only red is dialled. Green, blue and the last value keep 31, as the expected text shows.
  CancelThenOk(
      "SE and Flash Timing",
      [](QWidget& dialog) {
        test::Dial(Find<TDialEdit>(dialog, "DialEditFrame"), 9);
        test::Choose(Find<QComboBox>(dialog, "ComboBoxFlash"), 1);
        test::Dial(Find<TDialEdit>(dialog, "DialEditRed"), 20);
      },
      [&] { Trigger("Menu_TimingEdit"); });
  ASSERT_EQ(Animation().timings.Count(), 2);
  // Frame 9 now sorts after frame 6, and the selection follows the edited entry from row 0 to row
  // 1.
  EXPECT_EQ(texts(), (QStringList{"< 6>|", "< 9>|Target(R20,G31,B31,V31)", "|"}));
  EXPECT_EQ(list->currentIndex().row(), 1);

  // The empty line: a new timing, at the current frame unless changed.
  page_->SelectFrame(4);
  list->setCurrentItem(list->topLevelItem(2));
  Answer(
      "SE and Flash Timing", true,
      [](QWidget& dialog) { EXPECT_EQ(Find<TDialEdit>(dialog, "DialEditFrame")->Value(), 4); },
      [&] { Trigger("Menu_TimingEdit"); });
  ASSERT_EQ(Animation().timings.Count(), 3);
  EXPECT_EQ(texts(), (QStringList{"< 4>|", "< 6>|", "< 9>|Target(R20,G31,B31,V31)", "|"}));
  // Frame 4 sorts to the top, and the new entry is selected there.
  EXPECT_EQ(list->currentIndex().row(), 0);

  // Cancel on the empty line adds nothing; Enter opens the dialog too.
  list->setCurrentItem(list->topLevelItem(3));
  list->setFocus();
  Answer(
      "SE and Flash Timing", false, [](QWidget&) {}, [&] { test::Key(list, Qt::Key_Return); });
  // One line per timing plus the empty line gives 4 rows.
  EXPECT_EQ(Animation().timings.Count(), 3);
  EXPECT_EQ(list->topLevelItemCount(), 4);
}

TEST_F(AnimationPageDialogsTest, CellPropertiesFromTheMenuAndByDoubleClick) {
  // Two cells on frame 1. The second click leaves cell 1 selected.
  Place({0, 0});
  Place({100, 0});
  ASSERT_EQ(page_->SelectedCell(), 1);
  CancelThenOk(
      "Cell Settings",
      [](QWidget& dialog) {
        // The dial shows patterns counted from 1 and the record stores them from 0: 6 on the dial
        // is stored as 5.
        test::Dial(Find<TDialEdit>(dialog, "DialEditPattern"), 6);
        test::Dial(Find<TDialEdit>(dialog, "DialEditZoom"), 150);
        test::Dial(Find<TDialEdit>(dialog, "DialEditTransparency"), 40);
      },
      [&] { Trigger("Menu_CellProperties"); });
  const TLcfAnimationCellItem& second = *Animation().Frame(1)->cells.ItemAt(1);
  EXPECT_EQ(second.pattern, 5);
  EXPECT_EQ(second.zoom, 150);
  EXPECT_EQ(second.transparency, 40);
  // Editing the cell keeps it selected.
  EXPECT_EQ(page_->SelectedCell(), 1);

  // A double click on the first cell edits that one.
  QWidget* view = page_->View()->viewport();
  const QPoint p = page_->View()->ToView({0, 0});
  Answer(
      "Cell Settings", true, [](QWidget& dialog) { test::Dial(Find<TDialEdit>(dialog, "DialEditRed"), 150); },
      [&] {
        // The first press and release lands on cell 0, so it selects that cell instead of placing
        // one. The double click that follows opens the dialog for it.
        Mouse(view, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        Mouse(view, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
      });
  const TLcfAnimationCellItem& first = *Animation().Frame(1)->cells.ItemAt(0);
  EXPECT_EQ(first.red, 150);
  // Only red changed; the cell's position and pattern are as placed.
  EXPECT_EQ((CellState{first.visible, first.x, first.y, first.pattern}), (CellState{true, 0, 0, 0}));
  EXPECT_EQ(Animation().Frame(1)->cells.Count(), 2);  // the double click placed nothing
}

TEST_F(AnimationPageDialogsTest, CloneLastFrameAndCopyClearCells) {
  // With this sheet, cells are drawn in WritePicture's default red, which the pixel checks look
  // for.
  Animation().graphic = "small";
  Place({-40, 16});
  Place({40, -16});
  const std::vector<CellState> placed = Cells(*Animation().Frame(1));
  // Clone fills the current frame from the one before it, so frame 2 receives frame 1's cells.
  page_->SelectFrame(2);
  const int before = modified_;
  Find<QPushButton>(*page_, "ButtonClone")->click();
  EXPECT_EQ(Cells(*Animation().Frame(2)), placed);
  EXPECT_GT(modified_, before);

  // The first cell sits at (-40, 16), so (-30, 26) is 10 pixels inside it on each axis.
  const CellOffset inside{-30, 26};  // within the first cell, off its outline
  EXPECT_TRUE(Near(ViewPixel(inside), qRgb(220, 60, 60)));

  auto* tool = Find<QPushButton>(*page_, "ButtonFrameTool");
  CancelThenOk(
      "Copy/Clear Cells",
      [](QWidget& dialog) {
        // The range 2..1 is entered backwards and swapped to 1..2. Copying it to target 6 writes
        // frames 6 and 7.
        test::Dial(Find<TDialEdit>(dialog, "DialEditFrameFrom"), 2);
        test::Dial(Find<TDialEdit>(dialog, "DialEditFrameTo"), 1);  // swapped to 1..2
        Find<QRadioButton>(dialog, "RadioButtonCopy")->setChecked(true);
        test::Dial(Find<TDialEdit>(dialog, "DialEditTarget"), 6);
      },
      [&] { tool->click(); });
  EXPECT_EQ(Cells(*Animation().Frame(6)), placed);
  EXPECT_EQ(Cells(*Animation().Frame(7)), placed);
  // Frames 5 and 8 stay empty, so the copy covers exactly two frames.
  EXPECT_EQ(Animation().Frame(5)->cells.Count(), 0);
  EXPECT_EQ(Animation().Frame(8)->cells.Count(), 0);

  Answer(
      "Copy/Clear Cells", true,
      [](QWidget& dialog) {
        // Clearing 1..6 empties frames 1 and 2 and the copy on frame 6, but leaves frame 7. Clear
        // has no target, so that dial is disabled.
        test::Dial(Find<TDialEdit>(dialog, "DialEditFrameFrom"), 1);
        test::Dial(Find<TDialEdit>(dialog, "DialEditFrameTo"), 6);
        Find<QRadioButton>(dialog, "RadioButtonClear")->setChecked(true);
        EXPECT_FALSE(Find<TDialEdit>(dialog, "DialEditTarget")->isEnabled());
      },
      [&] { tool->click(); });
  for (int frame = 1; frame <= 6; ++frame) EXPECT_EQ(Animation().Frame(frame)->cells.Count(), 0) << frame;
  EXPECT_EQ(Cells(*Animation().Frame(7)), placed);
  // The view still shows frame 2, which is now empty.
  EXPECT_FALSE(Near(ViewPixel(inside), qRgb(220, 60, 60)));  // frame 2 shown empty
}

TEST_F(AnimationPageDialogsTest, TweeningFillsTheFramesBetween) {
  // Both cells are written directly. Cell a keeps pattern 0 and b has pattern 8, so the pattern
  // goes 0 → 8 over frames 1..5.
  TLcfAnimationPatternItem& first = *Animation().Frame(1);
  TLcfAnimationPatternItem& last = *Animation().Frame(5);
  TLcfAnimationCellItem& a = first.cells.Append();
  a.x = 0;
  a.y = 10;
  a.zoom = 100;
  a.transparency = 0;
  TLcfAnimationCellItem& b = last.cells.Append();
  b.x = 10;
  b.y = -30;
  b.zoom = 102;
  b.transparency = 50;
  b.pattern = 8;
  page_->UpdateView();
  CancelThenOk(
      "Tweening",
      [](QWidget& dialog) {
        test::Dial(Find<TDialEdit>(dialog, "DialEditFrameFrom"), 1);
        test::Dial(Find<TDialEdit>(dialog, "DialEditFrameTo"), 5);
        // Cells 1..8 are dialled, but only cell 1 exists on the end frames. Frames 2..4 each get
        // exactly that one cell.
        test::Dial(Find<TDialEdit>(dialog, "DialEditCellFrom"), 1);
        test::Dial(Find<TDialEdit>(dialog, "DialEditCellTo"), 8);
      },
      [&] { Find<QPushButton>(*page_, "ButtonTweening")->click(); });
  // value = t × (B − A) / 4 + A, halves to even: x 2.5 → 2, 5, 7.5 → 8;
  // zoom 100.5 → 100, 101, 101.5 → 102; transparency 12.5 → 12, 25, 37.5 → 38.
  const struct {
    // Worked example for y, going from 10 to -30: t × (-40) / 4 + 10 gives 0, -10 and -20. For the
    // pattern, t × 8 / 4 gives 2, 4 and 6.
    int frame, x, y, pattern, zoom, transparency;
  } expected[] = {{2, 2, 0, 2, 100, 12}, {3, 5, -10, 4, 101, 25}, {4, 8, -20, 6, 102, 38}};
  for (const auto& e : expected) {
    const TLcfAnimationPatternItem& frame = *Animation().Frame(e.frame);
    ASSERT_EQ(frame.cells.Count(), 1) << e.frame;
    const TLcfAnimationCellItem& cell = *frame.cells.ItemAt(0);
    EXPECT_EQ((std::vector<int>{cell.visible, cell.x, cell.y, cell.pattern, cell.zoom, cell.transparency}),
              (std::vector<int>{1, e.x, e.y, e.pattern, e.zoom, e.transparency}))
        << e.frame;
  }
  // The end frame is not rewritten.
  EXPECT_EQ(Animation().Frame(5)->cells.ItemAt(0)->x, 10);  // the end frame stays
}

TEST_F(AnimationPageDialogsTest, CellBatchSetsTheCheckedGroupsOnTheMarkedFrames) {
  // Each of frames 1..3 gets two cells, at 0 and 100.
  for (int frame : {1, 2, 3}) {
    page_->SelectFrame(frame);
    Place({0, 0});
    Place({100, 0});
  }
  page_->SelectFrame(1);
  CancelThenOk(
      "Cell Batch Setting",
      [](QWidget& dialog) {
        auto* frames = Find<TMarkListBox>(dialog, "ListBoxFrames");
        // After these two clicks, frames 1 and 3 are marked and frame 2 is not, as the checks
        // below expect.
        frames->ClickLineMark(0, false);
        frames->ClickLineMark(2, false);
        // Only the second cell is chosen, so cell 1 keeps its zoom on every frame.
        Find<QCheckBox>(dialog, "CheckBoxCell2")->setChecked(true);
        // Only the zoom and pattern groups are checked, so transparency is left alone. The pattern
        // dial's 4 is stored as 3.
        Find<QGroupBox>(dialog, "GroupBoxZoom")->setChecked(true);
        test::Dial(Find<TDialEdit>(dialog, "DialEditZoom"), 200);
        Find<QGroupBox>(dialog, "GroupBoxPattern")->setChecked(true);
        test::Dial(Find<TDialEdit>(dialog, "DialEditPattern"), 4);
      },
      [&] { Find<QPushButton>(*page_, "ButtonCellBatch")->click(); });
  for (int frame : {1, 2, 3}) {
    const bool marked = frame != 2;
    const TLcfAnimationCellItem& cell1 = *Animation().Frame(frame)->cells.ItemAt(0);
    const TLcfAnimationCellItem& cell2 = *Animation().Frame(frame)->cells.ItemAt(1);
    EXPECT_EQ(cell1.zoom, 100) << frame;
    EXPECT_EQ(cell2.zoom, marked ? 200 : 100) << frame;
    EXPECT_EQ(cell2.pattern, marked ? 3 : 0) << frame;
    EXPECT_EQ(cell2.transparency, 0) << frame;
  }
}

}  // namespace
}  // namespace tessaly
