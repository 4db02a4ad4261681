// Byte images of the small records, written out by hand from their chunk tables.
#include <gtest/gtest.h>

#include "TestBytes.h"

#include "core/database/LD_Battle.h"
#include "core/database/LD_ChipSet.h"
#include "core/database/LD_CommonEvent.h"
#include "core/database/LD_Switch.h"
#include "core/database/LD_System.h"
#include "core/database/LD_Variable.h"
#include "core/database/LD_Vocabulary.h"

namespace tessaly {
namespace {

using test::B;
using test::Cat;

// The test passes only if Encode gives the hand-written bytes and those bytes decode into a
// default-constructed record that encodes to them again. A field that Decode drops, or that is
// written from state Decode does not restore, fails the second check. The item ID given to a
// constructor appears in none of these images.
template <class Record>
void ExpectRoundTrip(const Record& record, const Bytes& expected) {
  EXPECT_EQ(record.Encode(), expected);
  Record back;
  back.Decode(expected);
  EXPECT_EQ(back.Encode(), expected);
}

TEST(SwitchesAndVariables, OnlyANameIsWritten) {
  // A fresh switch or variable with an empty name encodes to the terminator byte alone.
  ExpectRoundTrip(TLcfSwitchItem(1), B({0x00}));
  ExpectRoundTrip(TLcfVariableItem(1), B({0x00}));
  TLcfSwitchItem door(3);
  door.name = "Door";
  // Chunk 1, length 4, the four name bytes, then the terminator.
  ExpectRoundTrip(door, B({0x01, 0x04, 'D', 'o', 'o', 'r', 0x00}));
}

TEST(Music, TheFileNameIsAlwaysWritten) {
  // Chunk 1 is written even at its default "(OFF)": ID 1, length 5, the text, terminator.
  ExpectRoundTrip(TLcfMusic(), B({0x01, 0x05, '(', 'O', 'F', 'F', ')', 0x00}));
  TLcfMusic music;
  music.fileName = "";
  music.volume = 0;
  // An empty file name is still written, with length 0. Volume 0 differs from its default of 100,
  // so chunk 3 appears with length 1 and value 0, while chunks 4 and 5 stay at their defaults and
  // are left out.
  ExpectRoundTrip(music, B({0x01, 0x00, 0x03, 0x01, 0x00, 0x00}));
}

TEST(CommonEvent, AFreshOneWritesTriggerAndEndLineScript) {
  // Traced: 0B 01 05 is trigger 5 in chunk 11; 15 01 04 is chunk 21 holding 4; 16 04 00 00 00 00
  // is chunk 22 with four zero bytes; then the terminator. The empty name and chunks 12 and 13 at
  // their defaults are left out.
  ExpectRoundTrip(TLcfCommonEventItem(1),
                  B({0x0B, 0x01, 0x05, 0x15, 0x01, 0x04, 0x16, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(CommonEvent, TheComboBoxMapsToStoredTriggersAndKeepsOthers) {
  // Combo indexes 0, 1 and 2 map to stored triggers 5, 3 and 4. A stored value with no combo
  // entry, such as 0, gives index -1 but still survives an encode and decode.
  EXPECT_EQ(CommonTriggerOfIndex(0), 5);
  EXPECT_EQ(CommonTriggerOfIndex(1), 3);
  EXPECT_EQ(CommonTriggerOfIndex(2), 4);
  EXPECT_EQ(IndexOfCommonTrigger(4), 2);
  EXPECT_EQ(IndexOfCommonTrigger(0), -1);
  TLcfCommonEventItem odd(1);
  odd.trigger = 0;
  TLcfCommonEventItem back(1);
  back.Decode(odd.Encode());
  EXPECT_EQ(back.trigger, 0);
}

TEST(TileSet, TablesAreWrittenOnlyWhenTheyDifferFromTheirInitialContents) {
  TLcfChipSetItem tileSet(1);
  ExpectRoundTrip(tileSet, B({0x00}));
  tileSet.SetUpperPassability(0, 0);  // the empty tile is not looked at
  EXPECT_EQ(tileSet.Encode(), B({0x00}));

  TLcfChipSetItem changed(1);
  changed.SetTerrain(7, 2);
  // Lengths of 128 or more take two bytes, seven bits each with the high bit marking continuation:
  // 0x82 0x44 is 2 x 128 + 68 = 324, the two-byte entries of 162 tiles.
  Bytes expected = B({0x03, 0x82, 0x44});  // chunk 3, 324 bytes
  // Each terrain entry is written low byte first: the value (2 for tile 7, 1 otherwise), then 0.
  for (int tile = 0; tile < TLcfChipSetItem::kLowerTiles; ++tile) {
    expected.push_back(tile == 7 ? 2 : 1);
    expected.push_back(0);
  }
  expected.push_back(0x00);
  ExpectRoundTrip(changed, expected);

  TLcfChipSetItem upper(1);
  upper.SetUpperPassability(143, 0);
  Bytes encoded = upper.Encode();
  // One byte for chunk ID 5, two for length 144 (at least 128, so the long form), 144 table bytes,
  // and the terminator.
  ASSERT_EQ(encoded.size(), 1u + 2u + 144u + 1u);
  EXPECT_EQ(encoded[0], 0x05);
  // Index 3 is the first table byte (tile 0), still at its initial 31.
  EXPECT_EQ(encoded[3], 31);
  // Index 146 is the last table byte, tile 143, now 0. This difference alone forces the whole
  // table to be written.
  EXPECT_EQ(encoded[2 + 144], 0);
}

TEST(TileSet, AccessorsOutsideTheTablesReadZeroAndIgnoreWrites) {
  TLcfChipSetItem tileSet(1);
  // Index 162 is one past the lower tables, -1 is below them, and 144 is one past the upper table.
  // None of these writes lands, so the encoding stays at the terminator alone.
  tileSet.SetTerrain(162, 9);
  tileSet.SetLowerPassability(-1, 9);
  tileSet.SetUpperPassability(144, 9);
  EXPECT_EQ(tileSet.Terrain(162), 0);
  EXPECT_EQ(tileSet.LowerPassability(-1), 0);
  EXPECT_EQ(tileSet.UpperPassability(144), 0);
  EXPECT_EQ(tileSet.UpperPassability(0), 31);
  EXPECT_EQ(tileSet.Encode(), B({0x00}));
}

TEST(Vocabulary, AFreshOneWritesEveryTextEmpty) {
  TLcfVocabulary vocabulary;
  Bytes encoded = vocabulary.Encode();
  // 2, 4..39, 41..51, 54..64, 67..77, 80..89, 92, 93, 95 take one byte each;
  // 101..127 one byte, 128..153 two bytes; each followed by length 00.
  Bytes expected;
  auto add = [&](int first, int last) {
    for (int id = first; id <= last; ++id) {
      // IDs 128 to 153 use the two-byte form: 0x81, then ID minus 128. For example, 140 becomes 81
      // 0C.
      if (id >= 128)
        expected.push_back(0x81), expected.push_back(static_cast<uint8_t>(id - 128));
      else
        expected.push_back(static_cast<uint8_t>(id));
      // Every text is empty, so each chunk ID is followed by length 00 and no payload.
      expected.push_back(0x00);
    }
  };
  for (auto [first, last] : {std::pair{2, 2},
                             {4, 39},
                             {41, 51},
                             {54, 64},
                             {67, 77},
                             {80, 89},
                             {92, 93},
                             {95, 95},
                             {101, 108},
                             {110, 110},
                             {112, 112},
                             {114, 115},
                             {117, 140},
                             {146, 148},
                             {151, 153}}) {
    add(first, last);
  }
  // The record's terminator after the last chunk.
  expected.push_back(0x00);
  EXPECT_EQ(encoded, expected);
}

TEST(Vocabulary, ShopAndInnMessagesLiveUnderTheirOwnChunks) {
  TLcfVocabulary vocabulary;
  // Shop(1) and Inn(1) give writable views onto vocabulary texts: the buy slot of shop 1 is text
  // 56 and the leave slot of inn 1 is text 89. Indexes with no such group, such as 3 or -1, give
  // an empty optional.
  ASSERT_TRUE(vocabulary.Shop(1).has_value());
  (*vocabulary.Shop(1))[TLcfVocabularyShop::kBuy] = "Buy";
  (*vocabulary.Inn(1))[TLcfVocabularyInn::kLeave] = "Bye";
  EXPECT_EQ(vocabulary.Text(56), "Buy");
  EXPECT_EQ(vocabulary.Text(89), "Bye");
  EXPECT_FALSE(vocabulary.Shop(3).has_value());
  EXPECT_FALSE(vocabulary.Inn(-1).has_value());
  TLcfVocabulary back;
  back.Decode(vocabulary.Encode());
  EXPECT_EQ(back.Text(56), "Buy");
}

TEST(BattleLayout, TheDeathHandlerIsWrittenUnderBothIds) {
  TLcfBattle fresh;
  // The first five bytes are chunk 10 with a five-byte payload; chunk 9 at its default of 1 is
  // left out.
  EXPECT_EQ(fresh.Encode(), B({0x0A, 0x05, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00}));  // one unnamed command
  TLcfBattle battle;
  battle.commands.Clear();
  battle.deathHandler = 1;
  // Even an empty command catalog writes chunk 10 with length 1 and a zero payload. deathHandler 1
  // appears twice: chunk 4 (04 01 01) and chunk 15 (0F 01 01).
  ExpectRoundTrip(battle, B({0x04, 0x01, 0x01, 0x0A, 0x01, 0x00, 0x0F, 0x01, 0x01, 0x00}));
  TLcfBattle laterWins;
  // Chunk 4 sets 1, then the later chunk 15 sets 0, so the last chunk read decides the value.
  laterWins.Decode(B({0x04, 0x01, 0x01, 0x0F, 0x01, 0x00, 0x00}));
  EXPECT_EQ(laterWins.deathHandler, 0);
}

TEST(TestParty, EachSlotChunkCarriesTheNextSlotInItsHighHalf) {
  TLcfTestPlayerItem member(1);
  member.SetEquipment(0, 3);
  member.SetEquipment(1, 5);
  // 327683 = 3 + 5 x 65536 -> 94 80 03
  Bytes expected = B({0x0B, 0x03, 0x94, 0x80, 0x03, 0x0C, 0x01, 0x05, 0x00});
  ExpectRoundTrip(member, expected);
  TLcfTestPlayerItem back(1);
  back.Decode(expected);
  EXPECT_EQ(back.Equipment(0), 3);
  EXPECT_EQ(back.Equipment(1), 5);
  // Slots read as 0 when never set (slot 2) and when outside the slots at all (slot 5).
  EXPECT_EQ(back.Equipment(2), 0);
  EXPECT_EQ(back.Equipment(5), 0);
}

TEST(System, TheSaveCountRisesOnlyWhenTheDatabaseCountsASave) {
  TLcfSystem system;
  Bytes before = system.Encode();
  // Encoding twice gives identical bytes, so the save count is not touched by Encode itself.
  EXPECT_EQ(system.Encode(), before);  // encoding alone changes nothing
  system.CountSave();
  system.CountSave();
  TLcfSystem copy;
  // Assign copies the save count, so both records read 2 after two CountSave calls.
  copy.Assign(system);
  EXPECT_EQ(copy.saveCount, 2);
  EXPECT_EQ(system.saveCount, 2);
}

TEST(System, PartyAndMenuListsAreCutByZeroAndReadWithinBothCountAndArray) {
  TLcfSystem system;
  system.SetPartySize(3);
  system.SetPartyMember(0, 4);
  system.SetPartyMember(1, 5);
  system.SetPartyMember(2, 6);
  // Writing 0 into slot 1 cuts the list there: partySize drops from 3 to 1 and only member 4 is
  // kept.
  system.SetPartyMember(1, 0);
  EXPECT_EQ(system.partySize, 1);
  EXPECT_EQ(system.party, (std::vector<uint16_t>{4}));
  EXPECT_EQ(system.PartyMember(1), 0);

  // A file whose count claims more entries than its block holds.
  TLcfSystem lying;
  // Chunk 21 sets count 4, but chunk 22 holds two bytes, 07 00, which form one 16-bit member 7.
  lying.Decode(B({0x15, 0x01, 0x04, 0x16, 0x02, 0x07, 0x00, 0x00}));
  EXPECT_EQ(lying.PartyMember(0), 7);
  // Reads need the index to be below both the count (4) and the block size (1), so index 3 gives 0
  // and writes to it are ignored.
  EXPECT_EQ(lying.PartyMember(3), 0);
  lying.SetPartyMember(3, 9);  // beyond the block: ignored
  EXPECT_EQ(lying.party.size(), 1u);
  // The image has no chunk 27, so menu command 0 reads 0.
  EXPECT_EQ(lying.MenuCommand(0), 0);
}

TEST(AutoPositions, FollowTheFormationTables) {
  struct Case {
    const char* what;
    // Each case runs through one signature. The Y lambdas below drop the offset argument, because
    // AutoEnemyY and AutoActorY take none.
    int (*op)(int, int, int, int, int, const BattleFieldPerspective*);
    int formation, depth, offset, index, count;
    int expected;
  };
  auto enemyY = [](int f, int d, int, int i, int c, const BattleFieldPerspective* t) {
    return AutoEnemyY(f, d, i, c, t);
  };
  auto actorY = [](int f, int d, int, int i, int c, const BattleFieldPerspective* t) {
    return AutoActorY(f, d, i, c, t);
  };
  // Formations seen here are 0 and 2 to 4. The out-of-range case asks for index 8 of 8 enemies and
  // gets 0.
  const Case cases[] = {
      {"one enemy X", &AutoEnemyX, 0, 1, 20, 0, 1, 28},
      {"one enemy Y", enemyY, 0, 1, 0, 0, 1, 134},
      {"eight enemies X", &AutoEnemyX, 0, 1, 0, 3, 8, 74},
      {"eight enemies Y", enemyY, 0, 1, 0, 3, 8, 150},
      {"surprise enemy X", &AutoEnemyX, 2, 1, 0, 0, 1, 320 - 8},
      {"surround enemy X", &AutoEnemyX, 3, 1, 99, 1, 2, 176},
      {"pincer enemy X, even index", &AutoEnemyX, 4, 1, 0, 0, 2, 320 - (16 + 16)},
      {"actor X", &AutoActorX, 0, 1, 0, 0, 1, 320 - (8 + 24)},
      {"pincer actor X", &AutoActorX, 4, 1, 10, 0, 4, 162},
      {"deep actor Y", actorY, 0, 2, 0, 0, 1, 132 + 11},  // trunc(sin(0.196) x 120 x 0.5)
      {"out of range", &AutoEnemyX, 0, 1, 0, 8, 8, 0},
  };
  for (const Case& c : cases) {
    // Every table case passes a null terrain perspective; only the two checks after the loop pass
    // one.
    EXPECT_EQ(c.op(c.formation, c.depth, c.offset, c.index, c.count, nullptr), c.expected) << c.what;
  }
  BattleFieldPerspective terrain{100, 392, 16000};
  // The same pincer enemy gives 122 with the terrain perspective and 157 without one.
  EXPECT_EQ(AutoEnemyY(4, 1, 1, 2, &terrain), 100 + 22);  // pincer on terrain uses T3: 0.5
  EXPECT_EQ(AutoEnemyY(4, 1, 1, 2, nullptr), 112 + 45);   // without terrain T2: 1
}

}  // namespace
}  // namespace tessaly
