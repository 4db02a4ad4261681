/*
 * Holds the move route editor's window-free rules: the button table in panel order, the bounded
 * insert into a route, and the clipboard form of a single command. EncodeMoveCommandBlock writes
 * one command with the same route encoding used for whole routes and wraps it in a sized block.
 * DecodeMoveCommandBlock reverses those two steps and rejects anything that is not exactly one
 * command with a known code.
 */
#include "editor/events/MoveRouteModel.h"

#include <algorithm>
#include <array>

#include "core/storage/Clipboard.h"

namespace tessaly {

namespace {

// Each code from 0 to 41 appears exactly once. The last four entries, 32 to 35, are the buttons
// whose captions end in "..." because they ask for a value before inserting.
constexpr std::array<MoveRouteButton, 42> kButtons = {{
    {"ButtonMoveUp", "Move Up", 0},
    {"ButtonMoveRight", "Move Right", 1},
    {"ButtonMoveDown", "Move Down", 2},
    {"ButtonMoveLeft", "Move Left", 3},
    {"ButtonMoveUpperRight", "Move Upper Right", 4},
    {"ButtonMoveLowerRight", "Move Lower Right", 5},
    {"ButtonMoveLowerLeft", "Move Lower Left", 6},
    {"ButtonMoveUpperLeft", "Move Upper Left", 7},
    {"ButtonMoveRandom", "Move at Random", 8},
    {"ButtonMoveToward", "Move Toward Player", 9},
    {"ButtonMoveAway", "Move Away from Player", 10},
    {"ButtonStepForward", "1 Step Forward", 11},
    {"ButtonSpeedUp", "Increase Speed", 28},
    {"ButtonSpeedDown", "Decrease Speed", 29},
    {"ButtonTurnUp", "Turn Up", 12},
    {"ButtonTurnRight", "Turn Right", 13},
    {"ButtonTurnDown", "Turn Down", 14},
    {"ButtonTurnLeft", "Turn Left", 15},
    {"ButtonTurnRight90", "Turn 90\u00b0 Right", 16},
    {"ButtonTurnLeft90", "Turn 90\u00b0 Left", 17},
    {"ButtonTurn180", "Turn 180\u00b0", 18},
    {"ButtonTurn90Either", "Turn 90\u00b0 Left or Right", 19},
    {"ButtonTurnRandom", "Turn at Random", 20},
    {"ButtonTurnToward", "Turn toward Player", 21},
    {"ButtonTurnAway", "Turn away from Player", 22},
    {"ButtonWait", "Wait", 23},
    {"ButtonFrequencyUp", "Increase Frequency", 30},
    {"ButtonFrequencyDown", "Decrease Frequency", 31},
    {"ButtonJump", "Jump", 24},
    {"ButtonLand", "Land", 25},
    {"ButtonDirectionFixOn", "Direction Fix ON", 26},
    {"ButtonDirectionFixOff", "Direction Fix OFF", 27},
    {"ButtonThroughOn", "Through ON", 36},
    {"ButtonThroughOff", "Through OFF", 37},
    {"ButtonAnimationOff", "Animation OFF", 38},
    {"ButtonAnimationOn", "Animation ON", 39},
    {"ButtonOpacityDown", "Decrease Opacity", 40},
    {"ButtonOpacityUp", "Increase Opacity", 41},
    {"ButtonSwitchOn", "Switch ON...", 32},
    {"ButtonSwitchOff", "Switch OFF...", 33},
    {"ButtonChangeGraphic", "Change Graphic...", 34},
    {"ButtonPlaySe", "Play SE...", 35},
}};

}  // namespace

// The span views a namespace-scope constant array, so it stays valid for the whole program.
std::span<const MoveRouteButton> MoveRouteButtons() {
  return kButtons;
}

// The size limit is checked before the row, so a full route refuses even a valid row. A row equal
// to the size appends: with 3 commands, row 3 puts the new one after the last.
bool InsertMoveCommand(std::vector<TLcfMoveRouteItem>& commands, int row, const TLcfMoveRouteItem& command) {
  if (static_cast<int>(commands.size()) >= kMaxMoveCommands) return false;
  if (row < 0 || row > static_cast<int>(commands.size())) return false;
  commands.insert(commands.begin() + row, command);
  return true;
}

// The command goes in as a one-element list so it is written exactly as a route would write it.
std::vector<uint8_t> EncodeMoveCommandBlock(const TLcfMoveRouteItem& command) {
  ByteWriter body;
  WriteMoveCommands(body, {command});
  return EncodeSizedBlock(body.Buffer());
}

// A framing failure, a read error on truncated data, a count other than one, or a code outside 0
// to movecode::kLast all yield nothing, so a paste can never insert an unknown command.
std::optional<TLcfMoveRouteItem> DecodeMoveCommandBlock(std::span<const uint8_t> block) {
  const std::optional<std::span<const uint8_t>> data = DecodeSizedBlock(block);
  if (!data) return std::nullopt;
  try {
    ByteReader in(*data);
    std::vector<TLcfMoveRouteItem> commands = ReadMoveCommands(in);
    if (commands.size() != 1 || commands.front().code < 0 || commands.front().code > movecode::kLast) {
      return std::nullopt;
    }
    return commands.front();
  } catch (const ReadError&) {
    return std::nullopt;
  }
}

}  // namespace tessaly
