// The move route editor: its button panel, insertion in front of the
// selection, the 200-command limit with Paste, deletion rules, list texts,
// the remembered target and clipboard block 567.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <set>

#include "../app/EditorFolderFixture.h"
#include "core/database/DataBaseObj.h"
#include "core/maps/LD_Map.h"
#include "core/storage/Clipboard.h"
#include "editor/app/PickerServices.h"
#include "editor/evcmd/EvCmdBase.h"
#include "editor/events/CommandDialogRegistry.h"
#include "editor/events/EventEditorMemory.h"
#include "editor/events/MoveRouteEditor.h"
#include "editor/events/MoveRouteModel.h"

namespace tessaly {
namespace {

// Makes a route command with only its code set; every other field keeps its default.
TLcfMoveRouteItem Move(int32_t code) {
  TLcfMoveRouteItem item;
  item.code = code;
  return item;
}

// 42 buttons and 42 distinct codes ranging from 0 to 41 mean each code from 0 to 41 appears
// exactly once. The panel order is not code order: position 12 holds code 28, while position 14
// holds code 12.
TEST(MoveRouteButtons, FortyTwoButtonsEachCodeOnce) {
  const auto buttons = MoveRouteButtons();
  ASSERT_EQ(buttons.size(), 42u);
  std::set<int32_t> codes;
  for (const MoveRouteButton& button : buttons) codes.insert(button.code);
  EXPECT_EQ(codes.size(), 42u);
  EXPECT_EQ(*codes.begin(), 0);
  EXPECT_EQ(*codes.rbegin(), 41);
  struct Case {
    size_t position;
    int32_t code;
    const char* caption;
  };
  const Case cases[] = {{0, 0, "Move Up"},     {12, 28, "Increase Speed"}, {13, 29, "Decrease Speed"},
                        {14, 12, "Turn Up"},   {28, 24, "Jump"},           {38, 32, "Switch ON..."},
                        {41, 35, "Play SE..."}};
  for (const Case& c : cases) {
    EXPECT_EQ(buttons[c.position].code, c.code) << c.position;
    EXPECT_STREQ(buttons[c.position].caption, c.caption);
  }
}

// Each line starts with "$>". Switch IDs print with four digits, and the graphic index prints one
// higher, so index 1 shows as 2. Lines are rendered for code page 932.
TEST(MoveRouteText, ListLines) {
  TLcfMoveRouteItem on = Move(32);
  on.switchId = 3;
  TLcfMoveRouteItem graphic = Move(34);
  graphic.fileName = "Hero";
  graphic.index = 1;
  TLcfMoveRouteItem sound = Move(35);
  sound.fileName = "Bell";
  struct Case {
    TLcfMoveRouteItem command;
    QString text;
  };
  const Case cases[] = {{on, QStringLiteral("$>Switch ON: 0003")},
                        {graphic, QStringLiteral("$>Graphic: 'Hero', 2")},
                        {sound, QString::fromUtf8("$>SE\xef\xbc\x9a Bell")},
                        {Move(16), QString::fromUtf8("$>Turn 90\xc2\xb0 Right")},
                        {Move(28), QStringLiteral("$>Speed Up")}};
  for (const Case& c : cases) EXPECT_EQ(MoveCommandText(c.command, CodePage::Cp932), c.text);
}

// Encoding a single Switch ON command gives this block, and decoding the block returns an equal
// command. Every damaged block, the empty one included, decodes to no value rather than to a
// partial command.
TEST(MoveRouteClipboard, OneCommandInTheRouteEncoding) {
  TLcfMoveRouteItem on = Move(32);
  on.switchId = 5;
  const std::vector<uint8_t> block = {2, 0, 0, 0, 32, 5};
  EXPECT_EQ(EncodeMoveCommandBlock(on), block);
  EXPECT_EQ(DecodeMoveCommandBlock(block), on);
  const std::vector<std::vector<uint8_t>> damaged = {
      {2, 0, 0, 0, 32},    // cut short
      {1, 0, 0, 0, 32},    // the switch is missing
      {2, 0, 0, 0, 1, 2},  // two commands
      {1, 0, 0, 0, 99},    // no such command
      {},
  };
  for (const auto& bad : damaged) EXPECT_FALSE(DecodeMoveCommandBlock(bad).has_value()) << bad.size();
}

// The editor works on route_ and on an in-memory clipboard. The shared memory is reset because the
// editor reads the remembered target and frequency from it.
class MoveRouteEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { EventEditorMemory::Shared().Reset(); }
  std::unique_ptr<TFormEDMoveRoute> Open() {
    setup_.route = &route_;
    setup_.clipboard = &clipboard_;
    return std::make_unique<TFormEDMoveRoute>(nullptr, setup_);
  }

  TLcfMoveRoute route_;
  MoveRouteSetup setup_;
  MemoryClipboard clipboard_;
};

// Press inserts in front of the selected row and keeps the new row selected. Press 28 gives [28],
// and Press 0 at row 0 gives [0, 28]. Row 2 is then the end line, so Press 11 appends to give [0,
// 28, 11], shown as three rows plus "$>".
TEST_F(MoveRouteEditorTest, ButtonsInsertInFrontOfTheSelection) {
  auto editor = Open();
  ASSERT_TRUE(editor->Press(28));  // the 13th button
  ASSERT_EQ(editor->Commands().size(), 1u);
  EXPECT_EQ(editor->Commands()[0].code, 28);
  EXPECT_EQ(editor->List()->currentRow(), 0);  // the new line stays selected
  ASSERT_TRUE(editor->Press(0));               // in front of it
  EXPECT_EQ(editor->Commands()[0].code, 0);
  editor->List()->setCurrentRow(2);  // the end line: append
  ASSERT_TRUE(editor->Press(11));
  EXPECT_EQ(editor->Commands().back().code, 11);
  EXPECT_EQ(editor->List()->count(), 4);
  EXPECT_EQ(editor->List()->item(3)->text(), QStringLiteral("$>"));

  // Row 3 is the end line, so Delete removes nothing and its button turns off. DeleteAll empties
  // the commands and then disables itself.
  editor->List()->setCurrentRow(3);
  editor->DeleteSelected();  // the end line stays
  EXPECT_EQ(editor->Commands().size(), 3u);
  EXPECT_FALSE(editor->findChild<QPushButton*>("ButtonDelete")->isEnabled());
  editor->DeleteAll();
  EXPECT_TRUE(editor->Commands().empty());
  EXPECT_FALSE(editor->findChild<QPushButton*>("ButtonDeleteAll")->isEnabled());
  // Nothing is written before OK.
  EXPECT_TRUE(route_.commands.empty());
}

// 199 commands plus one pressed make the limit of 200. At the limit the buttons disable, Press
// fails and Paste adds nothing, and InsertMoveCommand also refuses a full vector. Deleting one
// line re-enables the buttons, and the paste fills back to 200. OK writes all 200 lines to route_.
TEST_F(MoveRouteEditorTest, TwoHundredCommandsAtMostAlsoByPaste) {
  for (int i = 0; i < 199; ++i) route_.commands.push_back(Move(23));
  auto editor = Open();
  editor->List()->setCurrentRow(0);
  // Row 0 holds a Move(23) line, so that is what the later pastes insert.
  editor->CopyCommand();
  ASSERT_TRUE(editor->Press(1));
  ASSERT_EQ(editor->Commands().size(), 200u);
  EXPECT_FALSE(editor->ButtonOf(0)->isEnabled());
  EXPECT_FALSE(editor->Press(0));
  editor->PasteCommand();
  EXPECT_EQ(editor->Commands().size(), 200u);
  std::vector<TLcfMoveRouteItem> full(200, Move(23));
  EXPECT_FALSE(InsertMoveCommand(full, 0, Move(1)));
  editor->DeleteSelected();
  EXPECT_TRUE(editor->ButtonOf(0)->isEnabled());
  editor->PasteCommand();
  EXPECT_EQ(editor->Commands().size(), 200u);
  editor->ButtonOkClick();
  EXPECT_EQ(route_.commands.size(), 200u);
}

// The switch, graphic and sound buttons wait for their pickers; with them,
// a pressed button inserts what was picked.
TEST_F(MoveRouteEditorTest, PickerButtonsUseTheInstalledPickers) {
  // The shared pickers are saved and cleared so the first editor sees none. They are restored
  // before the commands are read at the end.
  PickerServices& services = PickerServices::Shared();
  const PickerServices saved = services;
  services = PickerServices{};
  TLcfDataBase database;
  setup_.database = &database;
  {
    auto editor = Open();
    // Without installed pickers, the switch, graphic and sound buttons (codes 32 to 35) are
    // disabled.
    for (int32_t code : {32, 33, 34, 35}) EXPECT_FALSE(editor->ButtonOf(code)->isEnabled()) << code;
  }
  // Switch ON and Switch OFF both use this picker, so both lines show switch 0012.
  services.pickSwitch = [](QWidget*, TLcfDataBase&, int32_t& id, bool&) {
    id = 12;
    return true;
  };
  // The character picker is asked without tiles. The chosen index 3 prints as 4 in the list text.
  services.pickCharacter = [](QWidget*, CharacterChoice& choice, bool allowTiles) {
    EXPECT_FALSE(allowTiles);
    choice.name = "Hero";
    choice.index = 3;
    return true;
  };
  // The fields of the chosen sound end up as the command's volume, tempo and balance, which are
  // checked after the loop.
  services.pickSound = [](QWidget*, SoundChoice& choice) {
    choice = {"Bell", 80, 120, 30};
    return true;
  };
  auto editor = Open();
  struct Case {
    int32_t code;
    QString line;
  };
  const Case cases[] = {{32, QStringLiteral("$>Switch ON: 0012")},
                        {33, QStringLiteral("$>Switch OFF: 0012")},
                        {34, QStringLiteral("$>Graphic: 'Hero', 4")},
                        {35, QStringLiteral("$>SE\uff1a Bell")}};
  for (const Case& c : cases) {
    // Selecting the end line makes each click append. The new command's text is then the row just
    // above the end line.
    editor->List()->setCurrentRow(editor->List()->count() - 1);
    ASSERT_TRUE(editor->ButtonOf(c.code)->isEnabled()) << c.code;
    editor->ButtonOf(c.code)->click();
    EXPECT_EQ(editor->List()->item(editor->List()->count() - 2)->text(), c.line);
  }
  services = saved;
  const TLcfMoveRouteItem& sound = editor->Commands().back();
  EXPECT_EQ(sound.volume, 80);
  EXPECT_EQ(sound.tempo, 120);
  EXPECT_EQ(sound.balance, 30);
}

// With a new command, the remembered target 4 and frequency 6 are used while event 4 exists on the
// map. Once event 4 is removed, OK stores 10001 instead, the value the test name calls the player.
TEST_F(MoveRouteEditorTest, RememberedTargetThatIsGoneBecomesThePlayer) {
  TLcfMap map(1);
  map.events.Obtain(4).name = "Cart";
  setup_.map = &map;
  setup_.newCommand = true;
  EventEditorMemory::Shared().lastRouteTarget = 4;
  EventEditorMemory::Shared().lastRouteFrequency = 6;
  {
    auto editor = Open();
    editor->ButtonOkClick();
    EXPECT_EQ(setup_.target, 4);
    EXPECT_EQ(setup_.frequency, 6);
  }
  map.events.Remove(4);
  auto editor = Open();
  editor->ButtonOkClick();
  EXPECT_EQ(setup_.target, 10001);

  // In page mode the target combo box is disabled and shows "This Event".
  MoveRouteSetup page;
  page.pageMode = true;
  page.route = &route_;
  TFormEDMoveRoute pageEditor(nullptr, page);
  auto* target = pageEditor.findChild<QComboBox*>("ComboBoxTarget");
  EXPECT_FALSE(target->isEnabled());
  EXPECT_EQ(target->currentText(), QStringLiteral("This Event"));
}

// Set Move Route opens the full "Move Route" editor, so commands that take a
// switch, a graphic or a sound can be added; a route that does not decode whole
// opens the command's own dialog, which keeps the rest untouched.
TEST(SetMoveRouteCommand, EditsInTheMoveRouteEditorAndLeavesADamagedRouteToItsDialog) {
  // This test has no fixture, so it resets the shared memory itself.
  EventEditorMemory::Shared().Reset();
  CommandDialogRegistry registry;
  // Registers the built-in dialogs, which include the one that Run uses for code 11330.
  RegisterBuiltCommandDialogs(registry);
  TLcfDataBase database;
  TLcfMap map(1);
  map.events.Obtain(4).name = "Cart";
  EvCmdContext context;
  context.map = &map;
  context.database = &database;
  PickerServices saved = PickerServices::Shared();
  PickerServices::Shared().pickSwitch = [](QWidget*, TLcfDataBase&, int32_t& id, bool&) {
    id = 3;
    return true;
  };

  TLcfEventScriptList lines;
  // The line carries the four leading parameters and no route yet. The modal editor adds Speed Up
  // (28) and then, in front of the end line at row 1, Switch ON (32). The switch, 3, comes from
  // the picker. The route's codes are appended after the four parameters, with the switch ID
  // following its command.
  lines.Append({11330, 0, {}, {4, 5, 1, 0}});
  test::WhenModal<TFormEDMoveRoute>([](TFormEDMoveRoute* editor) {
    editor->Press(28);  // Speed Up
    editor->List()->setCurrentRow(1);
    editor->Press(32);  // Switch ON, switch 3 from the picker
    editor->ButtonOkClick();
  });
  ASSERT_TRUE(registry.Run(11330, nullptr, context, lines).accepted);
  ASSERT_EQ(lines.Count(), 1);
  EXPECT_EQ(lines.Line(0).params, (std::vector<int32_t>{4, 5, 1, 0, 28, 32, 3}));

  // A route whose Switch ON lacks its switch ID does not decode whole. So Run opens the command's
  // base dialog, and rejecting it leaves the lines equal to the copy taken before.
  TLcfEventScriptList damaged;
  damaged.Append({11330, 0, {}, {4, 5, 1, 0, 28, 32}});  // the switch ID is missing
  const TLcfEventScriptList before = damaged;
  test::WhenModal<TFormEvCmdBase>([](TFormEvCmdBase* dialog) { dialog->reject(); });
  EXPECT_FALSE(registry.Run(11330, nullptr, context, damaged).accepted);
  EXPECT_EQ(damaged, before);
  // Puts back the picker services saved at the start, so later tests see the originals.
  PickerServices::Shared() = saved;
}

}  // namespace
}  // namespace tessaly
