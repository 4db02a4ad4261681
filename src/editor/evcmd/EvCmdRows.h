// Row groups that many command dialogs share: the actor target, the operation,
// the operand (constant or variable) and fixed-or-variable IDs.
#pragma once

#include <string>
#include <vector>

#include "editor/evcmd/EvCmdModel.h"

namespace tessaly {

using EvRows = std::vector<EvRow>;

// Appends `more` to `rows`.
void AddRows(EvRows& rows, EvRows more);
// `rows` followed by `more`.
EvRows Concat(EvRows rows, EvRows more);

// "Entire Party" / "Fixed" (actor list) / "Variable" at kindSlot, the actor or
// variable at kindSlot + 1.
EvRows ActorTargetRows(int kindSlot);
// "Increase" / "Decrease".
EvRow OperationRow(int slot, std::vector<std::string> captions = {"Increase", "Decrease"});
// "Constant" (a number in [min, max]) / "Variable" at kindSlot, the value at valueSlot.
EvRows OperandRows(int kindSlot, int valueSlot, int32_t min, int32_t max,
                   const std::string& group = "Operand");
// "Fixed" (the given row) / "Variable" at kindSlot, the ID or variable at valueSlot.
EvRows FixedOrVariableRows(const std::string& what, int kindSlot, EvRow fixedRow, const std::string& group);

// The music box (file and picker) with its fade-in, volume, tempo and balance from firstSlot.
EvRows MusicRows(int firstSlot);
// The sound box with its volume, tempo and balance from firstSlot.
EvRows SoundRows(int firstSlot);

EvCmdDecl MakeDecl(int32_t code, std::string caption, EvRows rows, std::vector<int32_t> defaults = {});

}  // namespace tessaly
