// The page operations of the event editor that need no window: new, paste,
// delete and clear page, the graphic change rule, the timer fields and the
// preview's animation timing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/events/LD_Event.h"

namespace tessaly {

inline constexpr int kMaxEventPages = 100;

// New Page: a page after `current` with the current page's graphic, movement,
// trigger, priority, overlap, animation, speed and route, but fresh conditions
// and a fresh script. Returns the new page number, or 0 at the page limit.
int InsertNewPage(TLcfEventItem& event, int current);
// Paste Page: a page after `current` with the block's content (clipboard 564:
// byte count, record count 1, the page's chunks). The block is decoded whole
// first; a damaged one, or the page limit, inserts nothing and gives 0.
int InsertPastedPage(TLcfEventItem& event, int current, std::span<const uint8_t> block);
// Delete Page: removes `current` when at least two pages remain and gives the
// page to show (the same number, or the last page); 0 when nothing was deleted.
int DeletePage(TLcfEventItem& event, int current);
// Clear Page: the page back to a fresh page's settings, keeping its number.
void ClearPage(TLcfEventPageItem& page);

// A new graphic for a page. Going from a tile to a character file turns
// "below characters" into "same as characters", going back does the opposite;
// either way the animation type starts again at 0.
void SetPageGraphic(TLcfEventPageItem& page, const ByteString& name, int32_t index);

// Timer limits are edited as minutes (0-99) and seconds (0-59).
struct MinutesSeconds {
  int minutes = 0;
  int seconds = 0;
};
MinutesSeconds SplitTimer(int32_t totalSeconds);
int32_t JoinTimer(int minutes, int seconds);

// The preview's animation: the interval of its timer and the frames it shows
// in turn (columns for walking animations, rows for the spin), or nothing for
// a still picture.
int PreviewInterval(int32_t speed, uint8_t animationType);
std::vector<int> PreviewCycle(uint8_t animationType);

}  // namespace tessaly
