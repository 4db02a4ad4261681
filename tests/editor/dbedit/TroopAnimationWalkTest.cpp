// A walk through the database window of a new project: a troop of three
// enemies arranged and given a battle event page with Show Text, and a
// tweened battle animation; OK, and the project read again from disk.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

#include "../app/EditorFolderFixture.h"
#include "AnimationDriving.h"
#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "PageDriving.h"
#include "core/events/EventCode.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_Animation.h"
#include "editor/dbedit/ED_MonGroup.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/evcmd/EvCmdBase.h"
#include "editor/events/EvCmdList.h"
#include "editor/events/ScriptListBox.h"

namespace tessaly {
namespace {

using test::Cells;
using test::CellState;
using test::Find;
using test::Mouse;

constexpr int kTroopsTab = 5;
constexpr int kAnimationsTab = 8;

class TroopAnimationWalkTest : public test::StarterProject {
 protected:
  void SetUp() override {
    StarterProject::SetUp();
    if (IsSkipped()) return;
    ASSERT_GE(database_.enemies.Count(), 1);
    ASSERT_GE(database_.animations.Count(), 1);
    // The first enemy is drawn from a 48 × 64 picture of the project and walks.
    TLcfMonsterItem& enemy = *database_.enemies.FindById(1);
    if (enemy.battlerGraphic.empty()) enemy.battlerGraphic = "walker";
    enemy.flying = false;
    test::WritePicture(project_ / "Monster" / (enemy.battlerGraphic + ".png"), 48, 64);
    context_.resolver = FolderMaterialResolver({project_.Path()});
  }

  // "Maximum Number" one higher through its dialog; the new last troop is selected.
  void AddTroop(TFormEDMonGroup& page) {
    const int count = database_.troops.Count();
    test::AnswerNextModal(
        [count](QWidget* dialog) {
          Find<QSpinBox>(*dialog, "SpinEditMax")->setValue(count + 1);
          Find<QPushButton>(*dialog, "ButtonOk")->click();
        },
        [&] { Find<QPushButton>(page, "ButtonMax")->click(); });
    ASSERT_EQ(database_.troops.Count(), count + 1);
    page.DataList()->setCurrentRow(count);
    ASSERT_EQ(page.Troop()->Id(), count + 1);
  }

  // Show Text through the script list: the battle command picker, then the
  // command's own dialog.
  static void InsertShowText(TScriptListBox* list, const QString& text) {
    test::WhenModal<TFormEvCmdPicker>(
        [](TFormEvCmdPicker* picker) { EXPECT_TRUE(picker->Choose(evcode::kShowMessage)); });
    test::WhenModal<TFormEvCmdBase>([text](TFormEvCmdBase* dialog) {
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Show Text"));
      Find<QPlainTextEdit>(*dialog, "FixedMemo1")->setPlainText(text);
      Find<QPushButton>(*dialog, "ButtonOk")->click();
    });
    list->InsertCommand();
  }

  static void Click(QWidget* target, QPoint at) {
    Mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }

  // Places a cell of `pattern` (chosen on the strip) at a point of the
  // current frame.
  static void PlaceCell(TFormEDAnimation& page, int pattern, CellOffset at) {
    auto* strip = Find<TAnimationPatternStrip>(page, "PatternStrip");
    strip->horizontalScrollBar()->setValue(0);
    Click(strip->viewport(), QPoint(pattern * TAnimationPatternStrip::kPatternSize + 48, 40));
    ASSERT_EQ(page.SelectedPattern(), pattern);
    Click(page.View()->viewport(), page.View()->ToView(at));
  }
};

TEST_F(TroopAnimationWalkTest, ArrangedTroopWithShowTextAndTweenedAnimationSurviveReopening) {
  int troopId = 0;
  int timingCount = 0;
  {
    TFormDataBase window(context_);
    window.show();

    // Troops: a new troop of three, one dragged away, then arranged.
    window.TabControl()->setCurrentIndex(kTroopsTab);
    auto* troops = dynamic_cast<TFormEDMonGroup*>(window.Page());
    ASSERT_NE(troops, nullptr);
    AddTroop(*troops);
    troopId = troops->Troop()->Id();
    Find<QListWidget>(*troops, "MonsterList")->setCurrentRow(0);
    for (int i = 0; i < 3; ++i) Find<QPushButton>(*troops, "ButtonAdd")->click();
    ASSERT_EQ(troops->Troop()->members.Count(), 3);
    auto* preview = Find<QWidget>(*troops, "MainArea");
    const TLcfMonGroupMonsterItem& first = *troops->Troop()->members.ItemAt(0);
    const QPoint grab(first.x, first.y);
    Mouse(preview, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    Mouse(preview, QEvent::MouseMove, grab + QPoint(40, -20), Qt::NoButton, Qt::LeftButton);
    Mouse(preview, QEvent::MouseButtonRelease, grab + QPoint(40, -20), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(first.x, grab.x() + 40);
    Find<QPushButton>(*troops, "ButtonArrange")->click();

    Find<QPushButton>(*troops, "ButtonNewPage")->click();
    ASSERT_EQ(troops->CurrentPage(), 1);
    InsertShowText(Find<TScriptListBox>(*troops, "ScriptList"), QStringLiteral("Ambush!"));
    ASSERT_EQ(troops->Troop()->pages.ItemAt(1)->script.Count(), 2);

    // Animations: frames 1 to 5 emptied through Copy/Clear, a cell placed
    // in frames 1 and 5, and tweened between them.
    window.TabControl()->setCurrentIndex(kAnimationsTab);
    auto* animations = dynamic_cast<TFormEDAnimation*>(window.Page());
    ASSERT_NE(animations, nullptr);
    ASSERT_GE(animations->Animation()->FrameCount(), 5);
    auto* grid = Find<QCheckBox>(*animations, "CheckGrid");
    if (!grid->isChecked()) grid->click();
    test::AnswerNextModal(
        [](QWidget* dialog) {
          test::Dial(Find<TDialEdit>(*dialog, "DialEditFrameFrom"), 1);
          test::Dial(Find<TDialEdit>(*dialog, "DialEditFrameTo"), 5);
          Find<QRadioButton>(*dialog, "RadioButtonClear")->setChecked(true);
          Find<QPushButton>(*dialog, "ButtonOk")->click();
        },
        [&] { Find<QPushButton>(*animations, "ButtonFrameTool")->click(); });
    animations->SelectFrame(1);
    PlaceCell(*animations, 1, {-37, 10});  // lands on -40, 8
    Find<QListWidget>(*animations, "FrameList")->setCurrentRow(4);
    ASSERT_EQ(animations->CurrentFrame(), 5);
    PlaceCell(*animations, 3, {40, -56});
    test::AnswerNextModal(
        [](QWidget* dialog) {
          EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tweening"));
          test::Dial(Find<TDialEdit>(*dialog, "DialEditFrameFrom"), 1);
          test::Dial(Find<TDialEdit>(*dialog, "DialEditFrameTo"), 5);
          Find<QPushButton>(*dialog, "ButtonOk")->click();
        },
        [&] { Find<QPushButton>(*animations, "ButtonTweening")->click(); });

    // Enter on the timing list's empty line adds a timing; the window stays open.
    auto* timings = Find<QTreeWidget>(*animations, "TimingList");
    timingCount = animations->Animation()->timings.Count();
    timings->setFocus();
    timings->setCurrentItem(timings->topLevelItem(timings->topLevelItemCount() - 1));
    test::AnswerNextModal(
        [](QWidget* dialog) {
          test::Dial(Find<TDialEdit>(*dialog, "DialEditFrame"), 3);
          Find<QPushButton>(*dialog, "ButtonOk")->click();
        },
        [&] { test::Key(timings, Qt::Key_Return); });
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(animations->Animation()->timings.Count(), timingCount + 1);

    EXPECT_TRUE(Find<QPushButton>(window, "ButtonApply")->isEnabled());
    Find<QPushButton>(window, "ButtonOk")->click();
    ASSERT_EQ(window.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(prompter_.Asked().empty());

  TLcfDataBase reopened;
  reopened.LoadDataBase(project_.Path());
  const TLcfMonGroupItem* troop = reopened.troops.FindById(troopId);
  ASSERT_NE(troop, nullptr);
  // Automatic places of three enemies (formation 0, shallow field, no terrain,
  // offset 0), x = f + I, y = 112 + trunc(sin(0.392) × 120 × T2) − 64 ÷ 2 with
  // f = trunc((1 − T1) × 16): x clamped to 24..241.
  const PreviewPoint arranged[] = {{16 + 48, 112 - 32}, {8 + 48, 157 - 32}, {24, 134 - 32}};
  ASSERT_EQ(troop->members.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TLcfMonGroupMonsterItem& member = *troop->members.ItemAt(i);
    EXPECT_EQ(member.enemy, 1) << i;
    EXPECT_EQ((PreviewPoint{member.x, member.y}), arranged[i]) << i;
  }
  ASSERT_EQ(troop->pages.Count(), 2);
  const TLcfEventScriptList& script = troop->pages.ItemAt(1)->script;
  ASSERT_EQ(script.Count(), 2);
  EXPECT_EQ(script.Line(0).code, evcode::kShowMessage);
  EXPECT_EQ(script.Line(0).text, "Ambush!");
  EXPECT_EQ(script.Line(1).code, evcode::kEndOfScript);

  // value = t × (B − A) / 4 + A, halves to even: x −40 → 40, y 8 → −56,
  // pattern 1 → 3 (1.5 → 2, 2.5 → 2).
  const TLcfAnimationItem& animation = *reopened.animations.FindById(1);
  const std::vector<CellState> expected[] = {
      {{true, -40, 8, 1}},  {{true, -20, -8, 2}}, {{true, 0, -24, 2}},
      {{true, 20, -40, 2}}, {{true, 40, -56, 3}},
  };
  for (int frame = 1; frame <= 5; ++frame)
    EXPECT_EQ(Cells(*animation.Frame(frame)), expected[frame - 1]) << frame;
  int atFrame3 = 0;
  for (const TLcfAnimationTimingItem& timing : animation.timings) atFrame3 += timing.frame == 3 ? 1 : 0;
  EXPECT_GE(atFrame3, 1);  // the timing added with Enter
  EXPECT_EQ(animation.timings.Count(), timingCount + 1);
  for (int frame = 2; frame <= 4; ++frame) {
    const TLcfAnimationCellItem& cell = *animation.Frame(frame)->cells.ItemAt(0);
    EXPECT_EQ(cell.zoom, 100) << frame;
    EXPECT_EQ(cell.transparency, 0) << frame;
  }
}

}  // namespace
}  // namespace tessaly
