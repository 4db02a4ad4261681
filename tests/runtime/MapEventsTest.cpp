/*
 * Checks how event page conditions are judged against the data of a game that has just started,
 * and how each map event's starting page is chosen. The first test runs a table of conditions
 * through HoldsAtNewGame, using a party of actors 3 and 5. The second test builds a map with two
 * events. It expects StartingEvents and StartingPage to pick the highest page whose condition
 * holds, and to leave out an event that has no such page.
 */
#include "runtime/game/MapEvents.h"

#include <gtest/gtest.h>

namespace tessaly::runtime {
namespace {

using Flag = TLcfEventCondition::Flag;

TEST(MapEvents, ConditionsAsANewGameFindsThem) {
  TLcfSystem system;
  // The actor cases look for actor 5, who is in this party, and actor 4, who is not.
  system.SetPartySize(2);
  system.SetPartyMember(0, 3);
  system.SetPartyMember(1, 5);
  struct Case {
    const char* what;
    uint8_t flags;
    int32_t compare, value, actor;
    bool holds;
  };
  // The case names give the meaning of each comparison code. With variable 0 at 0, "at least 0",
  // "equal 0", "not equal 2" and "less than 1" hold. Code 9 matches no comparison and fails.
  const Case cases[] = {
      {"no conditions", 0, 1, 0, 1, true},
      {"switch A is off", Flag::kSwitchA, 1, 0, 1, false},
      {"switch B is off", Flag::kSwitchB, 1, 0, 1, false},
      {"no items are owned", Flag::kItem, 1, 0, 1, false},
      {"timers do not run", Flag::kTimer1, 1, 0, 1, false},
      {"variable 0 >= 0", Flag::kVariable, 1, 0, 1, true},
      {"variable 0 >= 1", Flag::kVariable, 1, 1, 1, false},
      {"variable 0 = 0", Flag::kVariable, 0, 0, 1, true},
      {"variable 0 <= -1", Flag::kVariable, 2, -1, 1, false},
      {"variable 0 != 2", Flag::kVariable, 5, 2, 1, true},
      {"variable 0 < 1", Flag::kVariable, 4, 1, 1, true},
      {"unknown comparison", Flag::kVariable, 9, 0, 1, false},
      {"actor in the initial party", Flag::kActor, 1, 0, 5, true},
      {"actor not in the party", Flag::kActor, 1, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLcfEventCondition condition;
    condition.flags = c.flags;
    condition.variableCompare = c.compare;
    condition.variableValue = c.value;
    condition.actor = c.actor;
    EXPECT_EQ(HoldsAtNewGame(condition, system), c.holds);
  }
}

TEST(MapEvents, TheHighestPageThatHoldsIsInForce) {
  TLcfSystem system;
  TLcfMap map(1);
  TLcfEventItem& event = map.events.Obtain(1);
  event.x = 4;
  event.y = 2;
  // Page 2 needs switch A, which is off at the start of a new game. Page 3 has no conditions, so
  // it holds and, being the higher page, is the one in force.
  event.pages.Obtain(2).condition.flags = Flag::kSwitchA;  // page 3 holds, page 2 not
  event.pages.Obtain(3).graphicName = "Guard";
  TLcfEventItem& never = map.events.Obtain(2);
  // This event's only page needs an item, and none are owned, so it has no starting page and
  // StartingEvents leaves it out.
  never.pages.Obtain(1).condition.flags = Flag::kItem;

  const auto events = StartingEvents(map, system);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].page->Id(), 3);
  EXPECT_EQ(events[0].x, 4);
  EXPECT_EQ(events[0].y, 2);
  EXPECT_EQ(StartingPage(never, system), nullptr);
}

}  // namespace
}  // namespace tessaly::runtime
