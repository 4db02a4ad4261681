#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>

#include "PageDriving.h"
#include "editor/dbedit/ED_CBA.h"
#include "editor/dbedit/PlayerPreviews.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;
using test::TypeText;
using A = TLcfAnimation2Item;

class BattlerAnimationPageTest : public test::PageFixture {};

// Every control of the page and of its three sub-pages writes its own field of
// the current animation and marks the page modified.
TEST_F(BattlerAnimationPageTest, ControlsWriteTheirFields) {
  auto page = Open<TFormEDCBA>();
  // A reference into the database, so each check reads the record as the page left it.
  const A& a = *database_.battlerAnimations.FindById(1);
  // Sub-pages reuse control names such as EditName1, so scope says where the name is looked up.
  struct Case {
    QWidget* scope;
    const char* control;
    std::function<void(QWidget*)> set;
    std::function<bool()> stored;
  } cases[] = {
      {page.get(), "OverEdit1", [](QWidget* w) { TypeText(w, "Knight"); },
       [&] { return a.name == "Knight"; }},
      {page.get(), "ComboBox1", [](QWidget* w) { Choose(w, 1); }, [&] { return a.speed == 14; }},
      {page.get(), "ComboBox1", [](QWidget* w) { Choose(w, 2); }, [&] { return a.speed == 8; }},
      {page.get(), "ComboBox1", [](QWidget* w) { Choose(w, 0); }, [&] { return a.speed == 20; }},
      {page->Weapons(), "EditName1", [](QWidget* w) { TypeText(w, "Blade"); },
       [&] { return a.weapons.FindById(1)->name == "Blade"; }},
      {page->Poses(), "EditName3", [](QWidget* w) { TypeText(w, "Cast"); },
       [&] { return a.poses.FindById(3)->name == "Cast"; }},
      {page->AnimationTypes(), "ComboKind2", [](QWidget* w) { Choose(w, 1); },
       [&] { return a.poses.FindById(2)->kind == TLcfBattleMyCharacterItem::kBattleAnimation; }},
      {page->AnimationTypes(), "ComboAnim2", [](QWidget* w) { Choose(w, 1); },
       [&] { return a.poses.FindById(2)->battleAnimation == 2; }},
  };
  for (const Case& c : cases) {
    // Taken per case, so each control has to mark the page itself rather than rely on an earlier
    // mark.
    const int before = modified_;
    c.set(Find<QWidget>(*c.scope, c.control));
    EXPECT_TRUE(c.stored()) << c.control;
    EXPECT_GT(modified_, before) << c.control;
  }
  EXPECT_EQ(page->DataList()->item(0)->text(), QStringLiteral("0001:Knight"));
  EXPECT_EQ(a.poses.FindById(1)->name, "Idle Movement");  // untouched neighbours
  EXPECT_EQ(a.weapons.FindById(2)->name, "");

  // Leaving record 1 and coming back reloads its controls; the count must not move and the pose
  // name typed above must read back.
  const int before = modified_;
  page->SelectNextRecord();
  page->SelectPrevRecord();
  EXPECT_EQ(modified_, before);
  EXPECT_EQ(Find<QLineEdit>(*page->Poses(), "EditName3")->text(), QStringLiteral("Cast"));
}

// The pager shows entries 9 to 16 in the rows, and a row edits the entry it
// shows; entry names stop at 18 bytes.
TEST_F(BattlerAnimationPageTest, PagerChoosesTheEightEntriesShown) {
  auto page = Open<TFormEDCBA>();
  TCBAEntryRows* poses = page->Poses();
  EXPECT_EQ(poses->Pager()->count(), 4);
  EXPECT_EQ(Find<QLineEdit>(*poses, "EditName1")->text(), QStringLiteral("Idle Movement"));
  Choose(poses->Pager(), 1);
  const QList<QLabel*> numbers = poses->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [](QLabel* l) { return l->text() == "09"; }));
  EXPECT_EQ(Find<QLineEdit>(*poses, "EditName4")->text(), QStringLiteral("Items"));  // pose 12
  // Twenty-six letters go in, and only the first 18 are stored.
  TypeText(Find<QWidget>(*poses, "EditName1"), "abcdefghijklmnopqrstuvwxyz");
  const A& a = *database_.battlerAnimations.FindById(1);
  EXPECT_EQ(a.poses.FindById(9)->name, "abcdefghijklmnopqr");
  EXPECT_EQ(a.poses.FindById(1)->name, "Idle Movement");
}

// The preview shows its frames at ten times the stored speed in milliseconds;
// a speed no line stands for shows no line and is kept as stored.
TEST_F(BattlerAnimationPageTest, PreviewRunsAtTheSpeedsTimer) {
  database_.battlerAnimations.FindById(1)->poses.FindById(1)->graphic = "Hero";
  auto page = Open<TFormEDCBA>();
  struct Case {
    int line;
    int32_t stored;
    int frameMs;
  } cases[] = {{0, 20, 200}, {1, 14, 140}, {2, 8, 80}};
  for (const Case& c : cases) {
    Choose(Find<QWidget>(*page, "ComboBox1"), c.line);
    EXPECT_EQ(page->Animation()->speed, c.stored);
    EXPECT_EQ(page->Preview()->FrameTimeMs(), c.frameMs) << c.line;
  }

  // Record 2 gets 10, which no combo line stands for, before the page moves to it; leaving and
  // re-entering must not overwrite it with a listed speed.
  database_.battlerAnimations.FindById(2)->speed = 10;
  page->SelectNextRecord();
  EXPECT_EQ(Find<QComboBox>(*page, "ComboBox1")->currentIndex(), -1);
  page->SelectPrevRecord();
  page->SelectNextRecord();
  EXPECT_EQ(database_.battlerAnimations.FindById(2)->speed, 10);
}

TEST(BattlerSpeedLines, MapStoredSpeedsToLines) {
  EXPECT_EQ(BattlerSpeedLine(20), 0);
  EXPECT_EQ(BattlerSpeedLine(14), 1);
  EXPECT_EQ(BattlerSpeedLine(8), 2);
  EXPECT_EQ(BattlerSpeedLine(10), -1);
}

}  // namespace
}  // namespace tessaly
