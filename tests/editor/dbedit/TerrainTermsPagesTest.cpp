/*
 * Tests the terrain page and the vocabulary page. The terrain tests check that each control writes
 * its field. They also check that enabled states follow the background kind, the front-layer
 * option and the special-battle options, and that the backdrop and footstep slots go through the
 * installed pickers. The vocabulary tests check that every term with a nonzero length gets exactly
 * one edit limited to that length. They also check that typing stores at once, cut to the term's
 * byte limit without splitting a character. SetUp gives three terrain records, and TearDown clears
 * the shared pickers.
 */
#include <gtest/gtest.h>

#include <QTabWidget>
#include <set>

#include "PageDriving.h"
#include "core/database/LD_Vocabulary.h"
#include "editor/app/PickerServices.h"
#include "editor/dbedit/ED_Ground.h"
#include "editor/dbedit/ED_Vocabulary.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Dial;
using test::Find;
using test::Toggle;
using test::TypeText;

class TerrainTermsPagesTest : public test::PageFixture {
 protected:
  // Three records give SelectNextRecord a second record to move to, which the list shows as
  // "0002:Swamp".
  void SetUp() override { database_.terrain.Resize(3); }
  void TearDown() override { PickerServices::Shared() = PickerServices(); }
};

TEST_F(TerrainTermsPagesTest, TerrainControlsWriteTheirFields) {
  auto page = Open<TFormEDGround>();
  page->SelectNextRecord();
  using G = TLcfGroundItem;
  // The special-battle checkboxes share one bit mask, so later cases see earlier ones. Special1
  // sets kPreemptive, and Special4 adds kSurpriseAttack. Toggling Special1 again leaves only
  // kSurpriseAttack. CheckBox8 and CheckBox9 start checked, so toggling them clears the airship
  // flags.
  std::vector<test::FieldCase<G>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Swamp"); }, [](const G& g) { return g.name == "Swamp"; }},
      {"DialEdit1", [](QWidget* w) { Dial(w, -10); }, [](const G& g) { return g.damage == -10; }},
      {"DialEdit2", [](QWidget* w) { Dial(w, 500); }, [](const G& g) { return g.encounterRate == 500; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 1); },
       [](const G& g) { return g.backgroundKind == G::kLayers; }},
      {"CheckBox1", Toggle, [](const G& g) { return g.backLoopsHorizontally; }},
      {"CheckBox2", Toggle, [](const G& g) { return g.backLoopsVertically; }},
      {"DialEdit3", [](QWidget* w) { Dial(w, -8); }, [](const G& g) { return g.backSpeedX == -8; }},
      {"DialEdit4", [](QWidget* w) { Dial(w, 8); }, [](const G& g) { return g.backSpeedY == 8; }},
      {"CheckBox3", Toggle, [](const G& g) { return g.frontShown; }},
      {"CheckBox4", Toggle, [](const G& g) { return g.frontLoopsHorizontally; }},
      {"CheckBox5", Toggle, [](const G& g) { return g.frontLoopsVertically; }},
      {"DialEdit5", [](QWidget* w) { Dial(w, 3); }, [](const G& g) { return g.frontSpeedX == 3; }},
      {"DialEdit6", [](QWidget* w) { Dial(w, -3); }, [](const G& g) { return g.frontSpeedY == -3; }},
      {"CheckBox6", Toggle, [](const G& g) { return g.boatCanPass; }},
      {"CheckBox7", Toggle, [](const G& g) { return g.shipCanPass; }},
      {"CheckBox8", Toggle, [](const G& g) { return !g.airshipCanPass; }},
      {"CheckBox9", Toggle, [](const G& g) { return !g.airshipCanLand; }},
      {"ComboBox2", [](QWidget* w) { Choose(w, 3); },
       [](const G& g) { return g.characterDisplay == G::kSemiTransparent; }},
      {"CheckBox10", Toggle, [](const G& g) { return g.footstepsOnlyOnDamage; }},
      {"CheckBoxSpecial1", Toggle, [](const G& g) { return g.specialBattles == G::kPreemptive; }},
      {"DialEdit9", [](QWidget* w) { Dial(w, 10000); },
       [](const G& g) { return g.preemptiveChance == 10000; }},
      {"CheckBoxSpecial4", Toggle,
       [](const G& g) { return g.specialBattles == (G::kPreemptive | G::kSurpriseAttack); }},
      {"DialEdit12", [](QWidget* w) { Dial(w, 100); },
       [](const G& g) { return g.surpriseAttackChance == 100; }},
      {"CheckBoxSpecial1", Toggle, [](const G& g) { return g.specialBattles == G::kSurpriseAttack; }},
      {"ComboBox3", [](QWidget* w) { Choose(w, 1); }, [](const G& g) { return g.fieldDepth == 2; }},
  };
  CheckFields<G>(*page, cases);
  EXPECT_EQ(page->DataList()->item(1)->text(), QStringLiteral("0002:Swamp"));
}

// Background kind 0 enables the backdrop picker and disables the scroll speeds, and kind 1
// reverses that. The front speeds are enabled only while CheckBox3 shows the front layer. Special2
// enables DialEdit10 but not DialEdit11.
TEST_F(TerrainTermsPagesTest, TerrainEnablesFollowBackgroundAndFormationChoices) {
  auto page = Open<TFormEDGround>();
  EXPECT_TRUE(Find<QWidget>(*page, "DashBox1")->isEnabled());
  EXPECT_FALSE(Find<QWidget>(*page, "DialEdit3")->isEnabled());
  EXPECT_FALSE(Find<QWidget>(*page, "DialEdit9")->isEnabled());
  Choose(Find<QWidget>(*page, "ComboBox1"), 1);
  EXPECT_FALSE(Find<QWidget>(*page, "DashBox1")->isEnabled());
  EXPECT_TRUE(Find<QWidget>(*page, "DialEdit3")->isEnabled());
  EXPECT_FALSE(Find<QWidget>(*page, "DialEdit5")->isEnabled());  // the front layer is not displayed
  Toggle(Find<QWidget>(*page, "CheckBox3"));
  EXPECT_TRUE(Find<QWidget>(*page, "DialEdit5")->isEnabled());
  Toggle(Find<QWidget>(*page, "CheckBoxSpecial2"));
  EXPECT_TRUE(Find<QWidget>(*page, "DialEdit10")->isEnabled());
  EXPECT_FALSE(Find<QWidget>(*page, "DialEdit11")->isEnabled());
}

TEST_F(TerrainTermsPagesTest, TerrainGraphicsAndSoundComeFromTheInstalledPickers) {
  {
    auto page = Open<TFormEDGround>();
    // With no pickers installed, both slot buttons are disabled.
    EXPECT_FALSE(Find<TDashBox>(*page, "DashBox1")->Button()->isEnabled());  // no picker installed
    EXPECT_FALSE(Find<TDashBox>(*page, "DashBox4")->Button()->isEnabled());
  }
  std::string askedFolder;
  PickerServices::Shared().pickMaterial = [&askedFolder](QWidget*, MaterialChoice& choice) {
    askedFolder = choice.folder;
    choice.name = "Grass";
    return true;
  };
  PickerServices::Shared().pickSound = [](QWidget*, SoundChoice& choice) {
    EXPECT_EQ(choice.name, "");  // "(OFF)" reaches the picker as nothing chosen
    choice.name = "Step";
    choice.volume = 80;
    return true;
  };
  auto page = Open<TFormEDGround>();
  Find<TDashBox>(*page, "DashBox1")->Button()->click();
  // The backdrop slot asks the material picker for the "Backdrop" folder. The backdrop and the
  // footstep sound make two modifications.
  EXPECT_EQ(askedFolder, "Backdrop");
  EXPECT_EQ(database_.terrain.FindById(1)->battleBackground, "Grass");
  EXPECT_EQ(Find<TDashBox>(*page, "DashBox1")->Text(), QStringLiteral("Grass"));
  Find<TDashBox>(*page, "DashBox4")->Button()->click();
  EXPECT_EQ(database_.terrain.FindById(1)->footstepSound.fileName, "Step");
  EXPECT_EQ(database_.terrain.FindById(1)->footstepSound.volume, 80);
  EXPECT_EQ(modified_, 2);
}

// Terms with a maxLength of 0 get no edit at all. Every other term gets exactly one edit named
// Term<chunkId>, limited to its maxLength, spread over five subpages.
TEST_F(TerrainTermsPagesTest, EveryTermHasOneEditWithItsLength) {
  TFormEDVocabulary page(context_, 13, nullptr);
  EXPECT_EQ(page.SubPages()->count(), 5);
  for (const VocabularyTerm& term : VocabularyTerms()) {
    const QString name = QStringLiteral("Term%1").arg(term.chunkId);
    const auto found = page.findChildren<QLineEdit*>(name);
    if (term.maxLength == 0) {
      EXPECT_TRUE(found.isEmpty()) << term.name;
      continue;
    }
    ASSERT_EQ(found.size(), 1) << term.name;
    EXPECT_EQ(found[0]->maxLength(), term.maxLength) << term.name;
  }
}

// The limit counts stored bytes, not typed characters, and each edit modifies the page once. Chunk
// 95 allows 6 bytes, so "ゴールド" (8 bytes) keeps its first three characters. "Gゴールド" takes 1 + 2 + 2
// = 5 bytes; "ル" would make 7, so storing stops at 5 rather than splitting it. Chunk 127 allows 2
// bytes.
TEST_F(TerrainTermsPagesTest, TermsAreWrittenAtOnceWithinTheirByteLength) {
  TFormEDVocabulary page(context_, 13, nullptr);
  page.OnModified = [this] { ++modified_; };
  struct Case {
    int chunkId;
    QString typed;
    ByteString stored;  // Shift_JIS: ゴ 83 53, ー 81 5B, ル 83 8B, ド 83 68
  } cases[] = {
      {95, QStringLiteral("Gil"), "Gil"},                               // "Currency" 6
      {95, QString::fromUtf8("ゴールド"), "\x83\x53\x81\x5B\x83\x8B"},  // cut after three characters
      {95, QString::fromUtf8("Gゴールド"), "G\x83\x53\x81\x5B"},        // never half a character
      {127, QStringLiteral("EXP"), "EX"},                               // an abbreviation: 2
      {5, QStringLiteral("Victory is yours!"), "Victory is yours!"},
  };
  for (const Case& c : cases) {
    const int before = modified_;
    TypeText(Find<QWidget>(page, QStringLiteral("Term%1").arg(c.chunkId).toLatin1().constData()), c.typed);
    EXPECT_EQ(database_.vocabulary.Text(c.chunkId), c.stored) << c.chunkId;
    EXPECT_EQ(modified_, before + 1);
  }
}

}  // namespace
}  // namespace tessaly
