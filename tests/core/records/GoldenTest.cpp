// Fresh records against byte sequences written out by hand from the record
// layouts: every field at its initial value, so only the chunks that are never
// left out (blocks, nested data, fields whose initial value is not their
// default) appear.
#include <cstring>
#include <tuple>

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
using namespace test;

// Chunk ID (below 128) and payload with its length, for payloads below 16384 bytes.
Bytes Chunk(int id, const Bytes& payload) {
  // The length bytes form a base-128 number whose leading byte carries the top bit; kCurves is
  // 1188 bytes, so chunk 31 begins 0x1F 0x89 0x24 (1188 >> 7 is 9, and 1188 & 0x7F is 36).
  Bytes out{static_cast<uint8_t>(id)};
  if (payload.size() > 127) out.push_back(static_cast<uint8_t>(0x80 | (payload.size() >> 7)));
  out.push_back(static_cast<uint8_t>(payload.size() & 0x7F));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}
// Copies the characters without the terminating zero, since a chunk length counts only the text.
Bytes Ascii(const char* s) {
  return Bytes(s, s + std::strlen(s));
}

// Six curves of 99 little-endian 16-bit words, 1188 bytes in all; only the second curve is zero.
const Bytes kCurves = Words16({{99, 1}, {99, 0}, {99, 1}, {99, 1}, {99, 1}, {99, 1}});
// A sound reference at its initial values: chunk 1 "(OFF)", terminator.
const Bytes kOffSound = B({0x01, 0x05, '(', 'O', 'F', 'F', ')', 0x00});
// A catalog with one battler animation setting at its initial values.
const Bytes kOneSetting = B({0x01, 0x01, 0x00});

// Resets right after construction and then encodes; with the default ID 1 a state record takes its
// knock-out values, hence the separate state 2 case.
template <class Record, int32_t Id = 1>
Bytes Fresh() {
  Record record(Id);
  record.ResetFields();
  return record.Encode();
}

// The encoder is a plain function pointer, so each record is constructed and encoded only when its
// own test runs.
struct GoldenCase {
  const char* what;
  Bytes (*encode)();
  Bytes expected;
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

// A mismatch prints the case label along with both byte vectors.
TEST_P(Golden, FreshRecordIsWrittenAsLaidOut) {
  const GoldenCase& c = GetParam();
  EXPECT_EQ(c.encode(), c.expected) << c.what;
}

Bytes FreshAnimation2() {
  return Fresh<TLcfAnimation2Item>();
}

// Both catalogs start with their count, 32, and then list each entry as its ID byte, any non-empty
// chunks and a zero terminator; only the first 12 poses carry a name chunk.
Bytes ExpectedAnimation2() {
  const char* names[] = {"Idle Movement",  "Right Hand",      "Left Hand",       "Skills",
                         "Death",          "Enemy damage",    "Abnormal Status", "Defend",
                         "Walking (Left)", "Walking (Right)", "Victory",         "Items"};
  // Brace initialisation makes each vector the single byte 32, the count, not 32 zero bytes.
  Bytes poses{32}, weapons{32};
  for (int id = 1; id <= 32; ++id) {
    poses.push_back(static_cast<uint8_t>(id));
    if (id <= 12) poses = Cat({poses, Chunk(1, Ascii(names[id - 1]))});
    poses.push_back(0x00);
    weapons.insert(weapons.end(), {static_cast<uint8_t>(id), 0x00});
  }
  // The pose catalog is far above 127 bytes, so its chunk takes a two-byte length.
  return Cat({Chunk(10, poses), Chunk(11, weapons), B({0x00})});
}

// Chunks 6, 9 and 10 come first as raw bytes: an empty catalog, a 0 and a 2. Chunk 12 then holds
// 20 frames, each made of its ID, a chunk 1 whose single byte is an empty catalog count, and a
// terminator, 101 bytes in all.
Bytes ExpectedAnimation() {
  Bytes frames{20};
  for (int id = 1; id <= 20; ++id) frames = Cat({frames, B({id, 0x01, 0x01, 0x00, 0x00})});
  return Cat({B({0x06, 0x01, 0x00, 0x09, 0x01, 0x00, 0x0A, 0x01, 0x02}), Chunk(12, frames), B({0x00})});
}

// Each expectation ends in the record's zero terminator, and short chunks appear as raw bytes,
// such as 0x3F 0x01 0x00 for catalog 63 with count 0 and 0x48 0x00 for empty block 72. The actor's
// chunk 80 is 28 0xFF bytes, seven -1 words, while the class ends that block with a zero word. The
// knock-out state and state 2 differ in chunks 2 to 5, for example 0x64 (100) against 0x32 (50) in
// chunk 4.
INSTANTIATE_TEST_SUITE_P(
    Records, Golden,
    ::testing::Values(
        GoldenCase{
            "actor", &Fresh<TLcfPlayerItem>,
            Cat({Chunk(31, kCurves), Chunk(51, Bytes(10, 0)), B({0x3F, 0x01, 0x00, 0x48, 0x00, 0x4A, 0x00}),
                 Chunk(80, Bytes(28, 0xFF)), B({0x00})})},
        GoldenCase{"class", &Fresh<TLcfJobItem>,
                   Cat({Chunk(31, kCurves), B({0x3F, 0x01, 0x00, 0x48, 0x00, 0x4A, 0x00}),
                        Chunk(80, Cat({Bytes(24, 0xFF), Bytes(4, 0x00)})), B({0x00})})},
        GoldenCase{"learned skill", &Fresh<TLcfPlayerLearningItem>, B({0x00})},
        GoldenCase{"skill", &Fresh<TLcfSkillItem>,
                   Cat({B({0x08, 0x01, 0x00, 0x0C, 0x01, 0x00}), Chunk(16, kOffSound),
                        B({0x2A, 0x00, 0x2C, 0x00}), Chunk(50, kOneSetting), B({0x00})})},
        GoldenCase{"item", &Fresh<TLcfItemItem>,
                   Cat({B({0x03, 0x01, 0x00, 0x0F, 0x01, 0x00, 0x1F, 0x01, 0x00, 0x33, 0x01, 0x00,  //
                           0x3E, 0x00, 0x40, 0x00, 0x42, 0x00}),
                        Chunk(70, kOneSetting), B({0x49, 0x00, 0x00})})},
        GoldenCase{"enemy", &Fresh<TLcfMonsterItem>,
                   B({0x20, 0x00, 0x22, 0x00,                                                              //
                      0x2A, 0x0C, 0x01, 0x01, 0x01, 0x01, 0x00, 0x02, 0x01, 0x00, 0x05, 0x01, 0x00, 0x00,  //
                      0x00})},
        GoldenCase{"troop", &Fresh<TLcfMonGroupItem>,
                   B({0x02, 0x01, 0x00, 0x05, 0x00,                          //
                      0x0B, 0x13, 0x01, 0x01,                                // one page, ID 1
                      0x02, 0x05, 0x01, 0x02, 0x00, 0x00, 0x00,              // trigger: flags 00 00
                      0x0B, 0x01, 0x04, 0x0C, 0x04, 0x00, 0x00, 0x00, 0x00,  // the end-line script
                      0x00,                                                  //
                      0x00})},
        GoldenCase{"troop member", &Fresh<TLcfMonGroupMonsterItem>, B({0x00})},
        GoldenCase{"terrain", &Fresh<TLcfGroundItem>,
                   Cat({B({0x0B, 0x01, 0x00}), Chunk(15, kOffSound), B({0x00})})},
        GoldenCase{"attribute", &Fresh<TLcfAttribItem>, B({0x02, 0x01, 0x00, 0x00})},
        GoldenCase{"knock-out state", &Fresh<TLcfStatusItem, 1>,
                   B({0x02, 0x01, 0x01, 0x03, 0x01, 0x05, 0x04, 0x01, 0x64, 0x05, 0x01, 0x01, 0x00})},
        // Colour and rating are always written (see the state's field table).
        GoldenCase{"state 2", &Fresh<TLcfStatusItem, 2>,
                   B({0x02, 0x01, 0x00, 0x03, 0x01, 0x06, 0x04, 0x01, 0x32, 0x05, 0x01, 0x00, 0x00})},
        GoldenCase{"battle animation", &Fresh<TLcfAnimationItem>, ExpectedAnimation()},
        GoldenCase{"animation cell", &Fresh<TLcfAnimationCellItem>, B({0x00})},
        GoldenCase{"animation timing", &Fresh<TLcfAnimationTimingItem>,
                   Cat({Chunk(2, kOffSound), B({0x03, 0x01, 0x00, 0x00})})},
        GoldenCase{"battler animation", &FreshAnimation2, ExpectedAnimation2()}));

// Each type is passed as a null pointer so the fold expression can deduce it; changing name before
// ResetFields checks that the reset really rewrites fields, and the two encodings must then match
// byte for byte.
template <class... Records>
void ExpectConstructedAtInitialValues() {
  auto one = [](auto* tag) {
    using Record = std::remove_pointer_t<decltype(tag)>;
    Record constructed(1);
    Record reset(1);
    reset.name = "changed";
    reset.ResetFields();
    EXPECT_EQ(constructed.Encode(), reset.Encode()) << reset.Schema().TypeName();
  };
  (one(static_cast<Records*>(nullptr)), ...);
}

TEST(GoldenRecord, ConstructedRecordsStartAtTheirInitialValues) {
  ExpectConstructedAtInitialValues<TLcfPlayerItem, TLcfJobItem, TLcfSkillItem, TLcfItemItem, TLcfMonsterItem,
                                   TLcfMonGroupItem, TLcfGroundItem, TLcfAttribItem, TLcfStatusItem,
                                   TLcfAnimationItem, TLcfAnimation2Item, TLcfBattleEventPageItem>();
}

// Only chunk 1, the two flag bytes, is written: kSwitchA sets the first byte to 1, kBattleCommand
// sets the second to 2, and clearing kSwitchA returns the first byte to 0.
TEST(GoldenRecord, TriggerFlagBytes) {
  TLcfBattleEventTrigger trigger;
  trigger.Set(TLcfBattleEventTrigger::kSwitchA, true);
  EXPECT_EQ(trigger.Encode(), B({0x01, 0x02, 0x01, 0x00, 0x00}));
  trigger.Set(TLcfBattleEventTrigger::kSwitchA, false);
  trigger.Set(TLcfBattleEventTrigger::kBattleCommand, true);
  EXPECT_EQ(trigger.Encode(), B({0x01, 0x02, 0x00, 0x02, 0x00}));
  EXPECT_TRUE(trigger.Has(TLcfBattleEventTrigger::kBattleCommand));
  EXPECT_FALSE(trigger.Has(TLcfBattleEventTrigger::kActorTurn));
}

// Checks through the named fields the contents that the byte cases show only in encoded form.
TEST(GoldenRecord, FreshRecordsHoldTheirInitialContents) {
  TLcfMonsterItem enemy(1);
  enemy.ResetFields();
  // The golden enemy bytes hold this same single action as the catalog in chunk 42.
  ASSERT_EQ(enemy.actions.Count(), 1);
  const TLcfMonsterActItem& action = *enemy.actions.ItemAt(0);
  EXPECT_EQ(action.Id(), 1);
  EXPECT_EQ(action.kind, TLcfMonsterActItem::kBasicAction);
  EXPECT_EQ(action.basicAction, 0);
  EXPECT_EQ(action.conditionType, TLcfMonsterActItem::kAlways);
  EXPECT_EQ(action.rating, 50);

  TLcfItemItem item(1);
  item.ResetFields();
  // Tying the six fields and comparing them with one tuple makes a failure show all six values
  // together.
  EXPECT_EQ(
      std::tie(item.uses, item.accuracy, item.battleAnimation, item.skill, item.switchId, item.previewActor),
      std::make_tuple(1, 90, 1, 1, 1, -1));
  EXPECT_TRUE(item.usableInField);

  TLcfAnimationTimingItem timing(1);
  timing.ResetFields();
  EXPECT_EQ(std::tie(timing.flashRed, timing.flashGreen, timing.flashBlue, timing.flashStrength),
            std::make_tuple(31, 31, 31, 31));
  // This is the same "(OFF)" name that kOffSound encodes.
  EXPECT_EQ(timing.sound.fileName, "(OFF)");

  TLcfAnimation2Item battler(1);
  battler.ResetFields();
  EXPECT_EQ(battler.speed, 20);
  // Only the first 12 poses get names; from pose 13 on the name stays empty, which is why the
  // golden bytes give those poses no name chunk.
  EXPECT_EQ(battler.poses.FindById(12)->name, "Items");
  EXPECT_EQ(battler.poses.FindById(13)->name, "");
  EXPECT_EQ(battler.weapons.Count(), 32);
}

}  // namespace
}  // namespace tessaly
