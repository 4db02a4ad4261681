// Every record type's field table against the chunk tables of the record
// layouts: chunk ID, kind and initial value, row by row.
#include "RecordBytes.h"
#include "core/database/LD_Animation.h"
#include "core/database/LD_Animation2.h"
#include "core/database/LD_Attrib.h"
#include "core/database/LD_Ground.h"
#include "core/database/LD_Item.h"
#include "core/database/LD_Job.h"
#include "core/database/LD_MonGroup.h"
#include "core/database/LD_Monster.h"
#include "core/database/LD_Player.h"
#include "core/database/LD_Skill.h"
#include "core/database/LD_Status.h"

namespace tessaly {
namespace {
using test::ExpectedRow;

// Each builder pairs a chunk ID with a field kind and an expected initial value wrapped by the
// test helpers; strings always start empty, dynamic blocks start with no elements, and catalogs
// and nested records carry a marker in place of a value.
ExpectedRow Int(int chunk, int64_t initial) {
  return {chunk, FieldKind::IntegerField, test::Number(initial)};
}
ExpectedRow Byte(int chunk, int64_t initial) {
  return {chunk, FieldKind::ByteField, test::Number(initial)};
}
ExpectedRow Str(int chunk) {
  return {chunk, FieldKind::StringField, test::Text("")};
}
// Fixed blocks are described element by element, so the actor's chunk 51 is written as Runs({{5,
// 0}}), five zero elements, rather than as the ten bytes the golden actor case shows for it.
ExpectedRow Fixed(int chunk, std::vector<int64_t> elements) {
  return {chunk, FieldKind::FixedBlock, test::Elements(std::move(elements))};
}
ExpectedRow Fixed1(int chunk, int64_t initial) {
  return Fixed(chunk, {initial});
}
ExpectedRow Dyn(int chunk) {
  return {chunk, FieldKind::DynamicBlock, test::Elements({})};
}
ExpectedRow Catalog(int chunk) {
  return {chunk, FieldKind::NestedCatalog, test::Nested()};
}
ExpectedRow Rec(int chunk) {
  return {chunk, FieldKind::NestedRecord, test::Nested()};
}

// Expands (count, value) pairs in order, so Runs({{2, 1}, {1, 0}}) gives 1, 1, 0; a count of zero
// adds nothing.
std::vector<int64_t> Runs(std::initializer_list<std::pair<size_t, int64_t>> runs) {
  std::vector<int64_t> out;
  for (auto [n, v] : runs) out.insert(out.end(), n, v);
  return out;
}

// Initial curves: level values of 1 for every parameter but maximum MP, which is 0.
const std::vector<int64_t> kInitialCurves = Runs({{99, 1}, {99, 0}, {99 * 4, 1}});
// A 32-bit element holding -1 reads back as 4294967295, which is this constant.
constexpr int64_t kMinusOne32 = 0xFFFFFFFF;  // blocks are compared as unsigned elements

// Builds the record with ID 2 unless told otherwise, because construction with ID 1 can give other
// values, as the knock-out state further down shows.
template <class Record>
void Check(std::initializer_list<ExpectedRow> rows, int32_t id = 2) {
  test::ExpectSchema(Record(id), rows);
}

// Chunk 31 holds six curves of 99 levels each, chunk 51 five zero elements and chunk 80 seven
// elements of -1; the golden actor case shows the same values encoded.
TEST(FieldTable, Actor) {
  Check<TLcfPlayerItem>({
      Str(1),
      Str(2),
      Str(3),
      Int(4, 0),
      Byte(5, 0),
      Int(7, 1),
      Int(8, 99),
      Byte(9, 1),
      Int(10, 30),
      Str(15),
      Int(16, 0),
      Byte(21, 0),
      Byte(22, 0),
      Byte(23, 0),
      Byte(24, 0),
      Fixed(31, kInitialCurves),
      Int(41, 300),
      Int(42, 300),
      Int(43, 0),
      Fixed(51, Runs({{5, 0}})),
      Int(56, 1),
      Int(57, 0),
      Int(58, 0),
      Int(59, 220),
      Int(60, 120),
      Int(62, 1),
      Catalog(63),
      Int(64, 0),
      Byte(66, 0),
      Str(67),
      Int(71, 0),
      Dyn(72),
      Int(73, 0),
      Dyn(74),
      Fixed(80, Runs({{7, kMinusOne32}})),
  });
}

// The class shares many of the actor's chunks (21 to 24, 31, 41 to 43, 62, 63, 71 to 74 and 80),
// but its chunk 80 ends differently: six -1 elements followed by a 0.
TEST(FieldTable, Class) {
  Check<TLcfJobItem>({
      Str(1),
      Str(2),
      Byte(21, 0),
      Byte(22, 0),
      Byte(23, 0),
      Byte(24, 0),
      Fixed(31, kInitialCurves),
      Int(41, 300),
      Int(42, 300),
      Int(43, 0),
      Int(62, 1),
      Catalog(63),
      Int(71, 0),
      Dyn(72),
      Int(73, 0),
      Dyn(74),
      Fixed(80, Runs({{6, kMinusOne32}, {1, 0}})),
  });
}

// The actor's and the class's learned-skill entries have the same two integer rows, both starting
// at 1.
TEST(FieldTable, LearnedSkill) {
  Check<TLcfPlayerLearningItem>({Int(1, 1), Int(2, 1)});
  Check<TLcfJobLearningItem>({Int(1, 1), Int(2, 1)});
}

// Chunk 49 is the only row in this table that starts negative; chunk 16 is a nested record whose
// fresh encoding is kOffSound in the golden skill case.
TEST(FieldTable, Skill) {
  Check<TLcfSkillItem>({
      Str(1),      Str(2),      Str(3),        Str(4),      Int(7, 0),   Fixed1(8, 0), Int(9, 0),
      Int(10, 0),  Int(11, 0),  Fixed1(12, 0), Int(13, 1),  Int(14, 1),  Rec(16),      Byte(18, 1),
      Byte(19, 0), Int(20, 0),  Int(21, 0),    Int(22, 3),  Int(23, 4),  Int(24, 0),   Int(25, 100),
      Byte(31, 0), Byte(32, 0), Byte(33, 0),   Byte(34, 0), Byte(35, 0), Byte(36, 0),  Byte(37, 0),
      Byte(38, 0), Byte(39, 0), Int(41, 0),    Dyn(42),     Int(43, 0),  Dyn(44),      Byte(45, 0),
      Int(49, -1), Catalog(50),
  });
}

// Most rows start at 0; the exceptions are 1 in several places, 90 at chunk 17, -1 at chunk 69 and
// a 1 in byte chunk 57.
TEST(FieldTable, Item) {
  Check<TLcfItemItem>({
      Str(1),      Str(2),        Fixed1(3, 0),  Int(5, 0),   Int(6, 1),   Int(11, 0),  Int(12, 0),
      Int(13, 0),  Int(14, 0),    Fixed1(15, 0), Int(16, 0),  Int(17, 90), Int(18, 0),  Int(20, 1),
      Byte(21, 0), Byte(22, 0),   Byte(23, 0),   Byte(24, 0), Byte(25, 0), Byte(26, 0), Byte(27, 0),
      Byte(28, 0), Byte(29, 0),   Fixed1(31, 0), Int(32, 0),  Int(33, 0),  Int(34, 0),  Int(35, 0),
      Byte(37, 0), Byte(38, 0),   Int(41, 0),    Int(42, 0),  Int(43, 0),  Int(44, 0),  Int(45, 0),
      Int(46, 0),  Fixed1(51, 0), Int(53, 1),    Int(55, 1),  Byte(57, 1), Byte(58, 0), Int(61, 0),
      Dyn(62),     Int(63, 0),    Dyn(64),       Int(65, 0),  Dyn(66),     Int(67, 0),  Int(68, 0),
      Int(69, -1), Catalog(70),   Byte(71, 0),   Int(72, 0),  Dyn(73),     Int(75, 0),  Int(76, 0),
  });
}

// Chunks 4 to 9 all start at 10; chunk 42 is a catalog that a reset enemy fills with one action,
// as the golden enemy bytes and the fresh-contents test show.
TEST(FieldTable, EnemyAndAction) {
  Check<TLcfMonsterItem>({
      Str(1),      Str(2),      Int(3, 0),  Int(4, 10), Int(5, 10), Int(6, 10),   Int(7, 10),  Int(8, 10),
      Int(9, 10),  Byte(10, 0), Int(11, 0), Int(12, 0), Int(13, 0), Int(14, 100), Byte(21, 0), Int(22, 30),
      Byte(26, 0), Byte(28, 0), Int(31, 0), Dyn(32),    Int(33, 0), Dyn(34),      Catalog(42),
  });
  // Action rows use one-byte fixed blocks for chunks 1, 2 and 5, and the table ends with chunk 13
  // starting at 50.
  Check<TLcfMonsterActItem>({
      Fixed1(1, 0),
      Fixed1(2, 0),
      Int(3, 1),
      Int(4, 1),
      Fixed1(5, 0),
      Int(6, 0),
      Int(7, 0),
      Int(8, 1),
      Byte(9, 0),
      Int(10, 1),
      Byte(11, 0),
      Int(12, 1),
      Int(13, 50),
  });
}

TEST(FieldTable, TroopMemberPageAndTrigger) {
  // Chunk 11 is the catalog that a fresh troop fills with one page, as the golden troop bytes show
  // with count 1 and page ID 1.
  Check<TLcfMonGroupItem>({Str(1), Catalog(2), Int(3, 0), Int(4, 0), Dyn(5), Byte(6, 0), Catalog(11)});
  Check<TLcfMonGroupMonsterItem>({Int(1, 1), Int(2, 0), Int(3, 0), Byte(4, 0)});
  // The script size follows the script: four bytes for the end line.
  Check<TLcfBattleEventPageItem>({Rec(2), Int(11, 4), {12, FieldKind::DynamicBlock, test::Nested()}});
  // The trigger is built without an ID, so it goes straight to ExpectSchema; chunk 1 is the pair
  // of flag bytes that TriggerFlagBytes sets, and every other row is a plain integer.
  test::ExpectSchema(TLcfBattleEventTrigger(),
                     {
                         Fixed(1, {0, 0}), Int(2, 1),  Int(3, 1),    Int(4, 1),  Int(5, 0),  Int(6, 0),
                         Int(7, 0),        Int(8, 0),  Int(9, 100),  Int(10, 0), Int(11, 0), Int(12, 100),
                         Int(13, 1),       Int(14, 0), Int(15, 100), Int(16, 0), Int(17, 0), Int(18, 0),
                         Int(19, 1),       Int(20, 0), Int(21, 0),   Int(22, 1), Int(23, 1),
                     });
}

// Chunks 40 to 48 hold the largest initial values of any table here, up to 16000 at chunk 48.
TEST(FieldTable, Terrain) {
  Check<TLcfGroundItem>({
      Str(1),      Int(2, 0),     Int(3, 100),  Str(4),         Byte(5, 0),  Byte(6, 0),  Byte(7, 1),
      Byte(9, 1),  Fixed1(11, 0), Rec(15),      Byte(16, 0),    Int(17, 0),  Str(21),     Byte(22, 0),
      Byte(23, 0), Int(24, 0),    Int(25, 0),   Byte(30, 0),    Str(31),     Byte(32, 0), Byte(33, 0),
      Int(34, 0),  Int(35, 0),    Int(40, 0),   Int(41, 15),    Int(42, 10), Int(43, 10), Int(44, 5),
      Int(45, 0),  Int(46, 120),  Int(47, 392), Int(48, 16000),
  });
}

// Chunks 11 to 15 start in falling steps: 300, 200, 100, 50, 0.
TEST(FieldTable, Attribute) {
  Check<TLcfAttribItem>(
      {Str(1), Fixed1(2, 0), Int(11, 300), Int(12, 200), Int(13, 100), Int(14, 50), Int(15, 0)});
}

// The rows are checked on state 2; state 1 is examined separately below because its construction
// sets four fields to other values.
TEST(FieldTable, State) {
  Check<TLcfStatusItem>({
      Str(1),      Fixed1(2, 0), Int(3, 6),   Int(4, 50),  Fixed1(5, 0), Int(11, 100), Int(12, 80),
      Int(13, 60), Int(14, 30),  Int(15, 0),  Int(21, 0),  Int(22, 0),   Int(23, 0),   Int(30, 0),
      Byte(31, 0), Byte(32, 0),  Byte(33, 0), Byte(34, 0), Int(35, 100), Byte(36, 0),  Byte(37, 0),
      Byte(38, 0), Int(39, 6),   Byte(41, 0), Int(42, 0),  Byte(43, 0),  Int(44, 0),   Int(45, 0),
      Int(46, 0),  Str(51),      Str(52),     Str(53),     Str(54),      Str(55),      Int(61, 0),
      Int(62, 0),  Int(63, 0),   Int(64, 0),  Int(65, 0),  Int(66, 0),   Int(67, 0),   Int(68, 0),
  });
  // The knock-out state resets four fields to other values.
  TLcfStatusItem knockOut(1);
  // No ResetFields call comes first here, so constructing with ID 1 is what sets these four
  // values.
  EXPECT_EQ(knockOut.persistence, 1);
  EXPECT_EQ(knockOut.colour, 5);
  EXPECT_EQ(knockOut.rating, 100);
  EXPECT_EQ(knockOut.restriction, 1);
  // Colour and rating are always written, so the declared default 6 and 50 of
  // other states never stands in for state 1's values.
  const RecordSchema& schema = knockOut.Schema();
  // Chunks 3 and 4 keep the declared defaults 6 and 50 but are flagged neverOmit, and the golden
  // state 2 bytes confirm this by writing 0x06 and 0x32.
  EXPECT_TRUE(schema.Find(3)->neverOmit);
  EXPECT_TRUE(schema.Find(4)->neverOmit);
  EXPECT_EQ(schema.Find(3)->intDefault, 6);
  EXPECT_EQ(schema.Find(4)->intDefault, 50);
}

// Chunk 10 is the only fixed block in this table that starts at 2; chunk 12 is the frame catalog,
// which the golden animation bytes show holding 20 entries.
TEST(FieldTable, BattleAnimation) {
  Check<TLcfAnimationItem>(
      {Str(1), Str(2), Byte(3, 0), Catalog(6), Fixed1(9, 0), Fixed1(10, 2), Catalog(12)});
  Check<TLcfAnimationPatternItem>({Catalog(1)});
  // Row 1 and rows 5 to 9 start at 1 and 100; the remaining rows start at 0.
  Check<TLcfAnimationCellItem>({
      Byte(1, 1),
      Int(2, 0),
      Int(3, 0),
      Int(4, 0),
      Int(5, 100),
      Int(6, 100),
      Int(7, 100),
      Int(8, 100),
      Int(9, 100),
      Int(10, 0),
  });
  // Chunks 4 to 7 start at 31, the same four values the golden test reads through flashRed,
  // flashGreen, flashBlue and flashStrength.
  Check<TLcfAnimationTimingItem>(
      {Int(1, 0), Rec(2), Fixed1(3, 0), Int(4, 31), Int(5, 31), Int(6, 31), Int(7, 31), Int(8, 0)});
}

TEST(FieldTable, BattlerAnimation) {
  // Chunk 2 starts at 20; catalogs 10 and 11 are the 32-entry catalogs built out in the golden
  // battler bytes.
  Check<TLcfAnimation2Item>({Str(1), Int(2, 20), Catalog(10), Catalog(11)});
  Check<TLcfBattleMyCharacterItem>({Str(1), Str(2), Int(3, 0), Int(4, 0), Int(5, 1)});
  Check<TLcfCBAWeaponItem>({Str(1), Str(2), Int(3, 0)});
}

}  // namespace
}  // namespace tessaly
