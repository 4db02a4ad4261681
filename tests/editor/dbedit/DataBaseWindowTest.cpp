/*
 * Tests of the database window: the table of its seventeen pages with their help topics and
 * clipboard formats, the tab and list position it remembers in TDataBaseMemory between openings,
 * how Apply, OK and Cancel write or drop edits, and how buttons follow the installed
 * PickerServices. The fixture tests open the window over DbEditProject's small database, whose
 * constructor resets the shared memory, so anything remembered lasts only within one test. Pages
 * edit the live database_ records directly, so each test checks both those records and the file on
 * disk.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QToolButton>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/ED_Player.h"

namespace tessaly {
namespace {

using test::Find;
namespace fs = std::filesystem;

// Rows follow tab order. Battle Screen, Terms, System and System 2 expect clipboard format 0.
TEST(DataBasePageSlots, SeventeenTabsWithTheirTopicsAndFormats) {
  struct Row {
    const char* caption;
    const char* pageClass;
    int topic;
    int format;
  } expected[] = {
      {"Actors", "TFormEDPlayer", 2, 574},
      {"Classes", "TFormEDJob", 1001, 587},
      {"Skills", "TFormEDSkill", 3, 575},
      {"Items", "TFormEDItem", 4, 576},
      {"Enemies", "TFormEDMonster", 5, 577},
      {"Troops", "TFormEDMonGroup", 6, 578},
      {"Elements", "TFormEDAttrib", 7, 580},
      {"States", "TFormEDStatus", 8, 581},
      {"Animations", "TFormEDAnimation", 9, 582},
      {"Animations 2", "TFormEDCBA", 1002, 588},
      {"Battle Screen", "TFormEDBattle", 1003, 0},
      {"Terrain", "TFormEDGround", 10, 579},
      {"Tilesets", "TFormEDChipSet", 11, 583},
      {"Terms", "TFormEDVocabulary", 12, 0},
      {"System", "TFormEDSystem", 13, 0},
      {"System 2", "TFormEDSystem2", 1004, 0},
      {"Common Events", "TFormEDCommonEvent", 14, 584},
  };
  auto pageSlots = DataBasePageSlots();
  ASSERT_EQ(pageSlots.size(), std::size(expected));
  for (size_t i = 0; i < pageSlots.size(); ++i) {
    EXPECT_STREQ(pageSlots[i].caption, expected[i].caption);
    EXPECT_STREQ(pageSlots[i].pageClass, expected[i].pageClass);
    EXPECT_EQ(pageSlots[i].helpTopic, expected[i].topic) << i;
    EXPECT_EQ(pageSlots[i].clipboardFormat, expected[i].format) << i;
  }
}

// Open returns an owned, shown window, so a test can cancel one and then open a second that reads
// the remembered state. RenameActor emits textEdited by hand, because setText alone does not.
class DataBaseWindowTest : public test::DbEditProject {
 protected:
  std::unique_ptr<TFormDataBase> Open() {
    auto window = std::make_unique<TFormDataBase>(context_);
    window->show();
    return window;
  }
  void RenameActor(TFormDataBase& window, const QString& name) {
    auto* edit = Find<QLineEdit>(*window.Page(), "OverEdit1");
    edit->setText(name);
    emit edit->textEdited(name);
  }
};

TEST_F(DataBaseWindowTest, RemembersTheTabAndCyclesThroughBuiltPages) {
  auto window = Open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Database"));
  EXPECT_EQ(window->TabControl()->currentIndex(), 0);
  EXPECT_NE(dynamic_cast<TFormEDPlayer*>(window->Page()), nullptr);
  for (int tab = 0; tab < window->TabControl()->count(); ++tab)
    EXPECT_TRUE(window->TabControl()->isTabEnabled(tab)) << tab;  // every page is built
  EXPECT_FALSE(Find<QPushButton>(*window, "ButtonApply")->isEnabled());
  Find<QAction>(*window, "ActionNextTab")->trigger();
  EXPECT_EQ(window->TabControl()->currentIndex(), 1);
  EXPECT_EQ(window->Page()->objectName(), QStringLiteral("FormEDJob"));
  // Every tab is enabled here, so this search stops at 2. It still skips disabled tabs and wraps
  // past the end with the modulo, so the check holds either way.
  int nextBuilt = 2;
  while (nextBuilt < window->TabControl()->count() && !window->TabControl()->isTabEnabled(nextBuilt))
    ++nextBuilt;
  Find<QAction>(*window, "ActionNextTab")->trigger();  // skips the disabled tabs
  EXPECT_EQ(window->TabControl()->currentIndex(), nextBuilt % window->TabControl()->count());
  Find<QAction>(*window, "ActionPrevTab")->trigger();
  EXPECT_EQ(window->TabControl()->currentIndex(), 1);
  Find<QPushButton>(*window, "ButtonCancel")->click();
  // Cancel records the open tab in the shared memory, and the next window opens on it.
  EXPECT_EQ(TDataBaseMemory::Shared().lastTab, 1);

  auto again = Open();
  EXPECT_EQ(again->TabControl()->currentIndex(), 1);
  EXPECT_EQ(again->Page()->objectName(), QStringLiteral("FormEDJob"));
}

TEST_F(DataBaseWindowTest, CancelDiscardsEditsAndLeavesTheFileUntouched) {
  // The file's bytes are kept to show that Cancel writes nothing. The edit reaches the live record
  // at once, and Cancel restores it to Alex.
  const Bytes before = test::ReadAll(FilePath());
  auto window = Open();
  RenameActor(*window, QStringLiteral("Zed"));
  EXPECT_TRUE(Find<QPushButton>(*window, "ButtonApply")->isEnabled());
  EXPECT_EQ(database_.actors.FindById(1)->name, "Zed");  // pages edit the live records
  Find<QPushButton>(*window, "ButtonCancel")->click();
  EXPECT_EQ(test::ReadAll(FilePath()), before);
  EXPECT_EQ(database_.actors.FindById(1)->name, "Alex");
}

// Apply saves, disables itself and leaves the window open. OK saves the later edit too, accepts
// the dialog and hides it.
TEST_F(DataBaseWindowTest, ApplyAndOkSaveTheWholeDataBase) {
  auto window = Open();
  RenameActor(*window, QStringLiteral("Zed"));
  Find<QPushButton>(*window, "ButtonApply")->click();
  EXPECT_FALSE(Find<QPushButton>(*window, "ButtonApply")->isEnabled());
  EXPECT_EQ(FromDisk()->actors.FindById(1)->name, "Zed");
  RenameActor(*window, QStringLiteral("Zoe"));
  Find<QPushButton>(*window, "ButtonOk")->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(FromDisk()->actors.FindById(1)->name, "Zoe");
  EXPECT_EQ(database_.actors.FindById(1)->name, "Zoe");
}

TEST_F(DataBaseWindowTest, AFailedSaveOnOkKeepsTheWindowAndItsEdits) {
  auto window = Open();
  RenameActor(*window, QStringLiteral("Zed"));
  // The project folder is a file now: nothing can be written into it.
  context_.projectFolder = folder_ / "project-file";
  std::ofstream(context_.projectFolder) << "x";

  Find<QPushButton>(*window, "ButtonOk")->click();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->result(), 0);
  EXPECT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_TRUE(Find<QPushButton>(*window, "ButtonApply")->isEnabled());
  EXPECT_EQ(database_.actors.FindById(1)->name, "Zed");
  Find<QPushButton>(*window, "ButtonApply")->click();
  EXPECT_TRUE(Find<QPushButton>(*window, "ButtonApply")->isEnabled());
  EXPECT_EQ(database_.actors.FindById(1)->name, "Zed");
}

TEST_F(DataBaseWindowTest, F4AndF5MoveThroughTheRecordsOfThePage) {
  auto window = Open();
  auto* page = static_cast<TFormDataListPage*>(window->Page());
  // With three actors, Next moves from 1 to 2 and then 3, and a further Next stays on 3. Prev
  // returns to 2.
  Find<QAction>(*window, "ActionNextRecord")->trigger();
  EXPECT_EQ(page->CurrentRecord()->Id(), 2);
  Find<QAction>(*window, "ActionNextRecord")->trigger();
  Find<QAction>(*window, "ActionNextRecord")->trigger();
  EXPECT_EQ(page->CurrentRecord()->Id(), 3);
  Find<QAction>(*window, "ActionPrevRecord")->trigger();
  EXPECT_EQ(page->CurrentRecord()->Id(), 2);
  Find<QPushButton>(*window, "ButtonCancel")->click();
  EXPECT_EQ(TDataBaseMemory::Shared().listPositions[0].selectedLine, 1);
  auto again = Open();
  EXPECT_EQ(static_cast<TFormDataListPage*>(again->Page())->CurrentRecord()->Id(), 2);
}

// The window's and the actor page's buttons that open shared pickers: enabled
// exactly while the picker is installed, and a choice lands in the record.
TEST_F(DataBaseWindowTest, PickerButtonsFollowTheInstalledServices) {
  // The installed services are copied and then cleared, so every picker button starts disabled.
  // The copy is put back once the clicks are done, so later tests keep their hooks.
  PickerServices& services = PickerServices::Shared();
  const PickerServices saved = services;
  services = PickerServices{};
  {
    auto window = Open();
    for (const char* name : {"Button1", "Button2"})
      EXPECT_FALSE(Find<QPushButton>(*window->Page(), name)->isEnabled());
    EXPECT_FALSE(Find<QToolButton>(*window, "MenuButtonMusic")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*window, "ButtonHelp")->isEnabled());
    Find<QPushButton>(*window, "ButtonCancel")->click();
  }

  int musicTests = 0;
  std::vector<int32_t> topics;
  services.testMusic = [&musicTests](QWidget*) { ++musicTests; };
  services.showHelp = [&topics](QWidget*, int32_t topic) { topics.push_back(topic); };
  // Help asks for topic 2, the Actors page's topic. Button1 picks a character with allowTiles
  // false, and Button2 picks a face. Both choices land in actor 1 and enable Apply.
  services.pickCharacter = [](QWidget*, CharacterChoice& choice, bool allowTiles) {
    EXPECT_FALSE(allowTiles);
    choice.name = "Hero";
    choice.index = 5;
    return true;
  };
  services.pickFace = [](QWidget*, FaceChoice& choice) {
    choice = {"Faces", 9};
    return true;
  };
  auto window = Open();
  Find<QToolButton>(*window, "MenuButtonMusic")->click();
  Find<QPushButton>(*window, "ButtonHelp")->click();
  Find<QPushButton>(*window->Page(), "Button1")->click();
  Find<QPushButton>(*window->Page(), "Button2")->click();
  services = saved;

  EXPECT_EQ(musicTests, 1);
  EXPECT_EQ(topics, std::vector<int32_t>{2});
  const TLcfPlayerItem& actor = *database_.actors.FindById(1);
  EXPECT_EQ(actor.characterFile, "Hero");
  EXPECT_EQ(actor.characterIndex, 5);
  EXPECT_EQ(actor.faceFile, "Faces");
  EXPECT_EQ(actor.faceIndex, 9);
  EXPECT_TRUE(Find<QPushButton>(*window, "ButtonApply")->isEnabled());
  Find<QPushButton>(*window, "ButtonCancel")->click();
}

// A search result in a common event opens the database there once that page
// exists; an unbuilt page leaves the remembered position alone.
TEST_F(DataBaseWindowTest, NextWindowOpensAtAChosenRecordOfABuiltPage) {
  // OpenDataBaseNextAt succeeds only when the slot has a create function. When it fails, lastTab
  // stays at the 0 left by Reset.
  ASSERT_STREQ(DataBasePageSlots()[kCommonEventsTab].caption, "Common Events");
  TDataBaseMemory::Shared().Reset();
  const bool commonEventsBuilt = DataBasePageSlots()[kCommonEventsTab].create != nullptr;
  EXPECT_EQ(OpenDataBaseNextAt(kCommonEventsTab, 1), commonEventsBuilt);
  if (!commonEventsBuilt) {
    EXPECT_EQ(TDataBaseMemory::Shared().lastTab, 0);
  }
  // Record 0 on tab 0 is refused, and so is tab 17, one past the seventeen slots.
  EXPECT_FALSE(OpenDataBaseNextAt(0, 0));
  EXPECT_FALSE(OpenDataBaseNextAt(17, 1));

  // A successful call sets the tab and record the next window opens on: the classes page at record
  // 2.
  ASSERT_TRUE(OpenDataBaseNextAt(1, 2));
  auto window = Open();
  EXPECT_EQ(window->TabControl()->currentIndex(), 1);
  EXPECT_EQ(static_cast<TFormDataListPage*>(window->Page())->CurrentRecord()->Id(), 2);
  Find<QPushButton>(*window, "ButtonCancel")->click();
}

}  // namespace
}  // namespace tessaly
