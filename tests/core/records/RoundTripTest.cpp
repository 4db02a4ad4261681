// Populated records survive decode → encode → decode unchanged, and damaged
// nested data is a read error, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
using test::B;

// Builds a record with id 1 from its reset state plus the case's changes, returned through the
// common base so one test body serves every record type.
template <class R>
std::unique_ptr<TCatalogBaseItem> Make(const std::function<void(R&)>& fill) {
  auto record = std::make_unique<R>(1);
  record->ResetFields();
  fill(*record);
  return record;
}

// populated gives the record whose encoding is the reference; empty gives an id-1 record without
// ResetFields as the target for decoding and Assign.
struct RoundTripCase {
  const char* what;
  std::function<std::unique_ptr<TCatalogBaseItem>()> populated;
  std::function<std::unique_ptr<TCatalogBaseItem>()> empty;
};

// fill is captured by value, so each factory keeps its own copy after Case returns; the template
// argument fixes the record type for both factories.
template <class R>
RoundTripCase Case(const char* what, std::function<void(R&)> fill) {
  return {what, [fill] { return Make<R>(fill); }, [] { return std::make_unique<R>(1); }};
}

// Order matters: RoundTripDetails reads kCases[5] as the troop. Each fill sets values away from
// the reset ones, including negative, zero and large numbers and entries of nested catalogs, so
// the round trip covers them.
const RoundTripCase kCases[] = {
    Case<TLcfPlayerItem>("actor",
                         [](TLcfPlayerItem& a) {
                           a.name = "Alda";
                           a.criticalHits = false;
                           a.maximumLevel = 50;
                           a.SetParameter(kMaxHp, 99, 9999);
                           a.SetEquipment(0, 300);
                           a.classId = 2;
                           a.carried59 = 0;
                           a.carried67 = "x";
                           a.learnedSkills.Append().skill = 4;
                           a.conditionRanks = B({0, 4});
                           a.SetBattleCommand(0, 2);
                         }),
    Case<TLcfJobItem>("class",
                      [](TLcfJobItem& j) {
                        j.carried2 = "old";
                        j.experienceAcceleration = 2000;
                        j.learnedSkills.Obtain(3).level = 9;
                        j.attributeRanks = B({1, 2, 3});
                      }),
    Case<TLcfSkillItem>("skill",
                        [](TLcfSkillItem& s) {
                          s.type = TLcfSkillItem::kSwitch;
                          s.sound.fileName = "Bell";
                          s.sound.volume = 0;
                          s.usableInField = false;
                          s.previewActor = 2;
                          s.stateFlags = B({0, 1});
                          s.battlerSettings.Obtain(2).battlerAnimation = 3;
                          s.carried39 = 200;
                        }),
    Case<TLcfItemItem>("item",
                       [](TLcfItemItem& i) {
                         i.type = TLcfItemItem::kWeapon;
                         i.attackModifier = -500;
                         i.price = 999999;
                         i.classUsability = B({1, 0, 1});
                         i.battlerSettings.Obtain(1).ranged = true;
                         i.carried76 = -1;
                       }),
    Case<TLcfMonsterItem>("enemy",
                          [](TLcfMonsterItem& e) {
                            e.maximumHp = 99999;
                            e.experience = 9999999;
                            // Action 2 is obtained before action 1; the catalog keeps id order
                            // either way.
                            e.actions.Obtain(2).kind = TLcfMonsterActItem::kTransform;
                            e.actions.Obtain(1).conditionType = TLcfMonsterActItem::kSwitch;
                            e.conditionRanks = B({3});
                          }),
    Case<TLcfMonGroupItem>("troop",
                           [](TLcfMonGroupItem& t) {
                             t.name = "Pair";
                             t.members.Obtain(1).x = 160;
                             t.members.Obtain(2).hidden = true;
                             t.terrainFlags = B({0, 1});
                             t.appearRandomly = 9;  // any byte comes back as it was read
                             auto& page = t.pages.Obtain(2);
                             page.trigger.Set(TLcfBattleEventTrigger::kTurn, true);
                             page.trigger.variableValue = -999999;
                             TLcfEventScriptLine line;
                             line.code = 10110;
                             line.text = "Hi";
                             line.params = {-1, 7};
                             // RoundTripDetails expects two script lines after the round trip, so
                             // the new page's script already holds one line besides this one,
                             // which goes in front of it.
                             page.script.Insert(0, line);
                           }),
    Case<TLcfGroundItem>("terrain",
                         [](TLcfGroundItem& g) {
                           g.damage = -10;
                           g.footstepSound.fileName = "";
                           g.airshipCanLand = false;
                           // specialBattles is a bit set; two bits are combined so a value with
                           // more than one bit is carried.
                           g.specialBattles = TLcfGroundItem::kBackAttack | TLcfGroundItem::kPincerAttack;
                           g.frontGraphic = "Sky";
                         }),
    Case<TLcfAttribItem>("attribute", [](TLcfAttribItem& a) { a.multiplierA = -9999; }),
    Case<TLcfStatusItem>("state",
                         [](TLcfStatusItem& s) {
                           s.colour = 6;  // state 1 with another state's colour
                           s.carried53 = "kept";
                           s.mpOnMapSteps = 999;
                         }),
    Case<TLcfAnimationItem>("battle animation",
                            [](TLcfAnimationItem& a) {
                              a.largeGraphic = true;
                              a.yPosition = TLcfAnimationItem::kHead;
                              a.timings.Obtain(1).sound.tempo = 150;
                              // Frame 3 exists after ResetFields; its cell 8 is added before
                              // SetFrameCount(2) sets the frame count to 2, after which frame 2 is
                              // edited.
                              a.frames.FindById(3)->cells.Obtain(8).x = -40;
                              a.SetFrameCount(2);
                              a.frames.FindById(2)->cells.Obtain(1).visible = false;
                            }),
    Case<TLcfAnimation2Item>("battler animation",
                             [](TLcfAnimation2Item& a) {
                               a.speed = TLcfAnimation2Item::kFast;
                               a.poses.FindById(1)->name = "";
                               // FindById(32) is dereferenced, so ResetFields must have created a
                               // pose with id 32.
                               a.poses.FindById(32)->kind = TLcfBattleMyCharacterItem::kBattleAnimation;
                               a.weapons.Remove(32);
                             }),
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// The first decode must reproduce the bytes exactly, so no chunk is dropped, reordered or changed.
// Assign into a second empty record must yield the same bytes, and encoding the source again
// afterwards must still match, so Assign leaves its argument as it was.
TEST_P(RoundTrip, DecodeEncodeDecodeIsStable) {
  const RoundTripCase& c = GetParam();
  Bytes bytes = c.populated()->Encode();
  auto first = c.empty();
  first->Decode(bytes);
  EXPECT_EQ(first->Encode(), bytes) << c.what;
  auto second = c.empty();
  second->Assign(*first);
  EXPECT_EQ(second->Encode(), bytes) << c.what;
  EXPECT_EQ(first->Encode(), bytes) << c.what << ": Assign must not change its source";
}

// Runs the body once for each entry of kCases.
INSTANTIATE_TEST_SUITE_P(Records, RoundTrip, ::testing::ValuesIn(kCases));

// Equal bytes alone would pass if decoding and encoding lost a value in the same way, so this
// reads selected troop values back field by field.
TEST(RoundTripDetails, ValuesComeBack) {
  TLcfMonGroupItem t(1);
  t.Decode(kCases[5].populated()->Encode());
  // Two pages are expected, so the populated troop holds a page 1 besides the page obtained with
  // id 2.
  ASSERT_EQ(t.pages.Count(), 2);
  const TLcfBattleEventPageItem& page = *t.pages.FindById(2);
  EXPECT_TRUE(page.trigger.Has(TLcfBattleEventTrigger::kTurn));
  EXPECT_EQ(page.trigger.variableValue, -999999);
  ASSERT_EQ(page.script.Count(), 2);
  EXPECT_EQ(page.script.Line(0).params, (std::vector<int32_t>{-1, 7}));
  EXPECT_EQ(t.members.FindById(1)->x, 160);
  EXPECT_TRUE(t.members.FindById(2)->hidden);
}

// Each byte string declares nested data longer than what follows, or omits a terminator, as each
// name says; Decode must throw ReadError instead of reading past the end.
TEST(DamagedInput, NestedDataThatEndsEarlyIsAReadError) {
  struct Damaged {
    const char* what;
    std::function<std::unique_ptr<TCatalogBaseItem>()> empty;
    Bytes bytes;
  };
  const Damaged cases[] = {
      {"troop page script cut inside a line", [] { return std::make_unique<TLcfMonGroupItem>(1); },
       B({0x0B, 0x0A, 0x01, 0x01, 0x0B, 0x01, 0x03, 0x0C, 0x02, 0x81, 0x00, 0x00, 0x00})},
      {"enemy action catalog larger than its chunk", [] { return std::make_unique<TLcfMonsterItem>(1); },
       B({0x2A, 0x03, 0x05, 0x01, 0x00, 0x00})},
      {"learned skill without terminator", [] { return std::make_unique<TLcfPlayerItem>(1); },
       B({0x3F, 0x05, 0x01, 0x01, 0x01, 0x01, 0x05, 0x00})},
      {"animation cell catalog cut short", [] { return std::make_unique<TLcfAnimationItem>(1); },
       B({0x0C, 0x05, 0x01, 0x01, 0x01, 0x01, 0x02, 0x00})},
      {"skill sound without terminator", [] { return std::make_unique<TLcfSkillItem>(1); },
       B({0x10, 0x03, 0x03, 0x01, 0x05, 0x00})},
      {"trigger chunk length beyond the page", [] { return std::make_unique<TLcfMonGroupItem>(1); },
       B({0x0B, 0x05, 0x01, 0x01, 0x02, 0x40, 0x00, 0x00})},
  };
  // A fresh empty record per case keeps a partly read earlier case from affecting the next.
  for (const Damaged& c : cases) {
    auto record = c.empty();
    EXPECT_THROW(record->Decode(c.bytes), ReadError) << c.what;
  }
}

// A chunk whose length does not suit its field is passed over by its length and reading goes on:
// the trigger flags stay {0, 0} while the following switch chunk still sets switchA to 7.
TEST(DamagedInput, WronglySizedBlocksAreSkippedAndTheRestIsRead) {
  TLcfBattleEventTrigger trigger;
  trigger.Decode(B({0x01, 0x03, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0x07, 0x00}));
  EXPECT_EQ(trigger.flags, (std::array<uint8_t, 2>{0, 0}));
  EXPECT_EQ(trigger.switchA, 7);

  // Likewise the animation's wrongly sized first chunk yields kFeet for yPosition, and the next
  // chunk still sets the scope to kScreen.
  TLcfAnimationItem animation(1);
  animation.Decode(B({0x0A, 0x02, 0x00, 0x01, 0x09, 0x01, 0x01, 0x00}));
  EXPECT_EQ(animation.yPosition, TLcfAnimationItem::kFeet);
  EXPECT_EQ(animation.scope, TLcfAnimationItem::kScreen);
}

}  // namespace
}  // namespace tessaly
