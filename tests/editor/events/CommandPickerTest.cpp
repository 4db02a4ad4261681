// The command pickers built from the command table: the map picker's four
// tabs and remembered tab, the battle picker's 40 buttons, buttons disabled
// without a dialog, and commands made without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"
#include "editor/events/EvCmdList.h"
#include "editor/events/EventEditorMemory.h"

namespace tessaly {
namespace {

class CommandPickerTest : public ::testing::Test {
 protected:
  // The picker's remembered tab lives in this shared memory, so it is reset before each test;
  // otherwise the tab left by one test would decide where the next picker opens.
  void SetUp() override { EventEditorMemory::Shared().Reset(); }
  // Each test gets a fresh, empty registry, so a button is enabled only for commands that need no
  // dialog unless the test registers one.
  CommandDialogRegistry registry_;
  TLcfMap map_{1};
  // Event id 1 on map 1; the dialog registered in the third test checks that this id reaches it.
  EvCmdContext mapContext_{1, nullptr, &map_, nullptr, nullptr, nullptr};
};

TEST_F(CommandPickerTest, MapPickerOffersEveryMapCommandOnItsTab) {
  TFormEvCmdList picker(nullptr, mapContext_, registry_);
  ASSERT_EQ(picker.Tabs()->count(), 4);
  for (int tab = 0; tab < kMapPickerTabs; ++tab) {
    for (int32_t code : MapPickerTab(tab)) {
      QPushButton* button = picker.ButtonOf(code);
      ASSERT_TRUE(button) << code;
      EXPECT_TRUE(picker.Tabs()->widget(tab)->isAncestorOf(button)) << code;
      // With nothing registered, a button is enabled exactly when its command is made directly,
      // without a dialog.
      const bool direct = FindEventCode(code)->Dialog() == DialogKind::Direct;
      EXPECT_EQ(button->isEnabled(), direct) << code;  // no dialogs registered here
    }
  }
  EXPECT_FALSE(picker.ButtonOf(13110));  // battle only
  EXPECT_FALSE(picker.Choose(10110));    // disabled: no dialog
}

TEST_F(CommandPickerTest, DirectCommandsAndTheRememberedTab) {
  {
    TFormEvCmdList picker(nullptr, mapContext_, registry_);
    EXPECT_EQ(picker.Tabs()->currentIndex(), 0);
    ASSERT_TRUE(picker.Choose(12210));  // Loop, tab 3
    // Choosing Loop yields three lines: the opener, an indented code 10 line and the 22210 closer.
    TLcfEventScriptList loop;
    loop.Append({12210, 0, {}, {}});
    loop.Append({10, 1, {}, {}});
    loop.Append({22210, 0, {}, {}});
    EXPECT_EQ(picker.Lines(), loop);
  }
  // A new picker opens on the tab the previous one used, index 2; choosing 5002 there then moves
  // the memory on to index 3.
  TFormEvCmdList again(nullptr, mapContext_, registry_);
  EXPECT_EQ(again.Tabs()->currentIndex(), 2);
  ASSERT_TRUE(again.Choose(5002));
  EXPECT_EQ(again.Lines().Count(), 1);
  EXPECT_EQ(again.Lines().Line(0).ParamCount(), 0);
  TFormEvCmdList third(nullptr, mapContext_, registry_);
  EXPECT_EQ(third.Tabs()->currentIndex(), 3);
}

TEST_F(CommandPickerTest, DialogsComeFromTheRegistryAndCancelKeepsThePickerOpen) {
  bool accept = false;
  registry_.Register(10110, [&accept](QWidget*, const EvCmdContext& context, TLcfEventScriptList& lines) {
    EXPECT_EQ(context.eventId, 1);
    if (accept) lines.Append({10110, 0, "Hi", {}});
    // A false first field makes Choose report failure and leaves result() at 0, so the picker
    // stays open for another try.
    return EvCmdResult{accept, false};
  });
  TFormEvCmdList picker(nullptr, mapContext_, registry_);
  ASSERT_TRUE(picker.ButtonOf(10110)->isEnabled());
  EXPECT_FALSE(picker.Choose(10110));
  EXPECT_EQ(picker.result(), 0);
  accept = true;
  EXPECT_TRUE(picker.Choose(10110));
  EXPECT_EQ(picker.Lines().Line(0).text, ByteString("Hi"));
}

TEST_F(CommandPickerTest, BattlePickerHasItsFortyCommandsInOrder) {
  // Event id 0 and every pointer null.
  const EvCmdContext troop{0, nullptr, nullptr, nullptr, nullptr, nullptr};
  TFormEvCmdList2 picker(nullptr, troop, registry_);
  const auto codes = BattlePickerCodes();
  ASSERT_EQ(codes.size(), 40u);
  for (int32_t code : codes) ASSERT_TRUE(picker.ButtonOf(code)) << code;
  EXPECT_EQ(picker.ButtonOf(13410)->text(), QStringLiteral("Abort Battle"));
  EXPECT_TRUE(picker.ButtonOf(13410)->isEnabled());   // made without a dialog
  EXPECT_FALSE(picker.ButtonOf(13310)->isEnabled());  // its dialog is not registered
  EXPECT_FALSE(picker.ButtonOf(10120));               // map only
}

}  // namespace
}  // namespace tessaly
