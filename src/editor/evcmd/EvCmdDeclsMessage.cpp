// Messages, choices, number input, switches, variables, timer, gold, items and
// party: the dialogs 10110 to 10330.
#include <algorithm>

#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdRows.h"

namespace tessaly {

namespace {

// ---- Show Text ------------------------------------------------------------------

EvCmdDecl ShowText() {
  EvCmdDecl decl = MakeDecl(evcode::kShowMessage, "Show Text", {MemoRow("FixedMemo1")});
  decl.read = [](EvCmdState& state, const TLcfEventScriptList& lines, const EvCmdContext&) {
    // The state is cleared first, so reading into a reused state does not append to lines left
    // over from an earlier command.
    state.texts.clear();
    LineRange extent = ExtentOfBlock(lines, 0);
    for (int i = extent.first; i < extent.end; ++i) state.texts.push_back(lines.Line(i).text);
  };
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList&) {
    return BuildTextBlock(evcode::kShowMessage, state.texts);
  };
  return decl;
}

// ---- Show Choices -----------------------------------------------------------------

constexpr int kChoiceCount = 4;
// The cancel radio stores 0 for Disallow, 1 to 4 for a choice and 5 (kCancelOwnBranch) for Branch.
// Only 5 adds a separate case, and that case's header carries the branch index 4.
constexpr int32_t kCancelBranchIndex = 4;
constexpr int32_t kCancelOwnBranch = 5;

// The number of choices: up to the last non-empty text, at least one.
int ChoiceCount(const EvCmdState& state) {
  // The count starts at 1, so four empty texts still give one choice. Empty texts before the last
  // filled one count: "Yes", "", "Maybe", "" gives 3.
  int count = 1;
  for (int i = 0; i < kChoiceCount; ++i)
    if (!state.TextAt(i).empty()) count = i + 1;
  return count;
}

TLcfEventScriptList WriteChoices(const EvCmdState& state, const TLcfEventScriptList& original) {
  int count = ChoiceCount(state);
  // Slot 0 holds the cancel setting read from the opener's first parameter.
  int32_t cancel = state.At(0);
  // A cancel that names a choice beyond the last one would lead nowhere.
  if (cancel >= 1 && cancel <= kChoiceCount && cancel > count) cancel = count;

  ByteString joined;
  // The opener text lists the choice texts joined by ", ", for example "Yes, No".
  for (int i = 0; i < count; ++i) joined += (i > 0 ? ", " : "") + state.TextAt(i);
  TLcfEventScriptLine opener{evcode::kShowChoice, 0, joined, {cancel}};

  std::vector<BlockBranch> branches;
  // Branch bodies are reused only when the original script starts with a Show Choices line.
  // Otherwise there are no branches and every body comes out empty.
  if (original.Count() > 0 && original.Line(0).code == evcode::kShowChoice)
    branches = SplitBlock(original, 0);
  // A body is matched by its header's first parameter, not by position. Each choice therefore
  // keeps the body written for its index, and an index with no branch gets an empty body.
  auto bodyOf = [&](int32_t index) {
    for (const BlockBranch& branch : branches)
      if (original.Line(branch.headerIndex).Param(0) == index) return BranchBodyLines(original, branch);
    return std::vector<TLcfEventScriptLine>{};
  };
  std::vector<BlockPart> parts;
  // Case headers carry the choice text and the index 0 to count-1. Original branches for indices
  // at or beyond count are not written back.
  for (int i = 0; i < count; ++i)
    parts.push_back({TLcfEventScriptLine{evcode::kChoiceCase, 0, state.TextAt(i), {i}}, bodyOf(i)});
  // The cancel case has empty text and parameter 4. It is written only for the Branch setting, so
  // switching cancel away from Branch drops its body.
  if (cancel == kCancelOwnBranch)
    parts.push_back(
        {TLcfEventScriptLine{evcode::kChoiceCase, 0, {}, {kCancelBranchIndex}}, bodyOf(kCancelBranchIndex)});
  return BuildBlock(opener, parts);
}

EvCmdDecl ShowChoices() {
  EvRows rows;
  for (int i = 0; i < kChoiceCount; ++i)
    rows.push_back(
        TextRow("EditChoice" + std::to_string(i + 1), "Choice " + std::to_string(i + 1), i).In("Choices"));
  rows.push_back(RadioRow("RadioGroupCancel", "Cancel", 0,
                          {"Disallow", "Choice 1", "Choice 2", "Choice 3", "Choice 4", "Branch"})
                     .In("When Cancelled"));
  // The default slot 0 of 2 selects "Choice 2" as the cancel, matching the default texts "Yes" and
  // "No".
  EvCmdDecl decl = MakeDecl(evcode::kShowChoice, "Show Choices", std::move(rows), {2});
  decl.defaultTexts = {"Yes", "No", "", ""};
  decl.read = [](EvCmdState& state, const TLcfEventScriptList& lines, const EvCmdContext&) {
    state.Set(0, lines.Line(0).Param(0));
    // The texts are reset to four empty entries. Each header with index 0 to 3 fills its text,
    // while the cancel header (index 4) and any other index are skipped.
    state.texts.assign(kChoiceCount, {});
    for (const BlockBranch& branch : SplitBlock(lines, 0)) {
      const TLcfEventScriptLine& header = lines.Line(branch.headerIndex);
      int32_t index = header.Param(0);
      if (index >= 0 && index < kChoiceCount) state.texts[static_cast<size_t>(index)] = header.text;
    }
  };
  decl.write = WriteChoices;
  return decl;
}

// ---- Control Variables ----------------------------------------------------------

// The remembered state: every operand kind keeps its own values.
enum VariableSlot : int {
  kVarTarget,
  kVarSingle,
  kVarBatchFirst,
  kVarBatchLast,
  kVarByVariable,
  kVarOperation,
  kVarOperand,  // the stored operand kind 0-8
  kVarConstant,
  kVarVariable,
  kVarVariableId,
  kVarRandomMin,
  kVarRandomMax,
  kVarItem,
  kVarItemWhich,
  kVarActor,
  kVarActorAttr,
  kVarEvent,
  kVarEventAttr,
  kVarOther,  // the list position, not the stored value
  kVarMember,
  kVarMemberAttr,
  kVariableSlots
};

// These values are what parameter 4 of the line stores. kOpMember (8) is offered only by the troop
// version of the operand radio.
enum OperandKind : int32_t {
  kOpConstant,
  kOpVariable,
  kOpVariableId,
  kOpRandom,
  kOpItem,
  kOpActor,
  kOpEvent,
  kOpOther,
  kOpMember
};

// The slots of the first and second value of each operand kind (-1: none).
struct OperandSlots {
  int first;
  int second;
};
// The table is indexed by OperandKind, so its entries must stay in enum order 0 to 8.
constexpr OperandSlots kOperandSlots[] = {{kVarConstant, -1},          {kVarVariable, -1},
                                          {kVarVariableId, -1},        {kVarRandomMin, kVarRandomMax},
                                          {kVarItem, kVarItemWhich},   {kVarActor, kVarActorAttr},
                                          {kVarEvent, kVarEventAttr},  {kVarOther, -1},
                                          {kVarMember, kVarMemberAttr}};

// Copies a ChoiceList into the string vector that ComboRow takes.
std::vector<std::string> Strings(ChoiceList list) {
  return {list.begin(), list.end()};
}

void ReadControlVariables(EvCmdState& state, const TLcfEventScriptList& lines, const EvCmdContext&) {
  const TLcfEventScriptLine& line = lines.Line(0);
  // The state is resized first so that every slot index used below exists.
  state.v.resize(kVariableSlots);
  int32_t target = line.Param(0);
  state.Set(kVarTarget, target);
  // Target 1 (Batch) reads parameters 1 and 2 as first and last. Target 2 reads parameter 1 into
  // kVarByVariable. Any other target reads parameter 1 as the single id.
  if (target == 1) {
    state.Set(kVarBatchFirst, line.Param(1));
    state.Set(kVarBatchLast, line.Param(2));
  } else if (target == 2) {
    state.Set(kVarByVariable, line.Param(1));
  } else {
    state.Set(kVarSingle, line.Param(1));
  }
  state.Set(kVarOperation, line.Param(3));
  int32_t kind = line.Param(4);
  state.Set(kVarOperand, kind);
  // An operand kind outside 0 to 8 is kept in its slot, but no operand values are read for it.
  if (kind < 0 || kind > kOpMember) return;
  const OperandSlots& slots = kOperandSlots[kind];
  // For Other, the stored value is turned into its position in the combo list.
  // WriteControlVariables converts it back.
  state.Set(slots.first, kind == kOpOther ? OtherListPositionFromValue(line.Param(5)) : line.Param(5));
  if (slots.second >= 0) state.Set(slots.second, line.Param(6));
}

TLcfEventScriptList WriteControlVariables(const EvCmdState& state, const TLcfEventScriptList&) {
  int32_t target = state.At(kVarTarget);
  // Batch writes first and last, Variable writes the chosen variable and 0, and Single writes the
  // same id as both first and last.
  int32_t first = target == 1   ? state.At(kVarBatchFirst)
                  : target == 2 ? state.At(kVarByVariable)
                                : state.At(kVarSingle);
  int32_t last = target == 1 ? state.At(kVarBatchLast) : target == 2 ? 0 : state.At(kVarSingle);
  // Clamping keeps the index inside kOperandSlots; a stored kind of 12, for instance, is written
  // as 8.
  int32_t kind = std::clamp<int32_t>(state.At(kVarOperand), kOpConstant, kOpMember);
  const OperandSlots& slots = kOperandSlots[kind];
  int32_t value =
      kind == kOpOther ? OtherValueFromListPosition(state.At(slots.first)) : state.At(slots.first);
  // Kinds without a second value write 0 into parameter 6.
  int32_t second = slots.second >= 0 ? state.At(slots.second) : 0;
  TLcfEventScriptList lines;
  lines.Append(
      {evcode::kChangeVariable, 0, {}, {target, first, last, state.At(kVarOperation), kind, value, second}});
  return lines;
}

EvCmdDecl ControlVariables() {
  constexpr int32_t kLimit = 9999999;
  const std::string target = "Variable to Change";
  const std::string operand = "Operand";
  // Both operand radios write kVarOperand. The map version offers Event (6) and the troop version
  // offers Enemies (8) in that place, so the last button, Other, stores 7 in both.
  EvRows rows = {
      RadioRow("RadioGroupTarget", target, kVarTarget, {"Single", "Batch", "Variable"}).In(target),
      VariableRow("DashBoxSingle", "Single", kVarSingle).In(target).When(kVarTarget, 0),
      RangeRow("DialEditBatch", "Batch", kVarBatchFirst, kVarBatchLast, 1, 9999)
          .In(target)
          .When(kVarTarget, 1),
      VariableRow("DashBoxTargetVar", "Variable", kVarByVariable).In(target).When(kVarTarget, 2),
      OperationRow(kVarOperation, {"Set", "Add", "Sub", "Mul", "Div", "Mod"}),
      RadioRow("RadioGroupOperand", operand, kVarOperand,
               {"Constant", "Variable ", "Variable ID", "Random", "Item", "Player", "Event", "Other"})
          .Values({0, 1, 2, 3, 4, 5, 6, 7})
          .In(operand)
          .Across()
          .Only(EvWhere::MapOnly),
      RadioRow("RadioGroupOperandTroop", operand, kVarOperand,
               {"Constant", "Variable ", "Variable ID", "Random", "Item", "Player", "Enemies", "Other"})
          .Values({0, 1, 2, 3, 4, 5, 8, 7})
          .In(operand)
          .Across()
          .Only(EvWhere::TroopOnly),
      NumberRow("DialEditConstant", "Constant", kVarConstant, -kLimit, kLimit)
          .In(operand)
          .When(kVarOperand, kOpConstant),
      VariableRow("DashBoxVariable", "Variable ", kVarVariable).In(operand).When(kVarOperand, kOpVariable),
      VariableRow("DashBoxVariableId", "Variable ID", kVarVariableId)
          .In(operand)
          .When(kVarOperand, kOpVariableId),
      RangeRow("DialEditRandom", "Random", kVarRandomMin, kVarRandomMax, -kLimit, kLimit)
          .In(operand)
          .When(kVarOperand, kOpRandom),
      DataListRow("ComboBoxItem", "Item", kVarItem, EvDbSource::Items).In(operand).When(kVarOperand, kOpItem),
      ComboRow("ComboBoxItemWhich", "", kVarItemWhich, {"in Inventory", "Equipped"})
          .In(operand)
          .When(kVarOperand, kOpItem),
      DataListRow("ComboBoxActor", "Player", kVarActor, EvDbSource::Actors)
          .In(operand)
          .When(kVarOperand, kOpActor),
      ComboRow("ComboBoxActorAttr", "", kVarActorAttr, Strings(kActorAttributes))
          .In(operand)
          .When(kVarOperand, kOpActor),
      EventRefRow("ComboBoxEvent", "Event", kVarEvent)
          .In(operand)
          .When(kVarOperand, kOpEvent)
          .Only(EvWhere::MapOnly),
      ComboRow("ComboBoxEventAttr", "", kVarEventAttr, Strings(kEventAttributes))
          .In(operand)
          .When(kVarOperand, kOpEvent)
          .Only(EvWhere::MapOnly),
      TroopMemberRow("ComboBoxEnemy", "Enemies", kVarMember, false)
          .In(operand)
          .When(kVarOperand, kOpMember)
          .Only(EvWhere::TroopOnly),
      ComboRow("ComboBoxEnemyAttr", "", kVarMemberAttr, Strings(kEnemyAttributeCaptions))
          .In(operand)
          .When(kVarOperand, kOpMember)
          .Only(EvWhere::TroopOnly),
      ComboRow("ComboBoxOther", "Other", kVarOther, Strings(kOtherValuesListed))
          .In(operand)
          .When(kVarOperand, kOpOther),
  };
  // Every slot defaults to 0. The listed id slots default to 1 and the event slot to
  // kFirstFixedEventRef.
  std::vector<int32_t> defaults(kVariableSlots, 0);
  for (int slot : {kVarSingle, kVarBatchFirst, kVarBatchLast, kVarByVariable, kVarVariable, kVarVariableId,
                   kVarItem, kVarActor})
    defaults[static_cast<size_t>(slot)] = 1;
  defaults[kVarEvent] = kFirstFixedEventRef;
  EvCmdDecl decl =
      MakeDecl(evcode::kChangeVariable, "Control Variables", std::move(rows), std::move(defaults));
  decl.columns = 2;
  decl.read = ReadControlVariables;
  decl.write = WriteControlVariables;
  return decl;
}

// ---- the others -------------------------------------------------------------------

EvCmdDecl ControlSwitches() {
  // Slot 0 is the target kind, slot 1 the single switch, batch first or variable, slot 2 the batch
  // last and slot 3 the operation. The defaults select Single, switch 1 and ON.
  const std::string target = "Switch to Change";
  return MakeDecl(
      evcode::kChangeSwitch, "Control Switches",
      {
          RadioRow("RadioGroupTarget", target, 0, {"Single", "Batch", "Variable"}).In(target),
          SwitchRow("DashBoxSingle", "Single", 1).In(target).When(0, 0),
          RangeRow("DialEditBatch", "Batch", 1, 2, 1, 9999).In(target).When(0, 1),
          VariableRow("DashBoxTargetVar", "Variable", 1).In(target).When(0, 2),
          RadioRow("RadioGroupOperation", "Operation", 3, {"ON", "OFF", "Toggle"}).In("Operation"),
      },
      {0, 1, 1, 0});
}

EvCmdDecl ControlTimer() {
  // Slot 5 chooses the timer and slot 0 the operation. The time rows (slots 1 and 2) show only for
  // Set Time, and the options (slots 3 and 4) only for Start.
  EvRows rows = {
      RadioRow("RadioGroupTimer", "Timer", 5, {"Timer 1", "Timer 2"}).In("Timer"),
      RadioRow("RadioGroupOperation", "Operation", 0, {"Set Time", "Start", "Stop"}).In("Operation"),
      RadioRow("RadioGroupOperand", "Time", 1, {"Constant", "Variable"}).In("Time").When(0, 0),
      MinSecRow("DialEditTime", "Time", 2).In("Time").When(0, 0).When(1, 0),
      VariableRow("DashBoxTimeVar", "Variable", 2).In("Time").When(0, 0).When(1, 1),
      CheckRow("CheckBoxShowTimer", "Show Timer", 3).In("Options").When(0, 1),
      CheckRow("CheckBoxInBattle", "Continue in Battles", 4).In("Options").When(0, 1),
  };
  // The defaults select Set Time with a constant time of 0 on Timer 1, and tick Show Timer.
  return MakeDecl(evcode::kChangeTimer, "Control Timer...", std::move(rows), {0, 0, 0, 1, 0, 0});
}

EvCmdDecl ChangeGold() {
  EvRows rows = {OperationRow(0)};
  // The operation goes in slot 0, and OperandRows fills slots 1 and 2 with 0 to 999999 as its
  // bounds.
  AddRows(rows, OperandRows(1, 2, 0, 999999));
  return MakeDecl(10310, "Change Gold", std::move(rows));
}

EvCmdDecl ChangeItems() {
  EvRows rows = {OperationRow(0, {"Add", "Remove"})};
  AddRows(rows,
          FixedOrVariableRows("Item", 1, DataListRow("ComboBoxItem", "Item", 2, EvDbSource::Items), "Item"));
  AddRows(rows, OperandRows(3, 4, 0, 99));
  // The defaults are Add, a fixed item 1 and an amount of 1; amounts are bounded 0 to 99.
  return MakeDecl(10320, "Change Items", std::move(rows), {0, 0, 1, 0, 1});
}

EvCmdDecl ChangeParty() {
  EvRows rows = {OperationRow(0, {"Add", "Remove"})};
  AddRows(rows, FixedOrVariableRows("Actor", 1, DataListRow("ComboBoxActor", "Actor", 2, EvDbSource::Actors),
                                    "Actor"));
  // The defaults are Add and a fixed actor 1.
  return MakeDecl(10330, "Change Party Member", std::move(rows), {0, 0, 1});
}

}  // namespace

void AddMessageAndDataDecls(std::map<int32_t, EvCmdDecl>& decls) {
  // Each declaration is moved into the map under its code, so a later declaration with the same
  // code replaces an earlier one.
  for (EvCmdDecl decl : {
           ShowText(),
           MakeDecl(
               evcode::kMessageOptions, "Display Text Options",
               {
                   RadioRow("RadioGroupWindow", "Window", 0, {"Normal", "Transparent"}).In("Window"),
                   RadioRow("RadioGroupPosition", "Position", 1, {"Top", "Middle", "Bottom"}).In("Position"),
                   RadioRow("RadioGroupPlacement", "Placement", 2, {"Fixed", "Automatic"}).In("Placement"),
                   RadioRow("RadioGroupEvents", "Event Movement", 3, {"Stop", "Allow"}).In("Event Movement"),
               },
               {0, 2, 0, 0}),
           MakeDecl(evcode::kSelectFace, "Change Faceset",
                    {
                        FaceRow("FaceBox", "Face", 0),
                        RadioRow("RadioGroupSide", "Position", 1, {"Left", "Right"}).In("Position"),
                        CheckRow("CheckBoxFlip", "Flip Image", 2),
                    }),
           ShowChoices(),
           MakeDecl(evcode::kInputNumber, "Input Number",
                    {
                        NumberRow("DialEditDigits", "Digits", 0, 1, 7),
                        VariableRow("DashBoxVariable", "Variable", 1),
                    },
                    {1, 1}),
           ControlSwitches(),
           ControlVariables(),
           ControlTimer(),
           ChangeGold(),
           ChangeItems(),
           ChangeParty(),
       })
    decls[decl.code] = std::move(decl);
}

}  // namespace tessaly
