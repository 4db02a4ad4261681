// Actor commands, names and graphics, system music, sounds and graphics and the
// screen transitions: the dialogs 10410 to 10690.
#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdRows.h"

namespace tessaly {

namespace {

// Copies a ChoiceList into the vector of strings that ComboRow takes. Each file's anonymous
// namespace has its own copy, so the two never clash.
std::vector<std::string> Strings(ChoiceList list) {
  return {list.begin(), list.end()};
}

// Actor target, operation and operand: EXP, level, HP and MP.
EvRows TargetOperationOperand(int32_t max) {
  // Starts from the actor target rows at slot 0. The operation row at slot 2 and the defaults of
  // {0, 1} show that those target rows fill slots 0 and 1.
  EvRows rows = ActorTargetRows(0);
  rows.push_back(OperationRow(2));
  // The operand kind goes to slot 3 and its value to slot 4, within 0..max. Change EXP passes
  // 999999 here, Change Level 99 and HP and MP 9999.
  AddRows(rows, OperandRows(3, 4, 0, max));
  return rows;
}

// Takes the declaration by value and appends one row. The callers use it to add a check box at
// slot 5, just after the operand slots 3 and 4.
EvCmdDecl WithOption(EvCmdDecl decl, EvRow option) {
  decl.rows.push_back(std::move(option));
  return decl;
}

// The parameter combo takes slot 3, so the operand moves to slots 4 and 5. The six defaults cover
// slots 0 to 5, with slot 1 set to 1.
EvCmdDecl ChangeStats() {
  EvRows rows = ActorTargetRows(0);
  rows.push_back(OperationRow(2));
  rows.push_back(ComboRow("ComboBoxStat", "Parameter", 3, Strings(kActorStats)).In("Parameter"));
  AddRows(rows, OperandRows(4, 5, 0, 999));
  return MakeDecl(10430, "Change Parameters", std::move(rows), {0, 1, 0, 0, 0, 0});
}

EvCmdDecl ChangeSkills() {
  EvRows rows = ActorTargetRows(0);
  rows.push_back(OperationRow(2, {"Learn", "Forget"}));
  // Slot 3 holds the fixed-or-variable choice and slot 4 the skill list. The defaults start slot 4
  // at 1.
  AddRows(rows, FixedOrVariableRows("Skill", 3, DataListRow("ComboBoxSkill", "Skill", 4, EvDbSource::Skills),
                                    "Skill"));
  return MakeDecl(10440, "Change Skills", std::move(rows), {0, 1, 0, 0, 1});
}

EvCmdDecl ChangeEquipment() {
  EvRows rows = ActorTargetRows(0);
  rows.push_back(OperationRow(2, {"Equip", "Unequip"}));
  // Each item row is tied to slot 2 holding 0 (Equip). The slot combo below also uses slot 3 but
  // is tied to slot 2 holding 1 (Unequip). So slot 3 means the fixed-or-variable choice when
  // equipping and the equipment slot when unequipping.
  for (EvRow& row :
       FixedOrVariableRows("Item", 3, DataListRow("ComboBoxItem", "Item", 4, EvDbSource::Items), "Equipment"))
    rows.push_back(std::move(row.When(2, 0)));
  rows.push_back(ComboRow("ComboBoxSlot", "Slot", 3, Strings(kEquipmentSlots)).In("Equipment").When(2, 1));
  return MakeDecl(10450, "Change Equipment", std::move(rows), {0, 1, 0, 0, 1});
}

EvCmdDecl ChangeState() {
  EvRows rows = ActorTargetRows(0);
  rows.push_back(OperationRow(2, {"Inflict", "Remove"}));
  // The state list sits at slot 3, which the fourth default starts at 1.
  rows.push_back(DataListRow("ComboBoxState", "State", 3, EvDbSource::States).In("State"));
  return MakeDecl(10480, "Change State", std::move(rows), {0, 1, 0, 1});
}

EvCmdDecl DamageProcessing() {
  EvRows rows = ActorTargetRows(0);
  // The damage inputs fill slots 2 to 5 and the store check slot 6. The variable at slot 7 is tied
  // to slot 6 holding 1, so it applies only when the check is set.
  AddRows(rows, {
                    NumberRow("DialEditAttack", "Attack", 2, 0, 999).In("Damage"),
                    NumberRow("DialEditDefense", "Defense Modifier %", 3, 0, 100).In("Damage"),
                    NumberRow("DialEditMind", "Mind Modifier %", 4, 0, 100).In("Damage"),
                    NumberRow("DialEditVariance", "Variance", 5, 0, 10).In("Damage"),
                    CheckRow("CheckBoxStore", "Store Damage in Variable", 6).In("Result"),
                    VariableRow("DashBoxStoreVar", "Variable", 7).In("Result").When(6, 1),
                });
  // There are eight defaults, one per slot 0 to 7, and only the store variable at slot 7 starts at
  // 1.
  return MakeDecl(10500, "Damage Processing", std::move(rows), {0, 1, 0, 0, 0, 0, 0, 1});
}

// Every caller puts the actor list at slot 0.
EvRow ActorRow(int slot) {
  return DataListRow("ComboBoxActor", "Actor", slot, EvDbSource::Actors);
}

EvCmdDecl ChangeName(int32_t code, std::string caption, std::string label) {
  // The text row takes no slot. The single default starts the actor list at slot 0 at 1.
  return MakeDecl(code, std::move(caption), {ActorRow(0), TextRow("EditName", std::move(label))}, {1});
}

// The material row takes no slot, and the wallpaper and font radios use slots 0 and 1. No defaults
// are passed.
EvCmdDecl ChangeSystemGraphic() {
  return MakeDecl(
      10680, "Change System Graphic",
      {
          MaterialRow("MaterialBox", "System Graphic", "System"),
          RadioRow("RadioGroupWallpaper", "Wallpaper", 0, {"Stretch to Fit", "Tile"}).In("Wallpaper"),
          RadioRow("RadioGroupFont", "Font", 1, {"Font 1", "Font 2"}).In("Font"),
      });
}

EvCmdDecl ChangeTransition() {
  return MakeDecl(10690, "Change Screen Transition",
                  {
                      ComboRow("ComboBoxSlot", "Transition", 0, Strings(kTransitionSlots)),
                      TransitionRow("ComboBoxEffect", "Effect", 1, 0),
                  });
}

}  // namespace

// Each declaration is copied out of the initializer list and then moved into the map under its
// code. Because operator[] is used, a repeated code keeps the last entry.
void AddActorAndSystemDecls(std::map<int32_t, EvCmdDecl>& decls) {
  for (EvCmdDecl decl : {
           // Change EXP, Level and HP differ only in the operand maximum and the check box added
           // at slot 5. Change MP takes no check box.
           WithOption(MakeDecl(10410, "Change EXP", TargetOperationOperand(999999), {0, 1}),
                      CheckRow("CheckBoxLevelUp", "Show Level Up Message", 5)),
           WithOption(MakeDecl(10420, "Change Level", TargetOperationOperand(99), {0, 1}),
                      CheckRow("CheckBoxLevelUp", "Show Level Up Message", 5)),
           ChangeStats(),
           ChangeSkills(),
           ChangeEquipment(),
           WithOption(MakeDecl(10460, "Change HP", TargetOperationOperand(9999), {0, 1}),
                      CheckRow("CheckBoxDeath", "Allow Death", 5)),
           MakeDecl(10470, "Change MP", TargetOperationOperand(9999), {0, 1}),
           ChangeState(),
           MakeDecl(10490, "Recover All", ActorTargetRows(0), {0, 1}),
           DamageProcessing(),
           ChangeName(10610, "Change Actor Name", "New Name"),
           ChangeName(10620, "Change Actor Nickname", "New Nickname"),
           MakeDecl(10630, "Change Actor Graphic",
                    {ActorRow(0), CharacterRow("CharacterBox", "Graphic", 1),
                     CheckRow("CheckBoxTransparent", "Transparent", 2)},
                    {1}),
           MakeDecl(10640, "Change Actor Faceset", {ActorRow(0), FaceRow("FaceBox", "Face", 1)}, {1}),
           MakeDecl(10650, "Change Vehicle Graphic",
                    {ComboRow("ComboBoxVehicle", "Vehicle", 0, Strings(kVehicles)),
                     CharacterRow("CharacterBox", "Graphic", 1)}),
           MakeDecl(10660, "Change System BGM",
                    Concat({ComboRow("ComboBoxSlot", "Type", 0, Strings(kSystemMusicSlots))}, MusicRows(1)),
                    {0, 0, 100, 100, 50}),
           MakeDecl(10670, "Change System SE",
                    Concat({ComboRow("ComboBoxSlot", "Type", 0, Strings(kSystemSoundSlots))}, SoundRows(1)),
                    {0, 100, 100, 50}),
           ChangeSystemGraphic(),
           ChangeTransition(),
       })
    decls[decl.code] = std::move(decl);
}

}  // namespace tessaly
