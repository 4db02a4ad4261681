// The "Troops" page: adding and arranging members, Generate Name, dragging in
// the preview, battle event pages and their conditions.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_MonGroup.h"

namespace tessaly {
namespace {

using test::Find;

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
  QApplication::sendEvent(target, &event);
}

class TroopPageTest : public test::DbEditProject {
 protected:
  std::unique_ptr<TFormEDMonGroup> Open() {
    database_.enemies.Resize(2);
    database_.enemies.FindById(1)->name = "Slime";
    database_.enemies.FindById(2)->name = "Bat";
    auto page = std::make_unique<TFormEDMonGroup>(context_, 0, nullptr);
    page->OnModified = [this] { ++modified_; };
    page->show();
    return page;
  }
  void AddEnemy(TFormEDMonGroup& page, int line) {
    Find<QListWidget>(page, "MonsterList")->setCurrentRow(line);
    Find<QPushButton>(page, "ButtonAdd")->click();
  }
  int modified_ = 0;
};

TEST_F(TroopPageTest, AddsUpToEightMembersAndGeneratesTheName) {
  auto page = Open();
  AddEnemy(*page, 0);
  AddEnemy(*page, 0);
  AddEnemy(*page, 1);
  TLcfMonGroupItem& troop = *page->Troop();
  ASSERT_EQ(troop.members.Count(), 3);
  EXPECT_EQ(troop.members.ItemAt(2)->enemy, 2);
  // Members added to an arranged troop stand at their automatic places.
  for (int i = 0; i < 3; ++i) {
    const auto* member = troop.members.ItemAt(i);
    EXPECT_EQ((PreviewPoint{member->x, member->y}), AutomaticMemberPosition(i, 3, {64, 64}, false)) << i;
  }
  page->SelectMember(1);
  Find<QPushButton>(*page, "ButtonGenerateName")->click();
  EXPECT_EQ(troop.name, "Slimex2,Bat");
  EXPECT_EQ(page->SelectedMember(), 1);
  EXPECT_EQ(Find<QLineEdit>(*page, "OverEdit1")->text(), "Slimex2,Bat");

  for (int i = 0; i < 5; ++i) AddEnemy(*page, 1);
  EXPECT_EQ(troop.members.Count(), 8);
  EXPECT_FALSE(Find<QPushButton>(*page, "ButtonAdd")->isEnabled());
  page->AddClick();
  EXPECT_EQ(troop.members.Count(), 8);
  EXPECT_GT(modified_, 0);
}

TEST_F(TroopPageTest, DraggingMovesByStepsAndRightClickPutsBack) {
  auto page = Open();
  AddEnemy(*page, 0);
  auto* member = page->Troop()->members.ItemAt(0);
  member->x = 100;
  member->y = 100;
  auto* preview = Find<QWidget>(*page, "MainArea");
  const QPoint press(100, 100);
  Mouse(preview, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(page->SelectedMember(), 0);
  Mouse(preview, QEvent::MouseMove, press + QPoint(7, 5), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ((PreviewPoint{member->x, member->y}), (PreviewPoint{108, 104}));
  Mouse(preview, QEvent::MouseMove, press + QPoint(7, 5), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ((PreviewPoint{member->x, member->y}), (PreviewPoint{107, 105}));
  Mouse(preview, QEvent::MouseButtonPress, press + QPoint(7, 5), Qt::RightButton,
        Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ((PreviewPoint{member->x, member->y}), (PreviewPoint{100, 100}));
  Mouse(preview, QEvent::MouseMove, press + QPoint(20, 20), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ((PreviewPoint{member->x, member->y}), (PreviewPoint{100, 100}));  // the drag has ended

  // A press beside every member clears the selection.
  Mouse(preview, QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
  Mouse(preview, QEvent::MouseButtonPress, QPoint(300, 10), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(page->SelectedMember(), -1);
  EXPECT_FALSE(Find<QPushButton>(*page, "ButtonDelete")->isEnabled());

  // With automatic placement dragging does nothing.
  Find<QRadioButton>(*page, "RadioButton10")->click();
  EXPECT_EQ(page->Troop()->arrangement, TLcfMonGroupItem::kAutomatic);
  const PreviewPoint shown = AutomaticMemberPosition(0, 1, {64, 64}, false);
  Mouse(preview, QEvent::MouseButtonRelease, QPoint(300, 10), Qt::LeftButton, Qt::NoButton);
  Mouse(preview, QEvent::MouseButtonPress, QPoint(shown.x, shown.y), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(page->SelectedMember(), 0);
  Mouse(preview, QEvent::MouseMove, QPoint(shown.x + 40, shown.y), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ((PreviewPoint{member->x, member->y}), (PreviewPoint{100, 100}));
}

TEST_F(TroopPageTest, DeletingMembersKeepsASelection) {
  auto page = Open();
  for (int line : {0, 1, 0}) AddEnemy(*page, line);
  page->SelectMember(2);
  Find<QPushButton>(*page, "ButtonDelete")->click();
  EXPECT_EQ(page->Troop()->members.Count(), 2);
  EXPECT_EQ(page->SelectedMember(), 1);
  page->SelectMember(0);
  Find<QPushButton>(*page, "ButtonDelete")->click();
  EXPECT_EQ(page->Troop()->members.ItemAt(0)->enemy, 2);  // the following members moved up
  Find<QPushButton>(*page, "ButtonClear")->click();
  EXPECT_EQ(page->Troop()->members.Count(), 0);
  EXPECT_FALSE(Find<QPushButton>(*page, "ButtonArrange")->isEnabled());
}

TEST_F(TroopPageTest, BattleEventPagesAndTheirConditions) {
  auto page = Open();
  auto* tabs = Find<QTabBar>(*page, "TabBattlePages");
  auto* deletePage = Find<QPushButton>(*page, "ButtonDeletePage");
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_FALSE(deletePage->isEnabled());  // a troop keeps at least one page
  Find<QPushButton>(*page, "ButtonNewPage")->click();
  Find<QPushButton>(*page, "ButtonNewPage")->click();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(2), "3");
  EXPECT_EQ(page->CurrentPage(), 2);
  deletePage->click();
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_EQ(page->CurrentPage(), 1);  // page 2 after deleting the last of three
  EXPECT_EQ(tabs->tabText(1), "2");

  auto* dash = Find<QPushButton>(*page, "DashBox1");
  EXPECT_EQ(dash->text(), "(None)");
  const int before = modified_;
  test::AnswerNextModal(
      [](QWidget* dialog) {
        Find<QCheckBox>(*dialog, "CheckBoxTurn")->setChecked(true);
        auto* b = Find<TDialEdit>(*dialog, "EditTurnB");
        b->Edit()->setText("3");
        emit b->Edit()->textEdited("3");
        Find<QPushButton>(*dialog, "ButtonOK")->click();
      },
      [&] { dash->click(); });
  EXPECT_EQ(dash->text(), "Turn count [3]");
  EXPECT_TRUE(page->Troop()->pages.ItemAt(1)->trigger.Has(TLcfBattleEventTrigger::kTurn));
  EXPECT_FALSE(page->Troop()->pages.ItemAt(0)->trigger.Has(TLcfBattleEventTrigger::kTurn));
  EXPECT_GT(modified_, before);
}

TEST_F(TroopPageTest, TerrainChecksAndPreviewTerrain) {
  database_.terrain.Resize(3);
  database_.terrain.FindById(2)->battleBackground = "grass";
  auto page = Open();
  auto* terrains = Find<TMarkListBox>(*page, "MarkListBox1");
  ASSERT_EQ(terrains->count(), 3);
  EXPECT_EQ(terrains->Mark(2), 1);  // no stored flags: met everywhere
  terrains->SetMark(2, 0);
  emit terrains->ClickMark(2);
  EXPECT_EQ(page->Troop()->terrainFlags, (Bytes{1, 1, 0}));
  EXPECT_EQ(page->Troop()->TerrainFlag(2), 1);

  emit terrains->itemDoubleClicked(terrains->item(1));
  EXPECT_EQ(database_.system.troopPreviewTerrain, 2);
  EXPECT_EQ(database_.system.troopPreviewBackdrop, "grass");
  EXPECT_GT(modified_, 0);
}

TEST_F(TroopPageTest, CopiedPageIsPastedAfterTheCurrentOne) {
  auto page = Open();
  auto* paste = Find<QPushButton>(*page, "ButtonPastePage");
  EXPECT_FALSE(paste->isEnabled());
  Find<QPushButton>(*page, "ButtonNewPage")->click();  // pages: 1, 2 (current)
  page->Troop()->pages.ItemAt(1)->trigger.Set(TLcfBattleEventTrigger::kSwitchA, true);
  page->SelectPage(0);
  page->SelectPage(1);
  Find<QPushButton>(*page, "ButtonCopyPage")->click();
  page->SelectPage(0);
  ASSERT_TRUE(paste->isEnabled());
  paste->click();
  TLcfMonGroupItem& troop = *page->Troop();
  ASSERT_EQ(troop.pages.Count(), 3);
  EXPECT_EQ(page->CurrentPage(), 1);
  EXPECT_TRUE(troop.pages.ItemAt(1)->trigger.Has(TLcfBattleEventTrigger::kSwitchA));
  EXPECT_FALSE(troop.pages.ItemAt(0)->trigger.Has(TLcfBattleEventTrigger::kSwitchA));
  EXPECT_TRUE(
      troop.pages.ItemAt(2)->trigger.Has(TLcfBattleEventTrigger::kSwitchA));  // the original, moved on

  clipboard_.SetBlock(clipformat::kTroopPage, Bytes{0x05, 0x01});  // damaged
  page->PastePageClick();
  EXPECT_EQ(troop.pages.Count(), 3);
  EXPECT_EQ(prompter_.Asked().back().text, kClipboardDamagedText);
}

}  // namespace
}  // namespace tessaly
