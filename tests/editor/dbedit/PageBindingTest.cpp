/*
 * Tests TFieldBinder on a plain page bound to one TLcfSystem record. The binder makes a widget for
 * each row description, loads values from the record, writes each user change back and reports
 * every write. Build gets three callbacks: the record to write to, whether a load is running, and
 * a recorder for the object name of each written row. Load() raises loading_ around binder_.Load
 * so that updates made while loading are not taken as user edits. The first test expects no write
 * to be reported from it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "DbEditTestSupport.h"
#include "core/database/LD_System.h"
#include "editor/dbedit/DialEdit.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/PageBinding.h"

namespace tessaly {
namespace {

using S = TLcfSystem;

// A page without a list binds its single record the same way list pages do.
class SingleRecordBinding : public ::testing::Test {
 protected:
  SingleRecordBinding() {
    binder_.Build(&page_, {[this] { return &system_; }, [this] { return loading_; },
                           [this](const FieldBinding& row) { written_.push_back(row.objectName); }});
  }
  void Load() {
    loading_ = true;
    binder_.Load(system_);
    loading_ = false;
  }

  QWidget page_;
  TLcfSystem system_;
  ScriptedPrompter prompter_;
  bool loading_ = false;
  std::vector<std::string> written_;
  // Rows give the object name, caption and member, with a text limit of 8 bytes and a dial range
  // of 1 to 4.
  TFieldBinder binder_{{TextRow<S>("EditTitle", "Title", &S::titleGraphic, 8),
                        DialRow<S>("DialSize", "Party", &S::partySize, 1, 4),
                        CheckRow<S>("CheckFrame", "Frame", &S::flipBattleAssets),
                        ComboRow<S>("ComboFont", "Font", &S::font, 0)},
                       CodePage::Cp932,
                       prompter_};
};

TEST_F(SingleRecordBinding, LoadsWithoutWritingAndWritesEveryUserChange) {
  auto* title = binder_.As<TOverEdit>("EditTitle");
  auto* font = binder_.As<QComboBox>("ComboFont");
  font->addItems({QStringLiteral("Gothic"), QStringLiteral("Mincho")});
  EXPECT_EQ(title->maxLength(), 8);
  EXPECT_EQ(binder_.Label("DialSize")->text(), QStringLiteral("Party"));
  // A check box row gets no separate label, so Label returns null for it.
  EXPECT_EQ(binder_.Label("CheckFrame"), nullptr);  // a check box carries its own caption
  EXPECT_EQ(binder_.As<QCheckBox>("CheckFrame")->text(), QStringLiteral("Frame"));
  system_.titleGraphic = "Title1";
  system_.partySize = 3;
  system_.font = 1;
  Load();
  // Loading sets every widget with loading_ raised, so none of those updates may be reported as a
  // write.
  EXPECT_TRUE(written_.empty());
  EXPECT_EQ(title->text(), QStringLiteral("Title1"));
  EXPECT_EQ(binder_.As<TDialEdit>("DialSize")->Value(), 3);
  EXPECT_EQ(font->currentIndex(), 1);

  title->setText(QStringLiteral("Dawn"));
  emit title->textEdited(title->text());
  binder_.As<TDialEdit>("DialSize")->SetValue(9);  // clamped to 4
  binder_.As<QCheckBox>("CheckFrame")->click();
  font->setCurrentIndex(0);
  emit font->activated(0);
  EXPECT_EQ(system_.titleGraphic, "Dawn");
  EXPECT_EQ(system_.partySize, 4);
  EXPECT_TRUE(system_.flipBattleAssets);
  EXPECT_EQ(system_.font, 0);
  // Writes are reported in the order the user made them, one for each row changed.
  EXPECT_EQ(written_, (std::vector<std::string>{"EditTitle", "DialSize", "CheckFrame", "ComboFont"}));
}

TEST_F(SingleRecordBinding, TextTheCodePageCannotHoldIsRefused) {
  system_.titleGraphic = "Title1";
  Load();
  auto* title = binder_.As<TOverEdit>("EditTitle");
  title->setText(QString::fromUtf8("\xf0\x9f\x98\x80"));  // an emoji: no CP932 bytes
  emit title->textEdited(title->text());
  EXPECT_EQ(system_.titleGraphic, "Title1");
  // A refused edit puts the stored text back into the widget, so the widget and the record stay in
  // agreement.
  EXPECT_EQ(title->text(), QStringLiteral("Title1"));
  EXPECT_EQ(prompter_.Asked().size(), 1u);
  // A refused change is not reported as a write.
  EXPECT_TRUE(written_.empty());
}

}  // namespace
}  // namespace tessaly
