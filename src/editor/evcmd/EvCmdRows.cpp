/*
 * Builds reusable lists of rows that the declarations join together. Each helper puts a choice
 * radio on a kind slot and gates its value rows with When on that slot, so only the row that
 * matches the current choice is enabled. MakeDecl then packs the rows and their defaults into one
 * EvCmdDecl.
 */
#include "editor/evcmd/EvCmdRows.h"

#include <utility>

namespace tessaly {

void AddRows(EvRows& rows, EvRows more) {
  for (EvRow& row : more) rows.push_back(std::move(row));
}

EvRows Concat(EvRows rows, EvRows more) {
  AddRows(rows, std::move(more));
  return rows;
}

EvRows ActorTargetRows(int kindSlot) {
  // The ID lives in the slot right after the kind. For example, kindSlot 2 keeps the choice in
  // slot 2 and the actor or variable in slot 3. With 0 (Entire Party) neither value row is
  // enabled.
  int value = kindSlot + 1;
  return {
      RadioRow("RadioGroupTarget", "Target", kindSlot, {"Entire Party", "Fixed", "Variable"}).In("Target"),
      DataListRow("ComboBoxTargetActor", "Actor", value, EvDbSource::Actors).In("Target").When(kindSlot, 1),
      VariableRow("DashBoxTargetVar", "Variable", value).In("Target").When(kindSlot, 2),
  };
}

EvRow OperationRow(int slot, std::vector<std::string> captions) {
  return RadioRow("RadioGroupOperation", "Operation", slot, std::move(captions)).In("Operation");
}

EvRows OperandRows(int kindSlot, int valueSlot, int32_t min, int32_t max, const std::string& group) {
  return {
      RadioRow("RadioGroupOperand", "Operand", kindSlot, {"Constant", "Variable"}).In(group),
      NumberRow("DialEditOperand", "Constant", valueSlot, min, max).In(group).When(kindSlot, 0),
      VariableRow("DashBoxOperandVar", "Variable", valueSlot).In(group).When(kindSlot, 1),
  };
}

EvRows FixedOrVariableRows(const std::string& what, int kindSlot, EvRow fixedRow, const std::string& group) {
  // The value slot is read before fixedRow is moved, so the variable row shares it. In and When
  // are called on fixedRow itself, and the copy that is moved into the list carries them.
  int valueSlot = fixedRow.slot;
  fixedRow.In(group).When(kindSlot, 0);
  return {
      RadioRow("RadioGroup" + what, group, kindSlot, {"Fixed", "Variable"}).In(group),
      std::move(fixedRow),
      VariableRow("DashBox" + what + "Var", "Variable", valueSlot).In(group).When(kindSlot, 1),
  };
}

namespace {

EvRows PlaybackRows(int first) {
  return {
      NumberRow("DialEditVolume", "Volume %", first, 0, 100),
      NumberRow("DialEditTempo", "Tempo %", first + 1, 50, 150),
      NumberRow("DialEditBalance", "Balance", first + 2, 0, 100),
  };
}

}  // namespace

EvRows MusicRows(int firstSlot) {
  EvRows rows = {MusicRow("MusicBox", "Music", firstSlot),
                 NumberRow("DialEditFadeIn", "Fade-in (milliseconds)", firstSlot, 0, 10000)};
  AddRows(rows, PlaybackRows(firstSlot + 1));
  return rows;
}

EvRows SoundRows(int firstSlot) {
  EvRows rows = {SoundRow("SoundBox", "Sound", firstSlot)};
  // A sound has no fade, so volume, tempo and balance start at firstSlot itself.
  AddRows(rows, PlaybackRows(firstSlot));
  return rows;
}

// Only these four fields are set. The rest keep their defaults: one column, memoryKey 0 (so the
// code is the memory key), and no hand read or write (slot i is Pi).
EvCmdDecl MakeDecl(int32_t code, std::string caption, EvRows rows, std::vector<int32_t> defaults) {
  EvCmdDecl decl;
  decl.code = code;
  decl.caption = std::move(caption);
  decl.rows = std::move(rows);
  decl.defaults = std::move(defaults);
  return decl;
}

}  // namespace tessaly
