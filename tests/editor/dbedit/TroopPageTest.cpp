// The "Troops" page: adding and arranging members, Generate Name, dragging in
// the preview, the message window over it, battle event pages and their
// conditions, and the appear-randomly flag of the troop list.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_MonGroup.h"

namespace tessaly {
namespace {

using test::Find;

// `button` is the button that changed in this event and `held` is the set down after it. The event
// is sent synchronously, so its effect can be checked on the next line.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
  QApplication::sendEvent(target, &event);
}

class TroopPageTest : public test::DbEditProject {
 protected:
  // The two enemies are set up before the page is built so that its enemy list shows them. Each
  // OnModified call is counted in modified_.
  std::unique_ptr<TFormEDMonGroup> Open() {
    database_.enemies.Resize(2);
    database_.enemies.FindById(1)->name = "Slime";
    database_.enemies.FindById(2)->name = "Bat";
    auto page = std::make_unique<TFormEDMonGroup>(context_, 0, nullptr);
    page->OnModified = [this] { ++modified_; };
    page->show();
    return page;
  }
  // Row 0 of MonsterList adds enemy 1 (Slime) and row 1 adds enemy 2 (Bat), as the member checks
  // below show.
  void AddEnemy(TFormEDMonGroup& page, int line) {
    Find<QListWidget>(page, "MonsterList")->setCurrentRow(line);
    Find<QPushButton>(page, "ButtonAdd")->click();
  }
  int modified_ = 0;
};

// Generate Name groups repeats of one enemy as "namexN" and separates entries with commas, so
// Slime, Slime, Bat gives "Slimex2,Bat". It leaves the selected member as it was and updates the
// name box. Eight members is the limit: Add is disabled, and AddClick called directly adds nothing
// more.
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

// Without Shift, a drag offset of (7, 5) moves the member by (8, 4). With Shift held, the same
// offset moves it exactly, to (107, 105). A right press during the drag puts the member back at
// its starting point and ends the drag, so later moves change nothing.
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
  // Releasing the earlier press first makes this press a new one. No member lies at (300, 10), so
  // the selection becomes -1 and Delete is disabled.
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

// Deleting the last of three selects the new last member, index 1. Deleting member 0 moves the Bat
// up to index 0. Clear empties the troop, and Arrange is disabled with no members.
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

// Tab texts are 1-based page numbers, and a new page becomes the current one. Deleting the last of
// three pages selects the page before it.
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
  // The dialog sets Turn with B = 3. Only page 2's trigger gets the bit, and DashBox1 then
  // summarises it as "Turn count [3]".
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

// Paste stays disabled until a page has been copied. Pasting inserts the copy after the current
// page and selects it, so page 2's kSwitchA trigger appears at index 1 and again at index 2, where
// the original page has moved.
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

  // The page count stays 3 and kClipboardDamagedText is shown.
  clipboard_.SetBlock(clipformat::kTroopPage, Bytes{0x05, 0x01});  // damaged
  page->PastePageClick();
  EXPECT_EQ(troop.pages.Count(), 3);
  EXPECT_EQ(prompter_.Asked().back().text, kClipboardDamagedText);
}

// Saving and reloading makes troop 2's flag come from the file. List lines are the id padded to
// four digits, a colon and the name, followed by "(R)" when the flag is set.
TEST_F(TroopPageTest, AppearRandomlyMarksTheListLineAndIsSaved) {
  database_.troops.Resize(2);
  database_.troops.FindById(1)->name = "Slimes";
  database_.troops.FindById(2)->name = "Wolves";
  database_.troops.FindById(2)->appearRandomly = 1;
  database_.SaveFile(FilePath());
  database_.LoadDataBase(folder_.Path());  // troop 2 is read with the byte 1
  auto page = Open();
  TSmartListBox* list = page->DataList();
  EXPECT_EQ(list->item(0)->text(), "0001:Slimes");
  EXPECT_EQ(list->item(1)->text(), "0002:Wolves(R)");

  // Ctrl+R on the list toggles the selected troop.
  page->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  list->setCurrentRow(0);
  list->setFocus();
  const int before = modified_;
  QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(list->item(0)->text(), "0001:Slimes(R)");
  EXPECT_EQ(modified_, before + 1);
  // The popup entry does the same and shows the flag.
  auto* entry = Find<QAction>(*page, "Menu_AppearRandomly");
  EXPECT_EQ(entry->text(), "Appear &Randomly");
  EXPECT_TRUE(entry->isChecked());
  list->setCurrentRow(1);
  EXPECT_TRUE(entry->isChecked());
  entry->trigger();
  EXPECT_EQ(list->item(1)->text(), "0002:Wolves");
  EXPECT_FALSE(entry->isChecked());
  // A name edit keeps the mark.
  list->setCurrentRow(0);
  auto* name = Find<QLineEdit>(*page, "OverEdit1");
  name->setText("Slimy");
  emit name->textEdited("Slimy");
  EXPECT_EQ(list->item(0)->text(), "0001:Slimy(R)");

  // Saving and reading the file back shows both toggles stored: troop 1 now 1, troop 2 now 0.
  database_.SaveFile(FilePath());
  const auto disk = FromDisk();
  EXPECT_EQ(disk->troops.FindById(1)->appearRandomly, 1);
  EXPECT_EQ(disk->troops.FindById(2)->appearRandomly, 0);
}

// An 8-bit picture: palette index `indexAt(x, y)` in `colours`.
void WritePicture(const std::filesystem::path& path, int width, int height, const std::vector<QRgb>& colours,
                  const std::function<int(int, int)>& indexAt) {
  // The colour table has 256 entries, so any index below 256 is valid; `colours` fills the first
  // entries.
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorCount(256);
  for (size_t i = 0; i < colours.size(); ++i) image.setColor(int(i), colours[i]);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, uint(indexAt(x, y)));
  }
  ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
}

// Within the rounding of 16-bit pixels.
bool Near(QRgb a, QRgb b) {
  // Allows 8 levels per channel and ignores alpha.
  return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
         std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// Formats a colour for the failure message of the rendering test.
QString Show(QRgb c) {
  return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The battle screen's message window over the preview: a system graphic whose
// window background area is one colour and whose frame area is another, over a
// plain backdrop.
class TroopMessageWindowTest : public TroopPageTest {
 protected:
  static constexpr QRgb kBackdrop = qRgb(0, 160, 0);
  static constexpr QRgb kWindow = qRgb(40, 40, 200);
  static constexpr QRgb kFrame = qRgb(248, 248, 248);
  static constexpr QRgb kEnemy = qRgb(248, 0, 0);

  // In skin.png, rows from y 32 down use index 3; above them, x 0 to 31 use kWindow and x 32 to 63
  // use kFrame. The backdrop is plain kBackdrop and the 64 × 96 enemy plain kEnemy. The resolver
  // looks in folder_ for all three.
  void SetUp() override {
    for (const char* sub : {"System", "Backdrop", "Monster"})
      std::filesystem::create_directory(folder_ / sub);
    WritePicture(folder_ / "System" / "skin.png", 160, 80, {qRgb(0, 0, 0), kWindow, kFrame, qRgb(9, 9, 9)},
                 [](int x, int y) {
                   return y >= 32 ? 3 : x < 32 ? 1 : x < 64 ? 2 : 3;
                 });
    WritePicture(folder_ / "Backdrop" / "field.png", 320, 240, {qRgb(0, 0, 0), kBackdrop},
                 [](int, int) { return 1; });  // index 0 would be transparent
    WritePicture(folder_ / "Monster" / "tall.png", 64, 96, {qRgb(0, 0, 0), kEnemy},
                 [](int, int) { return 1; });
    context_.resolver = FolderMaterialResolver({folder_.Path()});
    database_.system.windowGraphic = "skin";
    database_.system.troopPreviewBackdrop = "field";
  }
};

TEST_F(TroopMessageWindowTest, DrawnOverEverythingAsTheBattleScreenSetsItUp) {
  // Opacity 160 of 255 over what lies below.
  const auto seeThrough = [](QRgb below) {
    // Integer division truncates: over kBackdrop, green is (40 × 160 + 160 × 95) / 255 = 21600 /
    // 255 = 84.
    const auto blend = [](int window, int back) { return (window * 160 + back * 95) / 255; };
    return qRgb(blend(qRed(kWindow), qRed(below)), blend(qGreen(kWindow), qGreen(below)),
                blend(qBlue(kWindow), qBlue(below)));
  };
  struct Case {
    int windowSize;  // 0 large (y 160, 80 high), 1 small (y 172, 68 high)
    bool transparent;
    QPoint at;
    QRgb expected;
  } cases[] = {
      {0, false, {160, 159}, kBackdrop}, {0, false, {160, 160}, kFrame},
      {0, false, {160, 167}, kFrame},    {0, false, {160, 168}, kWindow},
      {0, false, {4, 200}, kFrame},      {0, false, {315, 239}, kFrame},
      {0, false, {100, 190}, kWindow},   {0, false, {100, 130}, kEnemy},
      {1, false, {160, 171}, kBackdrop}, {1, false, {160, 172}, kFrame},
      {1, false, {160, 180}, kWindow},   {0, true, {160, 200}, seeThrough(kBackdrop)},
      {0, true, {160, 160}, kFrame},     {1, true, {100, 190}, seeThrough(kEnemy)},
  };
  auto page = Open();
  database_.enemies.FindById(1)->battlerGraphic = "tall";
  // Reloaded after the enemy's graphic changes to "tall", before the member is added.
  page->ReloadRecord();
  AddEnemy(*page, 0);
  auto* member = page->Troop()->members.ItemAt(0);
  member->x = 100;  // the enemy's picture covers x 68 to 131, y 102 to 197
  member->y = 150;
  page->SelectMember(-1);
  auto* preview = Find<TTroopPreview>(*page, "MainArea");
  for (const Case& c : cases) {
    // The battle settings are changed between renders without reloading the page, and each Render
    // uses the current ones.
    database_.battle.windowSize = c.windowSize;
    database_.battle.transparentWindows = c.transparent;
    const QRgb shown = preview->Render().pixel(c.at);
    EXPECT_TRUE(Near(shown, c.expected))
        << c.windowSize << " " << c.transparent << " at " << c.at.x() << "," << c.at.y() << ": "
        << Show(shown).toStdString() << " instead of " << Show(c.expected).toStdString();
  }
}

TEST_F(TroopMessageWindowTest, NoWindowWithoutAReadableSystemGraphic) {
  // Neither an empty name nor a missing file draws a window: the point (160, 200), inside the
  // large window's area, stays backdrop.
  for (const char* name : {"", "missing"}) {
    database_.system.windowGraphic = name;
    auto page = Open();
    const QImage shown = Find<TTroopPreview>(*page, "MainArea")->Render();
    EXPECT_TRUE(Near(shown.pixel(160, 200), kBackdrop)) << name;
  }
  // Truncating the PNG to 40 bytes makes it unreadable, and again no window is drawn.
  std::filesystem::resize_file(folder_ / "System" / "skin.png", 40);  // damaged
  database_.system.windowGraphic = "skin";
  auto page = Open();
  EXPECT_TRUE(Near(Find<TTroopPreview>(*page, "MainArea")->Render().pixel(160, 200), kBackdrop));
}

}  // namespace
}  // namespace tessaly
