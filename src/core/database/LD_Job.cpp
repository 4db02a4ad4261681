/*
 * Schemas for classes and their learned-skill entries, plus upkeep of a class's battle command
 * slots. The class schema adds its name, a carried string and the learned-skill list to the shared
 * player-base rows. The editor keeps the slots a contiguous filled run by settling them after
 * every choice.
 */
#include "core/database/LD_Job.h"

namespace tessaly {

const RecordSchema& TLcfJobLearningItem::Schema() const {
  static const RecordSchema schema = MakeSchema("TLcfJobLearningItem");
  return schema;
}

const RecordSchema& TLcfJobItem::Schema() const {
  using F = Fields<TLcfJobItem>;
  using R = TLcfJobItem;
  static const RecordSchema schema =
      SchemaWithShared("TLcfJobItem", SharedRows<R>(),  //
                       F::String<&R::name>(1, "name"), F::String<&R::carried2>(2, "carried 2"),
                       F::Catalog<&R::learnedSkills>(63, "learned skills"));
  return schema;
}

void TLcfJobItem::ResetFields() {
  TLcfPlayerBaseItem::ResetFields();
  // The base reset fills every command slot; the last slot is then overridden to 0.
  battleCommands[kBattleCommandSlots - 1] = 0;
}

// Example with commandCount 4 and slots 3, 5, 2: slot 0 passes, 5 exceeds 4, so filled is 1. Slot
// 1 becomes 0 and later slots become kEmptyCommand, discarding the 2.
int TLcfJobItem::SettleBattleCommands(int32_t commandCount) {
  int filled = 0;
  while (filled < kEditableCommandSlots && BattleCommand(filled) >= 1 &&
         BattleCommand(filled) <= commandCount) {
    ++filled;
  }
  for (int slot = filled; slot < kEditableCommandSlots; ++slot) {
    SetBattleCommand(slot, slot == filled ? 0 : kEmptyCommand);
  }
  return filled;
}

// Storing 0 in a middle slot makes the settle empty every slot after it.
void TLcfJobItem::ChooseBattleCommand(int slot, int32_t commandId, int32_t commandCount) {
  SetBattleCommand(slot, commandId);
  SettleBattleCommands(commandCount);
}

}  // namespace tessaly
