/*
 * Checks the item database page in three ways: each widget writes its item field, the item type
 * decides which control groups and captions apply, and the users list switches between actors and
 * classes. Pages come from Open<> on test::PageFixture and field tables go to CheckFields, as in
 * the other page tests. ItemGroupsOf and ItemCaptionsOf are pure helpers tested without a page.
 * The first returns a bit mask of kItem* groups for a type, and the second returns the caption
 * strings for an item. The users test also reads the shared database_.system setting and the
 * fixture's modified_ counter.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>

#include "PageDriving.h"
#include "editor/dbedit/ED_Item.h"

namespace tessaly {
namespace {

using test::Choose;
using test::Dial;
using test::Find;
using test::PickLine;
using test::Toggle;
using test::TypeText;
using I = TLcfItemItem;

// Adds nothing to test::PageFixture; it only names this group of tests.
class ItemPageTest : public test::PageFixture {};

TEST_F(ItemPageTest, ItemControlsWriteTheirFields) {
  auto page = Open<TFormEDItem>();  // item 1: a weapon
  // Lists map rows to ids one higher, so PickLine 1 stores animation 2, Choose 2 stores skill 3,
  // and row 0 of ListStates is state 1. The weapon fields come first because ComboBox1 later turns
  // the item into Medicine, which the recovery, scope and seed rows after it depend on.
  std::vector<test::FieldCase<I>> cases = {
      {"OverEdit1", [](QWidget* w) { TypeText(w, "Rapier"); }, [](const I& i) { return i.name == "Rapier"; }},
      {"OverEdit2", [](QWidget* w) { TypeText(w, "Thin"); },
       [](const I& i) { return i.description == "Thin"; }},
      {"DialEdit1", [](QWidget* w) { Dial(w, 999999); }, [](const I& i) { return i.price == 999999; }},
      {"DialEdit2", [](QWidget* w) { Dial(w, -500); }, [](const I& i) { return i.attackModifier == -500; }},
      {"DialEdit5", [](QWidget* w) { Dial(w, 500); }, [](const I& i) { return i.agilityModifier == 500; }},
      {"ComboBox4", [](QWidget* w) { PickLine(w, 1); }, [](const I& i) { return i.battleAnimation == 2; }},
      {"DialEdit6", [](QWidget* w) { Dial(w, 999); }, [](const I& i) { return i.mpCost == 999; }},
      {"DialEdit7", [](QWidget* w) { Dial(w, 77); }, [](const I& i) { return i.accuracy == 77; }},
      {"DialEdit8", [](QWidget* w) { Dial(w, 12); }, [](const I& i) { return i.criticalRate == 12; }},
      {"ComboBox3", [](QWidget* w) { Choose(w, 1); }, [](const I& i) { return i.wield == I::kTwoHanded; }},
      {"CheckBox1", Toggle, [](const I& i) { return i.preemptive; }},
      {"CheckBox4", Toggle, [](const I& i) { return i.ignoreEvasion; }},
      {"CheckBox5", Toggle, [](const I& i) { return i.cannotUnequip; }},
      {"CheckBox11", Toggle, [](const I& i) { return i.invokeSkill; }},
      {"ComboBox5", [](QWidget* w) { Choose(w, 2); }, [](const I& i) { return i.skill == 3; }},
      {"ComboBox8", [](QWidget* w) { Choose(w, 1); }, [](const I& i) { return i.stateEffectMode == 1; }},
      {"DialEdit19", [](QWidget* w) { Dial(w, 40); }, [](const I& i) { return i.stateChance == 40; }},
      {"ListStates", [](QWidget* w) { static_cast<QListWidget*>(w)->item(0)->setCheckState(Qt::Checked); },
       [](const I& i) { return i.StateFlag(1) == 1; }},
      {"ListElements", [](QWidget* w) { static_cast<QListWidget*>(w)->item(1)->setCheckState(Qt::Checked); },
       [](const I& i) { return i.AttributeFlag(2) == 1; }},
      {"ListUsers", [](QWidget* w) { static_cast<QListWidget*>(w)->item(2)->setCheckState(Qt::Unchecked); },
       [](const I& i) { return i.Usability(3, false) == 0 && i.Usability(1, false) == 1; }},
      {"ComboBox1", [](QWidget* w) { Choose(w, 6); }, [](const I& i) { return i.type == I::kMedicine; }},
      {"ComboBox2", [](QWidget* w) { Choose(w, 0); }, [](const I& i) { return i.uses == 0; }},
      {"DialEdit9", [](QWidget* w) { Dial(w, 100); }, [](const I& i) { return i.hpRecoveryPercent == 100; }},
      {"DialEdit10", [](QWidget* w) { Dial(w, 9999); },
       [](const I& i) { return i.hpRecoveryAmount == 9999; }},
      {"DialEdit12", [](QWidget* w) { Dial(w, 999); }, [](const I& i) { return i.mpRecoveryAmount == 999; }},
      {"ComboBox6", [](QWidget* w) { Choose(w, 1); },
       [](const I& i) { return i.medicineScope == I::kAllAllies; }},
      {"CheckBox12", Toggle, [](const I& i) { return i.menuOnly; }},
      {"CheckBox13", Toggle, [](const I& i) { return i.deadActorsOnly; }},
      {"DialEdit13", [](QWidget* w) { Dial(w, -50); }, [](const I& i) { return i.maxHpSeed == -50; }},
      {"DialEdit18", [](QWidget* w) { Dial(w, 50); }, [](const I& i) { return i.agilitySeed == 50; }},
      {"ComboBox7", [](QWidget* w) { Choose(w, 1); },
       [](const I& i) { return i.usageMessage == I::kFromSkill; }},
      {"CheckBox15", Toggle, [](const I& i) { return i.usableInBattle; }},
  };
  // The cases run in order on one record, so a later predicate sees the item type that ComboBox1
  // has already changed.
  CheckFields<I>(*page, cases);
}

TEST_F(ItemPageTest, TypesShowTheirGroups) {
  // The groups that any usable type (Medicine and after) shares: who may use it and how it is
  // consumed.
  constexpr unsigned kUse = kItemUsers | kItemConsumption;
  // The groups shared by the five equipment types; each type then adds its weapon or armour
  // extras.
  constexpr unsigned kEquip = kItemUsers | kItemModifiers | kItemElements | kItemStates | kItemSkill;
  // Indexed by item type, so the row order must match the type numbering from 0 (Normal Goods) to
  // 10 (Switch).
  const unsigned expected[] = {
      0,                                          // Normal Goods
      kEquip | kItemWeapon | kItemWeaponEffects,  // Weapon
      kEquip | kItemArmourEffects,                // Shield
      kEquip | kItemArmourEffects,                // Body
      kEquip | kItemArmourEffects,                // Head
      kEquip | kItemArmourEffects,                // Accessory
      kUse | kItemRecovery | kItemStates,         // Medicine
      kUse | kItemSkill,                          // Book
      kUse | kItemSeed,                           // Seed
      kUse | kItemSkill | kItemUsageMessage,      // Special
      kUse | kItemSwitch,                         // Switch
  };
  // Walks every type the table covers; std::size keeps the loop bound tied to the table.
  for (uint8_t type = 0; type < std::size(expected); ++type)
    EXPECT_EQ(ItemGroupsOf(type), expected[type]) << int(type);
  // A type past the last known one opens no groups at all.
  EXPECT_EQ(ItemGroupsOf(11), 0u);

  struct Case {
    uint8_t type;
    int32_t mode;
    const char* users;
    const char* skill;
    const char* firstStateLine;
    // Mode 0 inflicts and 1 removes on weapons, while armour resists. Armour in mode 1 and the
    // usable types have no chance caption.
    const char* chance;  // null: closed
  } cases[] = {
      {I::kWeapon, 0, "Equipment Settings", "Invoke Skill if used", "Inflict", "State Infliction"},
      {I::kWeapon, 1, "Equipment Settings", "Invoke Skill if used", "Inflict", "State Removal"},
      {I::kHead, 0, "Equipment Settings", "Invoke Skill if used", "Resist", "State Resistance"},
      {I::kHead, 1, "Equipment Settings", "Invoke Skill if used", "Resist", nullptr},
      {I::kBook, 0, "Usable by", "Learned skills", "", nullptr},
      {I::kSpecial, 0, "Usable by", "Skill to activate", "", nullptr},
  };
  for (const Case& c : cases) {
    // Only the type and stateEffectMode vary, so each row shows what those two choose.
    I item(1);
    item.type = c.type;
    item.stateEffectMode = c.mode;
    const ItemCaptions captions = ItemCaptionsOf(item);
    EXPECT_STREQ(captions.users, c.users) << int(c.type);
    EXPECT_STREQ(captions.skill, c.skill) << int(c.type);
    EXPECT_STREQ(captions.stateLines[0], c.firstStateLine) << int(c.type);
    // EXPECT_STREQ is not used for the null case, so a closed caption is checked as a plain
    // pointer.
    if (c.chance) {
      EXPECT_STREQ(captions.stateChance, c.chance) << int(c.type);
    } else {
      EXPECT_EQ(captions.stateChance, nullptr) << int(c.type);
    }
  }
}

// Starts with users listed by actor; the item is the weapon, so states are shown and seed dials
// are not.
TEST_F(ItemPageTest, UsersListFollowsTheActorsOrClassesSetting) {
  auto page = Open<TFormEDItem>();
  EXPECT_EQ(Find<QListWidget>(*page, "ListUsers")->count(), 3);  // three actors
  EXPECT_TRUE(Find<QWidget>(*page, "ListStates")->isVisibleTo(page.get()));
  EXPECT_FALSE(Find<QWidget>(*page, "DialEdit13")->isVisibleTo(page.get()));
  // The radio button writes the project-wide system.usableBy and not a field of the item, then
  // rebuilds the list from the classes.
  Find<QRadioButton>(*page, "RadioClass")->click();
  EXPECT_EQ(database_.system.usableBy, 1);
  auto* users = Find<QListWidget>(*page, "ListUsers");
  ASSERT_EQ(users->count(), 2);                          // two classes
  EXPECT_EQ(users->item(0)->checkState(), Qt::Checked);  // no stored entry: may use
  // Unchecking row 1 stores a class entry for id 2.
  users->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(page->Item()->Usability(2, true), 0);
  // The second argument chooses class or actor entries, so the actor with the same id keeps its
  // default of 1.
  EXPECT_EQ(page->Item()->Usability(2, false), 1);
  // Changing the users list counts as a modification, even though the radio click before it
  // changed system data.
  EXPECT_GT(modified_, 0);
}

}  // namespace
}  // namespace tessaly
