/*
 * Tests the first system page: the music, sound, graphic and vehicle slots filled through
 * PickerServices::Shared(), the party slots, the transitions and the option checkboxes. Open()
 * builds the page, counts OnModified calls, and shows it. TearDown restores empty picker services
 * so that stub pickers do not leak between tests.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "PageDriving.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/ED_System.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Find;

class SystemPageTest : public test::DbEditProject {
 protected:
  void TearDown() override { PickerServices::Shared() = PickerServices(); }
  std::unique_ptr<TFormEDSystem> Open() {
    auto page = std::make_unique<TFormEDSystem>(context_, 14, nullptr);
    page->OnModified = [this] { ++modified_; };
    page->show();
    return page;
  }
  int modified_ = 0;
};

TEST_F(SystemPageTest, SlotsAreFilledFromTheInstalledPickers) {
  {
    auto page = Open();
    for (const char* box :
         {"DashBoxMusic1", "DashBoxSound1", "DashBoxTitle", "DashBoxWindow", "DashBoxVehicle1"})
      EXPECT_FALSE(Find<TDashBox>(*page, box)->Button()->isEnabled()) << box;
  }
  auto& pickers = PickerServices::Shared();
  // The slot holds "(OFF)", which reaches the picker as an empty name. The picker answers with
  // "Theme" at tempo 90.
  pickers.pickMusic = [](QWidget*, MusicChoice& choice) {
    EXPECT_EQ(choice.name, "");  // "(OFF)"
    choice.name = "Theme";
    choice.tempo = 90;
    return true;
  };
  pickers.pickSound = [](QWidget*, SoundChoice& choice) {
    choice.name = "Beep";
    return true;
  };
  std::string folder;
  // Records which folder each graphic slot asks for: "GameOver" for the game-over slot, "Title"
  // for the title slot.
  pickers.pickMaterial = [&folder](QWidget*, MaterialChoice& choice) {
    folder = choice.folder;
    choice.name = "Pic";
    return true;
  };
  pickers.pickSystem = [](QWidget*, SystemChoice& choice) {
    choice.name = "Frame";
    choice.font = 1;
    return true;
  };
  pickers.pickCharacter = [](QWidget*, CharacterChoice& choice, bool) {
    choice.name = "Vehicles";
    choice.index = 3;
    return true;
  };
  auto page = Open();
  const TLcfSystem& system = database_.system;
  // Slot numbers count from 1 while the arrays count from 0: Music8 fills music[7] and Sound12
  // fills sounds[11]. Vehicle3 fills the airship. Six clicks give six modifications.
  Find<TDashBox>(*page, "DashBoxMusic8")->Button()->click();
  EXPECT_EQ(system.music[7].fileName, "Theme");
  EXPECT_EQ(system.music[7].tempo, 90);
  EXPECT_EQ(Find<TDashBox>(*page, "DashBoxMusic8")->Text(), QStringLiteral("Theme"));
  Find<TDashBox>(*page, "DashBoxSound12")->Button()->click();
  EXPECT_EQ(system.sounds[11].fileName, "Beep");
  Find<TDashBox>(*page, "DashBoxGameOver")->Button()->click();
  EXPECT_EQ(folder, "GameOver");
  EXPECT_EQ(system.gameOverGraphic, "Pic");
  Find<TDashBox>(*page, "DashBoxTitle")->Button()->click();
  EXPECT_EQ(folder, "Title");
  Find<TDashBox>(*page, "DashBoxWindow")->Button()->click();
  EXPECT_EQ(system.windowGraphic, "Frame");
  EXPECT_EQ(system.font, 1);
  Find<TDashBox>(*page, "DashBoxVehicle3")->Button()->click();
  EXPECT_EQ(system.airshipGraphic, "Vehicles");
  EXPECT_EQ(system.airshipIndex, 3);
  EXPECT_EQ(modified_, 6);
}

TEST_F(SystemPageTest, PartySlotsFollowTheFirstEmptyOne) {
  database_.system.SetPartySize(0);
  auto page = Open();
  struct Step {
    int slot, line;
    std::vector<uint16_t> party;
    std::vector<bool> open;
  } steps[] = {
      {0, 1, {1}, {true, true, false, false}},
      {1, 3, {1, 3}, {true, true, true, false}},
      {2, 2, {1, 3, 2}, {true, true, true, true}},
      {1, 0, {1}, {true, true, false, false}},  // emptying a slot cuts the party there
  };
  for (const Step& s : steps) {
    Choose(Find<QWidget>(*page, QStringLiteral("ComboBoxParty%1").arg(s.slot + 1).toLatin1().constData()),
           s.line);
    std::vector<uint16_t> party;
    for (int i = 0; i < database_.system.partySize; ++i) party.push_back(database_.system.PartyMember(i));
    EXPECT_EQ(party, s.party);
    for (int slot = 0; slot < kPartySlots; ++slot)
      EXPECT_EQ(Find<QWidget>(*page, QStringLiteral("ComboBoxParty%1").arg(slot + 1).toLatin1().constData())
                    ->isEnabled(),
                s.open[static_cast<size_t>(slot)])
          << slot;
  }
}

TEST_F(SystemPageTest, TransitionsAndOptionsWriteTheirFields) {
  auto page = Open();
  Choose(Find<QWidget>(*page, "ComboBoxTransition1"), 20);  // "Instantaneous"
  Choose(Find<QWidget>(*page, "ComboBoxTransition6"), 19);  // "Cut In"
  EXPECT_EQ(database_.system.transitions[0], 20);
  EXPECT_EQ(database_.system.transitions[5], 19);
  EXPECT_EQ(Find<QComboBox>(*page, "ComboBoxTransition2")->itemText(14), QStringLiteral("Join Vertically"));
  EXPECT_EQ(Find<QComboBox>(*page, "ComboBoxTransition4")->itemText(14), QStringLiteral("Vertical Join"));
  Find<QCheckBox>(*page, "CheckBoxTitle")->click();
  EXPECT_FALSE(database_.system.useTitleGraphic);
  Find<QCheckBox>(*page, "CheckBoxTransparent")->click();
  EXPECT_TRUE(database_.battle.transparentWindows);
  EXPECT_EQ(modified_, 4);
}

}  // namespace
}  // namespace tessaly
