// The search window: its controls follow the keyword kind, the open map is
// written back before the search reads the maps, results replace the list of
// their own kind, settings survive closing, and the ID pickers work on a copy
// of the names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "core/database/DataBaseObj.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "editor/events/EventEditorMemory.h"
#include "editor/events/FindResult.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// The project copy of map 1 "Town" has no events. writeBackOpenMap writes an edited copy with
// event 2 "Lever" to the work folder, so the lever is only found if the search runs the write-back
// before reading the maps. The common event 3 "Intro" carries the same 10210 line as the lever.
class FindResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The editor memory is shared by every window and test, so it is reset first.
    // SettingsSurviveClosingTheWindow relies on it persisting between two windows within one test.
    EventEditorMemory::Shared().Reset();
    fs::create_directories(project_);
    fs::create_directories(work_);
    TLcfMapTreeItem& node = tree_.Obtain(1);
    node.name = "Town";
    node.type = TLcfMapTreeItem::kMap;
    tree_.activeId = 1;
    TLcfMap saved(1);
    saved.SaveToProject(project_, 1);  // the project copy has no events
    // Names switches 1 to 45 as "S1" to "S45"; the picker test needs 45 IDs to reach the last
    // group.
    for (int id = 1; id <= 45; ++id) database_.switches.Obtain(id).name = "S" + std::to_string(id);
    database_.variables.Obtain(1).name = "Gold";
    TLcfCommonEventItem& common = database_.commonEvents.Obtain(3);
    common.name = "Intro";
    common.script.Insert(0, {10210, 0, {}, {0, 7, 7, 0}});
  }

  // Builds a window that reads the fixture's tree and database, with folder callbacks that return
  // the scratch paths. The write-back hook counts its calls in writeBacks_.
  std::unique_ptr<TFormFindResult> Open() {
    FindSources sources;
    sources.mapTree = &tree_;
    sources.database = &database_;
    sources.projectFolder = [this] { return project_; };
    sources.workFolder = [this] { return work_; };
    sources.writeBackOpenMap = [this] {
      // The open map, edited: an event that sets switch 7, written to the work copy.
      TLcfMap edited(1);
      TLcfEventItem& event = edited.events.Obtain(2);
      event.name = "Lever";
      event.pages.ItemAt(0)->script.Insert(0, {10210, 0, {}, {0, 7, 7, 0}});
      edited.SaveToWork(work_, 1);
      tree_.FindItem(1)->modified = true;
      ++writeBacks_;
    };
    return std::make_unique<TFormFindResult>(nullptr, std::move(sources));
  }

  // Gathers the texts of every row in the result list on the given page.
  QStringList Lines(TFormFindResult& window, int page) {
    QStringList lines;
    for (int i = 0; i < window.ResultList(page)->count(); ++i)
      lines << window.ResultList(page)->item(i)->text();
    return lines;
  }

  test::ScratchFolder root_;
  fs::path project_ = root_ / "project";
  fs::path work_ = root_ / "work";
  TLcfMapTree tree_;
  TLcfDataBase database_;
  int writeBacks_ = 0;
};

// Keyword kind 1, switch 7 and range 2 are set in the shared memory before UpdateControls, so the
// window takes them from there. The search calls the write-back once and finds the lever from the
// work copy together with the common event.
TEST_F(FindResultTest, EditedMapIsWrittenBackAndSearchedInItsEditedState) {
  auto window = Open();
  EventEditorMemory::Shared().searchKeyword = 1;
  EventEditorMemory::Shared().searchSwitch = 7;
  EventEditorMemory::Shared().searchRange = 2;
  window->UpdateControls();
  window->Search();
  EXPECT_EQ(writeBacks_, 1);
  const QStringList expected = {QStringLiteral("Map Name: Town Event Name: 0002:Lever Page: 1"),
                                QStringLiteral("Common Event Name: 0003:Intro")};
  EXPECT_EQ(Lines(*window, 1), expected);
  // The second search replaces the page's list instead of adding to it, so the same two lines are
  // expected.
  window->Search();  // searching twice shows the results once
  EXPECT_EQ(Lines(*window, 1), expected);
  // These results belong on page 1, and the memory records that page.
  EXPECT_EQ(EventEditorMemory::Shared().searchResultPage, 1);

  // A double click opens the map event or the common event its line was found in;
  // without a common-event opener that line leads nowhere.
  std::vector<std::pair<int32_t, int32_t>> opened;
  window->openEvent = [&opened](int32_t mapId, int32_t eventId) { opened.emplace_back(mapId, eventId); };
  QListWidget* list = window->ResultList(1);
  emit list->itemDoubleClicked(list->item(0));
  emit list->itemDoubleClicked(list->item(1));
  // Only the map line opens anything, as map 1, event 2. The common-event line does nothing until
  // openCommonEvent is set; after that it passes ID 3, which the test stores with map ID 0.
  EXPECT_EQ(opened, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
  window->openCommonEvent = [&opened](int32_t commonEventId) { opened.emplace_back(0, commonEventId); };
  emit list->itemDoubleClicked(list->item(1));
  EXPECT_EQ(opened, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {0, 3}}));
}

// Choosing the event-name kind disables the common-events radio but leaves it checked. Search
// stays disabled until a name is typed, and the variable button is off. A name search that finds
// nothing shows " not found." on page 2.
TEST_F(FindResultTest, EventNameKindDisablesCommonEventsButKeepsTheChoice) {
  auto window = Open();
  window->findChild<QRadioButton*>("RadioButtonCommonEvents")->click();
  window->findChild<QRadioButton*>("RadioButtonEventName")->click();
  auto* common = window->findChild<QRadioButton*>("RadioButtonCommonEvents");
  EXPECT_FALSE(common->isEnabled());
  EXPECT_TRUE(common->isChecked());
  auto* search = window->findChild<QPushButton*>("ButtonSearch");
  EXPECT_FALSE(search->isEnabled());  // no name yet
  window->findChild<QLineEdit*>("EditEventName")->setText(QStringLiteral("lever"));
  EXPECT_TRUE(search->isEnabled());
  EXPECT_FALSE(window->findChild<QPushButton*>("DashBoxVariable")->isEnabled());
  window->Search();
  EXPECT_EQ(Lines(*window, 2), QStringList{QStringLiteral(" not found.")});
}

// The inner scope destroys the first window after closing it, so the second window can only get
// its kind, range and name from the shared memory.
TEST_F(FindResultTest, SettingsSurviveClosingTheWindow) {
  {
    auto window = Open();
    window->show();
    window->findChild<QRadioButton*>("RadioButtonEventName")->click();
    window->findChild<QRadioButton*>("RadioButtonAllMaps")->click();
    window->findChild<QLineEdit*>("EditEventName")->setText(QStringLiteral("Door"));
    window->close();
    EXPECT_FALSE(window->isVisible());
  }
  auto again = Open();
  EXPECT_TRUE(again->findChild<QRadioButton*>("RadioButtonEventName")->isChecked());
  EXPECT_TRUE(again->findChild<QRadioButton*>("RadioButtonAllMaps")->isChecked());
  EXPECT_EQ(again->findChild<QLineEdit*>("EditEventName")->text(), QStringLiteral("Door"));
}

// The run hook replaces the picker's modal loop. The picker opens on ID 1. F5 moves it to 21,
// twenty IDs on, and Ctrl+F5 moves it to the last ID, 45. ClearName then empties name 45 in the
// picker's own list.
TEST_F(FindResultTest, PickersChooseFromACopyOfTheNames) {
  auto window = Open();
  window->findChild<QRadioButton*>("RadioButtonSwitch")->click();
  window->run = [](QDialog& dialog) {
    auto& picker = static_cast<TFormSelFindBase&>(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Switch"));
    EXPECT_EQ(picker.ChosenId(), 1);
    QKeyEvent nextGroup(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &nextGroup);
    EXPECT_EQ(picker.ChosenId(), 21);
    QKeyEvent lastGroup(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier);
    QApplication::sendEvent(&dialog, &lastGroup);
    EXPECT_EQ(picker.ChosenId(), 45);
    picker.ClearName();
    EXPECT_TRUE(picker.Names()[44].empty());
    dialog.accept();
    return int(QDialog::Accepted);
  };
  window->PickSwitch();
  // The database still has "S45" after ClearName, which shows the picker edited a copy of the
  // names.
  EXPECT_EQ(database_.switches.FindById(45)->name, ByteString("S45"));  // the database keeps its name
  EXPECT_EQ(EventEditorMemory::Shared().searchSwitch, 45);
  // The switch button shows the chosen ID with four digits, followed by its name.
  EXPECT_EQ(window->findChild<QPushButton*>("DashBoxSwitch")->text(), QStringLiteral("0045:S45"));
  // The picker opens on its own remembered ID next time.
  TFormSelFindSwitch picker(nullptr, database_, CodePage::Cp932);
  EXPECT_EQ(picker.ChosenId(), 45);
}

}  // namespace
}  // namespace tessaly
