// The map editor and tile palette in the main window: tiles picked in the
// palette and drawn with the mouse reach the map files; the layer, zoom, tool
// and undo actions drive the editor.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../app/EditorFolderFixture.h"
#include "core/maps/LD_Map.h"
#include "editor/app/MainUnit.h"
#include "editor/mapedit/ChipSelector.h"
#include "editor/mapedit/MapEditor.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Sends a synthetic mouse event straight to the widget, with the global position worked out from
// the local one; held defaults to no button, as on a release.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held = Qt::NoButton) {
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

class MapEditorGuiTest : public test::EditorFolderFixture {
 protected:
  void TearDown() override {
    main_.reset();  // before the editor data it uses
    EditorFolderFixture::TearDown();
  }

  // Opens a fresh project named Quest in a new, shown 1024 × 720 main window and then finds the
  // map view and palette inside it; tests that need a project call this first.
  void OpenNewProject() {
    main_ = std::make_unique<TFormLcfMain>(*data_);
    main_->resize(1024, 720);
    main_->show();
    std::filesystem::create_directory(base_ / "Quest");  // the New Project dialog makes the folder
    main_->ProjectManager().CreateProject("Quest", "Dragon Road");
    ASSERT_TRUE(main_->ProjectManager().IsOpen());
    FindPanels();
  }

  void FindPanels() {
    // Both panels are found by object name; events are processed afterwards so layout and pending
    // updates settle before the first click.
    mapEditor_ = main_->findChild<TFormMapEditor*>("MapEditorView");
    palette_ = main_->findChild<TFormChipSelector*>("FormChipSelector");
    ASSERT_TRUE(mapEditor_ && palette_);
    QApplication::processEvents();
  }

  void ClickPalette(int column, int row) {
    QWidget* view = palette_->viewport();
    // Clicks 8 pixels in from a palette cell's top-left corner, corrected for the palette's
    // vertical scroll: column 1, row 3 with no scroll gives (40, 104).
    const QPoint at(column * 32 + 8, row * 32 + 8 - palette_->verticalScrollBar()->value());
    SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton);
  }

  QPoint ViewPointOf(CellPoint cell) const {
    // Middle of a map cell in viewport pixels, minus the view's scroll: at cell size 16 and no
    // scroll, cell (3, 4) gives (56, 72).
    const int size = mapEditor_->CellSize();
    return {cell.x * size + size / 2 - mapEditor_->ViewBoard().ScrollX(),
            cell.y * size + size / 2 - mapEditor_->ViewBoard().ScrollY()};
  }

  // A left-button drag through the cells.
  void Draw(std::initializer_list<CellPoint> cells) {
    // One cell gives a press and a release at the same point; each further cell adds one move with
    // the left button held, and the release comes at the last cell.
    QWidget* view = mapEditor_->viewport();
    auto it = cells.begin();
    SendMouse(view, QEvent::MouseButtonPress, ViewPointOf(*it), Qt::LeftButton, Qt::LeftButton);
    QPoint last = ViewPointOf(*it);
    for (++it; it != cells.end(); ++it) {
      last = ViewPointOf(*it);
      SendMouse(view, QEvent::MouseMove, last, Qt::NoButton, Qt::LeftButton);
    }
    SendMouse(view, QEvent::MouseButtonRelease, last, Qt::LeftButton);
  }

  void Trigger(const char* action) {
    // Actions are refreshed first so isEnabled reflects the editor's current state; a disabled
    // action fails the test instead of being triggered.
    main_->UpdateActions();
    QAction* a = main_->Action(QString::fromUtf8(action));
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }

  std::unique_ptr<TFormLcfMain> main_;
  TFormMapEditor* mapEditor_ = nullptr;
  TFormChipSelector* palette_ = nullptr;

  // A copy of the lower layer's tiles, so a snapshot can be compared after later edits.
  std::vector<uint16_t> LowerTiles() const {
    std::span<const uint16_t> tiles = main_->Map().Lower().Tiles();
    return {tiles.begin(), tiles.end()};
  }
};

TEST_F(MapEditorGuiTest, TilesDrawnWithTheMouseAreSavedAndFoundAfterReopening) {
  OpenNewProject();
  // A new project starts on the lower layer, with the pen and the palette in mode 0.
  EXPECT_EQ(palette_->Mode(), 0);
  EXPECT_EQ(mapEditor_->Layer(), 0);
  EXPECT_EQ(mapEditor_->Tool(), kToolPen);

  ClickPalette(1, 3);  // ordinary tile 5001
  EXPECT_EQ(mapEditor_->CurrentChip().chip.At(0, 0), 5001);
  // The blank layer is kept to compare with after the undo.
  const std::vector<uint16_t> blank = LowerTiles();
  // A pen drag from (2, 2) to (6, 2) fills every cell between, not only the two end points.
  Draw({{2, 2}, {6, 2}});
  for (int x = 2; x <= 6; ++x) EXPECT_EQ(main_->Map().Lower().TileAt(x, 2), 5001) << x;
  EXPECT_TRUE(main_->Map().Modified());
  // The third status field ends with the last cell of the drag, zero-padded to three digits.
  EXPECT_TRUE(main_->StatusText(2).endsWith(" (006, 002)")) << main_->StatusText(2).toStdString();

  // One undo removes the whole stroke and leaves nothing more to undo.
  Trigger("Action_MapToolUndo");
  EXPECT_EQ(LowerTiles(), blank);
  main_->UpdateActions();
  EXPECT_FALSE(main_->Action("Action_MapToolUndo")->isEnabled());
  // The line is drawn again so the save below holds it.
  Draw({{2, 2}, {6, 2}});

  Trigger("Action_MapToolRect");
  ClickPalette(2, 3);  // 5002
  // A rectangle from (1, 5) to (3, 7) fills the cells between its corners, including (2, 6), which
  // is checked after reopening.
  Draw({{1, 5}, {3, 7}});
  EXPECT_EQ(main_->Map().Lower().TileAt(3, 7), 5002);

  // A right click without a drag picks the tile under the cursor up.
  Trigger("Action_MapToolPen");
  SendMouse(mapEditor_->viewport(), QEvent::MouseButtonPress, ViewPointOf({4, 2}), Qt::RightButton,
            Qt::RightButton);
  SendMouse(mapEditor_->viewport(), QEvent::MouseButtonRelease, ViewPointOf({4, 2}), Qt::RightButton);
  // The pick also moves the palette's selection to the tile's cell: cell (1, 3) as a one-cell
  // rectangle is {1, 3, 2, 4}.
  EXPECT_EQ(mapEditor_->CurrentChip().chip.At(0, 0), 5001);
  EXPECT_EQ(palette_->Selection(), (CellRect{1, 3, 2, 4}));

  // Switching to the upper layer puts the palette in mode 1 and updates the second status field.
  Trigger("Action_MapModeLayer2");
  EXPECT_EQ(palette_->Mode(), 1);
  EXPECT_EQ(main_->StatusText(1), "Edit Upper Layer");
  ClickPalette(2, 0);  // 10002
  Draw({{3, 4}});
  EXPECT_EQ(main_->Map().Upper().TileAt(3, 4), 10002);

  // Scale 2 gives 16-pixel cells; switching to the event layer afterwards leaves no undo steps.
  Trigger("Action_MapScale2");
  EXPECT_EQ(mapEditor_->CellSize(), 16);
  Trigger("Action_MapModeEvent");
  EXPECT_EQ(mapEditor_->UndoCount(), 0);
  EXPECT_EQ(palette_->Mode(), 2);

  // After saving, closing the project empties the map to width 0, and reopening must bring back
  // each layer's tiles.
  Trigger("Action_MapSave");
  EXPECT_FALSE(main_->Map().Modified());
  main_->ProjectManager().CloseProject();
  EXPECT_EQ(main_->Map().Width(), 0);
  main_->ProjectManager().OpenProject("Quest");
  ASSERT_TRUE(main_->ProjectManager().IsOpen());
  EXPECT_EQ(main_->Map().Lower().TileAt(6, 2), 5001);
  EXPECT_EQ(main_->Map().Lower().TileAt(2, 6), 5002);
  EXPECT_EQ(main_->Map().Upper().TileAt(3, 4), 10002);
  // The saved file is also read on its own, apart from the editor's state.
  const auto onDisk = LoadMapUnitFile(base_ / "Quest" / "Map0001.lmu");
  EXPECT_EQ(onDisk->Lower().TileAt(2, 2), 5001);
}

TEST_F(MapEditorGuiTest, ZoomToolKeepsTheScaleChecksInStep) {
  OpenNewProject();
  // From Scale 4, one click with the zoom tool gives 8-pixel cells and must move the check to
  // Scale 3, so the menu matches the scale in use.
  Trigger("Action_MapScale4");
  Trigger("Action_MapToolZoom");
  const QPoint at(100, 100);
  SendMouse(mapEditor_->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(mapEditor_->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
  EXPECT_EQ(mapEditor_->CellSize(), 8);
  EXPECT_TRUE(main_->Action("Action_MapScale3")->isChecked());
  EXPECT_FALSE(main_->Action("Action_MapScale4")->isChecked());
  EXPECT_EQ(main_->Zoom(), 8);
}

TEST_F(MapEditorGuiTest, EventLayerMarksAreDraggedCopiedAndDeleted) {
  OpenNewProject();
  // An event named Door at (2, 2) and the player's start at (4, 4) are set in the data directly;
  // MapChanged makes the editor take them in before the event layer is chosen.
  auto& event = main_->Map().events.Obtain(1);
  event.name = ByteString("Door");
  event.x = 2;
  event.y = 2;
  main_->MapTree().startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 4, 4);
  mapEditor_->MapChanged();
  Trigger("Action_MapModeEvent");

  Draw({{4, 4}, {6, 5}});  // the player start mark is dragged
  EXPECT_EQ(main_->MapTree().startPositions.X(TLcfMapStartPosition::kPlayer), 6);
  EXPECT_EQ(main_->MapTree().startPositions.Y(TLcfMapStartPosition::kPlayer), 5);
  Draw({{2, 2}, {6, 5}});  // onto the start mark: nothing moves
  EXPECT_EQ(main_->Map().events.Get(1).x, 2);
  // The status field names what lies under the last cell, here the player's start at (6, 5).
  EXPECT_TRUE(main_->StatusText(2).endsWith(" (006, 005) Player")) << main_->StatusText(2).toStdString();

  // A memory clipboard stands in for the system one, so copied blocks can be read back.
  MemoryClipboard clipboard;
  mapEditor_->SetClipboard(&clipboard);
  auto key = [&](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QApplication::sendEvent(mapEditor_, &press);
  };
  // Clicking the event selects it; Ctrl+C copies it, the right arrow moves one cell over and
  // Ctrl+V pastes a new event with id 2 at x 3 under the same name; Delete then removes that copy,
  // and the map stays modified.
  Draw({{2, 2}});
  key(Qt::Key_C, Qt::ControlModifier);
  key(Qt::Key_Right);
  key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(main_->Map().events.FindById(2));
  EXPECT_EQ(main_->Map().events.Get(2).x, 3);
  EXPECT_EQ(main_->Map().events.Get(2).name, ByteString("Door"));
  key(Qt::Key_Delete);
  EXPECT_FALSE(main_->Map().events.FindById(2));
  EXPECT_TRUE(main_->Map().Modified());
}

TEST_F(MapEditorGuiTest, SelectionIsMovedCopiedAndPastedWithTheSelectTool) {
  OpenNewProject();
  MemoryClipboard clipboard;
  mapEditor_->SetClipboard(&clipboard);
  // Two cells of 5001 are drawn at (1, 1) and (2, 1), then 5000 becomes the current chip.
  ClickPalette(1, 3);  // 5001
  Draw({{1, 1}, {2, 1}});
  ClickPalette(0, 3);  // 5000: what a lifted block leaves behind
  Trigger("Action_MapToolSelect");
  // The rubber band runs between grid corners: from the middle of cell (1, 1)
  // the nearest corner is (1, 1) or (2, 2); start at the cell's top-left.
  QWidget* view = mapEditor_->viewport();
  const QPoint from = ViewPointOf({1, 1}) - QPoint(14, 14);
  const QPoint to = ViewPointOf({2, 1}) + QPoint(14, 14);
  SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton);
  // The band covers both drawn cells, so the selection runs from (1, 1) to (3, 2), right and
  // bottom exclusive.
  EXPECT_EQ(mapEditor_->Controller().Selection(), (CellRect{1, 1, 3, 2}));

  Draw({{1, 1}, {1, 3}});  // the lifted block moves two rows down
  EXPECT_EQ(main_->Map().Lower().TileAt(1, 3), 5001);
  EXPECT_EQ(main_->Map().Lower().TileAt(2, 3), 5001);
  EXPECT_EQ(main_->Map().Lower().TileAt(1, 1), 5000);

  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(mapEditor_, &copy);
  // The block copied from the two selected cells must be 4 + 2 × 4 bytes long, and copying leaves
  // no selection behind.
  EXPECT_EQ(clipboard.GetBlock(clipformat::kMapTiles)->size(), 4u + 2 * 4);
  EXPECT_TRUE(mapEditor_->Controller().Selection().IsEmpty());
  const std::vector<uint16_t> beforePaste = LowerTiles();
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(mapEditor_, &paste);
  // The paste selects what it placed, two cells wide, with 5001 at its top-left; one undo returns
  // the layer to the tiles from before the paste.
  const CellRect pasted = mapEditor_->Controller().Selection();
  ASSERT_EQ(pasted.Width(), 2);
  EXPECT_EQ(main_->Map().Lower().TileAt(pasted.left, pasted.top), 5001);
  Trigger("Action_MapToolUndo");
  EXPECT_EQ(LowerTiles(), beforePaste);
}

// Drags interrupted by the keys and menu entries that change what the editor
// works on. Each change goes through the main window's action, as its key
// (F5/F6/F7, the scale and tool buttons) does.
class MapEditorDragTest : public MapEditorGuiTest {
 protected:
  void SetUp() override {
    // Every drag test starts in a new project with 5001 chosen on the lower layer and 10002 on the
    // upper one, each layer keeping its own chip; the untouched layers are kept in lower_ and
    // upper_.
    MapEditorGuiTest::SetUp();
    OpenNewProject();
    ClickPalette(1, 3);  // lower chip 5001
    Trigger("Action_MapModeLayer2");
    ClickPalette(2, 0);  // upper chip 10002
    Trigger("Action_MapModeLayer1");
    lower_.Assign(main_->Map().Lower());
    upper_.Assign(main_->Map().Upper());
  }

  // Back to the map as it was, on `layer` with `tool`, without undo steps.
  void Reset(const char* layer, const char* tool) {
    Trigger("Action_MapModeLayer1");  // tools are chosen in a tile layer
    Trigger(tool);
    Trigger(layer);
    Trigger("Action_MapScale1");
    // The tiles are put back after the actions, and MapChanged makes the editor show the restored
    // layers.
    main_->Map().Lower().Assign(lower_);
    main_->Map().Upper().Assign(upper_);
    mapEditor_->MapChanged();
  }

  void Mouse(QEvent::Type type, CellPoint cell, Qt::MouseButton button, Qt::MouseButtons held) {
    SendMouse(mapEditor_->viewport(), type, ViewPointOf(cell), button, held);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(mapEditor_, &press);
  }
  bool Unchanged(const TLcfMapLayer& layer, const TLcfMapLayer& original) {
    // Compares tile by tile over the length of layer; std::equal reads as many tiles from
    // original, so both must come from maps of the same size, as every call here does.
    return std::equal(layer.Tiles().begin(), layer.Tiles().end(), original.Tiles().begin());
  }

  // Snapshots taken in SetUp: built with the fill tiles, then assigned the map's layers.
  TLcfMapLayer lower_{tile::kLowerFill};
  TLcfMapLayer upper_{tile::kUpperFill};
};

// The two tile layers, and the tools that draw; the select tool is left out of the drawing list.
const char* const kTileLayers[] = {"Action_MapModeLayer1", "Action_MapModeLayer2"};
const char* const kDrawingTools[] = {"Action_MapToolPen", "Action_MapToolRect", "Action_MapToolEllipse",
                                     "Action_MapToolSeedFill"};

TEST_F(MapEditorDragTest, ChangesDuringADragEndItOnTheLayerItStartedOn) {
  const char* changes[] = {"Action_MapModeLayer1", "Action_MapModeLayer2", "Action_MapModeEvent",
                           "Action_MapScale2",     "Action_MapToolPen",    "Action_MapToolSelect"};
  for (const char* layer : kTileLayers) {
    // The pointer comparison holds because layer iterates kTileLayers itself.
    const bool lowerLayer = layer == kTileLayers[0];
    for (const char* tool : {"Action_MapToolPen", "Action_MapToolRect", "Action_MapToolEllipse",
                             "Action_MapToolSeedFill", "Action_MapToolSelect"}) {
      // Tool names come from a separate list of literals, so they are compared by text, not by
      // pointer.
      const bool drawing = tool != std::string_view("Action_MapToolSelect");
      for (const char* change : changes) {
        // Every other change is tried for each layer and tool; a change naming the starting layer
        // or tool is skipped.
        if (change == std::string_view(layer) || change == std::string_view(tool)) continue;
        const std::string name = std::string(layer) + " " + tool + " then " + change;
        Reset(layer, tool);
        // A press at (2, 2) and a move to (4, 3) put the editor in the middle of a drag.
        Mouse(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, {4, 3}, Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(mapEditor_->Interacting()) << name;
        // The layers are copied at the moment of the change, to prove later moves add nothing.
        TLcfMapLayer lowerAtChange(tile::kLowerFill), upperAtChange(tile::kUpperFill);
        lowerAtChange.Assign(main_->Map().Lower());
        upperAtChange.Assign(main_->Map().Upper());
        const int stepsBefore = mapEditor_->UndoCount();

        Trigger(change);
        EXPECT_FALSE(mapEditor_->Interacting()) << name;
        // The mouse goes on and is released: nothing more is drawn anywhere.
        Mouse(QEvent::MouseMove, {7, 6}, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, {7, 6}, Qt::LeftButton, Qt::NoButton);
        EXPECT_TRUE(Unchanged(main_->Map().Lower(), lowerAtChange)) << name;
        EXPECT_TRUE(Unchanged(main_->Map().Upper(), upperAtChange)) << name;
        // The select tool draws nothing, so the lower layer must still match the starting
        // snapshot.
        if (!drawing) {
          EXPECT_TRUE(Unchanged(main_->Map().Lower(), lower_)) << name;
          continue;
        }
        // What was drawn stayed on the layer it was drawn on, as one step that
        // undoes completely (the event layer keeps no steps).
        EXPECT_EQ((lowerLayer ? main_->Map().Lower() : main_->Map().Upper()).TileAt(2, 2),
                  lowerLayer ? 5001 : 10002)
            << name;
        // Switching to the event layer drops the steps; any other change must leave exactly one
        // new step, whose undo restores the starting layers.
        if (change == std::string_view("Action_MapModeEvent")) {
          EXPECT_EQ(mapEditor_->UndoCount(), 0) << name;
          continue;
        }
        EXPECT_EQ(mapEditor_->UndoCount(), stepsBefore + 1) << name;
        ASSERT_TRUE(mapEditor_->Undo()) << name;
        EXPECT_TRUE(Unchanged(main_->Map().Lower(), lower_)) << name;
        EXPECT_TRUE(Unchanged(main_->Map().Upper(), upper_)) << name;
      }
    }
  }
}

TEST_F(MapEditorDragTest, UndoDuringAStrokeUndoesTheWholeStrokeAndNothingComesBack) {
  for (const char* layer : kTileLayers) {
    for (const char* tool : kDrawingTools) {
      const std::string name = std::string(layer) + " " + tool;
      Reset(layer, tool);
      Draw({{9, 9}});  // an earlier step, which the undo must not bring back
      TLcfMapLayer lowerBefore(tile::kLowerFill), upperBefore(tile::kUpperFill);
      lowerBefore.Assign(main_->Map().Lower());
      upperBefore.Assign(main_->Map().Upper());

      // Ctrl+Z arrives after a press and two moves, while the stroke is still running.
      Mouse(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
      Mouse(QEvent::MouseMove, {3, 2}, Qt::NoButton, Qt::LeftButton);
      Mouse(QEvent::MouseMove, {4, 3}, Qt::NoButton, Qt::LeftButton);
      Key(Qt::Key_Z, Qt::ControlModifier);
      // The undo ends the stroke and removes what it drew so far; the later move and release must
      // not draw again.
      EXPECT_FALSE(mapEditor_->Interacting()) << name;
      EXPECT_TRUE(Unchanged(main_->Map().Lower(), lowerBefore)) << name;
      EXPECT_TRUE(Unchanged(main_->Map().Upper(), upperBefore)) << name;
      Mouse(QEvent::MouseMove, {5, 4}, Qt::NoButton, Qt::LeftButton);
      Mouse(QEvent::MouseButtonRelease, {5, 4}, Qt::LeftButton, Qt::NoButton);
      EXPECT_TRUE(Unchanged(main_->Map().Lower(), lowerBefore)) << name;
      EXPECT_TRUE(Unchanged(main_->Map().Upper(), upperBefore)) << name;

      // The next undo takes the earlier step away, never re-does the stroke.
      Key(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_TRUE(Unchanged(main_->Map().Lower(), lower_)) << name;
      EXPECT_TRUE(Unchanged(main_->Map().Upper(), upper_)) << name;
      EXPECT_EQ(mapEditor_->UndoCount(), 0) << name;
    }
  }
}

TEST_F(MapEditorDragTest, PickUpAndMarkDragsAreDroppedByAChange) {
  // A right-button pick-up on the lower layer, interrupted by F6: the upper
  // layer's chip stays what the palette gave it.
  Reset("Action_MapModeLayer1", "Action_MapToolPen");
  // A tile is drawn at (2, 2) first, so the pick-up starts over a lower tile.
  Draw({{2, 2}});
  Mouse(QEvent::MouseButtonPress, {2, 2}, Qt::RightButton, Qt::RightButton);
  ASSERT_TRUE(mapEditor_->Interacting());
  Trigger("Action_MapModeLayer2");
  Mouse(QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton, Qt::NoButton);
  // After the release the upper layer's chip is still 10002, not the lower tile under (2, 2).
  EXPECT_EQ(mapEditor_->CurrentChip().chip.At(0, 0), 10002);

  // The player's start dragged on the event layer, interrupted by F5 and by a
  // zoom: the mark stays.
  for (const char* change : {"Action_MapModeLayer1", "Action_MapScale3"}) {
    // Each pass resets the map and puts the start back at (4, 4); the drag toward (6, 5) must be
    // abandoned by the change.
    Reset("Action_MapModeEvent", "Action_MapToolPen");
    main_->MapTree().startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 4, 4);
    mapEditor_->MapChanged();
    Mouse(QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {6, 5}, Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(mapEditor_->Interacting()) << change;
    Trigger(change);
    Mouse(QEvent::MouseButtonRelease, {6, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(main_->MapTree().startPositions.X(TLcfMapStartPosition::kPlayer), 4) << change;
    EXPECT_EQ(main_->MapTree().startPositions.Y(TLcfMapStartPosition::kPlayer), 4) << change;
  }

  // A right click during a stroke still abandons it.
  Reset("Action_MapModeLayer1", "Action_MapToolPen");
  Mouse(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {4, 2}, Qt::NoButton, Qt::LeftButton);
  // The right press comes while the left button is still held, so both buttons are in the held
  // set.
  Mouse(QEvent::MouseButtonPress, {4, 2}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  // The stroke ends with no step left behind and the lower layer as in the snapshot.
  EXPECT_FALSE(mapEditor_->Interacting());
  EXPECT_TRUE(Unchanged(main_->Map().Lower(), lower_));
  EXPECT_EQ(mapEditor_->UndoCount(), 0);
}

TEST_F(MapEditorGuiTest, PaletteColumnIsAsWideAsThePaletteWithTheMapRightBesideIt) {
  OpenNewProject();
  QApplication::processEvents();
  auto* splitter = main_->findChild<QSplitter*>("Splitter1");
  ASSERT_NE(splitter, nullptr);
  // Right edges in main-window coordinates: the palette and its column Panel1 must end together,
  // and the map view must begin one splitter handle further right.
  const int paletteRight = palette_->mapTo(main_.get(), QPoint(palette_->width(), 0)).x();
  const int columnRight = main_->findChild<QWidget*>("Panel1")->mapTo(main_.get(), QPoint(0, 0)).x() +
                          main_->findChild<QWidget*>("Panel1")->width();
  const int mapLeft = mapEditor_->mapTo(main_.get(), QPoint(0, 0)).x();
  EXPECT_EQ(columnRight, paletteRight);
  EXPECT_EQ(mapLeft - paletteRight, splitter->handleWidth());
  // Six cells and the scroll bar fill the palette: no empty strip inside it either.
  EXPECT_EQ(palette_->viewport()->width(), 6 * 32);
}

TEST_F(MapEditorGuiTest, ShiftWheelScrollsTheMapSideways) {
  OpenNewProject();
  QScrollBar* horizontal = mapEditor_->horizontalScrollBar();
  QScrollBar* vertical = mapEditor_->verticalScrollBar();
  // The map must be wider than the view, or there is nowhere to scroll sideways.
  ASSERT_GT(horizontal->maximum(), 0);
  const QPoint at(50, 50);
  // One notch down (angle delta −120) with Shift scrolls the map horizontally and leaves the
  // vertical bar at 0; the same notch without Shift scrolls vertically and leaves the horizontal
  // position where it was.
  QWheelEvent down(QPointF(at), QPointF(mapEditor_->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(mapEditor_->viewport(), &down);
  EXPECT_GT(horizontal->value(), 0);
  EXPECT_EQ(vertical->value(), 0);
  QWheelEvent plain(QPointF(at), QPointF(mapEditor_->viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  const int sideways = horizontal->value();
  QApplication::sendEvent(mapEditor_->viewport(), &plain);
  EXPECT_GT(vertical->value(), 0);
  EXPECT_EQ(horizontal->value(), sideways);
}

// Draws water and autotiles with the editor folder's real tile sets and saves a
// picture of the main window; runs when TESSALY_SCREENSHOT names the picture
// and TESSALY_DIST a built editor folder.
TEST_F(MapEditorGuiTest, Screenshot) {
  const char* shot = std::getenv("TESSALY_SCREENSHOT");
  const char* dist = std::getenv("TESSALY_DIST");
  if (!shot || !dist) GTEST_SKIP() << "TESSALY_SCREENSHOT and TESSALY_DIST are not set";
  // The editor folder gets the built editor's database file and a link to its ChipSet folder, so
  // palette and map draw with real tile sets.
  fs::copy_file(fs::path(dist) / "HEARTH.ldb.dat", editor_ / "HEARTH.ldb.dat",
                fs::copy_options::overwrite_existing);
  fs::create_directory_symlink(fs::path(dist) / "RTP" / "ChipSet", editor_ / "RTP" / "ChipSet");
  OpenNewProject();
  Trigger("Action_MapToolSeedFill");
  ClickPalette(0, 3);  // the first ordinary tile over the whole map
  Draw({{0, 0}});
  Trigger("Action_MapToolRect");
  ClickPalette(0, 0);  // water A
  Draw({{1, 1}, {9, 6}});
  ClickPalette(0, 1);  // autotile 1
  Trigger("Action_MapToolEllipse");
  Draw({{3, 2}, {8, 8}});
  ClickPalette(2, 1);  // autotile 3
  Trigger("Action_MapToolPen");
  Draw({{12, 1}, {12, 9}, {18, 9}});
  ClickPalette(1, 0);  // water B
  Trigger("Action_MapToolEllipse");
  Draw({{16, 11}, {24, 16}});
  Trigger("Action_MapModeLayer2");
  ClickPalette(3, 2);
  Trigger("Action_MapToolPen");
  Draw({{14, 4}});
  // A move with no button held leaves the pointer over (5, 10) for the picture.
  SendMouse(mapEditor_->viewport(), QEvent::MouseMove, ViewPointOf({5, 10}), Qt::NoButton);
  QApplication::processEvents();
  ASSERT_TRUE(main_->grab().save(QString::fromLocal8Bit(shot)));

  // The same map in the event layer, with an event showing an upper tile and the player's start.
  auto& event = main_->Map().events.Obtain(1);
  event.x = 6;
  event.y = 9;
  event.pages.Obtain(1).graphicIndex = 17;
  main_->MapTree().startPositions.Set(TLcfMapStartPosition::kPlayer, 1, 9, 9);
  // MapChanged brings the event and the start at (9, 9) into the editor before the event layer is
  // shown.
  mapEditor_->MapChanged();
  Trigger("Action_MapModeEvent");
  QApplication::processEvents();
  QString eventsShot = QString::fromLocal8Bit(shot);
  // The second picture's name gets "-events" before its extension: "map.png" becomes
  // "map-events.png".
  eventsShot.insert(eventsShot.lastIndexOf(QLatin1Char('.')), QStringLiteral("-events"));
  ASSERT_TRUE(main_->grab().save(eventsShot));
}

}  // namespace
}  // namespace tessaly
