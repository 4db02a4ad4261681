// The map tree panel on a real project folder: loading, pop-up menus, the
// commands through their dialogs and questions, and "Save Map Data" and
// "Revert to Last Save" of the main window going through the panel.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "MapTreeTestProject.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/storage/Clipboard.h"
#include "editor/app/MainUnit.h"
#include "editor/app/PickerServices.h"
#include "editor/mapedit/ED_Area.h"
#include "editor/mapedit/ED_Map.h"
#include "editor/mapedit/MapSetArea.h"
#include "editor/mapedit/MapShift.h"
#include "editor/mapedit/MapTreeView.h"
#include "editor/mapedit/SelMapChip.h"
#include "editor/mapedit/SelPicture.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

// Writes a tree with an expanded root and map 1 as the active node, and saves map 1 with one tile
// set. The panel loads both from the project folder and shares tree_ and map_ with the tests.
class MapTreePanelTest : public test::MapTreeProjectFixture {
 protected:
  void SetUp() override {
    MapTreeProjectFixture::SetUp();
    TLcfMapTree tree;
    tree.AddNode(0, 0).expanded = true;
    TLcfMapTreeItem& first = tree.AddNode(0, 1);
    first.type = TLcfMapTreeItem::kMap;
    first.name = "MAP0001";
    tree.activeId = 1;
    SaveMapTreeFile(project_ / kMapTreeFileName, tree);
    TLcfMap map(1);
    map.Lower().SetTileAt(2, 2, 5010);
    map.SaveToProject(project_, 1);
    // No database is bound and the clipboard lives in memory, so copy and paste stay inside the
    // test.
    panel_.Bind(tree_, map_, *data_, nullptr, &clipboard_);
    // A fixed seed is set before any generation can run.
    panel_.SetRandomSeed(7);
    panel_.LoadTree();
  }

  QTreeWidgetItem* ViewItem(int32_t id) { return test::ViewItemOf(panel_.TreeView(), id); }
  void SelectNode(int32_t id) { panel_.TreeView()->setCurrentItem(ViewItem(id)); }
  // Joins each action's caption with an " (off)" mark for disabled actions, so one list comparison
  // checks both text and state. The Paste caption already ends in spaces, which is why its enabled
  // form is matched as "&Paste    ".
  QStringList MenuCaptions() {
    QStringList captions;
    for (QAction* action : panel_.PopupMenu()->actions()) {
      captions << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return captions;
  }
  // Runs the New Map dialog with a name and width.
  void NewMapThroughDialog(const QString& name, int width) {
    // The handler is installed before NewMap opens the dialog, and it presses OK itself. The new
    // map is added under whichever node is selected.
    WhenModal<TFormEDMap>([=](TFormEDMap* dialog) {
      dialog->findChild<QLineEdit*>("EditName")->setText(name);
      dialog->findChild<QSpinBox*>("SpinWidth")->setValue(width);
      dialog->findChild<QPushButton*>("ButtonOk")->click();
    });
    panel_.NewMap();
  }

  TLcfMapTree tree_;
  TLcfMap map_;
  MemoryClipboard clipboard_;
  TFormMapTree panel_;
};

// The root shows "Quest", and the active map 1 is selected and loaded with its saved tile, leaving
// nothing to save.
TEST_F(MapTreePanelTest, LoadShowsTheGameTitleAndOpensTheActiveMap) {
  ASSERT_EQ(panel_.TreeView()->topLevelItemCount(), 1);
  EXPECT_EQ(panel_.TreeView()->topLevelItem(0)->text(0), "Quest");
  EXPECT_EQ(panel_.TreeView()->currentItem(), ViewItem(1));
  EXPECT_EQ(map_.Id(), 1);
  EXPECT_EQ(map_.Lower().TileAt(2, 2), 5010);
  EXPECT_FALSE(panel_.IsModified());
}

TEST_F(MapTreePanelTest, PopupMenusFollowTheNodeType) {
  SelectNode(0);
  EXPECT_EQ(MenuCaptions(), (QStringList{"&New Map...", "&Paste     (off)"}));
  EXPECT_EQ(map_.Width(), 0);  // the root shows no map
  SelectNode(1);
  EXPECT_EQ(MenuCaptions(),
            (QStringList{"Map P&roperties...", "&New Map...", "New &Area...", "Generate &Dungeon (off)",
                         "&Copy", "&Paste     (off)", "&Delete", "&Shift..."}));
  // Paste turns on once a map is on the clipboard.
  panel_.CopyMap();
  EXPECT_TRUE(MenuCaptions().contains("&Paste    "));
  panel_.SetLocked(true);
  // A locked panel offers no menu at all.
  EXPECT_EQ(panel_.PopupMenu(), nullptr);
}

TEST_F(MapTreePanelTest, NewMapThroughTheDialogIsSavedWithTheTree) {
  int changed = 0;
  // Counts the Changed signal. At least one emission is required, and more are allowed.
  QObject::connect(&panel_, &TFormMapTree::Changed, [&] { ++changed; });
  NewMapThroughDialog("Cave", 40);
  ASSERT_NE(ViewItem(2), nullptr);
  EXPECT_EQ(ViewItem(2)->parent(), ViewItem(1));
  EXPECT_EQ(panel_.TreeView()->currentItem(), ViewItem(2));
  EXPECT_EQ(ViewItem(2)->text(0), "Cave");
  EXPECT_EQ(map_.Width(), 40);
  EXPECT_GE(changed, 1);
  EXPECT_TRUE(panel_.IsModified());

  // SaveAll writes both the new map's file and the tree, which the reloads below confirm.
  panel_.SaveAll();
  EXPECT_FALSE(panel_.IsModified());
  EXPECT_EQ(LoadMapUnitFile(project_ / "Map0002.lmu")->Width(), 40);
  EXPECT_EQ(LoadMapTreeFile(project_ / kMapTreeFileName)->FindItem(2)->name, "Cave");
}

TEST_F(MapTreePanelTest, DeleteAsksFirst) {
  NewMapThroughDialog("MAP0002", 20);
  // Answering No leaves map 2 in place, and the question quotes the map's name.
  prompter_.Answer(msgbox::kIdNo);
  panel_.DeleteNode();
  EXPECT_NE(tree_.FindItem(2), nullptr);
  ASSERT_FALSE(prompter_.Asked().empty());
  EXPECT_EQ(prompter_.Asked().back().text, "Removing \xE3\x80\x8CMAP0002\xE3\x80\x8D\r Are you sure?");
  prompter_.Answer(msgbox::kIdYes);
  panel_.DeleteNode();
  EXPECT_EQ(tree_.FindItem(2), nullptr);
  EXPECT_EQ(ViewItem(2), nullptr);
  // After the deletion the selection falls back to the parent map 1, which is loaded again.
  EXPECT_EQ(panel_.TreeView()->currentItem(), ViewItem(1));
  EXPECT_EQ(map_.Id(), 1);
}

// The copy of map 1 is pasted under the root as id 2 and listed as MAP0002, not under the source's
// name MAP0001, and it keeps the source's tile content.
TEST_F(MapTreePanelTest, CopyAndPasteAddAMapUnderTheSelectedNode) {
  panel_.CopyMap();
  SelectNode(0);
  panel_.PasteMap();
  ASSERT_NE(ViewItem(2), nullptr);
  EXPECT_EQ(ViewItem(2)->parent(), ViewItem(0));
  EXPECT_EQ(ViewItem(2)->text(0), "MAP0002");
  EXPECT_EQ(map_.Lower().TileAt(2, 2), 5010);
}

TEST_F(MapTreePanelTest, ShiftThroughTheDialog) {
  WhenModal<TFormMapShift>([](TFormMapShift* dialog) {
    dialog->findChild<QRadioButton*>("RadioRight")->setChecked(true);
    dialog->findChild<QSpinBox*>("SpinCount")->setValue(3);
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  panel_.ShiftMap();
  // Shifting right by 3 moves the tile in column 2 to column 5, and the tree item is flagged as
  // modified.
  EXPECT_EQ(map_.Lower().TileAt(5, 2), 5010);
  EXPECT_TRUE(tree_.FindItem(1)->modified);
}

TEST_F(MapTreePanelTest, PropertiesWithTheGeneratorRegenerate) {
  WhenModal<TFormEDMap>([](TFormEDMap* dialog) {
    // A top-level map cannot inherit from a parent.
    EXPECT_FALSE(dialog->findChild<QRadioButton*>("RadioMusic0")->isEnabled());
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("RadioMusic1")->isChecked());
    // Switching on the generator group and changing a floor setting makes OK regenerate the map.
    dialog->findChild<QGroupBox*>("GroupDungeon")->setChecked(true);
    dialog->findChild<QSpinBox*>("SpinYFloorA")->setValue(5);
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  panel_.MapProperties();
  EXPECT_TRUE(map_.generatorEnabled);
  EXPECT_EQ(map_.GeneratorTileId(3), 5000 + 30 - 18);
  // The regeneration has replaced the saved tile at (2, 2).
  EXPECT_NE(map_.Lower().TileAt(2, 2), 5010);
  EXPECT_TRUE(map_.Modified());
  // Music mode 1 was the preselected choice and is stored unchanged.
  EXPECT_EQ(tree_.FindItem(1)->musicMode, 1);
  SelectNode(1);
  // Generate Dungeon, which was off in the earlier menu, is enabled once the generator is on.
  EXPECT_TRUE(MenuCaptions().contains("Generate &Dungeon"));
}

TEST_F(MapTreePanelTest, PropertiesEnableOnlyWhatTheirModesUseAndMusicIsChosenNotTyped) {
  // The Town.mid file in the project's Music folder is what the music list should offer as "Town".
  fs::create_directories(project_ / "Music");
  test::WriteFile(project_ / "Music" / "Town.mid", "MThd");
  WhenModal<TFormEDMap>([](TFormEDMap* dialog) {
    auto enabled = [dialog](const char* name) { return dialog->findChild<QWidget*>(name)->isEnabled(); };
    ASSERT_FALSE(dialog->findChild<QGroupBox*>("GroupDungeon")->isChecked());
    // Changing other groups leaves the switched-off generator's boxes off.
    dialog->findChild<QRadioButton*>("RadioMusic2")->click();
    dialog->findChild<QGroupBox*>("GroupParallax")->setChecked(true);
    dialog->findChild<QCheckBox*>("CheckLoopH")->setChecked(true);
    dialog->findChild<QRadioButton*>("RadioBackdrop2")->click();
    for (const char* name : {"ComboPath", "SpinXFloorA", "SpinYObstacleA", "SpinRoomWidth"})
      EXPECT_FALSE(enabled(name)) << name;
    dialog->findChild<QGroupBox*>("GroupDungeon")->setChecked(true);
    EXPECT_TRUE(enabled("ComboPath"));
    EXPECT_TRUE(enabled("SpinXFloorA"));

    // The backdrop's Set button works only in the mode that uses the backdrop.
    EXPECT_TRUE(enabled("ButtonSetBackdrop"));
    dialog->findChild<QRadioButton*>("RadioBackdrop1")->click();
    EXPECT_FALSE(enabled("ButtonSetBackdrop"));

    auto* music = dialog->findChild<QComboBox*>("ComboMusic");
    ASSERT_NE(music, nullptr);
    // The list cannot be typed into. Index 0 is "(OFF)", and the files follow by name without
    // their extension.
    EXPECT_FALSE(music->isEditable());
    EXPECT_EQ(music->itemText(0), "(OFF)");
    EXPECT_EQ(music->findText("Town"), 1);
    EXPECT_FALSE(enabled("ButtonPickMusic"));  // no music picker installed
    music->setCurrentIndex(1);
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  panel_.MapProperties();
  // Mode 2 and the chosen name, without its extension, reach the tree item.
  EXPECT_EQ(tree_.FindItem(1)->musicMode, 2);
  EXPECT_EQ(tree_.FindItem(1)->music.fileName, ByteString("Town"));
}

TEST_F(MapTreePanelTest, InstalledMusicPickerChoosesTheMapsMusic) {
  // Installs a shared music picker that answers with a name and a volume.
  PickerServices::Shared().pickMusic = [](QWidget*, MusicChoice& choice) {
    EXPECT_EQ(choice.name, "");  // "(OFF)" so far
    choice.name = "Dungeon";
    choice.volume = 80;
    return true;
  };
  WhenModal<TFormEDMap>([](TFormEDMap* dialog) {
    dialog->findChild<QRadioButton*>("RadioMusic2")->click();
    auto* pick = dialog->findChild<QPushButton*>("ButtonPickMusic");
    ASSERT_TRUE(pick->isEnabled());
    pick->click();
    EXPECT_EQ(dialog->findChild<QComboBox*>("ComboMusic")->currentText(), "Dungeon");
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  panel_.MapProperties();
  // The shared picker is cleared again, so tests that expect no picker installed find none.
  PickerServices::Shared().pickMusic = nullptr;
  EXPECT_EQ(tree_.FindItem(1)->music.fileName, ByteString("Dungeon"));
  EXPECT_EQ(tree_.FindItem(1)->music.volume, 80);
}

TEST_F(MapTreePanelTest, NewAreaWithBoundariesDrawnOnTheMap) {
  WhenModal<TFormEDArea>([](TFormEDArea* dialog) {
    // The root and map 1 already hold ids 0 and 1, so the new area is given ID 0002.
    EXPECT_EQ(dialog->windowTitle(), "Area Creation - ID:0002");
    EXPECT_EQ(dialog->findChild<QSpinBox*>("SpinRight")->value(), 20);  // the whole map at first
    // This handler is set up inside the first one, before ButtonSetArea opens the area window.
    WhenModal<TFormMapSetArea>([](TFormMapSetArea* window) {
      auto* ok = window->findChild<QPushButton*>("ButtonOk");
      // With no rectangle, the area window refuses OK.
      window->Maker()->SetArea(std::nullopt);
      EXPECT_FALSE(ok->isEnabled());
      window->Maker()->SetArea(TFormAreaMaker::Rect{2, 3, 6, 8});
      // The label shows the last cell, (5, 7), which is one less than the right and bottom values
      // 6 and 8.
      EXPECT_EQ(window->findChild<QLabel*>("LabelRect")->text(), "(002,003) - (005,007)");
      ok->click();
    });
    dialog->findChild<QPushButton*>("ButtonSetArea")->click();
    // The chosen bottom of 8 is copied back into the area dialog.
    EXPECT_EQ(dialog->findChild<QSpinBox*>("SpinBottom")->value(), 8);
    dialog->findChild<QPushButton*>("ButtonOk")->click();
  });
  panel_.NewArea();
  ASSERT_NE(tree_.FindItem(2), nullptr);
  EXPECT_TRUE(tree_.FindItem(2)->IsArea());
  EXPECT_EQ(tree_.FindItem(2)->areaRect, (std::array<int32_t, 4>{2, 3, 6, 8}));
  EXPECT_EQ(ViewItem(2)->parent(), ViewItem(1));
  // The area is named from its id and placed under map 1.
  EXPECT_EQ(ViewItem(2)->text(0), "AREA0002");
}

TEST_F(MapTreePanelTest, DropMovesAMapUnderTheTargetAndRefusesItsOwnChild) {
  NewMapThroughDialog("Child", 20);  // map 2 under map 1
  SelectNode(0);
  NewMapThroughDialog("Other", 20);  // map 3 under the root
  auto drop = [&](int32_t dragged, int32_t target) {
    const bool dropped = panel_.TreeView()->Drop(ViewItem(dragged), ViewItem(target));
    QApplication::processEvents();  // the view is rebuilt after the drag
    return dropped;
  };
  // Map 2 is a child of map 1, so dropping 1 onto 2 is refused and map 1 stays under the root.
  EXPECT_FALSE(drop(1, 2));  // onto its own child
  EXPECT_EQ(tree_.FindItem(1)->parentId, 0);
  EXPECT_TRUE(drop(2, 3));
  EXPECT_EQ(tree_.FindItem(2)->parentId, 3);
  EXPECT_EQ(tree_.FindItem(2)->depth, 2);
  ASSERT_NE(ViewItem(2), nullptr);
  EXPECT_EQ(ViewItem(2)->parent(), ViewItem(3));
  // The move also marks the root as modified.
  EXPECT_TRUE(tree_.FindItem(0)->modified);
}

TEST(SelMap, ObstaclesCannotStartInTheLastColumn) {
  TLcfChipSetGraphic graphic;
  // Obstacle mode starts at (1, 2), and clicks that the mode forbids leave the chosen cell
  // unchanged.
  TFormSelMap obstacles(nullptr, graphic, true, {1, 2});
  // Column 5 is refused, since obstacles cannot start in the last column.
  obstacles.ClickCell({5, 3});
  EXPECT_EQ(obstacles.Cell(), (CellPoint{1, 2}));
  obstacles.ClickCell({4, 23});
  EXPECT_EQ(obstacles.Cell(), (CellPoint{4, 23}));
  obstacles.ClickCell({0, 24});  // beyond the 24 upper rows
  EXPECT_EQ(obstacles.Cell(), (CellPoint{4, 23}));
  // Tile mode accepts a cell in column 5 and rows past 24, both of which obstacle mode refuses.
  TFormSelMap tiles(nullptr, graphic, false, {0, 0});
  tiles.ClickCell({5, 26});
  EXPECT_EQ(tiles.Cell(), (CellPoint{5, 26}));
  EXPECT_EQ(tiles.windowTitle(), "Map Graphic");
}

TEST(FitInto, ScalesDownKeepingTheShapeAndCentres) {
  const QRect box(10, 20, 320, 240);
  // A 160 by 120 image fits as it is and is centred: x = 10 + (320 - 160) / 2 = 90 and y = 20 +
  // (240 - 120) / 2 = 80.
  EXPECT_EQ(FitInto(box, 160, 120), QRect(90, 80, 160, 120));  // never enlarged
  EXPECT_EQ(FitInto(box, 640, 480), QRect(10, 20, 320, 240));
  // Scaling by 0.5 gives 320 by 120, centred at y = 20 + 60 = 80.
  EXPECT_EQ(FitInto(box, 640, 240), QRect(10, 80, 320, 120));  // width decides
  // Scaling by 0.5 gives 50 by 240, centred at x = 10 + 135 = 145.
  EXPECT_EQ(FitInto(box, 100, 480), QRect(145, 20, 50, 240));  // height decides
  // A zero width yields an empty size.
  EXPECT_EQ(FitInto(box, 0, 10).size(), QSize(0, 0));
}

TEST_F(MapTreePanelTest, PicturePickerMarksRtpNamesAndReturnsThemWithout) {
  fs::create_directories(editor_ / "RTP" / "Panorama");
  fs::create_directories(project_ / "Panorama");
  // The file contents are not images, yet the files are still expected in the list.
  test::WriteFile(editor_ / "RTP" / "Panorama" / "Sky.png", "not a picture");
  test::WriteFile(project_ / "Panorama" / "Mine.bmp", "not a picture either");
  // Sky exists only in the RTP Panorama folder, so it is listed with an RTP mark but returned by
  // its bare name.
  TFormSelPanorama chosen(nullptr, *data_, "Sky");
  EXPECT_EQ(chosen.windowTitle(), "Parallax");
  EXPECT_EQ(chosen.findChild<QListWidget*>("ListPicture")->currentItem()->text(), "Sky <RTP>");
  EXPECT_EQ(chosen.Name(), "Sky");
  TFormSelBackdrop none(nullptr, *data_, "Sky");  // another folder: nothing to choose
  EXPECT_EQ(none.Name(), "");
  // A name found in neither folder leaves the first row selected.
  TFormSelPanorama missing(nullptr, *data_, "Gone");
  EXPECT_EQ(missing.findChild<QListWidget*>("ListPicture")->currentRow(), 0);
}

// "Save Map Data" and "Revert to Last Save" of the main window act through the panel.
TEST_F(MapTreePanelTest, MainWindowSavesAndRevertsThroughThePanel) {
  // The project is given a database file before it is opened. The main window then loads the tree
  // and the active map 1 into its panel.
  fs::copy_file(editor_ / "HEARTH.ldb.dat", project_ / "HEARTH.ldb");
  TFormLcfMain main(*data_);
  main.ProjectManager().OpenProject("Game");
  auto* panel = main.findChild<TFormMapTree*>("FormMapTree");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->TreeView()->topLevelItem(0)->text(0), "Quest");
  EXPECT_EQ(main.Map().Id(), 1);

  main.Map().Lower().SetTileAt(0, 0, 5020);
  main.Map().SetModified();
  main.UpdateActions();
  // Save writes the edited tile to Map0001.lmu and clears the modified state.
  main.Action("Action_MapSave")->trigger();
  EXPECT_FALSE(main.IsModified());
  EXPECT_EQ(LoadMapUnitFile(project_ / "Map0001.lmu")->Lower().TileAt(0, 0), 5020);

  main.Map().Lower().SetTileAt(0, 0, 5030);
  main.Map().SetModified();
  main.UpdateActions();
  // Revert asks first. Answering Yes reloads the saved 5020 tile over the unsaved 5030.
  prompter_.Answer(msgbox::kIdYes);
  main.Action("Action_MapRevert")->trigger();
  EXPECT_EQ(main.Map().Lower().TileAt(0, 0), 5020);
  EXPECT_FALSE(main.IsModified());
}

}  // namespace
}  // namespace tessaly
