// The events of the start map as a new game finds them: each shows the page
// whose conditions hold when every switch is off, every variable 0, the
// inventory empty, the timers stopped and the party the initial one.
#pragma once

#include <vector>

#include "core/database/LD_System.h"
#include "core/maps/LD_Map.h"

namespace tessaly::runtime {

// Event priority: drawn below the characters, among them (and in their way), above them.
enum class EventLayer : uint8_t { Below = 0, Same = 1, Above = 2 };

struct FieldEvent {
  int x = 0;
  int y = 0;
  const TLcfEventPageItem* page = nullptr;
  EventLayer Layer() const { return page->priority <= 2 ? EventLayer(page->priority) : EventLayer::Below; }
};

// Whether a page's conditions hold at the start of a new game.
bool HoldsAtNewGame(const TLcfEventCondition& condition, const TLcfSystem& system);
// The highest-numbered page that holds; nothing when none does.
const TLcfEventPageItem* StartingPage(const TLcfEventItem& event, const TLcfSystem& system);
// Every event of the map with a page in force, in event order.
std::vector<FieldEvent> StartingEvents(const TLcfMap& map, const TLcfSystem& system);

}  // namespace tessaly::runtime
