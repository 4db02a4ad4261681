// The move route editor's rules without a window: its 42 command buttons in
// panel order, the 200-command limit and clipboard block 567.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/events/LD_MoveRoute.h"

namespace tessaly {

inline constexpr int kMaxMoveCommands = 200;

struct MoveRouteButton {
  const char* name;     // object name of the button
  const char* caption;  // UTF-8
  int32_t code;
};

// The buttons in panel order; the order is not the order of the codes
// ("Increase Speed", the 13th, inserts code 28).
std::span<const MoveRouteButton> MoveRouteButtons();

// Inserts in front of `row` (the end line's row, Count(), appends); false and
// nothing inserted when the route holds the maximum or the row is outside.
bool InsertMoveCommand(std::vector<TLcfMoveRouteItem>& commands, int row, const TLcfMoveRouteItem& command);

// Clipboard block 567: a 32-bit byte count, then one command in the route
// encoding.
std::vector<uint8_t> EncodeMoveCommandBlock(const TLcfMoveRouteItem& command);
// The block's one command, or nothing when it is damaged or holds another count.
std::optional<TLcfMoveRouteItem> DecodeMoveCommandBlock(std::span<const uint8_t> block);

}  // namespace tessaly
