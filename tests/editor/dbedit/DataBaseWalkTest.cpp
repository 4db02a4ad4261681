// A walk through the database window as a user takes it: edits on both pages
// and in the curve dialogs, OK, and the project read again from disk.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/ED_Job.h"
#include "editor/dbedit/ED_Player.h"

namespace tessaly {
namespace {

using test::Find;

class DataBaseWalkTest : public test::DbEditProject {};

TEST_F(DataBaseWalkTest, EditsOnBothPagesSurviveOkAndAReload) {
  TFormDataBase window(context_);
  window.show();
  QWidget* actors = window.Page();
  auto* name = Find<QLineEdit>(*actors, "OverEdit1");
  name->setText(QStringLiteral("Walker"));
  // setText does not emit textEdited, which Qt sends only for user edits, so the signal is emitted
  // by hand to run the page's handler as typing would.
  emit name->textEdited(name->text());
  auto* job = Find<QComboBox>(*actors, "ComboBox7");
  job->setCurrentIndex(2);
  // As with textEdited, setCurrentIndex does not emit activated, so the emit stands in for the
  // user's choice of the third class entry.
  emit job->activated(2);
  Find<TMarkListBox>(*actors, "MarkListBox1")->ClickLineMark(1, true);
  test::AnswerNextModal(
      [](QWidget* curves) {
        EXPECT_EQ(curves->windowTitle(), QStringLiteral("Parameter Curves"));
        Find<TDialEdit>(*curves, "DialEdit1")->SetValue(5);
        Find<TDialEdit>(*curves, "DialEdit2")->SetValue(321);
        Find<QPushButton>(*curves, "ButtonOk")->click();
      },
      [&] { emit Find<TParameterGraph>(*actors, "Parameter1")->Open(kMaxHp); });
  test::AnswerNextModal(
      [](QWidget* experience) {
        Find<TDialEdit>(*experience, "DialEdit1")->SetValue(450);
        Find<QPushButton>(*experience, "ButtonOk")->click();
      },
      [&] { Find<QPushButton>(*actors, "Button3")->click(); });

  // Changing the tab swaps the page that Page() returns, so the classes page is fetched anew, and
  // its class is checked before its controls are used.
  window.TabControl()->setCurrentIndex(1);
  QWidget* classes = window.Page();
  ASSERT_NE(dynamic_cast<TFormEDJob*>(classes), nullptr);
  auto* className = Find<QLineEdit>(*classes, "OverEdit1");
  className->setText(QStringLiteral("Warden"));
  emit className->textEdited(className->text());
  Find<QPushButton>(window, "ButtonOk")->click();
  ASSERT_EQ(window.result(), QDialog::Accepted);

  // FromDisk reads a fresh copy of the file apart from database_, so these checks see only what OK
  // wrote. The untouched Brina shows that the save kept the other records.
  std::unique_ptr<TLcfDataBase> saved = FromDisk();
  const TLcfPlayerItem& walker = *saved->actors.FindById(1);
  EXPECT_EQ(walker.name, "Walker");
  EXPECT_EQ(walker.classId, 2);
  EXPECT_EQ(walker.ConditionRank(2), 3);
  EXPECT_EQ(walker.Parameter(kMaxHp, 5), 321);
  EXPECT_EQ(walker.Parameter(kMaxHp, 6), 1);
  EXPECT_EQ(walker.experienceBase, 450);
  EXPECT_EQ(saved->classes.FindById(1)->name, "Warden");
  EXPECT_EQ(saved->actors.FindById(2)->name, "Brina");
  // database_ also holds the edit, which the trailing comment ascribes to the window reading the
  // file back after saving.
  EXPECT_EQ(database_.actors.FindById(1)->name, "Walker");  // the window read the file back
}

// The same road on the database a new project starts with (the editor folder's
// template, made by the build).
using DataBaseWalkNewProject = test::StarterProject;

TEST_F(DataBaseWalkNewProject, RenameChangeClassAndCurveOnTheStarterDataBase) {
  // The walk needs at least one class to choose from the class combo box.
  ASSERT_GE(database_.classes.Count(), 1);

  TFormDataBase window(context_);
  window.show();
  QWidget* actors = window.Page();
  auto* name = Find<QLineEdit>(*actors, "OverEdit1");
  name->setText(QStringLiteral("Newcomer"));
  emit name->textEdited(name->text());
  auto* job = Find<QComboBox>(*actors, "ComboBox7");
  // The test expects the index of the last combo entry to be the class id stored for the actor.
  const int lastClass = job->count() - 1;
  job->setCurrentIndex(lastClass);
  emit job->activated(lastClass);
  test::AnswerNextModal(
      [](QWidget* curves) {
        Find<TDialEdit>(*curves, "DialEdit1")->SetValue(99);
        Find<TDialEdit>(*curves, "DialEdit2")->SetValue(777);
        Find<QPushButton>(*curves, "ButtonOk")->click();
      },
      [&] { emit Find<TParameterGraph>(*actors, "Parameter3")->Open(kAttack); });
  Find<QPushButton>(window, "ButtonOk")->click();
  ASSERT_EQ(window.result(), QDialog::Accepted);
  // A save without trouble asks the user nothing.
  EXPECT_TRUE(prompter_.Asked().empty());

  // A separate database read from the project folder shows what OK wrote, apart from database_.
  TLcfDataBase reopened;
  reopened.LoadDataBase(project_.Path());
  const TLcfPlayerItem& actor = *reopened.actors.FindById(1);
  EXPECT_EQ(actor.name, "Newcomer");
  EXPECT_EQ(actor.classId, lastClass);
  EXPECT_EQ(actor.Parameter(kAttack, 99), 777);
}

}  // namespace
}  // namespace tessaly
