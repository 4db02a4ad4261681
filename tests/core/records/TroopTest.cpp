// Troop name generation, the appear-randomly flag and battle event condition
// checks.
#include <gtest/gtest.h>

#include "RecordBytes.h"
#include "core/database/LD_MonGroup.h"

namespace tessaly {
namespace {

class TroopName : public ::testing::Test {
 protected:
  void SetUp() override {
    enemies.Obtain(1).name = "Slime";
    enemies.Obtain(2).name = "Bat";
    enemies.Obtain(3);  // unnamed
    troop.ResetFields();
  }
  void Members(std::initializer_list<int> ids) {
    for (int id : ids) troop.members.Append().enemy = id;
  }
  TLcfMonster enemies;
  TLcfMonGroupItem troop{1};
};

TEST_F(TroopName, CountsEachNamedEnemyOnceInMemberOrder) {
  Members({2, 1, 3, 2, 9, 2});
  EXPECT_EQ(troop.GenerateName(enemies, CodePage::Cp932), "Batx3,Slime");
  troop.members.Clear();
  EXPECT_EQ(troop.GenerateName(enemies, CodePage::Cp932), "");
}

TEST_F(TroopName, LongNamesAreCutWithoutSplittingACharacter) {
  enemies.Obtain(1).name = "ABCDEFGHIJKLMNOPQR";  // 18 bytes
  enemies.Obtain(2).name = "\x82\xA0\x82\xA2";    // two double-byte characters
  Members({1, 2});
  // "ABCDEFGHIJKLMNOPQR," is 19 bytes: the 20th and 21st bytes form one character.
  EXPECT_EQ(troop.GenerateName(enemies, CodePage::Cp932), "ABCDEFGHIJKLMNOPQR,-");
  enemies.Obtain(1).name = "ABCDEFGHIJKLMNOPQ";  // 17 bytes: the 19th byte is a lead byte
  EXPECT_EQ(troop.GenerateName(enemies, CodePage::Cp932), "ABCDEFGHIJKLMNOPQ,-");
  EXPECT_EQ(troop.GenerateName(enemies, CodePage::Windows1252), "ABCDEFGHIJKLMNOPQ,\x82-");
  enemies.Obtain(1).name = "ABCDEFGHIJKLMNOPQRST";  // exactly 20: kept
  troop.members.Clear();
  Members({1});
  EXPECT_EQ(troop.GenerateName(enemies, CodePage::Cp932), "ABCDEFGHIJKLMNOPQRST");
}

TEST(TroopAppearRandomly, IsTheByteOfChunkSix) {
  using test::B;
  using test::Contains;
  TLcfMonGroupItem troop(1);
  const Bytes fresh = troop.Encode();
  troop.ToggleAppearRandomly();
  EXPECT_TRUE(troop.AppearsRandomly());
  // Chunk 5 (the empty terrain flags), then chunk 6 holding one byte 1.
  EXPECT_TRUE(Contains(troop.Encode(), B({0x05, 0x00, 0x06, 0x01, 0x01, 0x0B})));
  troop.ToggleAppearRandomly();
  EXPECT_EQ(troop.Encode(), fresh);  // 0 is the initial value and is left out

  // Any byte but 0 counts as set; it is kept until the flag is toggled.
  Bytes stored = fresh;
  const Bytes afterFlags = B({0x05, 0x00});
  auto at = std::search(stored.begin(), stored.end(), afterFlags.begin(), afterFlags.end());
  ASSERT_NE(at, stored.end());
  const Bytes chunk6 = B({0x06, 0x01, 0x09});
  stored.insert(at + 2, chunk6.begin(), chunk6.end());
  TLcfMonGroupItem read(1);
  read.Decode(stored);
  EXPECT_TRUE(read.AppearsRandomly());
  EXPECT_EQ(read.Encode(), stored);
  read.ToggleAppearRandomly();
  EXPECT_EQ(read.appearRandomly, 0);
}

TEST(BattleEventTrigger, HpRangesMustNotEndBelowTheirStart) {
  TLcfBattleEventTrigger trigger;
  trigger.partyHpFrom = 50;
  trigger.partyHpTo = 10;
  EXPECT_TRUE(trigger.HpRangesValid());  // the condition is not active
  trigger.Set(TLcfBattleEventTrigger::kPartyHp, true);
  EXPECT_FALSE(trigger.HpRangesValid());
  trigger.partyHpTo = 50;
  EXPECT_TRUE(trigger.HpRangesValid());
  trigger.Set(TLcfBattleEventTrigger::kActorHp, true);
  trigger.actorHpFrom = 1;
  trigger.actorHpTo = 0;
  EXPECT_FALSE(trigger.HpRangesValid());
}

}  // namespace
}  // namespace tessaly
