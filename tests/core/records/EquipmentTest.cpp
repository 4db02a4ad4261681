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
