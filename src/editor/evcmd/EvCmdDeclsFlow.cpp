// The move route, both conditional branches, labels, Call Event, Comment, the
// actor class and battle command changes, and the battle commands.
#include <algorithm>

#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdRows.h"

namespace tessaly {

namespace {

// Converts a ChoiceList to the vector of strings that ComboRow expects.
std::vector<std::string> Strings(ChoiceList list) {
  return {list.begin(), list.end()};
}

// ---- Set Move Route ---------------------------------------------------------------

EvCmdDecl SetMoveRoute() {
  // The event reference uses slot 0, the frequency slot 1, and the two checks slots 2 and 3. The
  // route row has no slot. The defaults start the event at kFirstFixedEventRef and the frequency
  // at 3.
  EvCmdDecl decl =
      MakeDecl(evcode::kMoveEvent, "Set Move Route",
               {
                   EventRefRow("ComboBoxEvent", "Event", 0),
                   ComboRow("ComboBoxFrequency", "Frequency", 1, {"1", "2", "3", "4", "5", "6", "7", "8"}, 1),
                   CheckRow("CheckBoxRepeat", "Repeat Action", 2),
                   CheckRow("CheckBoxSkip", "Skip if Cannot Move", 3),
                   RouteRow("ListBoxRoute", "Move Route"),
               },
               {kFirstFixedEventRef, 3, 0, 0});
  return decl;
}

// ---- Conditional Branch -----------------------------------------------------------

enum ForkSlot : int {
  // Every condition kind has its own slots, sized by kForkSlots at the end. Switching kinds
  // therefore leaves the values typed for other kinds untouched in the state.
  kForkKind,
  kForkElse,
  kForkSwitch,
  kForkSwitchState,
  kForkVariable,
  kForkOperandKind,
  kForkConstant,
  kForkOperandVar,
  kForkComparison,
  kForkTimer1,
  kForkTimer1Cmp,
  kForkMoney,
  kForkMoneyCmp,
  kForkItem,
  kForkItemHeld,
  kForkActor,
  kForkActorCond,
  kForkLevel,
  kForkHp,
  kForkSkill,
  kForkEquipped,
  kForkState,
  kForkEvent,
  kForkDirection,
  kForkVehicle,
  kForkTimer2,
  kForkTimer2Cmp,
  kForkOther,
  kForkSlots
};

// The slot holding P3 of the actor condition, by condition (-1: none).
int ActorValueSlot(int32_t condition) {
  // Conditions 0 (in the party) and 1 (name is) have no numeric P3 slot. For example, condition 3
  // (HP at least) maps to kForkHp.
  switch (condition) {
    case 2:
      return kForkLevel;
    case 3:
      return kForkHp;
    case 4:
      return kForkSkill;
    case 5:
      return kForkEquipped;
    case 6:
      return kForkState;
    default:
      return -1;
  }
}

// P1..P4 of each condition kind as slots (-1: the parameter holds 0).
struct ForkParams {
  int p1, p2, p3, p4;
};
ForkParams ForkParamsOf(int32_t kind, const EvCmdState& state) {
  // Maps a condition kind to the slots written as P1..P4. P3 of a variable comparison depends on
  // kForkOperandKind: 0 picks kForkConstant, and any other value picks kForkOperandVar. The actor
  // kind uses the actor condition the same way. So the state must hold those selectors before this
  // is called. Kinds 8, 9 and any unknown kind map no slot, so their opener carries only the kind
  // and the else flag.
  switch (kind) {
    case 0:
      return {kForkSwitch, kForkSwitchState, -1, -1};
    case 1:
      return {kForkVariable, kForkOperandKind,
              state.At(kForkOperandKind) == 0 ? kForkConstant : kForkOperandVar, kForkComparison};
    case 2:
      return {kForkTimer1, kForkTimer1Cmp, -1, -1};
    case 3:
      return {kForkMoney, kForkMoneyCmp, -1, -1};
    case 4:
      return {kForkItem, kForkItemHeld, -1, -1};
    case 5:
      return {kForkActor, kForkActorCond, ActorValueSlot(state.At(kForkActorCond)), -1};
    case 6:
      return {kForkEvent, kForkDirection, -1, -1};
    case 7:
      return {kForkVehicle, -1, -1, -1};
    case 10:
      return {kForkTimer2, kForkTimer2Cmp, -1, -1};
    case 11:
      return {kForkOther, -1, -1, -1};
    default:
      return {-1, -1, -1, -1};
  }
}

EvRows VariableCompareRows(int variable, int operandKind, int constant, int operandVar, int comparison,
                           int kindSlot, int32_t kind, const std::string& group) {
  // Shared by both conditional branches. Every row is tied to kindSlot holding kind. The constant
  // and the other variable are further tied to the operand radio, and they write different slots
  // that the param mapping chooses between.
  return {
      VariableRow("DashBoxVariable", "Variable", variable).In(group).When(kindSlot, kind),
      RadioRow("RadioGroupOperand", "Compare with", operandKind, {"Constant", "Variable"})
          .In(group)
          .When(kindSlot, kind),
      NumberRow("DialEditConstant", "Constant", constant, -9999999, 9999999)
          .In(group)
          .When(kindSlot, kind)
          .When(operandKind, 0),
      VariableRow("DashBoxOperandVar", "Other Variable", operandVar)
          .In(group)
          .When(kindSlot, kind)
          .When(operandKind, 1),
      ComboRow("ComboBoxComparison", "", comparison,
               {"Equal to", "Greater than or Equal to", "Less than or Equal to", "Greater than", "Less than",
                "Not Equal to"})
          .In(group)
          .When(kindSlot, kind),
  };
}

EvCmdDecl ConditionalBranch() {
  // Slot kinds are split across two tabs named "1" and "2".
  const std::string one = "1";
  const std::string two = "2";
  // This partial radio group and RadioGroupKind2 below both write kForkKind. Values maps the
  // buttons to kind numbers, so the fifth button, Timer 2, stores 10 rather than 4.
  EvRows rows = {
      RadioRow("RadioGroupKind1", "Condition", kForkKind,
               {"Switch", "Variable", "Timer 1", "Gold", "Timer 2"})
          .Values({0, 1, 2, 3, 10})
          .Partial()
          .Across()
          .OnTab(one),
      SwitchRow("DashBoxSwitch", "Switch", kForkSwitch).In("Switch").When(kForkKind, 0).OnTab(one),
      RadioRow("RadioGroupSwitch", "", kForkSwitchState, {"ON", "OFF"})
          .In("Switch")
          .When(kForkKind, 0)
          .OnTab(one),
  };
  // The variable comparison rows are placed on tab one and across the columns.
  for (EvRow& row : VariableCompareRows(kForkVariable, kForkOperandKind, kForkConstant, kForkOperandVar,
                                        kForkComparison, kForkKind, 1, "Variable"))
    rows.push_back(std::move(row.OnTab(one).Across()));
  // These two choices are shared by the Timer 1, Timer 2 and Gold comparisons.
  const std::vector<std::string> moreLess = {"or More", "or Less"};
  AddRows(
      rows,
      {
          MinSecRow("DialEditTimer1", "Timer 1", kForkTimer1).In("Timer").When(kForkKind, 2).OnTab(one),
          RadioRow("RadioGroupTimer1", "", kForkTimer1Cmp, moreLess)
              .In("Timer")
              .When(kForkKind, 2)
              .OnTab(one),
          MinSecRow("DialEditTimer2", "Timer 2", kForkTimer2).In("Timer").When(kForkKind, 10).OnTab(one),
          RadioRow("RadioGroupTimer2", "", kForkTimer2Cmp, moreLess)
              .In("Timer")
              .When(kForkKind, 10)
              .OnTab(one),
          NumberRow("DialEditMoney", "Gold", kForkMoney, 0, 999999).In("Gold").When(kForkKind, 3).OnTab(one),
          RadioRow("RadioGroupMoney", "", kForkMoneyCmp, moreLess).In("Gold").When(kForkKind, 3).OnTab(one),
          RadioRow(
              "RadioGroupKind2", "Condition", kForkKind,
              {"Item", "Hero", "Event", "Vehicle", "Started by Decision Key", "BGM Played Once", "Other"})
              .Values({4, 5, 6, 7, 8, 9, 11})
              .Names({"RadioButtonItem", "RadioButtonHero", "RadioButtonEvent", "RadioButtonVehicle",
                      "RadioButtonDecision", "RadioButtonMusic", "RadioButtonOther"})
              .Partial()
              .Across()
              .OnTab(two),
          DataListRow("ComboBoxItem", "Item", kForkItem, EvDbSource::Items)
              .In("Item")
              .When(kForkKind, 4)
              .OnTab(two),
          RadioRow("RadioGroupItem", "", kForkItemHeld, {"in Inventory", "not in Inventory"})
              .In("Item")
              .When(kForkKind, 4)
              .OnTab(two),
          DataListRow("ComboBoxHero", "Hero", kForkActor, EvDbSource::Actors)
              .In("Hero")
              .When(kForkKind, 5)
              .OnTab(two),
          ComboRow("ComboBoxHeroCond", "", kForkActorCond,
                   {"Is in the Party", "Name is", "Level at least", "HP at least", "Has Learned Skill",
                    "Has Equipped Item", "Has State"})
              .In("Hero")
              .When(kForkKind, 5)
              .OnTab(two),
          TextRow("EditHeroName", "Name").In("Hero").When(kForkKind, 5).When(kForkActorCond, 1).OnTab(two),
          NumberRow("DialEditLevel", "Level", kForkLevel, 1, 99)
              .In("Hero")
              .When(kForkKind, 5)
              .When(kForkActorCond, 2)
              .OnTab(two),
          NumberRow("DialEditHp", "HP", kForkHp, 0, 9999)
              .In("Hero")
              .When(kForkKind, 5)
              .When(kForkActorCond, 3)
              .OnTab(two),
          DataListRow("ComboBoxSkill", "Skill", kForkSkill, EvDbSource::Skills)
              .In("Hero")
              .When(kForkKind, 5)
              .When(kForkActorCond, 4)
              .OnTab(two),
          DataListRow("ComboBoxEquipped", "Item", kForkEquipped, EvDbSource::Items)
              .In("Hero")
              .When(kForkKind, 5)
              .When(kForkActorCond, 5)
              .OnTab(two),
          DataListRow("ComboBoxState", "State", kForkState, EvDbSource::States)
              .In("Hero")
              .When(kForkKind, 5)
              .When(kForkActorCond, 6)
              .OnTab(two),
          EventRefRow("ComboBoxEvent", "Event", kForkEvent).In("Event").When(kForkKind, 6).OnTab(two),
          ComboRow("ComboBoxDirection", "Facing", kForkDirection, Strings(kDirections))
              .In("Event")
              .When(kForkKind, 6)
              .OnTab(two),
          ComboRow("ComboBoxVehicle", "Vehicle", kForkVehicle, Strings(kVehicles))
              .In("Vehicle")
              .When(kForkKind, 7)
              .OnTab(two),
          ComboRow("ComboBoxOther", "Other", kForkOther,
                   {"Save State Available", "Test Play Active", "ATB Wait ON", "Full-screen Mode Active"})
              .In("Other")
              .When(kForkKind, 11)
              .OnTab(two),
          CheckRow("CheckBoxElse", "Set handling when conditions do not apply", kForkElse),
      });
  // Every slot starts at 0. The ID-style slots listed below start at 1, the event at
  // kFirstFixedEventRef, and the else flag at 1, so a new branch has else handling set.
  std::vector<int32_t> defaults(kForkSlots, 0);
  for (int slot : {kForkSwitch, kForkVariable, kForkOperandVar, kForkItem, kForkActor, kForkLevel, kForkSkill,
                   kForkEquipped, kForkState})
    defaults[static_cast<size_t>(slot)] = 1;
  defaults[kForkEvent] = kFirstFixedEventRef;
  defaults[kForkElse] = 1;
  EvCmdDecl decl = MakeDecl(evcode::kFork, "Conditional Branch", std::move(rows), std::move(defaults));
  decl.columns = 2;
  // Any kind outside 0..11 is reset to 0 (Switch). Kinds 8 and 9 pass unchanged even though no
  // slot belongs to them.
  decl.fit = [](EvCmdState& state, const EvCmdContext&) {
    int32_t kind = state.At(kForkKind);
    if (kind < 0 || kind > 11) state.Set(kForkKind, 0);
  };
  decl.read = [](EvCmdState& state, const TLcfEventScriptList& lines, const EvCmdContext&) {
    const TLcfEventScriptLine& line = lines.Line(0);
    int32_t kind = line.Param(0);
    state.Set(kForkKind, kind);
    state.Set(kForkElse, line.Param(5));
    if (kind == 1) state.Set(kForkOperandKind, line.Param(2));
    if (kind == 5) {
      state.Set(kForkActorCond, line.Param(2));
      // The line's text is taken only for the "Name is" condition.
      if (line.Param(2) == 1) state.text = line.text;
    }
    ForkParams params = ForkParamsOf(kind, state);
    const int slots[] = {params.p1, params.p2, params.p3, params.p4};
    for (int i = 0; i < 4; ++i) state.Set(slots[i], line.Param(i + 1));
  };
  // Builds the opener as {kind, 0, 0, 0, 0, else}. Only mapped slots overwrite P1..P4, so unmapped
  // parameters stay 0. For example, Gold (kind 3) writes P1 from kForkMoney and P2 from
  // kForkMoneyCmp. The opener and the original lines both go to BlockCarryingBodies.
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList& original) {
    int32_t kind = state.At(kForkKind);
    ForkParams params = ForkParamsOf(kind, state);
    const int slots[] = {params.p1, params.p2, params.p3, params.p4};
    TLcfEventScriptLine opener{evcode::kFork, 0, {}, {kind, 0, 0, 0, 0, state.At(kForkElse)}};
    for (int i = 0; i < 4; ++i)
      if (slots[i] >= 0) opener.SetParam(i + 1, state.At(slots[i]));
    // The name text is written only for the actor condition "Name is", which mirrors the read.
    if (kind == 5 && state.At(kForkActorCond) == 1) opener.text = state.text;
    return BlockCarryingBodies(opener, original);
  };
  return decl;
}

// ---- Battle Conditional Branch ----------------------------------------------------

enum BattleForkSlot : int {
  // These are the slots of the battle branch, with kBattleForkSlots as their count.
  kBfKind,
  kBfElse,
  kBfSwitch,
  kBfSwitchState,
  kBfVariable,
  kBfOperandKind,
  kBfConstant,
  kBfOperandVar,
  kBfComparison,
  kBfActorMoves,
  kBfMemberMoves,
  kBfMemberTargeted,
  kBfActorCommand,
  kBfCommand,
  kBattleForkSlots
};

ForkParams BattleForkParamsOf(int32_t kind, const EvCmdState& state) {
  // Kinds 2 to 4 each fill only P1. Kind 5 fills P1 with the hero and P2 with the command.
  // Variable comparisons choose P3 by operand kind, as in the map branch.
  switch (kind) {
    case 0:
      return {kBfSwitch, kBfSwitchState, -1, -1};
    case 1:
      return {kBfVariable, kBfOperandKind, state.At(kBfOperandKind) == 0 ? kBfConstant : kBfOperandVar,
              kBfComparison};
    case 2:
      return {kBfActorMoves, -1, -1, -1};
    case 3:
      return {kBfMemberMoves, -1, -1, -1};
    case 4:
      return {kBfMemberTargeted, -1, -1, -1};
    case 5:
      return {kBfActorCommand, kBfCommand, -1, -1};
    default:
      return {-1, -1, -1, -1};
  }
}

EvCmdDecl BattleConditionalBranch() {
  // A single radio group without Values, so the kind is the plain button index 0 to 5.
  EvRows rows = {
      RadioRow(
          "RadioGroupKind", "Condition", kBfKind,
          {"Switch", "Variable", "Hero Can Act", "Enemy Can Act", "Enemy is Targeted", "Hero Uses Command"}),
      SwitchRow("DashBoxSwitch", "Switch", kBfSwitch).In("Switch").When(kBfKind, 0),
      RadioRow("RadioGroupSwitch", "", kBfSwitchState, {"ON", "OFF"}).In("Switch").When(kBfKind, 0),
  };
  AddRows(rows, VariableCompareRows(kBfVariable, kBfOperandKind, kBfConstant, kBfOperandVar, kBfComparison,
                                    kBfKind, 1, "Variable"));
  AddRows(
      rows,
      {
          DataListRow("ComboBoxHeroMoves", "Hero", kBfActorMoves, EvDbSource::Actors)
              .In("Battler")
              .When(kBfKind, 2),
          TroopMemberRow("ComboBoxEnemyMoves", "Enemy", kBfMemberMoves, false).In("Battler").When(kBfKind, 3),
          TroopMemberRow("ComboBoxEnemyTargeted", "Enemy", kBfMemberTargeted, false)
              .In("Battler")
              .When(kBfKind, 4),
          DataListRow("ComboBoxHeroCommand", "Hero", kBfActorCommand, EvDbSource::Actors)
              .In("Battler")
              .When(kBfKind, 5),
          DataListRow("ComboBoxCommand", "Command", kBfCommand, EvDbSource::BattleCommands)
              .In("Battler")
              .When(kBfKind, 5),
          CheckRow("CheckBoxElse", "Set handling when conditions do not apply", kBfElse),
      });
  // The switch, variable, other variable, hero and command slots start at 1, as does the else
  // flag.
  std::vector<int32_t> defaults(kBattleForkSlots, 0);
  for (int slot : {kBfSwitch, kBfVariable, kBfOperandVar, kBfActorMoves, kBfActorCommand, kBfCommand})
    defaults[static_cast<size_t>(slot)] = 1;
  defaults[kBfElse] = 1;
  EvCmdDecl decl =
      MakeDecl(evcode::kForkInBattle, "Conditional Branch", std::move(rows), std::move(defaults));
  // Same order as the map branch: the kind and else come first, then the operand kind, which the
  // mapping needs before P1..P4 are copied.
  decl.read = [](EvCmdState& state, const TLcfEventScriptList& lines, const EvCmdContext&) {
    const TLcfEventScriptLine& line = lines.Line(0);
    int32_t kind = line.Param(0);
    state.Set(kBfKind, kind);
    state.Set(kBfElse, line.Param(5));
    if (kind == 1) state.Set(kBfOperandKind, line.Param(2));
    ForkParams params = BattleForkParamsOf(kind, state);
    const int slots[] = {params.p1, params.p2, params.p3, params.p4};
    for (int i = 0; i < 4; ++i) state.Set(slots[i], line.Param(i + 1));
  };
  // Unmapped parameters stay 0 in the opener {kind, 0, 0, 0, 0, else} before the block is built
  // with the original lines.
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList& original) {
    int32_t kind = state.At(kBfKind);
    ForkParams params = BattleForkParamsOf(kind, state);
    const int slots[] = {params.p1, params.p2, params.p3, params.p4};
    TLcfEventScriptLine opener{evcode::kForkInBattle, 0, {}, {kind, 0, 0, 0, 0, state.At(kBfElse)}};
    for (int i = 0; i < 4; ++i)
      if (slots[i] >= 0) opener.SetParam(i + 1, state.At(slots[i]));
    return BlockCarryingBodies(opener, original);
  };
  return decl;
}

// ---- the others -------------------------------------------------------------------

EvCmdDecl Comment() {
  // The memo row takes no slot, and its text lives in state.texts instead.
  EvCmdDecl decl = MakeDecl(evcode::kComment, "Comment", {MemoRow("FixedMemo1")});
  decl.read = [](EvCmdState& state, const TLcfEventScriptList& lines, const EvCmdContext&) {
    // Clearing first means a repeated read replaces the lines instead of appending to them.
    state.texts.clear();
    LineRange extent = ExtentOfBlock(lines, 0);
    for (int i = extent.first; i < extent.end; ++i) state.texts.push_back(lines.Line(i).text);
  };
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList&) {
    // The original lines are ignored. The block is rebuilt from the texts alone.
    return BuildTextBlock(evcode::kComment, state.texts);
  };
  return decl;
}

EvCmdDecl CallEvent() {
  const std::string group = "Event to Call";
  // Slots 1 and 2 are shared by three exclusive choices picked by slot 0: common event, map event
  // with page, or variables holding the event ID and page. The defaults start slots 1 and 2 at 1.
  return MakeDecl(
      12330, "Call Event",
      {
          RadioRow("RadioGroupKind", group, 0, {"Common Event", "Map Event", "Variables"}).In(group),
          DataListRow("ComboBoxCommonEvent", "Common Event", 1, EvDbSource::CommonEvents)
              .In(group)
              .When(0, 0),
          EventRefRow("ComboBoxEvent", "Event", 1).In(group).When(0, 1),
          NumberRow("DialEditPage", "Page", 2, 1, 100).In(group).When(0, 1),
          VariableRow("DashBoxEventVar", "Event ID", 1).In(group).When(0, 2),
          VariableRow("DashBoxPageVar", "Page", 2).In(group).When(0, 2),
      },
      {0, 1, 1});
}

EvCmdDecl ChangeClass() {
  // The rows start at slot 1, so slot 0 has no control and keeps its default 0. The actor and
  // class slots start at 1, and the class list also offers a none entry.
  return MakeDecl(
      1008, "Change Actor Class",
      {
          DataListRow("ComboBoxActor", "Actor", 1, EvDbSource::Actors),
          DataListRow("ComboBoxClass", "Class", 2, EvDbSource::Classes).WithNone(),
          RadioRow("RadioGroupLevel", "Level", 3, {"No Change", "Change to 1"}).In("Level"),
          RadioRow("RadioGroupSkills", "Skills", 4, {"No Change", "Based on Level", "Learn All"})
              .In("Skills"),
          RadioRow("RadioGroupStats", "Parameters", 5, {"Default", "Halved", "From Level 1", "By Level"})
              .In("Parameters"),
      },
      {0, 1, 1});
}

EvCmdDecl ChangeBattleCommands() {
  // Slot 0 has no control. Slots 1 to 3 default to 1, so the operation starts at Add.
  return MakeDecl(
      1009, "Change Battle Commands",
      {
          DataListRow("ComboBoxActor", "Actor", 1, EvDbSource::Actors),
          DataListRow("ComboBoxCommand", "Battle Command", 2, EvDbSource::BattleCommands).WithNone(),
          RadioRow("RadioGroupOperation", "Operation", 3, {"Remove", "Add"}),
      },
      {0, 1, 1, 1});
}

EvCmdDecl ChangeEnemyHp() {
  // The operand value at slot 3 is shared by three rows tied to slot 2: constant 0..9999,
  // variable, or percentage 0..100. No defaults are passed.
  EvRows rows = {
      TroopMemberRow("ComboBoxEnemy", "Enemy", 0, true),
      OperationRow(1),
      RadioRow("RadioGroupOperand", "Operand", 2, {"Constant", "Variable", "Percentage"}).In("Operand"),
      NumberRow("DialEditOperand", "Constant", 3, 0, 9999).In("Operand").When(2, 0),
      VariableRow("DashBoxOperandVar", "Variable", 3).In("Operand").When(2, 1),
      NumberRow("DialEditPercent", "Percentage", 3, 0, 100).In("Operand").When(2, 2),
      CheckRow("CheckBoxDeath", "Allow Death", 4),
  };
  return MakeDecl(13110, "Change Enemy HP", std::move(rows));
}

EvCmdDecl ChangeEnemyMp() {
  EvRows rows = {TroopMemberRow("ComboBoxEnemy", "Enemy", 0, true), OperationRow(1)};
  // The operand kind goes to slot 2 and its value to slot 3, within 0..9999.
  AddRows(rows, OperandRows(2, 3, 0, 9999));
  return MakeDecl(13120, "Change Enemy MP", std::move(rows));
}

EvCmdDecl ShowBattleAnimation() {
  // The target radio uses slot 3 although it is listed second. The enemy and hero lists both write
  // slot 1, tied to slot 3 holding 0 or 1. The defaults set slot 0 to 1 and slot 1 to -1.
  return MakeDecl(13260, "Show Animation",
                  {
                      DataListRow("ComboBoxAnimation", "Animation", 0, EvDbSource::Animations),
                      RadioRow("RadioGroupTarget", "Target", 3, {"Enemy", "Hero"}).In("Target"),
                      TroopMemberRow("ComboBoxEnemy", "Enemy", 1, true).In("Target").When(3, 0),
                      DataListRow("ComboBoxHero", "Hero", 1, EvDbSource::Actors).In("Target").When(3, 1),
                      CheckRow("CheckBoxWait", "Wait for Completion", 2),
                  },
                  {1, -1});
}

}  // namespace

void AddFlowAndBattleDecls(std::map<int32_t, EvCmdDecl>& decls) {
  // Each declaration is copied out of the list and moved into the map by code, and a repeated code
  // keeps the last one.
  for (EvCmdDecl decl : {
           SetMoveRoute(),
           ConditionalBranch(),
           MakeDecl(12110, "Label", {NumberRow("DialEditLabel", "Label Number", 0, 1, 9999)}, {1}),
           MakeDecl(12120, "Jump to Label", {NumberRow("DialEditLabel", "Label Number", 0, 1, 9999)}, {1}),
           CallEvent(),
           Comment(),
           ChangeClass(),
           ChangeBattleCommands(),
           ChangeEnemyHp(),
           ChangeEnemyMp(),
           MakeDecl(
               13130, "Change Enemy State",
               {TroopMemberRow("ComboBoxEnemy", "Enemy", 0, true), OperationRow(1, {"Inflict", "Remove"}),
                DataListRow("ComboBoxState", "State", 2, EvDbSource::States)},
               {0, 0, 1}),
           MakeDecl(13150, "Enemy Encounter", {TroopMemberRow("ComboBoxEnemy", "Enemy", 0, false)}),
           MakeDecl(13210, "Change Battleback",
                    {MaterialRow("MaterialBox", "Battle Background", "Backdrop")}),
           ShowBattleAnimation(),
           MakeDecl(1007, "Action Times +",
                    {DataListRow("ComboBoxActor", "Hero", 0, EvDbSource::Actors),
                     DataListRow("ComboBoxCommand", "Battle Command", 1, EvDbSource::BattleCommands),
                     NumberRow("DialEditTimes", "Repeats", 2, 1, 99)},
                    {1, 1, 1}),
           MakeDecl(1006, "Force Escape",
                    {RadioRow("RadioGroupTarget", "Target", 0, {"Entire Party", "All Enemies", "One Enemy"}),
                     TroopMemberRow("ComboBoxEnemy", "Enemy", 1, false).When(0, 2)}),
           BattleConditionalBranch(),
           MakeDecl(1005, "Call Common Event ",
                    {DataListRow("ComboBoxCommonEvent", "Common Event", 0, EvDbSource::CommonEvents)}, {1}),
       })
    decls[decl.code] = std::move(decl);
}

}  // namespace tessaly
