// The position pickers: panning speeds, the "Transfer Player" window on a
// project's tree with the editor's unsaved map, and the vehicle choice.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "MapTreeTestProject.h"
#include "core/database/DataBaseObj.h"
#include "core/maps/DungeonGen.h"
#include "core/maps/GeneratorTiles.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "editor/mapedit/ED_Map.h"
#include "editor/mapedit/MapPosSetter.h"
#include "editor/mapedit/MapTreeView.h"
#include "editor/mapedit/WheelMaster.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Each case gives an offset from the anchor, the allowed axes, and the expected step and cursor
// per axis. The expected speeds grow as 1.2 raised to the distance beyond 8, so nothing moves
// until the offset reaches 9.
TEST(WheelSpeed, FollowsTheDistanceFromTheAnchor) {
  struct Case {
    int dx, dy;
    bool horizontal, vertical;
    int speedX, speedY;
    const char* cursor;
  };
  // On the diagonal, the 11.1 of the 21.2 case is split onto each axis by 15 / 21.2, which gives
  // about 7.9 and so 8 on both axes.
  const Case cases[] = {
      {0, 8, false, true, 0, 0, "WHEEL_NS"},    // within the dead zone
      {0, 9, false, true, 0, 1, "WHEEL_S"},     // 1.2^1 rounds to 1
      {0, -20, false, true, 0, -9, "WHEEL_N"},  // 1.2^12 = 8.9
      {30, 5, false, true, 0, 0, "WHEEL_NS"},   // vertical only: |dy| decides
      {-20, 0, true, false, -9, 0, "WHEEL_W"},
      {6, 5, true, true, 0, 0, "WHEEL_NSWE"},  // d = 7.8
      {20, 0, true, true, 9, 0, "WHEEL_E"},
      {15, 15, true, true, 8, 8, "WHEEL_SE"},  // d = 21.2, 1.2^13.2 = 11.1
      {-15, -15, true, true, -8, -8, "WHEEL_NW"},
      {0, -20, true, true, 0, -9, "WHEEL_N"},
  };
  // On a failure, the offset is printed so the failing row can be found.
  for (const Case& c : cases) {
    WheelStep step = WheelSpeed(c.dx, c.dy, c.horizontal, c.vertical);
    EXPECT_EQ(step.dx, c.speedX) << c.dx << "," << c.dy;
    EXPECT_EQ(step.dy, c.speedY) << c.dx << "," << c.dy;
    EXPECT_STREQ(step.cursor, c.cursor) << c.dx << "," << c.dy;
  }
  // Far away the speed is large but bounded.
  WheelStep far = WheelSpeed(0, 100000, false, true);
  // Only a lower limit is checked, so no exact value is fixed for large distances.
  EXPECT_GT(far.dy, 1000);
}

// The fixture builds a root named Quest with maps 1 (Town) and 2 (Cave) beneath it, and area 3
// (Nest) under Cave. Cave is the active node, and the picker gets an editor copy of Cave that
// differs from its saved file.
class MapPosPickerTest : public test::MapTreeProjectFixture {
 protected:
  void SetUp() override {
    MapTreeProjectFixture::SetUp();
    tree_.AddNode(0, 0).name = "Quest";
    for (int32_t id : {1, 2}) {
      TLcfMapTreeItem& map = tree_.AddNode(0, id);
      map.type = TLcfMapTreeItem::kMap;
      map.name = id == 1 ? "Town" : "Cave";
      SaveMap(id, 40, 30);
    }
    TLcfMapTreeItem& area = tree_.AddNode(2, 3);
    area.type = TLcfMapTreeItem::kArea;
    area.name = "Nest";
    tree_.activeId = 2;
    live_.LoadFromProject(project_, 2);
    // The changed tile exists only in live_, so a picker that shows it must be reading the
    // editor's map rather than the project file.
    live_.Lower().SetTileAt(1, 1, 5050);  // unsaved in the editor
    live_.SetModified();
  }

  // Builds picker parameters on the fixture's tree, live map and data. An x and y of -1 mean no
  // chosen cell, which is why the click test starts with OK disabled.
  TFormMapSetPlace::Params Params(int32_t mapId, int x, int y) {
    TFormMapSetPlace::Params p{tree_, &live_, *data_, nullptr};
    p.mapId = mapId;
    p.x = x;
    p.y = y;
    return p;
  }
  void Select(TFormMapSetPlace& picker, int32_t id) {
    QTreeWidget* view = picker.TreePanel()->TreeView();
    view->setCurrentItem(test::ViewItemOf(view, id));
  }
  QString Label(TFormMapSetPlace& picker) { return picker.findChild<QLabel*>("LabelPlace")->text(); }
  bool OkEnabled(TFormMapSetPlace& picker) { return picker.findChild<QPushButton*>("ButtonOk")->isEnabled(); }

  TLcfMapTree tree_;
  TLcfMap live_;
};

TEST_F(MapPosPickerTest, OpensOnTheGivenCellAndRestoresTheActiveNode) {
  {
    TFormMapSetPlace picker(nullptr, Params(1, 3, 4));
    picker.show();
    EXPECT_EQ(picker.MapId(), 1);
    EXPECT_EQ(Label(picker), "0001:Town (003,004)");
    EXPECT_TRUE(OkEnabled(picker));
    // 3 * 32 - 160 = -64. The picker writes a scroll for cell 3 at 32 pixels per cell back into
    // the tree item, and the negative value is expected unchanged.
    EXPECT_EQ(tree_.FindItem(1)->scrollX, 3 * 32 - 160);
    EXPECT_EQ(picker.X(), 3);

    // Choosing the root leaves no map, so the label becomes empty.
    Select(picker, 0);
    EXPECT_EQ(picker.MapId(), 0);
    EXPECT_EQ(Label(picker), "");
    EXPECT_FALSE(OkEnabled(picker));  // a position is required

    Select(picker, 2);
    // Map 2 is the map open in the editor, so the picker's view carries the unsaved tile, while
    // its own copy starts unmodified.
    EXPECT_EQ(picker.PosSetter()->Map()->Lower().TileAt(1, 1), 5050);  // the editor's unsaved map
    EXPECT_FALSE(picker.PosSetter()->Map()->Modified());
    EXPECT_EQ(Label(picker), "0002:Cave");
    picker.PosSetter()->SetCell({5, 6});
    EXPECT_EQ(Label(picker), "0002:Cave (005,006)");
    EXPECT_TRUE(OkEnabled(picker));
    picker.hide();
  }
  // Once the picker is destroyed, the tree's active node is back at Cave, even though other nodes
  // were chosen inside it.
  EXPECT_EQ(tree_.activeId, 2);
  EXPECT_FALSE(fs::exists(root_ / "temp" / "Map0002.lmu"));  // nothing written back
}

TEST_F(MapPosPickerTest, AreasTargetTheirMapUnlessAllowed) {
  for (bool allowed : {false, true}) {
    // The active node is reset at the start of each pass.
    tree_.activeId = 3;  // without a given map, an active area opens its map
    TFormMapSetPlace::Params params = Params(0, -1, -1);
    params.areasAllowed = allowed;
    // Because a position is not required, a map without a cell can be accepted.
    params.positionRequired = false;
    TFormMapSetPlace picker(nullptr, params);
    picker.show();
    // Area 3 lies under map 2, so the picker opens on map 2 for both settings.
    EXPECT_EQ(picker.MapId(), 2);
    Select(picker, 3);
    if (allowed) {
      EXPECT_EQ(picker.MapId(), 3);
    } else {
      // Areas are not listed then; the area's map is what can be chosen.
      EXPECT_EQ(picker.MapId(), 2);
    }
    EXPECT_TRUE(OkEnabled(picker));  // a map alone suffices
    picker.hide();
  }
}

TEST_F(MapPosPickerTest, ClickChoosesTheCellUnderTheMouse) {
  TFormMapSetPlace picker(nullptr, Params(1, -1, -1));
  // A fixed size, 32-pixel cells and processed pending events give the click a known layout before
  // it is sent.
  picker.resize(300, 200);
  picker.show();
  EXPECT_FALSE(OkEnabled(picker));
  TFormMapPosSetter* setter = picker.PosSetter();
  setter->SetCellSize(32);
  QApplication::processEvents();
  // The press at (69, 37) falls in cell (2, 1) of the visible part. Dividing the scroll offsets by
  // the cell size adds the cells scrolled out of view.
  const QPoint at(2 * 32 + 5, 1 * 32 + 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, setter->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(setter->viewport(), &press);
  EXPECT_EQ(setter->Cell(), (CellPoint{2 + setter->horizontalScrollBar()->value() / 32,
                                       1 + setter->verticalScrollBar()->value() / 32}));
  EXPECT_TRUE(OkEnabled(picker));
}

// The dialog starts on vehicle 1, and the airship button maps to 3.
TEST(MapShipPos, ChoosesAVehicle) {
  TFormMapShipPos dialog(nullptr);
  EXPECT_EQ(dialog.Vehicle(), 1);
  dialog.findChild<QRadioButton*>("RadioAirship")->setChecked(true);
  EXPECT_EQ(dialog.Vehicle(), 3);
  EXPECT_EQ(dialog.windowTitle(), "Set Vehicle Starting Position");
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// Pictures of the panel and the picker for a look by eye: set TESSALY_SCREENSHOT
// to a folder and TESSALY_DIST to a built dist folder (database and RTP).
TEST_F(MapPosPickerTest, Screenshot) {
  const char* shot = std::getenv("TESSALY_SCREENSHOT");
  const char* dist = std::getenv("TESSALY_DIST");
  // The test is skipped unless both folders are given, so normal runs need no dist folder.
  if (!shot || !dist) GTEST_SKIP() << "TESSALY_SCREENSHOT and TESSALY_DIST are not set";
  fs::create_directories(editor_ / "RTP");
  // Only the ChipSet folder of the dist RTP is linked into the editor's own RTP folder, which the
  // settings then name as the runtime package path.
  fs::create_directory_symlink(fs::path(dist) / "RTP" / "ChipSet", editor_ / "RTP" / "ChipSet");
  data_->Settings().Write(setting::kRuntimePackagePath, (editor_ / "RTP").string());
  TLcfDataBase database;
  database.LoadFile(fs::path(dist) / "HEARTH.ldb.dat");
  // Map 2 is regenerated as a dungeon with a fixed random seed, saved, and copied into live_, so
  // the panel, the picker and the properties all show the same layout.
  TLcfMap dungeon(2);
  dungeon.LoadFromProject(project_, 2);
  dungeon.tileSetId = 2;
  dungeon.generatorEnabled = true;
  dungeon.generatorMode = 1;
  dungeon.generatorPaletteX = {0, 2, 3, 0, 1, 2, 0, 2, 4};
  dungeon.generatorPaletteY = {3, 3, 3, 4, 4, 4, 0, 0, 0};
  UpdateGeneratorTiles(dungeon);
  DungeonRandom random(3);
  GenerateDungeon(dungeon, tree_.startPositions, random);
  dungeon.SaveToProject(project_, 2);
  live_.Assign(dungeon);

  TFormMapTree panel;
  panel.Bind(tree_, live_, *data_, &database);
  panel.resize(200, 160);
  panel.FillTree();
  panel.show();
  QApplication::processEvents();
  panel.grab().save(QString::fromUtf8(shot) + "/maptree-panel.png");

  TFormMapSetPlace::Params params = Params(2, 10, 8);
  params.database = &database;
  TFormMapSetPlace picker(nullptr, params);
  picker.show();
  QApplication::processEvents();
  picker.grab().save(QString::fromUtf8(shot) + "/maptree-picker.png");

  QString properties = QString::fromUtf8(shot) + "/maptree-properties.png";
  // The handler is registered before MapProperties opens the dialog. It grabs the dialog once it
  // is drawn and then rejects it, so the map is left as it was.
  test::WhenModal<TFormEDMap>([properties](TFormEDMap* dialog) {
    QApplication::processEvents();
    dialog->grab().save(properties);
    dialog->reject();
  });
  panel.TreeView()->setCurrentItem(test::ViewItemOf(panel.TreeView(), 2));
  panel.MapProperties();
}

}  // namespace
}  // namespace tessaly
