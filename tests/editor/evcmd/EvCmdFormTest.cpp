// The command dialogs as windows, offscreen: OK without changes gives the same
// lines, controls drive the state, pickers and help stay disabled while their
// services are missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <string>
#include <utility>

#include "EvCmdSamples.h"
#include "core/events/EventCode.h"
#include "editor/app/PickerServices.h"
#include "editor/evcmd/EvCmdBase.h"
#include "editor/events/MoveRouteEditor.h"

namespace tessaly {
namespace {

// Reports a missing child as a non-fatal failure and still returns null, so a caller that
// dereferences the result must assert first.
template <class T>
T* Find(QWidget& form, const QString& name) {
  T* child = form.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name.toStdString();
  return child;
}

// Each sample opens in a troop or map context as it asks and is accepted untouched. The lines must
// come back unchanged, and accepting must leave an entry for the code in the memory.
TEST(EvCmdForm, OkWithoutChangesGivesTheSameLines) {
  EvCmdWorld world;
  for (const EvCmdSample& sample : EvCmdSamples()) {
    int32_t code = sample.lines.Line(0).code;
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(code),
                        sample.inTroop ? world.TroopContext() : world.MapContext(), sample.lines, memory);
    // The dialog's object name is the class name with its first character dropped.
    EXPECT_EQ(form.objectName().toStdString(), DialogClassName(code).substr(1));
    QPushButton* ok = Find<QPushButton>(form, "ButtonOk");
    // These two lookups only check that the buttons exist; Find reports any that are missing.
    Find<QPushButton>(form, "ButtonCancel");
    Find<QPushButton>(form, "ButtonHelp");
    // Guards the click below, because Find returns null when the button is missing.
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << sample.what;
    EXPECT_EQ(form.Lines(), sample.lines) << sample.what;
    EXPECT_NE(memory.Find(code), nullptr) << "OK remembers the state of " << sample.what;
  }
}

// Every command dialog, shown at its own size in a map event and in a troop
// page, fits an 800 × 600 screen with room for the window frame and title bar;
// so does the move route editor that Set Move Route opens.
TEST(EvCmdForm, EveryDialogFitsASmallScreen) {
  // The frame allowance means the largest window that passes is 784×560.
  const auto expectFits = [](QWidget& window, const std::string& what) {
    constexpr int kFrameWidth = 16, kFrameHeight = 40;
    window.show();
    QApplication::processEvents();
    EXPECT_LE(window.width() + kFrameWidth, 800) << what;
    EXPECT_LE(window.height() + kFrameHeight, 600) << what;
  };
  EvCmdWorld world;
  // Each declared command opens with no lines, in both a map and a troop context, so its default
  // layout is the one measured.
  for (const auto& [code, decl] : EvCmdDecls()) {
    for (const auto& [where, context] :
         {std::pair{"map", world.MapContext()}, {"troop", world.TroopContext()}}) {
      TEvCmdMemory memory;
      TFormEvCmdBase form(nullptr, decl, context, {}, memory);
      expectFits(form, decl.caption + " (" + std::to_string(code) + ", " + where + ")");
    }
  }
  // The editor keeps pointers to the route and to the world's map and database, so these must
  // outlive it.
  TLcfMoveRoute route;
  MoveRouteSetup setup;
  setup.route = &route;
  setup.map = &world.map;
  setup.database = &world.database;
  TFormEDMoveRoute routeEditor(nullptr, setup);
  expectFits(routeEditor, "Set Move Route");
}

// The list position does not equal the stored value: position 2, "Timer 2 Remaining Time", is
// written as 9 in parameter 5, and choosing "Other" writes 7 in parameter 4. The list stays
// disabled until "Other" is chosen.
TEST(EvCmdForm, ChoosingTimer2RemainingTimeStoresOtherNine) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(10220), world.MapContext(), {}, memory);
  QComboBox* other = Find<QComboBox>(form, "ComboBoxOther");
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->isEnabled());
  Find<QRadioButton>(form, "RadioGroupOperand7")->click();  // "Other"
  EXPECT_TRUE(other->isEnabled());
  QStringList shown;
  for (int i = 0; i < other->count(); ++i) shown << other->itemText(i);
  EXPECT_EQ(shown, (QStringList{"Money", "Timer 1 Remaining Time", "Timer 2 Remaining Time", "Party Size",
                                "Save Count", "Battle Count", "Win Count", "Loss Count", "Escape Count",
                                "MIDI Play Location (Tick)"}));
  other->setCurrentIndex(2);
  Find<QPushButton>(form, "ButtonOk")->click();
  EXPECT_EQ(form.Lines().Line(0).Param(4), 7);
  EXPECT_EQ(form.Lines().Line(0).Param(5), 9);
}

// In a troop context there is no event list and operand 6 reads "Enemies". The enemy list has two
// lines although only enemy 1 is named. Choosing position 1 writes 1 in parameter 5 and operand 8
// in parameter 4.
TEST(EvCmdForm, TroopPageShowsEnemiesWithTheirAttributes) {
  EvCmdWorld world;
  world.database.enemies.Obtain(1).name = "Slime";
  TEvCmdMemory memory;
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(10220), world.TroopContext(), {}, memory);
  EXPECT_EQ(form.findChild<QComboBox*>("ComboBoxEvent"), nullptr);
  EXPECT_EQ(Find<QRadioButton>(form, "RadioGroupOperandTroop6")->text(), "Enemies");
  Find<QRadioButton>(form, "RadioGroupOperandTroop6")->click();
  QComboBox* enemies = Find<QComboBox>(form, "ComboBoxEnemy");
  ASSERT_EQ(enemies->count(), 2);
  EXPECT_EQ(enemies->itemText(0), "1:Slime");
  EXPECT_EQ(Find<QComboBox>(form, "ComboBoxEnemyAttr")->itemText(2), "Maximum HP");
  enemies->setCurrentIndex(1);
  Find<QPushButton>(form, "ButtonOk")->click();
  EXPECT_EQ(form.Lines().Line(0).Param(4), 8);
  EXPECT_EQ(form.Lines().Line(0).Param(5), 1);
}

// The shared services are emptied for this test and restored at its end, so other tests keep
// whatever services were installed before.
TEST(EvCmdForm, PickerButtonsFollowTheirServices) {
  EvCmdWorld world;
  PickerServices& services = PickerServices::Shared();
  PickerServices saved = services;
  // With no variable picker and no help service, both buttons must start disabled.
  services = PickerServices{};
  {
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(10150), world.MapContext(), {}, memory);
    EXPECT_FALSE(Find<QToolButton>(form, "DashBoxVariablePick")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "ButtonHelp")->isEnabled());
  }
  int helpTopic = 0;
  // Help is asked with the command's code as its topic.
  services.showHelp = [&helpTopic](QWidget*, int32_t topic) { helpTopic = topic; };
  // The stub renames variable 3 and reports that names changed. The form must then report a
  // database change and store id 3 in parameter 1.
  services.pickVariable = [](QWidget*, TLcfDataBase& database, int32_t& id, bool& namesChanged) {
    database.variables.Obtain(3).name = "Renamed";
    id = 3;
    namesChanged = true;
    return true;
  };
  {
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(10150), world.MapContext(), {}, memory);
    Find<QToolButton>(form, "DashBoxVariablePick")->click();
    Find<QPushButton>(form, "ButtonHelp")->click();
    EXPECT_EQ(helpTopic, 10150);
    EXPECT_TRUE(form.DatabaseChanged());
    Find<QPushButton>(form, "ButtonOk")->click();
    EXPECT_EQ(form.Lines().Line(0).Param(1), 3);
  }
  services = saved;
}

// Each listed control name must be found for its command, checked against the map context only.
TEST(EvCmdForm, PluginControlNamesExist) {
  EvCmdWorld world;
  struct Case {
    int32_t code;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {11110,
       {"RadioButtonIDConst", "RadioButtonIDVar", "DashBoxIDVar", "CheckBoxReplName", "DialEditReplName",
        "DashBoxReplName", "GroupBoxSheet", "CheckBoxSheet", "DashBoxSheet", "CheckBoxDispMap",
        "ComboBoxDispMap", "CheckBoxDispBattle", "ComboBoxDispBattle", "CheckBoxEraseOnMapChange",
        "CheckBoxEraseOnBattleEnd", "CheckBoxAffectedByTint", "CheckBoxAffectedByFlash",
        "CheckBoxAffectedByShake"}},
      {11120, {"RadioButtonIDConst", "RadioButtonIDVar", "DashBoxIDVar"}},
      {11130,
       {"RadioButtonIDConst", "RadioButtonIDVar", "RadioButtonIDRange", "DialEditIDRangeMin",
        "DialEditIDRangeMax"}},
      {12010, {"RadioButtonOther", "ComboBoxOther"}},
  };
  for (const Case& c : cases) {
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(c.code), world.MapContext(), {}, memory);
    for (const char* name : c.names)
      EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << c.code << " " << name;
  }
}

// Choosing the variable source stores the variable id (7) in parameter 0 and 1 in parameter 17,
// and the line always has 30 parameters.
TEST(EvCmdForm, VariablePictureNumberWritesTheVariableAndKindOne) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(11110), world.MapContext(), {}, memory);
  Find<QRadioButton>(form, "RadioButtonIDVar")->click();
  QSpinBox* variable = Find<QSpinBox>(form, "DashBoxIDVar");
  ASSERT_TRUE(variable->isEnabled());
  variable->setValue(7);
  Find<QPushButton>(form, "ButtonOk")->click();
  const TLcfEventScriptLine& line = form.Lines().Line(0);
  EXPECT_EQ(line.ParamCount(), 30);
  EXPECT_EQ(line.Param(0), 7);
  EXPECT_EQ(line.Param(17), 1);
}

// The branch has a then body, an else marker (22010) with its own body, and the end (22011).
// Unchecking "else" removes the marker and the else body and clears the last condition parameter.
TEST(EvCmdForm, ConditionalBranchElseOffDropsTheElseBody) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TLcfEventScriptList lines = Script({L(12010, 0, "", {0, 5, 1, 0, 0, 1}), L(11410, 1, "", {1, 0}),
                                      L(22010, 0, "", {}), L(11410, 1, "", {2, 0}), L(22011, 0, "", {})});
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(12010), world.MapContext(), lines, memory);
  EXPECT_EQ(Find<QTabWidget>(form, "PageControl")->currentIndex(), 0);
  Find<QCheckBox>(form, "CheckBoxElse")->click();
  Find<QPushButton>(form, "ButtonOk")->click();
  EXPECT_EQ(form.Lines(),
            Script({L(12010, 0, "", {0, 5, 1, 0, 0, 0}), L(11410, 1, "", {1, 0}), L(22011, 0, "", {})}));
}

// Condition kind 4 opens the second page with "Item" checked while the first page's group has no
// choice. Picking Switch there clears "Item" and stores kind 0, so the two pages act as one
// choice.
TEST(EvCmdForm, ConditionalBranchOpensOnThePageOfItsCondition) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TLcfEventScriptList lines =
      Script({L(12010, 0, "", {4, 2, 1, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})});
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(12010), world.MapContext(), lines, memory);
  EXPECT_EQ(Find<QTabWidget>(form, "PageControl")->currentIndex(), 1);
  EXPECT_TRUE(Find<QRadioButton>(form, "RadioButtonItem")->isChecked());
  EXPECT_EQ(Find<QRadioButton>(form, "RadioGroupKind10")->group()->checkedButton(), nullptr);
  Find<QRadioButton>(form, "RadioGroupKind10")->click();  // Switch, on the first page
  EXPECT_FALSE(Find<QRadioButton>(form, "RadioButtonItem")->isChecked());
  Find<QPushButton>(form, "ButtonOk")->click();
  EXPECT_EQ(form.Lines().Line(0).Param(0), 0);
}

// The route's data can only be partly read. Two commands are listed, a note explains why, adding
// is disabled, and OK returns the lines exactly as given.
TEST(EvCmdForm, DamagedRouteIsShownUpToTheDamageAndNotEdited) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TLcfEventScriptList lines = Script({L(11330, 0, "", {10005, 3, 0, 1, 0, 1, 34, 9, 97})});
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(11330), world.MapContext(), lines, memory);
  EXPECT_EQ(Find<QListWidget>(form, "ListBoxRoute")->count(), 2);
  EXPECT_FALSE(Find<QLabel>(form, "ListBoxRouteNote")->text().isEmpty());
  EXPECT_FALSE(Find<QPushButton>(form, "ListBoxRouteAdd")->isEnabled());
  Find<QPushButton>(form, "ButtonOk")->click();
  EXPECT_EQ(form.Lines(), lines);
}

// Commands 3 and 1 are added and the first is deleted, so only code 1 remains. The route's
// commands begin at parameter 4.
TEST(EvCmdForm, RouteCommandsAreAddedAndDeleted) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(11330), world.MapContext(), {}, memory);
  QComboBox* choice = Find<QComboBox>(form, "ListBoxRouteChoice");
  choice->setCurrentIndex(choice->findData(3));
  Find<QPushButton>(form, "ListBoxRouteAdd")->click();
  choice->setCurrentIndex(choice->findData(1));
  Find<QPushButton>(form, "ListBoxRouteAdd")->click();
  QListWidget* route = Find<QListWidget>(form, "ListBoxRoute");
  ASSERT_EQ(route->count(), 2);
  route->setCurrentRow(0);
  Find<QPushButton>(form, "ListBoxRouteDelete")->click();
  Find<QPushButton>(form, "ButtonOk")->click();
  const TLcfEventScriptLine& line = form.Lines().Line(0);
  EXPECT_EQ(std::vector<int32_t>(line.params.begin() + 4, line.params.end()), (std::vector<int32_t>{1}));
}

// The position picker comes from a different shared service set. It is left unset at the start and
// cleared at the end.
TEST(EvCmdForm, PositionBoxesUseThePositionPicker) {
  EvCmdWorld world;
  EvCmdServices& services = EvCmdServices::Shared();
  {
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(10810), world.MapContext(), {}, memory);
    EXPECT_FALSE(Find<QToolButton>(form, "PositionBoxPick")->isEnabled());
  }
  int32_t askedMap = 0;
  // A map that is 0 or above is replaced by 7; a negative one (the current map) is kept, and only
  // x and y change.
  services.pickPosition = [&askedMap](QWidget*, const EvCmdContext&, int32_t& mapId, int32_t& x, int32_t& y) {
    askedMap = mapId;
    if (mapId >= 0) mapId = 7;
    x = 12;
    y = 34;
    return true;
  };
  struct Case {
    int32_t code;
    int32_t expectedAsk;
    std::vector<int32_t> expected;
  };
  // The map command asks with map 1 and stores map 7 then the cell. The current-map command asks
  // with -1, so only its x and y take the picked 12 and 34.
  const Case cases[] = {
      {10810, 1, {7, 12, 34, 0}},          // a map of the tree
      {10860, -1, {10005, 0, 12, 34, 0}},  // a cell of the current map
  };
  for (const Case& c : cases) {
    TEvCmdMemory memory;
    TFormEvCmdBase form(nullptr, *FindEvCmdDecl(c.code), world.MapContext(), {}, memory);
    Find<QToolButton>(form, "PositionBoxPick")->click();
    Find<QPushButton>(form, "ButtonOk")->click();
    EXPECT_EQ(askedMap, c.expectedAsk) << c.code;
    EXPECT_EQ(form.Lines().Line(0).params, c.expected) << c.code;
  }
  services.pickPosition = nullptr;
}

// Cancelling rejects the dialog, leaves Lines() empty rather than returning the given line, and
// records nothing in the memory.
TEST(EvCmdForm, CancelLeavesTheLinesAndTheMemory) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TLcfEventScriptList lines = Script({L(10310, 0, "", {1, 1, 12})});
  TFormEvCmdBase form(nullptr, *FindEvCmdDecl(10310), world.MapContext(), lines, memory);
  Find<QRadioButton>(form, "RadioGroupOperation0")->click();
  Find<QPushButton>(form, "ButtonCancel")->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(form.Lines().Count(), 0);
  EXPECT_EQ(memory.Find(10310), nullptr);
}

}  // namespace
}  // namespace tessaly
