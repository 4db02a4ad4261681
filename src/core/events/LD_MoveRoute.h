// Move routes: the list of move commands of an event page (and, in the same
// encoding, of the move-event command's parameters).
#pragma once

#include <string_view>
#include <vector>

#include "core/storage/Catalog.h"

namespace tessaly {

namespace movecode {
inline constexpr int32_t kSwitchOn = 32;
inline constexpr int32_t kSwitchOff = 33;
inline constexpr int32_t kChangeGraphic = 34;
inline constexpr int32_t kPlaySe = 35;
inline constexpr int32_t kLast = 41;
}  // namespace movecode

// One move command. Which of the operands are used depends on the code:
// switch ON/OFF use `switchId`; change graphic uses `fileName` and `index`;
// play SE uses `fileName`, `volume`, `tempo` and `balance`.
struct TLcfMoveRouteItem {
  int32_t code = 0;
  int32_t switchId = 0;
  ByteString fileName;
  int32_t index = 0;
  int32_t volume = 0;
  int32_t tempo = 0;
  int32_t balance = 0;

  bool operator==(const TLcfMoveRouteItem&) const = default;
};

// The command's display name ("Move Up", "Turn 90\xB0 Right" …); empty for an
// unknown code. Bytes of the Windows Western code page.
std::string_view MoveCommandName(int32_t code);

// The route bytes: commands one after another until the data ends.
void WriteMoveCommands(ByteWriter& out, const std::vector<TLcfMoveRouteItem>& commands);
size_t MoveCommandsSize(const std::vector<TLcfMoveRouteItem>& commands);
// Reads commands until `in` is exhausted; a command cut short is a read error.
std::vector<TLcfMoveRouteItem> ReadMoveCommands(ByteReader& in);

// Field operations of the route bytes chunk (for tools that show routes).
const FieldOps& MoveRouteBytesOps();

class TLcfMoveRoute final : public TCatalogBaseItem {
 public:
  TLcfMoveRoute() { ResetFields(); }
  const RecordSchema& Schema() const override;

  std::vector<TLcfMoveRouteItem> commands;
  bool repeat = true;
  bool skipIfBlocked = false;
};

}  // namespace tessaly
