// Every field table against the chunk tables of the record types: chunk ID,
// kind and initial value, row by row.
#include "SchemaCheck.h"
#include "core/database/LD_Battle.h"
#include "core/database/LD_CBAData.h"
#include "core/database/LD_ChipSet.h"
#include "core/database/LD_CommonEvent.h"
#include "core/database/LD_Switch.h"
#include "core/database/LD_System.h"
#include "core/database/LD_Variable.h"
#include "core/database/LD_Vocabulary.h"
#include "core/events/LD_Event.h"

// The expected rows are laid out as tables.
// clang-format off
namespace tessaly {
namespace {

using test::Elements;
using test::ExpectSchema;
using test::Filled;
using test::Nested;
using test::Number;
using test::Text;
// The short aliases keep each expected row to one aligned cell; ExpectSchema compares kinds
// through FieldKindName, so a wrong kind is reported with the chunk ID and both kind names.
constexpr FieldKind kInt = FieldKind::IntegerField;
constexpr FieldKind kFixed = FieldKind::FixedBlock;
constexpr FieldKind kDynamic = FieldKind::DynamicBlock;
constexpr FieldKind kString = FieldKind::StringField;
constexpr FieldKind kCatalog = FieldKind::NestedCatalog;
constexpr FieldKind kRecord = FieldKind::NestedRecord;
constexpr FieldKind kByte = FieldKind::ByteField;

// Initial payload shared by the page script (chunk 52) and the common event script (chunk 22):
// four zero elements, split in the field's own element size. In both tables the integer chunk just
// before it holds 4.
const test::Initial kEndLineScript = Elements({0, 0, 0, 0});

// Each ExpectSchema call also counts the table's rows whose kind is not NoField, so a row missing
// from or added to a list below fails that count as well as the per-chunk lookup.
TEST(FieldTables, EventRecords) {
  ExpectSchema(TLcfEventCondition(), {
      {1, kFixed, Number(0)},  {2, kInt, Number(1)}, {3, kInt, Number(1)}, {4, kInt, Number(1)},
      {5, kInt, Number(0)},    {6, kInt, Number(1)}, {7, kInt, Number(1)}, {8, kInt, Number(0)},
      {9, kInt, Number(0)},    {10, kInt, Number(1)},
  });
  // Chunks 2 and 41 use Nested(), whose kind is kAny, so only their kind is compared here and
  // their contents are left to their own record tables.
  ExpectSchema(TLcfEventPageItem(1), {
      {2, kRecord, Nested()},   {21, kString, Text("")}, {22, kInt, Number(0)},   {23, kFixed, Number(2)},
      {24, kInt, Number(1)},    {25, kFixed, Number(0)}, {31, kFixed, Number(0)}, {32, kInt, Number(3)},
      {33, kFixed, Number(0)},  {34, kFixed, Number(0)}, {35, kFixed, Number(0)}, {36, kFixed, Number(0)},
      {37, kInt, Number(3)},    {41, kRecord, Nested()}, {51, kInt, Number(4)},   {52, kDynamic, kEndLineScript},
  });
  ExpectSchema(TLcfEventItem(1), {
      {1, kString, Text("")}, {2, kInt, Number(0)}, {3, kInt, Number(0)}, {5, kCatalog, Nested()},
  });
  // Chunk 12 starts as an empty block, so its payload splits into no elements at all.
  ExpectSchema(TLcfMoveRoute(), {
      {11, kInt, Number(0)}, {12, kDynamic, Elements({})}, {21, kByte, Number(1)}, {22, kByte, Number(0)},
  });
}

TEST(FieldTables, TileSetsSwitchesVariablesCommonEvents) {
  // Expected upper passability table for chunk 5: 144 entries of 15, except tile 0, which starts
  // at 31. RecordBytesTest reads this same 31 back as the first table byte.
  std::vector<int64_t> upper(144, 15);
  upper[0] = 31;
  // Chunks 3 and 4 hold 162 entries each (terrain 1, lower passability 15). RecordBytesTest shows
  // chunk 3 encoding as 324 bytes, so its elements are two bytes wide, while chunk 5 encodes as
  // 144 single bytes.
  ExpectSchema(TLcfChipSetItem(1), {
      {1, kString, Text("")},
      {2, kString, Text("")},
      {3, kFixed, Filled(162, 1)},
      {4, kFixed, Filled(162, 15)},
      {5, kFixed, Elements(upper)},
      {11, kInt, Number(0)},
      {12, kInt, Number(0)},
  });
  ExpectSchema(TLcfSwitchItem(1), {{1, kString, Text("")}});
  ExpectSchema(TLcfVariableItem(1), {{1, kString, Text("")}});
  // Chunk 11 starts at 5, the stored trigger that CommonTriggerOfIndex gives for combo index 0.
  ExpectSchema(TLcfCommonEventItem(1), {
      {1, kString, Text("")},  {11, kFixed, Number(5)}, {12, kByte, Number(0)},
      {13, kInt, Number(1)},   {21, kInt, Number(4)},   {22, kDynamic, kEndLineScript},
  });
}

TEST(FieldTables, SoundsAndBattlerAnimationSettings) {
  ExpectSchema(TLcfMusic(), {
      {1, kString, Text("(OFF)")}, {2, kInt, Number(0)},  {3, kInt, Number(100)},
      {4, kInt, Number(100)},      {5, kInt, Number(50)},
  });
  // Unlike music, the sound record has no chunk 2, so its described count is four.
  ExpectSchema(TLcfSound(), {
      {1, kString, Text("(OFF)")}, {3, kInt, Number(100)}, {4, kInt, Number(100)}, {5, kInt, Number(50)},
  });
  ExpectSchema(TLcfCBADataItem(1), {
      {2, kInt, Number(0)}, {3, kInt, Number(0)},  {4, kInt, Number(0)},  {5, kInt, Number(0)},
      {6, kInt, Number(0)}, {7, kInt, Number(0)},  {8, kByte, Number(0)}, {9, kInt, Number(0)},
      {12, kInt, Number(0)}, {13, kInt, Number(1)}, {14, kInt, Number(3)},
  });
}

TEST(FieldTables, SystemAndTestParty) {
  // Chunks 21 and 22 pair a count of 1 with a one-element block {1}; chunks 26 and 27 pair the
  // same way with {0}. RecordBytesTest decodes 21 as partySize and 22 as the party block.
  ExpectSchema(TLcfSystem(), {
      {10, kInt, Number(2000)}, {11, kString, Text("")}, {12, kString, Text("")}, {13, kString, Text("")},
      {14, kInt, Number(0)},    {15, kInt, Number(0)},   {16, kInt, Number(0)},   {17, kString, Text("")},
      {18, kString, Text("")},  {19, kString, Text("")}, {20, kString, Text("")}, {21, kInt, Number(1)},
      {22, kDynamic, Elements({1})}, {26, kInt, Number(1)}, {27, kDynamic, Elements({0})},
      {31, kRecord, Nested()},  {32, kRecord, Nested()}, {33, kRecord, Nested()}, {34, kRecord, Nested()},
      {35, kRecord, Nested()},  {36, kRecord, Nested()}, {37, kRecord, Nested()}, {38, kRecord, Nested()},
      {41, kRecord, Nested()},  {42, kRecord, Nested()}, {43, kRecord, Nested()}, {44, kRecord, Nested()},
      {45, kRecord, Nested()},  {46, kRecord, Nested()}, {47, kRecord, Nested()}, {48, kRecord, Nested()},
      {49, kRecord, Nested()},  {50, kRecord, Nested()}, {51, kRecord, Nested()}, {52, kRecord, Nested()},
      {61, kFixed, Number(0)},  {62, kFixed, Number(0)}, {63, kFixed, Number(0)}, {64, kFixed, Number(0)},
      {65, kFixed, Number(0)},  {66, kFixed, Number(0)}, {71, kInt, Number(0)},   {72, kInt, Number(0)},
      {81, kInt, Number(1)},    {82, kFixed, Number(1)}, {84, kString, Text("")}, {85, kCatalog, Nested()},
      {91, kInt, Number(0)},    {94, kInt, Number(1)},   {95, kInt, Number(0)},   {96, kInt, Number(0)},
      {97, kInt, Number(0)},    {98, kInt, Number(0)},   {99, kInt, Number(0)},   {100, kString, Text("")},
      {101, kByte, Number(0)},  {111, kByte, Number(1)},
  });
  // Chunks 11 to 15 all start at 0; RecordBytesTest shows 11 and 12 carrying equipment slots.
  ExpectSchema(TLcfTestPlayerItem(1), {
      {1, kInt, Number(1)},  {2, kInt, Number(1)},  {11, kInt, Number(0)}, {12, kInt, Number(0)},
      {13, kInt, Number(0)}, {14, kInt, Number(0)}, {15, kInt, Number(0)},
  });
}

TEST(FieldTables, BattleLayout) {
  // Chunks 4 and 15 both start at 0, because RecordBytesTest shows deathHandler written under both
  // IDs. Chunk 10 is the command catalog.
  ExpectSchema(TLcfBattle(), {
      {2, kInt, Number(0)},   {4, kInt, Number(0)},   {6, kInt, Number(0)},   {7, kInt, Number(0)},
      {9, kByte, Number(1)},  {10, kCatalog, Nested()}, {15, kInt, Number(0)}, {16, kInt, Number(1)},
      {20, kInt, Number(0)},  {24, kByte, Number(0)}, {25, kByte, Number(0)}, {26, kInt, Number(1)},
      {27, kInt, Number(0)},  {28, kInt, Number(0)},  {29, kInt, Number(0)},
  });
  ExpectSchema(TLcfBattleCMDItem(1), {{1, kString, Text("")}, {2, kInt, Number(0)}});
}

// The range list expands to 125 IDs in ascending order. Rows are compared by position, so the
// table must list exactly these chunks in this order, each as a string field.
TEST(FieldTables, VocabularyIsTextOnlyAndAlwaysWritten) {
  // 2, 4 to 39, 41 to 51, 54 to 64, 67 to 77, 80 to 89, 92, 93, 95, 101 to 108,
  // 110, 112, 114, 115, 117 to 140, 146 to 148, 151 to 153.
  const std::pair<int, int> ranges[] = {{2, 2},     {4, 39},    {41, 51},   {54, 64},   {67, 77},
                                        {80, 89},   {92, 93},   {95, 95},   {101, 108}, {110, 110},
                                        {112, 112}, {114, 115}, {117, 140}, {146, 148}, {151, 153}};
  std::vector<int> ids;
  for (auto [first, last] : ranges) {
    for (int id = first; id <= last; ++id) ids.push_back(id);
  }
  TLcfVocabulary vocabulary;
  const RecordSchema& schema = vocabulary.Schema();
  // ASSERT rather than EXPECT, so that a count mismatch stops the test before Rows()[i] can be
  // indexed past the end.
  ASSERT_EQ(schema.Rows().size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    const FieldDef& row = schema.Rows()[i];
    EXPECT_EQ(row.chunkId, ids[i]);
    EXPECT_EQ(row.kind, kString);
    // Omitted must be false for every row of a fresh vocabulary: even empty texts are written.
    // This is what AFreshOneWritesEveryTextEmpty checks byte by byte.
    EXPECT_FALSE(row.Omitted(vocabulary)) << "chunk " << row.chunkId;
  }
}

}  // namespace
}  // namespace tessaly
// clang-format on
