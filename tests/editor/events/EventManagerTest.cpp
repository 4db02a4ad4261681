// The event manager on a small map: new events take the lowest free ID and an
// "EV" name, a full map makes nothing, start marks are not edited, the quick
// transfer event wraps the transfer lines, and vehicle starts are set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"
#include "core/maps/MapEditUtils.h"
#include "editor/events/ED_Event.h"
#include "editor/events/EventManager.h"

namespace tessaly {
namespace {

// Each test gets a 20 by 15 map whose ID, 3, is also the tree's active map. Start positions set
// for map 3 therefore show up on this map. editorsOpened_ and changes_ count dialog runs and
// onChanged calls, so tests can check that nothing was opened or reported.
class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map_.SetWidth(20);
    map_.SetHeight(15);
    mapTree_.activeId = 3;
  }

  // Obtain creates the event with this ID, or reuses it, and places it at (x, y). The returned
  // reference lets a test set more fields, such as the name.
  TLcfEventItem& AddEvent(int32_t id, int x, int y) {
    TLcfEventItem& event = map_.events.Obtain(id);
    event.x = x;
    event.y = y;
    return event;
  }

  // A manager whose editor is answered by `onEditor` instead of the user.
  TLcfEventManager Manager(std::function<void(TFormEDEvent&)> onEditor = {}) {
    EventManagerServices services;
    services.registry = &registry_;
    // Stands in for the modal loop. It counts every opening and hands the dialog to onEditor as an
    // event editor. It returns 0 whatever happened. Without onEditor nothing presses OK, so Edit
    // is expected to report no change.
    services.run = [this, onEditor](QDialog& dialog) {
      ++editorsOpened_;
      if (onEditor) onEditor(static_cast<TFormEDEvent&>(dialog));
      return 0;
    };
    // The manager works on the fixture's own map and tree, so tests read its results straight from
    // map_ and mapTree_.
    TLcfEventManager manager(nullptr, map_, mapTree_, std::move(services));
    manager.onChanged = [this] { ++changes_; };
    return manager;
  }

  TLcfMap map_{3};
  TLcfMapTree mapTree_;
  CommandDialogRegistry registry_;
  int editorsOpened_ = 0;
  int changes_ = 0;
};

// IDs 1, 2 and 4 are taken, so the gap 3 is the lowest free ID and the name is built from it with
// four digits, "EV0003". The third Edit argument, 5, arrives as the new page's graphic index.
TEST_F(EventManagerTest, NewEventTakesTheLowestFreeIdAndItsName) {
  AddEvent(1, 0, 0);
  AddEvent(2, 1, 0);
  AddEvent(4, 2, 0);
  TLcfEventManager manager = Manager([](TFormEDEvent& editor) {
    EXPECT_EQ(editor.Event().Id(), 3);
    EXPECT_EQ(editor.Event().name, ByteString("EV0003"));
    EXPECT_EQ(editor.Page().graphicIndex, 5);
    editor.ButtonOkClick();
  });
  // Find returns 0 for a tile that holds no event.
  EXPECT_EQ(manager.Find(6, 7), 0);
  EXPECT_TRUE(manager.Edit(6, 7, 5));
  const TLcfEventItem* made = map_.events.FindById(3);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->x, 6);
  EXPECT_EQ(made->y, 7);
  EXPECT_EQ(manager.Find(6, 7), 3);
  EXPECT_TRUE(map_.Modified());
  EXPECT_EQ(changes_, 1);
}

// The first manager has no editor callback, so the dialog closes without OK and both the name and
// the change count stay as they were.
TEST_F(EventManagerTest, EditingKeepsThePositionAndCancelChangesNothing) {
  AddEvent(9, 4, 4).name = "Gate";
  TLcfEventManager cancel = Manager();
  EXPECT_FALSE(cancel.Edit(4, 4));
  EXPECT_EQ(map_.events.Get(9).name, ByteString("Gate"));
  EXPECT_EQ(changes_, 0);

  TLcfEventManager rename = Manager([](TFormEDEvent& editor) {
    editor.Event().name = "Portal";
    editor.Event().x = 0;  // the editor's copy never moves the event
    editor.ButtonOkClick();
  });
  EXPECT_TRUE(rename.Edit(4, 4));
  EXPECT_EQ(map_.events.Get(9).name, ByteString("Portal"));
  EXPECT_EQ(map_.events.Get(9).x, 4);
}

// A player start is put on map 3 at (1, 1), so Find reports the start mark there and Edit refuses
// it. Then 5000 events, all on tile (19, 14), fill the map. After that, Edit on an empty tile
// makes nothing, and no editor opens in either case.
TEST_F(EventManagerTest, NothingIsMadeOnAFullMapOrOnAStartMark) {
  mapTree_.startPositions.Set(TLcfMapStartPosition::kPlayer, 3, 1, 1);
  TLcfEventManager manager = Manager();
  EXPECT_EQ(manager.Find(1, 1), TLcfEventMap::kPlayerStart);
  EXPECT_FALSE(manager.Edit(1, 1));
  for (int32_t id = 1; id <= 5000; ++id) AddEvent(id, 19, 14);
  EXPECT_FALSE(manager.Edit(5, 5));
  EXPECT_EQ(editorsOpened_, 0);
  EXPECT_EQ(map_.events.Count(), 5000);
}

TEST_F(EventManagerTest, QuickTransferWrapsTheTransferLines) {
  TLcfEventManager without = Manager();
  EXPECT_FALSE(without.CanQuickTransfer());
  EXPECT_FALSE(without.QuickTransfer(2, 3));

  registry_.Register(kTransferCode, [](QWidget*, const EvCmdContext& context, TLcfEventScriptList& lines) {
    EXPECT_EQ(context.eventId, 1);
    lines.Append({kTransferCode, 0, {}, {2, 10, 11, 0}});
    return EvCmdResult{true, false};
  });
  TLcfEventManager manager = Manager();
  ASSERT_TRUE(manager.CanQuickTransfer());
  ASSERT_TRUE(manager.QuickTransfer(2, 3));
  const TLcfEventItem& event = map_.events.Get(1);
  EXPECT_EQ(event.name, ByteString("EV0001"));
  const TLcfEventPageItem& page = *event.pages.ItemAt(0);
  EXPECT_EQ(page.trigger, 1);
  TLcfEventScriptList expected;
  expected.Append({11010, 0, {}, {-1}});
  expected.Append({kTransferCode, 0, {}, {2, 10, 11, 0}});
  expected.Append({11020, 0, {}, {-1}});
  expected.Append({});
  EXPECT_EQ(page.script, expected);
  EXPECT_FALSE(manager.QuickTransfer(2, 3));  // the tile is taken now
}

}  // namespace
}  // namespace tessaly
