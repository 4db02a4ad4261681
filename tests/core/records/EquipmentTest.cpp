// The actor page's equipment rules and the class page's battle command slots.
#include <gtest/gtest.h>

#include "RecordBytes.h"
#include "core/database/LD_Job.h"
#include "core/database/LD_Player.h"

namespace tessaly {
namespace {
using test::B;

// Items: 1 one-handed sword, 2 two-handed axe, 3 shield, 4 ring usable by actor 2 only.
class Equipment : public ::testing::Test {
 protected:
  void SetUp() override {
    auto add = [&](int id, uint8_t type, uint8_t wield) -> TLcfItemItem& {
      TLcfItemItem& item = items.Obtain(id);
      item.type = type;
      item.wield = wield;
      return item;
    };
    add(1, TLcfItemItem::kWeapon, TLcfItemItem::kOneHanded).attackModifier = 10;
    add(2, TLcfItemItem::kWeapon, TLcfItemItem::kTwoHanded).attackModifier = 30;
    add(3, TLcfItemItem::kShield, 0).defenseModifier = 7;
    TLcfItemItem& ring = add(4, TLcfItemItem::kAccessory, 0);
    ring.actorUsability = B({0, 1});
    ring.classUsability = B({1, 0});
    ring.mindModifier = 5;
    actor.ResetFields();
  }
  TLcfItem items;
  TLcfPlayerItem actor{1};
};

TEST_F(Equipment, TwoHandedWeaponsLeaveTheOtherHandEmpty) {
  actor.ChooseSecondHand(3, items);
  actor.ChooseWeapon(1, items);
  EXPECT_EQ(actor.Equipment(1), 3);
  actor.ChooseWeapon(2, items);
  EXPECT_EQ(actor.Equipment(1), 0);

  // Dual wield: a two-handed second weapon empties the first hand.
  actor.ChooseWeapon(1, items);
  actor.ChooseSecondHand(2, items);
  EXPECT_EQ(actor.Equipment(0), 0);
  EXPECT_EQ(actor.Equipment(1), 2);
  // Then a first weapon empties the second hand that holds the two-handed one.
  actor.ChooseWeapon(1, items);
  EXPECT_EQ(actor.Equipment(1), 0);
  // Emptying the second hand never touches the first.
  actor.SetEquipment(0, 2);
  actor.ChooseSecondHand(0, items);
  EXPECT_EQ(actor.Equipment(0), 2);
}

TEST_F(Equipment, ShowingARecordReleasesTheSecondHand) {
  actor.SetEquipment(0, 2);
  actor.SetEquipment(1, 3);
  EXPECT_TRUE(actor.ReleaseSecondHand(items));
  EXPECT_EQ(actor.Equipment(1), 0);
  EXPECT_FALSE(actor.ReleaseSecondHand(items));
  actor.SetEquipment(0, 1);
  actor.SetEquipment(1, 3);
  EXPECT_FALSE(actor.ReleaseSecondHand(items));
}

TEST_F(Equipment, UsabilityByActorOrClassAndTheCurrentValue) {
  const TLcfItemItem& ring = *items.FindById(4);
  EXPECT_FALSE(actor.MayEquip(ring, false));
  actor.classId = 1;
  EXPECT_TRUE(actor.MayEquip(ring, true));
  EXPECT_TRUE(actor.MayEquip(*items.FindById(1), false));  // empty usability: everyone

  actor.initialLevel = 3;
  actor.SetParameter(kAttack, 3, 20);
  actor.SetParameter(kMind, 3, 4);
  actor.SetEquipment(0, 2);
  actor.SetEquipment(4, 4);
  EXPECT_EQ(actor.CurrentParameter(kAttack, items, false), 50);
  EXPECT_EQ(actor.CurrentParameter(kMind, items, false), 4);  // the ring is not allowed
  EXPECT_EQ(actor.CurrentParameter(kMind, items, true), 9);
  EXPECT_EQ(actor.CurrentParameter(kMaxHp, items, true), 1);  // no bonus for HP
}

// Attack 20, defense 8 and mind 6 at level 4 (other levels hold 1); items: 1
// sword +10 attack, 2 axe (two-handed) +30, 3 shield +7 defense, 4 ring +5 mind,
// and below 5 dagger +4 attack +1 defense, 6 spiked shield +3 attack, 7 cursed
// blade -6 attack, 8 mail +2 attack +3 defense.
TEST_F(Equipment, StatsOfATestMemberAddTheEquipment) {
  auto add = [&](int id, uint8_t type, int attack, int defense) {
    TLcfItemItem& item = items.Obtain(id);
    item.type = type;
    item.attackModifier = attack;
    item.defenseModifier = defense;
  };
  add(5, TLcfItemItem::kWeapon, 4, 1);
  add(6, TLcfItemItem::kShield, 3, 0);
  add(7, TLcfItemItem::kWeapon, -6, 0);
  add(8, TLcfItemItem::kBody, 2, 3);
  actor.SetParameter(kMaxHp, 4, 250);
  actor.SetParameter(kAttack, 4, 20);
  actor.SetParameter(kDefense, 4, 8);
  actor.SetParameter(kMind, 4, 6);
  struct Case {
    const char* what;
    EquipmentSlots slots;
    int parameter;
    int expected;
  } cases[] = {
      {"nothing equipped", {0, 0, 0, 0, 0}, kAttack, 20},
      {"two weapons: the larger bonus", {1, 5, 0, 0, 0}, kAttack, 30},
      {"two weapons, larger one second", {5, 1, 0, 0, 0}, kAttack, 30},
      {"two weapons, one with a malus", {7, 5, 0, 0, 0}, kAttack, 24},
      {"weapon and shield: the sum", {1, 6, 0, 0, 0}, kAttack, 33},
      {"weapon and a missing item: the sum", {5, 99, 0, 0, 0}, kAttack, 24},
      {"missing weapon, weapon second", {99, 1, 0, 0, 0}, kAttack, 30},
      {"the body armour adds to attack", {1, 5, 8, 0, 0}, kAttack, 32},
      {"defense sums both weapons", {1, 5, 8, 0, 0}, kDefense, 12},
      {"defense with a shield", {0, 3, 8, 0, 0}, kDefense, 18},
      {"mind from the ring, usable or not", {0, 0, 0, 0, 4}, kMind, 11},
      {"maximum HP without bonus", {1, 3, 8, 0, 4}, kMaxHp, 250},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EquippedParameter(actor, c.parameter, 4, c.slots, items), c.expected) << c.what;
  EXPECT_EQ(EquippedParameter(actor, kAttack, 5, {1, 0, 0, 0, 0}, items), 11);  // the member's own level
}

TEST(ActorReferences, RepairedWhenBeyondTheirCatalogs) {
  TLcfPlayerItem actor(1);
  actor.ResetFields();
  EXPECT_FALSE(actor.RepairReferences(1, 1, 0));
  actor.unarmedAnimation = 5;
  actor.battlerAnimation = 3;
  actor.classId = 4;
  EXPECT_TRUE(actor.RepairReferences(5, 2, 3));
  EXPECT_EQ(actor.unarmedAnimation, 5);
  EXPECT_EQ(actor.battlerAnimation, 1);
  EXPECT_EQ(actor.classId, 0);
}

TEST(ClassBattleCommands, SlotsStayARunOfFilledSlots) {
  TLcfJobItem job(1);
  job.ResetFields();
  EXPECT_EQ(job.SettleBattleCommands(5), 0);
  EXPECT_EQ(job.BattleCommand(0), 0);
  EXPECT_EQ(job.BattleCommand(1), -1);

  for (int slot = 0; slot < 5; ++slot) job.ChooseBattleCommand(slot, slot + 1, 5);
  EXPECT_EQ(job.BattleCommand(4), 5);
  EXPECT_EQ(job.BattleCommand(5), 0);
  // Emptying slot 2 empties every slot after it.
  job.ChooseBattleCommand(2, 0, 5);
  EXPECT_EQ(job.SettleBattleCommands(5), 2);
  EXPECT_EQ(std::vector<int32_t>(job.battleCommands.begin(), job.battleCommands.begin() + 6),
            (std::vector<int32_t>{1, 2, 0, -1, -1, -1}));
  // A command that no longer exists ends the run too.
  job.ChooseBattleCommand(2, 9, 5);
  EXPECT_EQ(job.BattleCommand(2), 0);
}

}  // namespace
}  // namespace tessaly
