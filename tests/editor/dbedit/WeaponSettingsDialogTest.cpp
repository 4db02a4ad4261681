#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "PageDriving.h"
#include "editor/dbedit/ED_Item.h"
#include "editor/dbedit/ED_Skill.h"
#include "editor/dbedit/SelCBASkill.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;
using test::Toggle;

class WeaponSettingsDialogTest : public test::PageFixture {};

// Each control writes its field of the shown actor's entry in the copy; the
// weapon line lists the weapons, or the poses for "Animation Type", of the
// chosen battler animation, its "(None)" line stored as -1.
TEST_F(WeaponSettingsDialogTest, ControlsWriteTheShownActorsEntry) {
  TLcfCBAData settings;
  settings.Resize(1);
  TFormSelCBASkill dialog(context_, settings, 1, nullptr);
  ASSERT_EQ(dialog.Settings().Count(), 3);  // one entry per actor
  const TLcfCBADataItem& entry = *dialog.Settings().FindById(2);
  struct Case {
    const char* control;
    std::function<void(QWidget*)> set;
    std::function<bool()> stored;
  } cases[] = {
      {"ComboBox3", [](QWidget* w) { Choose(w, 2); }, [&] { return entry.movement == 2; }},
      {"ComboBox4", [](QWidget* w) { Choose(w, 1); }, [&] { return entry.afterimage == 1; }},
      {"ComboBox5", [](QWidget* w) { Choose(w, 2); }, [&] { return entry.attackCount == 2; }},
      {"CheckBox1", [](QWidget* w) { Toggle(w); }, [&] { return entry.ranged; }},
      {"ComboBox6", [](QWidget* w) { Choose(w, 1); }, [&] { return entry.flyingAnimation == 1; }},
      {"ComboBox7", [](QWidget* w) { Choose(w, 1); }, [&] { return entry.rangedSpeed == 1; }},
      {"ComboBox8", [](QWidget* w) { Choose(w, 1); }, [&] { return entry.battlerAnimation == 2; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 1); }, [&] { return entry.displayKind == 1; }},
      {"ComboBox2", [](QWidget* w) { Choose(w, 0); }, [&] { return entry.weaponAnimation == -1; }},
      {"ComboBox2", [](QWidget* w) { Choose(w, 2); }, [&] { return entry.weaponAnimation == 1; }},
  };
  for (const Case& c : cases) {
    c.set(Find<QWidget>(dialog, c.control));
    EXPECT_TRUE(c.stored()) << c.control;
  }
  auto* entries = Find<QComboBox>(dialog, "ComboBox2");
  EXPECT_EQ(entries->itemText(0), QStringLiteral("(None)"));
  EXPECT_EQ(entries->itemText(1), QStringLiteral("0001:Idle Movement"));  // poses for "Animation Type"
  EXPECT_EQ(dialog.Settings().FindById(1)->movement, 0);                  // other actors untouched
  EXPECT_EQ(settings.Count(), 1);                                         // the original waits for OK
}

// The skill page's button stores the edited copy and the actor shown only on
// OK, and marks the page.
TEST_F(WeaponSettingsDialogTest, SkillPageStoresSettingsOnOkOnly) {
  auto page = Open<TFormEDSkill>();
  const TLcfSkillItem& skill = *database_.skills.FindById(1);
  const int countBefore = skill.battlerSettings.Count();
  for (bool accept : {false, true}) {
    const int before = modified_;
    test::AnswerNextModal(
        [&](QWidget* modal) {
          auto& dialog = *static_cast<TFormSelCBASkill*>(modal);
          Find<QListWidget>(dialog, "ListBox1")->setCurrentRow(2);
          Choose(Find<QWidget>(dialog, "ComboBox3"), 3);
          accept ? dialog.accept() : dialog.reject();
        },
        [&] { Find<QPushButton>(*page, "ButtonCBA")->click(); });
    const TLcfCBADataItem* third = skill.battlerSettings.FindById(3);
    EXPECT_EQ(third && third->movement == 3, accept);
    EXPECT_EQ(skill.previewActor == 2, accept);
    EXPECT_EQ(modified_ > before, accept);
    if (!accept) {
      EXPECT_EQ(skill.battlerSettings.Count(), countBefore);
    }
  }
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

// A weapon's button edits the weapon's own settings the same way.
TEST_F(WeaponSettingsDialogTest, WeaponItemStoresSettingsOnOk) {
  auto page = Open<TFormEDItem>();  // item 1 is a weapon
  const TLcfItemItem& sword = *database_.items.FindById(1);
  const int before = modified_;
  test::AnswerNextModal(
      [](QWidget* modal) {
        auto& dialog = *static_cast<TFormSelCBASkill*>(modal);
        Find<QListWidget>(dialog, "ListBox1")->setCurrentRow(1);
        Choose(Find<QWidget>(dialog, "ComboBox5"), 1);
        dialog.accept();
      },
      [&] { Find<QPushButton>(*page, "ButtonCBA")->click(); });
  ASSERT_NE(sword.battlerSettings.FindById(2), nullptr);
  EXPECT_EQ(sword.battlerSettings.FindById(2)->attackCount, 1);
  EXPECT_EQ(sword.previewActor, 1);
  EXPECT_GT(modified_, before);
}

}  // namespace
}  // namespace tessaly
