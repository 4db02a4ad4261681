/*
 * Tests the battle settings page. Each combo and check box writes its own field of
 * database_.battle and raises the page's modified callback. DeathRules decides which controls
 * follow from the death handler. The transfer destination is edited through whatever handler is
 * registered for the transfer command code. The command list edits names and types in place. Open
 * builds a shown page on the fixture's context and counts OnModified calls in modified_, which
 * each test compares before and after an action.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "PageDriving.h"
#include "editor/dbedit/ED_Battle.h"
#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;
using test::Toggle;
using test::TypeText;

class BattlePageTest : public test::DbEditProject {
 protected:
  std::unique_ptr<TFormEDBattle> Open() {
    auto page = std::make_unique<TFormEDBattle>(context_, 10, nullptr);
    page->OnModified = [this] { ++modified_; };
    page->show();
    return page;
  }
  int modified_ = 0;
};

TEST_F(BattlePageTest, SettingsWriteTheBattleLayout) {
  // Three common events give ComboBox6 a line at index 2, which stores deathCommonEvent 3: the
  // combo index is one below the event id.
  database_.commonEvents.Resize(3);
  auto page = Open();
  const TLcfBattle& battle = database_.battle;
  struct Case {
    const char* control;
    std::function<void(QWidget*)> set;
    std::function<bool()> stored;
  } cases[] = {
      {"ComboBox1", [](QWidget* w) { Choose(w, 2); }, [&] { return battle.interfaceType == 2; }},
      {"ComboBox2", [](QWidget* w) { Choose(w, 1); }, [&] { return battle.windowSize == 1; }},
      {"ComboBox3", [](QWidget* w) { Choose(w, 1); }, [&] { return battle.placement == 1; }},
      {"ComboBox4", [](QWidget* w) { Choose(w, 1); }, [&] { return battle.actorRow == 1; }},
      {"ComboBox5", [](QWidget* w) { Choose(w, 1); }, [&] { return battle.deathHandler == 1; }},
      {"ComboBox6", [](QWidget* w) { Choose(w, 2); }, [&] { return battle.deathCommonEvent == 3; }},
      {"CheckBox1", Toggle, [&] { return battle.transparentWindows; }},
      {"CheckBox2", Toggle, [&] { return !battle.normalParameters; }},
      {"CheckBox3", Toggle, [&] { return battle.transferAfterDeath; }},
  };
  // All cases run in order on one page, and each is judged only against the counter's value just
  // before its own change.
  for (const Case& c : cases) {
    const int before = modified_;
    c.set(Find<QWidget>(*page, c.control));
    EXPECT_TRUE(c.stored()) << c.control;
    EXPECT_GT(modified_, before) << c.control;
  }
}

TEST_F(BattlePageTest, DeathHandlerOpensTheEventAndTransferChain) {
  struct Case {
    int32_t handler;
    bool transfer;
    bool event, enable, set;
  } cases[] = {{0, false, false, false, false},
               {0, true, false, false, false},
               {1, false, true, true, false},
               {1, true, true, true, true}};
  // Per the table, only handler 1 turns on the common event and transfer controls, and transferSet
  // also needs transferAfterDeath.
  for (const Case& c : cases) {
    TLcfBattle battle;
    battle.deathHandler = c.handler;
    battle.transferAfterDeath = c.transfer;
    const DeathHandlerRules rules = DeathRules(battle);
    EXPECT_EQ(rules.commonEvent, c.event);
    EXPECT_EQ(rules.transfer, c.enable);
    EXPECT_EQ(rules.transferSet, c.set);
  }
}

TEST_F(BattlePageTest, TransferIsEditedAsATransferCommand) {
  database_.battle.deathHandler = 1;
  database_.battle.transferAfterDeath = true;
  database_.battle.transferMap = 4;
  CommandDialogRegistry& registry = CommandDialogRegistry::Shared();
  // The shared registry is copied here and assigned back at the end, so the stub handler below
  // stays out of other tests.
  const CommandDialogRegistry saved = registry;
  std::vector<int32_t> seen;
  // The stub records the parameters the page built and writes back map 7, x 12, y 34, facing 3 as
  // if the user had picked them; the checks below show the page copies them into the four transfer
  // fields.
  registry.Register(kTransferCommandCode, [&seen](QWidget*, const EvCmdContext&, TLcfEventScriptList& lines) {
    seen = lines.Line(0).params;
    lines.Line(0).params = {7, 12, 34, 3};
    return EvCmdResult{true, false};
  });
  auto page = Open();
  auto* set = Find<QPushButton>(*page, "Button1");
  ASSERT_TRUE(set->isEnabled());
  set->click();
  // The page passes one line whose params are map, x, y and facing from the database: map 4, the
  // rest still 0.
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 0, 0, 0}));
  EXPECT_EQ(database_.battle.transferMap, 7);
  EXPECT_EQ(database_.battle.transferX, 12);
  EXPECT_EQ(database_.battle.transferY, 34);
  EXPECT_EQ(database_.battle.transferFacing, 3);
  // The whole transfer edit counts as a single modification.
  EXPECT_EQ(modified_, 1);
  registry = saved;
}

TEST_F(BattlePageTest, CommandListEditsNamesAndTypes) {
  auto page = Open();
  auto* list = Find<QListWidget>(*page, "ListCommands");
  ASSERT_EQ(list->count(), 5);
  // Row 2 is command id 3, so the list line becomes "0003:Guard".
  list->setCurrentRow(2);
  TypeText(Find<QWidget>(*page, "OverEdit1"), "Guard");
  Choose(Find<QWidget>(*page, "ComboBox7"), 3);
  const TLcfBattleCMDItem& command = *database_.battle.commands.FindById(3);
  EXPECT_EQ(command.name, "Guard");
  EXPECT_EQ(command.type, 3);
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("0003:Guard"));
  // Typing the name and choosing the type each count once, giving 2.
  EXPECT_EQ(modified_, 2);
}

}  // namespace
}  // namespace tessaly
