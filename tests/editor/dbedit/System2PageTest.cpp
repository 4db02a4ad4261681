/*
 * Tests the second system page: the chain of menu-command combos, the battle skin and option
 * checkboxes, and the hidden expert-settings button. Open() builds the page, counts each
 * OnModified call in modified_, and shows the page so that visibility checks mean something.
 * TearDown clears the shared picker services after each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "PageDriving.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/ED_System2.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;

class System2PageTest : public test::DbEditProject {
 protected:
  void TearDown() override { PickerServices::Shared() = PickerServices(); }
  std::unique_ptr<TFormEDSystem2> Open() {
    auto page = std::make_unique<TFormEDSystem2>(context_, 15, nullptr);
    page->OnModified = [this] { ++modified_; };
    page->show();
    return page;
  }
  int modified_ = 0;
};

TEST_F(System2PageTest, MenuCommandsFormAChain) {
  database_.vocabulary.Text(118) = "Status";
  // With one command stored, slot 1 is enabled to extend the chain and slot 2 is disabled.
  database_.system.SetMenuCommandCount(1);
  database_.system.SetMenuCommand(0, 1);
  auto page = Open();
  auto combo = [&](int slot) {
    return Find<QComboBox>(*page, QStringLiteral("ComboBoxMenu%1").arg(slot + 1).toLatin1().constData());
  };
  EXPECT_EQ(combo(0)->itemText(5), QStringLiteral("Status"));
  EXPECT_EQ(combo(0)->itemText(8), QStringLiteral("Wait"));
  EXPECT_TRUE(combo(1)->isEnabled());
  EXPECT_FALSE(combo(2)->isEnabled());
  Choose(combo(1), 8);
  EXPECT_EQ(database_.system.menuCommandCount, 2);
  EXPECT_EQ(database_.system.MenuCommand(1), 8);
  EXPECT_TRUE(combo(2)->isEnabled());
  Choose(combo(0), 0);  // (None) cuts the list
  EXPECT_EQ(database_.system.menuCommandCount, 0);
  EXPECT_FALSE(combo(1)->isEnabled());
  EXPECT_EQ(combo(1)->currentIndex(), 0);
  EXPECT_EQ(modified_, 2);
}

TEST_F(System2PageTest, GraphicsAndOptionsWriteTheSystemRecord) {
  bool system2 = false;
  // The picker records whether it was asked for a System2 graphic, and it answers "Skin".
  PickerServices::Shared().pickSystem = [&system2](QWidget*, SystemChoice& choice) {
    system2 = choice.system2;
    choice.name = "Skin";
    return true;
  };
  auto page = Open();
  Find<TDashBox>(*page, "DashBoxSkin")->Button()->click();
  EXPECT_TRUE(system2);
  EXPECT_EQ(database_.system.battleSkinGraphic, "Skin");
  // The frame option is stored as the number 1, while flip is a bool. Skin, frame and flip make
  // three modifications.
  Find<QCheckBox>(*page, "CheckBoxFrame")->click();
  EXPECT_EQ(database_.system.screenFrameShown, 1);
  Find<QCheckBox>(*page, "CheckBoxFlip")->click();
  EXPECT_TRUE(database_.system.flipBattleAssets);
  EXPECT_EQ(modified_, 3);
}

// The expert settings button is hidden; a click (only code can give one) asks
// the extension's confirmation and changes nothing on the page. Without the
// extension the button is disabled.
TEST_F(System2PageTest, HiddenExpertButtonAsksTheExtension) {
  {
    // No confirmExpertSettings callback is installed, so the button is disabled and the handler
    // returns false.
    auto page = Open();
    auto* expert = Find<QPushButton>(*page, "ButtonExpert");
    EXPECT_FALSE(expert->isVisible());
    EXPECT_FALSE(expert->isEnabled());
    EXPECT_FALSE(page->ButtonExpertClick());
  }
  int asked = 0;
  bool answer = false;
  context_.confirmExpertSettings = [&] {
    ++asked;
    return answer;
  };
  auto page = Open();
  auto* expert = Find<QPushButton>(*page, "ButtonExpert");
  EXPECT_FALSE(expert->isVisible());
  EXPECT_EQ(expert->text(), QStringLiteral("&Expert Settings..."));
  // Clicking the hidden but enabled button still runs the handler, which asks once. The two direct
  // calls bring the count to 3. None of them modifies the page.
  expert->click();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(page->ButtonExpertClick());
  answer = true;
  EXPECT_TRUE(page->ButtonExpertClick());
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(modified_, 0);
}

}  // namespace
}  // namespace tessaly
