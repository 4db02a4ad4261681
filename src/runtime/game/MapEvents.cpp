/*
 * Picks, for each event of a map, the page a new game would show, by testing page conditions
 * against the starting state. StartingEvents walks the events, StartingPage walks each event's
 * pages, and HoldsAtNewGame checks the condition flags of one page.
 */
#include "runtime/game/MapEvents.h"

namespace tessaly::runtime {

namespace {

// Every variable is 0 at the start of a new game.
bool ZeroComparesTrue(int32_t compare, int32_t value) {
  // Variables start at 0, so the condition holds when 0 compared with `value` is true: compare 1
  // with value 5 tests 0 >= 5, which is false. Unknown compare codes never hold.
  switch (compare) {
    case 0:
      return 0 == value;
    case 1:
      return 0 >= value;
    case 2:
      return 0 <= value;
    case 3:
      return 0 > value;
    case 4:
      return 0 < value;
    case 5:
      return 0 != value;
    default:
      return false;
  }
}

bool InInitialParty(int32_t actorId, const TLcfSystem& system) {
  for (int i = 0; i < system.partySize; ++i) {
    if (system.PartyMember(i) == actorId) return true;
  }
  return false;
}

}  // namespace

bool HoldsAtNewGame(const TLcfEventCondition& condition, const TLcfSystem& system) {
  using Flag = TLcfEventCondition::Flag;
  // Switches are off, nothing is owned and no timer runs.
  constexpr uint8_t kNeverAtStart =
      Flag::kSwitchA | Flag::kSwitchB | Flag::kItem | Flag::kTimer1 | Flag::kTimer2;
  // Any one of these flags rules the page out, whatever the other conditions say.
  if (condition.flags & kNeverAtStart) return false;
  if ((condition.flags & Flag::kVariable) &&
      !ZeroComparesTrue(condition.variableCompare, condition.variableValue)) {
    return false;
  }
  if ((condition.flags & Flag::kActor) && !InInitialParty(condition.actor, system)) return false;
  return true;
}

const TLcfEventPageItem* StartingPage(const TLcfEventItem& event, const TLcfSystem& system) {
  // Going from the last page down makes the highest-numbered page that holds win; an event with no
  // pages gives nullptr.
  for (int i = event.pages.Count() - 1; i >= 0; --i) {
    const TLcfEventPageItem* page = event.pages.ItemAt(i);
    if (HoldsAtNewGame(page->condition, system)) return page;
  }
  return nullptr;
}

std::vector<FieldEvent> StartingEvents(const TLcfMap& map, const TLcfSystem& system) {
  std::vector<FieldEvent> events;
  for (const TLcfEventItem& event : map.events) {
    if (const TLcfEventPageItem* page = StartingPage(event, system))
      events.push_back({event.x, event.y, page});
  }
  return events;
}

}  // namespace tessaly::runtime
