/*
 * Drives the class page's Set button through three cases of the modal command dialog: edit and OK,
 * edit and cancel, OK with no edit. Each case opens a fresh page and answers the next modal by
 * editing command 2 or leaving it. It then checks command 2 in database_, the modified counter and
 * the page's ComboBox1, which lists the command names. Command 2 is then set back by hand, because
 * database_ outlives the page and would otherwise carry the edit into the next case.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "PageDriving.h"
#include "editor/dbedit/ED_Job.h"
#include "editor/dbedit/SelBattleCMD.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;
using test::TypeText;

class BattleCommandDialogTest : public test::PageFixture {};

// The class page's "&Set" edits the command list on a copy: only OK after a
// change reaches the database, rebuilds the slot lists and marks the page.
TEST_F(BattleCommandDialogTest, ClassPageSetEditsTheCommandList) {
  struct Case {
    const char* name;
    bool edit;
    bool accept;
    bool changes;
  } cases[] = {
      {"ok after edit", true, true, true},
      {"cancel after edit", true, false, false},
      {"ok without edit", false, true, false},
  };
  for (const Case& c : cases) {
    auto page = Open<TFormEDJob>();
    auto* set = Find<QPushButton>(*page, "Button1");
    ASSERT_TRUE(set->isEnabled());
    const int before = modified_;
    // The first lambda answers the modal dialog that the click in the second lambda opens.
    test::AnswerNextModal(
        [&](QWidget* modal) {
          auto* dialog = static_cast<QDialog*>(modal);
          if (c.edit) {
            // Row 1 holds the command that FindById(2) reads back below.
            Find<QListWidget>(*dialog, "ListCommands")->setCurrentRow(1);
            TypeText(Find<QWidget>(*dialog, "OverEdit1"), "Magic");
            Choose(Find<QWidget>(*dialog, "ComboBox1"), 6);
          }
          c.accept ? dialog->accept() : dialog->reject();
        },
        [&] { set->click(); });
    const TLcfBattleCMDItem& second = *database_.battle.commands.FindById(2);
    EXPECT_EQ(second.name == "Magic" && second.type == 6, c.changes) << c.name;
    EXPECT_EQ(modified_ > before, c.changes) << c.name;
    EXPECT_EQ(Find<QComboBox>(*page, "ComboBox1")->findText(QStringLiteral("Magic")) >= 0, c.changes)
        << c.name;
    // The count stays 5 in every case, so the dialog edits existing commands and never adds or
    // drops one.
    EXPECT_EQ(database_.battle.commands.Count(), 5) << c.name;
    // Without this reset the "ok without edit" case would still see "Magic" from the first case
    // and fail.
    database_.battle.commands.FindById(2)->name = "Command 2";
    database_.battle.commands.FindById(2)->type = 0;
  }
}

}  // namespace
}  // namespace tessaly
