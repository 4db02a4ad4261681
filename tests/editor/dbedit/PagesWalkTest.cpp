// One change on every page of the window, OK, and the file compared with the
// same changes made straight on the records: nothing else may differ.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "PageDriving.h"
#include "editor/dbedit/DataBaseForm.h"

namespace tessaly {
namespace {

using test::Find;

class PagesWalkTest : public test::DbEditProject {};

// One step of the walk: the tab of the window, the control's object name, the action on that
// control, and the same change made straight on the expected database.
struct PageChange {
  int tab;
  const char* control;
  std::function<void(QWidget*)> edit;
  std::function<void(TLcfDataBase&)> expected;
};

TEST_F(PagesWalkTest, OneChangePerPageReachesTheFileAndNothingElse) {
  const std::vector<PageChange> changes = {
      {2, "OverEdit1", [](QWidget* w) { test::TypeText(w, "Spark"); },
       [](TLcfDataBase& db) {
         // The edit leaves the skill prepared for editing with a battler setting for each actor,
         // so the expected copy needs the same preparation, or the saved files would differ in
         // that section.
         db.skills.FindById(1)->PrepareForEditing(db.actors.Count());  // a battler setting per actor
         db.skills.FindById(1)->name = "Spark";
       }},
      {2, "ComboBox4", [](QWidget* w) { test::PickLine(w, 1); },
       [](TLcfDataBase& db) { db.skills.FindById(1)->battleAnimation = 2; }},
      {3, "DialEdit1", [](QWidget* w) { test::Dial(w, 120); },
       [](TLcfDataBase& db) {
         db.items.FindById(1)->PrepareForEditing(db.actors.Count());
         db.items.FindById(1)->price = 120;
       }},
      {4, "DialEdit1", [](QWidget* w) { test::Dial(w, 777); },
       [](TLcfDataBase& db) {
         // Opening a page whose list is empty gives it its first record, so the expected copy adds
         // that record when its list has none.
         if (db.enemies.Count() == 0) db.enemies.Resize(1);
         db.enemies.FindById(1)->maximumHp = 777;
       }},
      {6, "ComboBox1", [](QWidget* w) { test::Choose(w, 1); },
       [](TLcfDataBase& db) { db.attributes.FindById(1)->type = TLcfAttribItem::kMagical; }},
      {7, "DialEdit1", [](QWidget* w) { test::Dial(w, 55); },
       [](TLcfDataBase& db) { db.states.FindById(1)->chanceA = 55; }},
      {9, "ComboBox1", [](QWidget* w) { test::Choose(w, 2); },
       [](TLcfDataBase& db) { db.battlerAnimations.FindById(1)->speed = TLcfAnimation2Item::kFast; }},
      {10, "ComboBox1", [](QWidget* w) { test::Choose(w, 1); },
       [](TLcfDataBase& db) { db.battle.interfaceType = 1; }},
      {11, "DialEdit2", [](QWidget* w) { test::Dial(w, 250); },
       [](TLcfDataBase& db) {
         if (db.terrain.Count() == 0) db.terrain.Resize(1);  // an empty list gets its first record
         db.terrain.FindById(1)->encounterRate = 250;
       }},
      {12, "ComboBox2", [](QWidget* w) { test::Choose(w, 1); },
       [](TLcfDataBase& db) {
         if (db.tileSets.Count() == 0) db.tileSets.Resize(1);
         db.tileSets.FindById(1)->autotileSpeed = 1;
       }},
      {13, "Term5", [](QWidget* w) { test::TypeText(w, "Won!"); },
       [](TLcfDataBase& db) { db.vocabulary.Text(5) = "Won!"; }},
      {14, "ComboBoxTransition3", [](QWidget* w) { test::Choose(w, 4); },
       [](TLcfDataBase& db) { db.system.transitions[2] = 4; }},
      {15, "CheckBoxFlip", test::Toggle, [](TLcfDataBase& db) { db.system.flipBattleAssets = true; }},
      {16, "ComboBox1", [](QWidget* w) { test::Choose(w, 1); },
       [](TLcfDataBase& db) {
         if (db.commonEvents.Count() == 0) db.commonEvents.Resize(1);
         db.commonEvents.FindById(1)->trigger = commontrigger::kAutorun;
       }},
  };
  // Read before the window opens, so the expected copy starts from the same saved records as the
  // window does.
  std::unique_ptr<TLcfDataBase> expected = FromDisk();
  {
    TFormDataBase window(context_);
    window.show();
    // Each change is made in the window and on the expected copy in the same order.
    for (const PageChange& change : changes) {
      window.TabControl()->setCurrentIndex(change.tab);
      ASSERT_NE(window.Page(), nullptr) << change.tab;
      change.edit(Find<QWidget>(*window.Page(), change.control));
      change.expected(*expected);
    }
    // OK must save the edits to FilePath and close the window as Accepted.
    Find<QPushButton>(window, "ButtonOk")->click();
    ASSERT_EQ(window.result(), QDialog::Accepted);
  }
  const std::filesystem::path expectedFile = folder_ / "expected.ldb";
  expected->SaveFile(expectedFile);
  // The whole saved file must match the expected file byte for byte; the comparison by section
  // below then names the section that differs.
  EXPECT_TRUE(test::ReadAll(FilePath()) == test::ReadAll(expectedFile));
  std::unique_ptr<TLcfDataBase> saved = FromDisk();
  TLcfDataBase wanted;
  wanted.LoadFile(expectedFile);
  for (const DataBaseSection& section : DataBaseSections()) {
    ByteWriter a, b;
    section.of(*saved).SaveToStream(a);
    section.of(wanted).SaveToStream(b);
    EXPECT_TRUE(a.Buffer() == b.Buffer()) << section.name;
  }
  // The term typed on the vocabulary page is read back from the saved file.
  EXPECT_EQ(FromDisk()->vocabulary.Text(5), "Won!");
}

}  // namespace
}  // namespace tessaly
