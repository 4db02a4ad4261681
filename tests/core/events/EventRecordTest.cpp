/*
 * Checks the binary form of event records: pages, conditions and move routes are encoded to chunk
 * bytes and decoded back, comparing both the exact bytes and the restored fields. kFreshCondition
 * and kFreshRoute are nested inside kFreshPage, so a change to either default layout also breaks
 * the page test. Decode is fed lying sizes and overlong lengths to check that sizes are recomputed
 * from the data and that bad lengths raise ReadError. The remaining tests cover move command
 * names, page tile IDs, event reset and copying, and ID labels.
 */
#include <gtest/gtest.h>

#include "../database/TestBytes.h"

#include "core/events/LD_Event.h"

namespace tessaly {
namespace {

using test::B;
using test::Cat;

// A fresh condition: flags always written, actor 1 written because its chunk
// is kept whenever it could not be told from a missing one.
const Bytes kFreshCondition = B({0x01, 0x01, 0x00, 0x07, 0x01, 0x01, 0x00});
// A fresh route: no size (0), empty route bytes, repeat and skip at defaults.
const Bytes kFreshRoute = B({0x0C, 0x00, 0x00});

// Expected bytes of a page built from its ID alone. It holds the condition, the display and
// movement chunks, the route, and a script of one all-zero line whose size chunk reads 4.
const Bytes kFreshPage = Cat({
    B({0x02, 0x07}),
    kFreshCondition,
    B({0x17, 0x01, 0x02,    // direction down
       0x19, 0x01, 0x00,    // transparent
       0x1F, 0x01, 0x00,    // move type
       0x21, 0x01, 0x00,    // trigger
       0x22, 0x01, 0x00,    // priority
       0x23, 0x01, 0x00,    // overlap
       0x24, 0x01, 0x00}),  // animation type
    B({0x29, 0x03}),
    kFreshRoute,
    B({0x33, 0x01, 0x04,                    // script size 4
       0x34, 0x04, 0x00, 0x00, 0x00, 0x00,  // the end line
       0x00}),
});

TEST(EventPage, AFreshPageWritesItsScriptAsOneEndLine) {
  TLcfEventPageItem page(1);
  EXPECT_EQ(page.Encode(), kFreshPage);
  TLcfEventPageItem back(1);
  back.Decode(kFreshPage);
  ASSERT_EQ(back.script.Count(), 1);
  // Decoding restores exactly one end line, equal to a default-constructed line.
  EXPECT_EQ(back.script.Line(0), TLcfEventScriptLine{});
  EXPECT_EQ(back.direction, 2);
  EXPECT_EQ(back.moveFrequency, 3);
}

// Round-trips one script line, four route commands of different shapes and a non-default repeat
// flag. Re-encoding the decoded page must reproduce the first encoding byte for byte.
TEST(EventPage, ScriptAndRouteSurviveARoundTripAndTheSizeFollowsTheBytes) {
  TLcfEventPageItem page(1);
  page.script.Insert(0, TLcfEventScriptLine{10110, 0, "Hello", {}});
  page.moveRoute.commands = {{0, 0, "", 0, 0, 0, 0},
                             {movecode::kSwitchOn, 12, "", 0, 0, 0, 0},
                             {movecode::kChangeGraphic, 0, "Hero", 3, 0, 0, 0},
                             {movecode::kPlaySe, 0, "Bell", 0, 80, 100, 50}};
  page.moveRoute.repeat = false;
  Bytes encoded = page.Encode();
  TLcfEventPageItem back(1);
  back.Decode(encoded);
  EXPECT_EQ(back.script, page.script);
  EXPECT_EQ(back.moveRoute.commands, page.moveRoute.commands);
  EXPECT_FALSE(back.moveRoute.repeat);
  EXPECT_EQ(back.Encode(), encoded);

  // A size chunk that disagrees with the bytes is not trusted.
  Bytes lying = Cat({B({0x33, 0x01, 0x7F, 0x34, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00})});
  back.Decode(lying);
  EXPECT_EQ(back.script.Count(), 1);
  EXPECT_EQ(back.script.EncodedSize(), 4u);
}

// Encode must leave the page unchanged, so the script compared before and after the call has to be
// equal.
TEST(EventPage, EncodingLeavesTheRecordAsItWas) {
  TLcfEventPageItem page(1);
  page.script.Append(TLcfEventScriptLine{10, 1, "x", {1, 2}});
  TLcfEventScriptList before = page.script;
  page.Encode();
  EXPECT_EQ(page.script, before);
}

// With graphicName empty, the tile ID is 10000 plus graphicIndex, so index 5 gives 10005. Any
// non-empty name makes the result nullopt.
TEST(EventPage, WithoutAGraphicNameThePageShowsAnUpperTile) {
  TLcfEventPageItem page(1);
  page.graphicIndex = 5;
  EXPECT_EQ(page.GraphicTileId(), 10005);
  page.graphicName = "Hero";
  EXPECT_EQ(page.GraphicTileId(), std::nullopt);
}

// Actor 0 and variable comparison 0 differ from the fresh defaults. Their chunks must therefore be
// written, and they must come back as 0 rather than be taken for missing chunks.
TEST(EventCondition, ActorZeroSurvivesARoundTrip) {
  TLcfEventCondition condition;
  EXPECT_EQ(condition.Encode(), kFreshCondition);
  condition.actor = 0;
  condition.variableCompare = 0;
  condition.timer1 = 90;
  Bytes encoded = condition.Encode();
  EXPECT_EQ(encoded, B({0x01, 0x01, 0x00, 0x07, 0x01, 0x00, 0x08, 0x01, 0x5A, 0x0A, 0x01, 0x00, 0x00}));
  TLcfEventCondition back;
  back.Decode(encoded);
  EXPECT_EQ(back.actor, 0);
  EXPECT_EQ(back.variableCompare, 0);
}

// With repeat on and skip off, only the size and command chunks are written. Turning repeat off
// and skip on adds a chunk for each flag.
TEST(MoveRoute, RepeatOnAndSkipOffWriteNeitherFlag) {
  TLcfMoveRoute route;
  route.commands = {{movecode::kSwitchOff, 300, "", 0, 0, 0, 0}};
  EXPECT_EQ(route.Encode(), B({0x0B, 0x01, 0x03, 0x0C, 0x03, 0x21, 0x82, 0x2C, 0x00}));
  route.repeat = false;
  route.skipIfBlocked = true;
  EXPECT_EQ(route.Encode(),
            B({0x0B, 0x01, 0x03, 0x0C, 0x03, 0x21, 0x82, 0x2C, 0x15, 0x01, 0x00, 0x16, 0x01, 0x01, 0x00}));
}

// Decode throws ReadError whenever a length inside the route bytes exceeds the bytes that remain.
TEST(MoveRoute, ACommandCutShortIsAReadError) {
  TLcfMoveRoute route;
  EXPECT_THROW(route.Decode(B({0x0C, 0x02, 0x22, 0x05, 0x00})), ReadError);  // graphic name runs out
  // A name length of 4 GiB is refused before anything is allocated.
  EXPECT_THROW(route.Decode(B({0x0C, 0x07, 0x23, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x00})), ReadError);
}

// The degree sign is the single byte 0xB0. Code 41 is the last named code, and 42 gives an empty
// string.
TEST(MoveRoute, NamesUseTheWesternDegreeSign) {
  EXPECT_EQ(MoveCommandName(0), "Move Up");
  EXPECT_EQ(MoveCommandName(16), "Turn 90\xB0 Right");
  EXPECT_EQ(MoveCommandName(41), "Increase Opacity");
  EXPECT_EQ(MoveCommandName(42), "");
}

// ResetFields clears the name and leaves exactly one page, with ID 1, so page 2 is gone. Get on an
// absent ID throws InvalidIdError in both the page list and the event list.
TEST(MapEvent, ResetLeavesOnePageAndLookupsOfMissingIdsFail) {
  TLcfEventItem event(3);
  event.name = "Door";
  event.pages.Obtain(2);
  event.ResetFields();
  EXPECT_EQ(event.name, "");
  EXPECT_EQ(event.pages.Count(), 1);
  EXPECT_NO_THROW(event.pages.Get(1));
  EXPECT_THROW(event.pages.Get(2), InvalidIdError);
  TLcfEvent events;
  events.Obtain(4);
  EXPECT_NO_THROW(events.Get(4));
  EXPECT_THROW(events.Get(5), InvalidIdError);
}

// Assign copies the fields and every page but keeps the copy's own ID of 9. The equal encodings
// show that Encode does not write the ID.
TEST(MapEvent, ARoundTripCopiesEveryPage) {
  TLcfEventItem event(7);
  event.name = "Chest";
  event.x = 12;
  event.pages.Obtain(2).condition.flags = TLcfEventCondition::kSwitchA;
  TLcfEventItem copy(9);
  copy.Assign(event);
  EXPECT_EQ(copy.Id(), 9);
  EXPECT_EQ(copy.pages.Count(), 2);
  EXPECT_EQ(copy.pages.Get(2).condition.flags, TLcfEventCondition::kSwitchA);
  EXPECT_EQ(copy.Encode(), event.Encode());
}

// The ID is padded to four digits. ':' and the name are added only when the name is non-empty.
TEST(MapEvent, LabelsShowTheNameOnlyWhenThereIsOne) {
  EXPECT_EQ(FormatIdLabel(7, ""), "0007");
  EXPECT_EQ(FormatIdLabel(12, "Door"), "0012:Door");
}

}  // namespace
}  // namespace tessaly
