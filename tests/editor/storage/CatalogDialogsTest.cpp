/*
 * Checks the Change Maximum and Multi-Copy dialogs as the database window uses them.
 * ChangeMaximumTest keeps a catalog of 20 named records and hands its count to a shown
 * TFormDataMaxChange. In Submit, it applies NewCount() to the catalog only when OK closed the
 * dialog, playing the window's part. Shrinking is confirmed through the scripted prompter, while
 * growing or keeping the size asks nothing. Multi-Copy is checked through MultiCopyLimit and the
 * spin box range that SetSelection sets.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include "editor/storage/DataMaxChg.h"
#include "editor/storage/DataMultiCopy.h"
#include "support/NamedRecord.h"

namespace tessaly {
namespace {

using namespace msgbox;

template <class T>
T* Find(QWidget& form, const char* name) {
  T* child = form.findChild<T*>(QString::fromLatin1(name));
  // A missing widget is reported by name as a non-fatal failure, and null is still returned.
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// A catalog of 20 named records and the dialog opened on it, as the database
// window does: the dialog shows the count, OK resizes the catalog.
class ChangeMaximumTest : public ::testing::Test {
 protected:
  ChangeMaximumTest() {
    for (int id = 1; id <= 20; ++id) catalog_.Append().name = "Record " + std::to_string(id);
    dialog_.SetCurrentCount(catalog_.Count());
    // Shown so isVisible can tell that a refused shrink keeps the dialog open.
    dialog_.show();
  }

  // Types the value and presses OK; true when the dialog closed with OK.
  bool Submit(int value) {
    Find<QSpinBox>(dialog_, "SpinEditMax")->setValue(value);
    Find<QPushButton>(dialog_, "ButtonOk")->click();
    // The dialog only reports the new count; resizing the catalog is left to the caller.
    if (dialog_.result() != QDialog::Accepted) return false;
    catalog_.Resize(dialog_.NewCount());
    return true;
  }

  test::NamedCatalog catalog_;
  ScriptedPrompter prompter_;
  // Declared after prompter_, so it is constructed after the prompter it is given.
  TFormDataMaxChange dialog_{prompter_};
};

TEST_F(ChangeMaximumTest, LooksAsTheDatabaseWindowExpects) {
  EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Change Maximum"));
  EXPECT_EQ(Find<QGroupBox>(dialog_, "GroupBoxMax")->title(), QStringLiteral("Max"));
  auto* edit = Find<QSpinBox>(dialog_, "SpinEditMax");
  EXPECT_EQ(edit->minimum(), 1);
  EXPECT_EQ(edit->maximum(), 9999);
  EXPECT_EQ(edit->value(), 20);
  EXPECT_EQ(Find<QPushButton>(dialog_, "ButtonOk")->text(), QStringLiteral("&OK"));
  EXPECT_TRUE(Find<QPushButton>(dialog_, "ButtonOk")->isDefault());
  EXPECT_EQ(Find<QPushButton>(dialog_, "ButtonCancel")->text(), QStringLiteral("Cancel"));
}

TEST_F(ChangeMaximumTest, SameCountChangesNothing) {
  EXPECT_TRUE(Submit(20));
  EXPECT_TRUE(prompter_.Asked().empty());
  EXPECT_EQ(catalog_.Count(), 20);
  EXPECT_EQ(catalog_.FindById(20)->name, "Record 20");
}

TEST_F(ChangeMaximumTest, GrowingAddsEmptyRecordsWithoutAsking) {
  EXPECT_TRUE(Submit(25));
  EXPECT_TRUE(prompter_.Asked().empty());
  ASSERT_EQ(catalog_.Count(), 25);
  // Records 21 to 25 are new and unnamed, and record 20 keeps its name.
  for (int id = 21; id <= 25; ++id) EXPECT_EQ(catalog_.FindById(id)->name, "") << id;
  EXPECT_EQ(catalog_.FindById(20)->name, "Record 20");
}

TEST_F(ChangeMaximumTest, ShrinkingAsksAndNoKeepsTheDialogOpen) {
  // A No answer leaves the result short of Accepted, so Submit returns false before resizing. The
  // question separates its two lines with a carriage return.
  prompter_.Answer(kIdNo);
  EXPECT_FALSE(Submit(15));
  EXPECT_TRUE(dialog_.isVisible());
  ASSERT_EQ(prompter_.Asked().size(), 1u);
  EXPECT_EQ(prompter_.Asked()[0].text, "Removed data will be deleted.\rAre you sure?");
  EXPECT_EQ(prompter_.Asked()[0].caption, "Tessaly");
  EXPECT_EQ(prompter_.Asked()[0].flags, kIconExclamation | kYesNo);
  EXPECT_EQ(catalog_.Count(), 20);

  prompter_.Answer(kIdYes);
  EXPECT_TRUE(Submit(15));
  EXPECT_EQ(catalog_.Count(), 15);
  EXPECT_EQ(catalog_.FindById(15)->name, "Record 15");
  EXPECT_EQ(catalog_.FindById(16), nullptr);
}

TEST_F(ChangeMaximumTest, CancelKeepsTheCount) {
  Find<QSpinBox>(dialog_, "SpinEditMax")->setValue(5);
  Find<QPushButton>(dialog_, "ButtonCancel")->click();
  EXPECT_EQ(dialog_.result(), QDialog::Rejected);
  // Cancel leaves NewCount at the starting 20 even though the spin box showed 5.
  EXPECT_EQ(dialog_.NewCount(), 20);
  EXPECT_TRUE(prompter_.Asked().empty());
}

TEST(MultiCopy, OffersTheRecordsFromTheSelectedOneToTheEnd) {
  // The four checks fit count − selected + 1 with a floor of 1: 20 − 18 + 1 = 3, and 0 − 1 + 1 = 0
  // rises to 1.
  EXPECT_EQ(MultiCopyLimit(20, 18), 3);
  EXPECT_EQ(MultiCopyLimit(20, 1), 20);
  EXPECT_EQ(MultiCopyLimit(20, 20), 1);
  EXPECT_EQ(MultiCopyLimit(0, 1), 1);

  TFormDataMultiCopy dialog;
  // SetSelection(20, 18) limits the spin box to 1..3 and starts it at the maximum.
  dialog.SetSelection(20, 18);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Multi-Copy"));
  EXPECT_EQ(Find<QGroupBox>(dialog, "GroupBoxItems")->title(), QStringLiteral("Items"));
  auto* edit = Find<QSpinBox>(dialog, "SpinEditItems");
  EXPECT_EQ(edit->minimum(), 1);
  EXPECT_EQ(edit->maximum(), 3);
  EXPECT_EQ(edit->value(), 3);

  edit->setValue(7);  // beyond the end: the edit keeps to its maximum
  edit->setValue(2);
  Find<QPushButton>(dialog, "ButtonOk")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.CopyCount(), 2);
}

}  // namespace
}  // namespace tessaly
