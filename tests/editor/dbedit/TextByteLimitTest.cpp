// The database's name boxes count their limit in bytes of the project's code
// page and never keep half of a double-byte character.
#include <gtest/gtest.h>

#include <QPushButton>

#include "DbEditProject.h"
#include "DbEditTestSupport.h"
#include "editor/dbedit/DataBaseForm.h"
#include "editor/dbedit/EditorControls.h"
#include "editor/dbedit/SelSwitch.h"

namespace tessaly {
namespace {

using test::Find;

// "\u3042" is two bytes in code page 932.
const QString kWide = QStringLiteral("\u3042");

// Builds `times` copies of `text`; with kWide each copy adds two bytes in code page 932, so
// Repeat(kWide, 6) is 12 bytes.
QString Repeat(const QString& text, int times) {
  return text.repeated(times);
}

class TextByteLimitTest : public test::DbEditProject {};

// The first case keeps 6 of 8 double-byte characters (12 of 16 bytes). The second keeps "a" and 5
// characters, which is 11 bytes: a sixth character would make 13, so it is dropped whole rather
// than split. The third case, on tab 1, keeps 6 of 7.
TEST_F(TextByteLimitTest, PageNameBoxesKeepWholeCharactersWithinTheirBytes) {
  struct Case {
    int tab;
    const char* edit;
    QString typed;
    QString kept;
    size_t storedBytes;
  } cases[] = {
      {0, "OverEdit1", Repeat(kWide, 8), Repeat(kWide, 6), 12},
      {0, "OverEdit2", QStringLiteral("a") + Repeat(kWide, 8), QStringLiteral("a") + Repeat(kWide, 5), 11},
      {1, "OverEdit1", Repeat(kWide, 7), Repeat(kWide, 6), 12},
  };
  for (const Case& c : cases) {
    // Set before the window is built so that it opens on the case's tab, as the ASSERT below
    // checks.
    TDataBaseMemory::Shared().lastTab = c.tab;
    TFormDataBase window(context_);
    window.show();
    ASSERT_EQ(window.TabControl()->currentIndex(), c.tab);
    auto* edit = Find<TOverEdit>(*window.Page(), c.edit);
    edit->clear();
    edit->insert(c.typed);  // as typed or pasted
    EXPECT_EQ(edit->text(), c.kept) << c.tab << c.edit;
    const TLcfPlayerItem& actor = *database_.actors.FindById(1);
    const TLcfJobItem& job = *database_.classes.FindById(1);
    // Tab 1 edits class 1's name; on tab 0 OverEdit1 is actor 1's name and any other box is the
    // nickname.
    const ByteString& stored =
        c.tab == 1 ? job.name : (std::string_view(c.edit) == "OverEdit1" ? actor.name : actor.nickname);
    EXPECT_EQ(stored.size(), c.storedBytes) << c.tab << c.edit;
    // Each case closes its window with Cancel and builds a fresh one.
    Find<QPushButton>(window, "ButtonCancel")->click();
  }
}

// 11 double-byte characters are 22 bytes, and 10 are kept: 20 bytes.
TEST_F(TextByteLimitTest, SwitchNamesKeepTwentyBytesTypedOrPasted) {
  TFormSelSwitch picker(database_, CodePage::Cp932, prompter_);
  auto* edit = Find<TOverEdit>(picker, "OverEdit1");
  edit->clear();
  edit->insert(Repeat(kWide, 11));
  EXPECT_EQ(edit->text(), Repeat(kWide, 10));
}

}  // namespace
}  // namespace tessaly
