// The command dialogs without a window: lines read into the state and written
// back, new commands from the remembered state, the fit to the context and the
// rows that join several fields.
#include <gtest/gtest.h>

#include <set>

#include "EvCmdSamples.h"
#include "core/events/EventCode.h"
#include "editor/events/CommandDialogRegistry.h"

namespace tessaly {
namespace {

// Opens a dialog on `lines` without a window and presses OK.
TLcfEventScriptList ReadAndWrite(int32_t code, const EvCmdContext& context, const TLcfEventScriptList& lines,
                                 TEvCmdMemory& memory) {
  // A code with no declaration records a failure and yields an empty list, so one missing dialog
  // does not stop the loops that call this helper.
  const EvCmdDecl* decl = FindEvCmdDecl(code);
  EXPECT_NE(decl, nullptr) << code;
  if (decl == nullptr) return {};
  // StartState builds the dialog's state from the lines, or from memory when the list is empty.
  // FinishLines also gets the original lines, so it can keep branch bodies when it rewrites them.
  EvCmdState state = StartState(*decl, memory, context, lines);
  TLcfEventScriptList written = FinishLines(*decl, state, lines);
  // Remembering after FinishLines, as pressing OK would, lets a later call that shares the same
  // memory start a new command from this state.
  RememberState(*decl, memory, state);
  return written;
}

TLcfEventScriptList ReadAndWrite(int32_t code, const EvCmdContext& context,
                                 const TLcfEventScriptList& lines) {
  // A fresh memory for each call keeps one case's choices from reaching the next.
  TEvCmdMemory memory;
  return ReadAndWrite(code, context, lines, memory);
}

// Samples are in the form a dialog writes back, so any difference points to a field that is read
// or written differently. The second loop fails for any declared dialog code that no sample's
// opening line uses.
TEST(EvCmdModel, EverySampleReadsAndWritesBackUnchanged) {
  EvCmdWorld world;
  std::set<int32_t> covered;
  for (const EvCmdSample& sample : EvCmdSamples()) {
    int32_t code = sample.lines.Line(0).code;
    covered.insert(code);
    // The sample's flag picks the context, because the tests below show the model refits operands
    // that do not suit the context it is given.
    EvCmdContext context = sample.inTroop ? world.TroopContext() : world.MapContext();
    EXPECT_EQ(ReadAndWrite(code, context, sample.lines), sample.lines) << sample.what;
  }
  for (const auto& [code, decl] : EvCmdDecls()) EXPECT_TRUE(covered.count(code)) << "no sample for " << code;
}

// An empty line list asks each dialog for a new command, once in a map event and once in a troop
// page, each time from a fresh memory.
TEST(EvCmdModel, NewCommandsAreWellFormedInBothContexts) {
  EvCmdWorld world;
  for (bool troop : {false, true}) {
    EvCmdContext context = troop ? world.TroopContext() : world.MapContext();
    for (const auto& [code, decl] : EvCmdDecls()) {
      TLcfEventScriptList lines = ReadAndWrite(code, context, {});
      ASSERT_GT(lines.Count(), 0) << code;
      const TLcfEventScriptLine& opener = lines.Line(0);
      const EventCodeInfo* info = FindEventCode(code);
      EXPECT_EQ(opener.code, code);
      EXPECT_EQ(opener.indent, 0);
      // Commands whose event-code info allows a variable parameter count are excused from the
      // exact count check.
      if (!info->variableParams) {
        EXPECT_EQ(opener.ParamCount(), info->paramCount) << code;
      }
      EXPECT_EQ(ExtentOfBlock(lines, 0).end, lines.Count()) << "block of " << code << " runs to its end";
    }
  }
}

// Edited lines of an older form (too few or too many parameters) are written
// with the command's own count.
TEST(EvCmdModel, LinesGetExactlyTheCommandsParameterCount) {
  EvCmdWorld world;
  // Six parameters where the battle command takes nine: the three missing ones are written as
  // zeros.
  TLcfEventScriptList shortBattle = Script({L(10710, 0, "", {0, 1, 0, 0, 0, 0})});
  EXPECT_EQ(ReadAndWrite(10710, world.MapContext(), shortBattle).Line(0).params,
            (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
  // Five parameters where gold takes three: the two trailing 99s are dropped.
  TLcfEventScriptList longGold = Script({L(10310, 0, "", {0, 0, 5, 99, 99})});
  EXPECT_EQ(ReadAndWrite(10310, world.MapContext(), longGold).Line(0).params,
            (std::vector<int32_t>{0, 0, 5}));
}

TEST(EvCmdModel, ControlVariablesStoresTheOtherListInItsOwnOrder) {
  // List position as shown -> stored value.
  const int32_t stored[] = {0, 1, 9, 2, 3, 4, 5, 6, 7, 8};
  const EvCmdDecl& decl = *FindEvCmdDecl(10220);
  EvCmdWorld world;
  for (int32_t position = 0; position < 10; ++position) {
    TEvCmdMemory memory;
    // A fresh memory each time means the state starts from defaults rather than from the previous
    // position.
    EvCmdState state = StartState(decl, memory, world.MapContext(), {});
    state.Set(6, 7);          // operand: Other
    state.Set(18, position);  // the list position
    TLcfEventScriptLine line = FinishLines(decl, state, {}).Line(0);
    EXPECT_EQ(line.Param(4), 7);
    EXPECT_EQ(line.Param(5), stored[position]) << position;
    EXPECT_EQ(line.Param(6), 0);
    // Reading the written line back must turn the stored value into the same list position, so the
    // mapping is reversed on read.
    EvCmdState reread = StartState(decl, memory, world.MapContext(), Script({line}));
    EXPECT_EQ(reread.At(18), position);
  }
}

TEST(EvCmdModel, ControlVariablesRemembersEveryOperandKindAtOnce) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  // Operand kind 3 with bounds -5 and 10 comes first, then kind 0 with value 77, both through the
  // same memory.
  ReadAndWrite(10220, world.MapContext(), Script({L(10220, 0, "", {0, 1, 1, 0, 3, -5, 10})}), memory);
  ReadAndWrite(10220, world.MapContext(), Script({L(10220, 0, "", {0, 1, 1, 0, 0, 77, 0})}), memory);
  const EvCmdState* remembered = memory.Find(10220);
  ASSERT_NE(remembered, nullptr);
  // With 21 slots the state holds the fields of every operand kind at once, so the second edit's
  // constant does not overwrite the first edit's random bounds.
  EXPECT_EQ(remembered->v.size(), 21u);
  // Switching back to Random finds the random bounds chosen before.
  EvCmdState state = *remembered;
  // Slot 6 holds the operand kind that is written as parameter 4, as the Other case above shows.
  state.Set(6, 3);
  EXPECT_EQ(FinishLines(*FindEvCmdDecl(10220), state, {}).Line(0).params,
            (std::vector<int32_t>{0, 1, 1, 0, 3, -5, 10}));
}

TEST(EvCmdModel, ControlVariablesFitsTheOperandToTheContext) {
  EvCmdWorld world;
  struct Case {
    const char* what;
    bool troop;
    std::vector<int32_t> params;
    std::vector<int32_t> expected;
  };
  // Member 5 lies beyond the world's two-member troop and becomes 0 while the operand stays. Event
  // 44 is not among the map's events 1 to 3. Batch and random pairs are written low then high, so
  // 9..2 becomes 2..9 and 10..-5 becomes -5..10.
  const Case cases[] = {
      {"event operand in a troop page", true, {0, 1, 1, 0, 6, 2, 3}, {0, 1, 1, 0, 0, 0, 0}},
      {"troop operand in a map event", false, {0, 1, 1, 0, 8, 1, 2}, {0, 1, 1, 0, 0, 0, 0}},
      {"member beyond the troop", true, {0, 1, 1, 0, 8, 5, 2}, {0, 1, 1, 0, 8, 0, 2}},
      {"missing event", false, {0, 1, 1, 0, 6, 44, 1}, {0, 1, 1, 0, 6, 10005, 1}},
      {"batch entered backwards", false, {1, 9, 2, 0, 0, 1, 0}, {1, 2, 9, 0, 0, 1, 0}},
      {"random range entered backwards", false, {0, 1, 1, 0, 3, 10, -5}, {0, 1, 1, 0, 3, -5, 10}},
  };
  for (const Case& c : cases) {
    TLcfEventScriptLine line{10220, 0, {}, c.params};
    EvCmdContext context = c.troop ? world.TroopContext() : world.MapContext();
    EXPECT_EQ(ReadAndWrite(10220, context, Script({line})).Line(0).params, c.expected) << c.what;
  }
}

TEST(EvCmdModel, ARememberedEventOperandStartsAsConstantInATroopPage) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  // Remembered from a map event, the event operand (kind 6) does not suit a troop page, so the new
  // command there is written with kind 0.
  ReadAndWrite(10220, world.MapContext(), Script({L(10220, 0, "", {0, 1, 1, 0, 6, 2, 3})}), memory);
  TLcfEventScriptList fresh = ReadAndWrite(10220, world.TroopContext(), {}, memory);
  EXPECT_EQ(fresh.Line(0).Param(4), 0);
}

TEST(EvCmdModel, ShowChoicesCountsToTheLastFilledChoice) {
  const EvCmdDecl& decl = *FindEvCmdDecl(10140);
  EvCmdWorld world;
  TEvCmdMemory memory;
  EvCmdState state = StartState(decl, memory, world.MapContext(), {});
  // A new choice command starts with two filled choices and two blank ones, and slot 0 starts at
  // 2.
  EXPECT_EQ(state.texts, (std::vector<ByteString>{"Yes", "No", "", ""}));
  EXPECT_EQ(state.At(0), 2);
  state.texts = {"Go", "", "Stay", ""};
  state.Set(0, 0);
  // The second choice is blank but the third is filled, so three branches are written. The blank
  // choice keeps an empty branch line, the opener's text joins all three with ", ", and each
  // branch gets an empty body line one indent deeper.
  TLcfEventScriptList lines = FinishLines(decl, state, {});
  EXPECT_EQ(lines, Script({L(10140, 0, "Go, , Stay", {0}), L(20140, 0, "Go", {0}), L(10, 1, "", {}),
                           L(20140, 0, "", {1}), L(10, 1, "", {}), L(20140, 0, "Stay", {2}), L(10, 1, "", {}),
                           L(20141, 0, "", {})}));
}

TEST(EvCmdModel, ShowChoicesKeepsTheBodiesAndMovesACancelThatLeadsNowhere) {
  EvCmdWorld world;
  const EvCmdDecl& decl = *FindEvCmdDecl(10140);
  TLcfEventScriptList original = Script(
      {L(10140, 2, "A, B, C", {3}), L(20140, 2, "A", {0}), L(11410, 3, "", {1, 0}), L(20140, 2, "B", {1}),
       L(11410, 3, "", {2, 0}), L(20140, 2, "C", {2}), L(11410, 3, "", {3, 0}), L(20141, 2, "", {})});
  TEvCmdMemory memory;
  EvCmdState state = StartState(decl, memory, world.MapContext(), original);
  state.texts[2].clear();  // the third choice goes; cancel still names it
  // The original sat at indent 2, while the output is rebased to indent 0 with bodies at 1. The
  // third branch and its wait are gone, and the opener's parameter drops from 3 to 2.
  TLcfEventScriptList lines = FinishLines(decl, state, original);
  EXPECT_EQ(lines, Script({L(10140, 0, "A, B", {2}), L(20140, 0, "A", {0}), L(11410, 1, "", {1, 0}),
                           L(20140, 0, "B", {1}), L(11410, 1, "", {2, 0}), L(20141, 0, "", {})}));
}

TEST(EvCmdModel, BlocksFollowTheirBranchOptions) {
  EvCmdWorld world;
  TLcfEventScriptList withBranches =
      Script({L(10710, 0, "", {0, 1, 0, 2, 1, 0, 0, 0, 1}), L(20710, 0, "", {}), L(11410, 1, "", {1, 0}),
              L(20711, 0, "", {}), L(11410, 1, "", {2, 0}), L(20712, 0, "", {}), L(11410, 1, "", {3, 0}),
              L(20713, 0, "", {})});
  const EvCmdDecl& battle = *FindEvCmdDecl(10710);
  TEvCmdMemory memory;
  EvCmdState state = StartState(battle, memory, world.MapContext(), withBranches);
  state.Set(3, 0);  // escape no longer branches: the escape branch goes, the others keep their bodies
  // Clearing slot 3 also writes parameter 3 as 0. The 20711 line and its wait go, while 20710 and
  // 20712 keep their waits.
  EXPECT_EQ(
      FinishLines(battle, state, withBranches),
      Script({L(10710, 0, "", {0, 1, 0, 0, 1, 0, 0, 0, 1}), L(20710, 0, "", {}), L(11410, 1, "", {1, 0}),
              L(20712, 0, "", {}), L(11410, 1, "", {3, 0}), L(20713, 0, "", {})}));
  state.Set(4, 0);  // no branch at all: one line
  EXPECT_EQ(FinishLines(battle, state, withBranches).Count(), 1);

  // A shop that only sells offers no goods.
  TLcfEventScriptList shop = Script({L(10720, 0, "", {1, 0, 0, 0, 3, 4})});
  const EvCmdDecl& shopDecl = *FindEvCmdDecl(10720);
  EvCmdState shopState = StartState(shopDecl, memory, world.MapContext(), shop);
  // Parameters after the fourth are read into state.list, so goods 3 and 4 form the list.
  EXPECT_EQ(shopState.list, (std::vector<int32_t>{3, 4}));
  shopState.Set(0, 2);
  // With slot 0 at 2, the line is written with only four parameters and the goods are dropped.
  EXPECT_EQ(FinishLines(shopDecl, shopState, shop).Line(0).params, (std::vector<int32_t>{2, 0, 0, 0}));
}

TEST(EvCmdModel, ContextFitAndOrderOnOk) {
  EvCmdWorld world;
  struct Case {
    const char* what;
    bool troop;
    TLcfEventScriptLine line;
    std::vector<int32_t> expected;
  };
  // Each case's text names the fit it checks. For example, a switch batch of 30..4 comes back as
  // 4..30, and transition 20 comes back as 19.
  const Case cases[] = {
      {"missing event reset to this event", false, L(10860, 0, "", {44, 0, 1, 1, 0}), {10005, 0, 1, 1, 0}},
      {"event of the map kept", false, L(10870, 0, "", {3, 10002}), {3, 10002}},
      {"map event in a troop page", true, L(10870, 0, "", {3, 10002}), {10005, 10002}},
      {"switch batch backwards", false, L(10210, 0, "", {1, 30, 4, 0}), {1, 4, 30, 0}},
      {"switch ID 0 becomes 1", false, L(10210, 0, "", {0, 0, 0, 0}), {0, 1, 0, 0}},
      {"unknown radio value", false, L(10120, 0, "", {7, 1, 0, 0}), {0, 1, 0, 0}},
      {"transition beyond the list", false, L(10690, 0, "", {1, 20}), {1, 19}},
  };
  for (const Case& c : cases) {
    EvCmdContext context = c.troop ? world.TroopContext() : world.MapContext();
    EXPECT_EQ(ReadAndWrite(c.line.code, context, Script({c.line})).Line(0).params, c.expected) << c.what;
  }
}

TEST(EvCmdModel, DirectCommandsBuildTheirLineAndLoopKeepsItsBody) {
  // Every Direct-kind code except the loop opener must build only its opener, with no text and no
  // parameters, from an empty list.
  for (const EventCodeInfo& info : EventCodes()) {
    if (info.Dialog() != DialogKind::Direct || info.code == evcode::kStartLoop) continue;
    EXPECT_EQ(BuildDirectCommand(info.code, {}), Script({L(info.code, 0, "", {})})) << info.code;
  }
  // A new loop gets an empty body line at indent 1 followed by its end line.
  EXPECT_EQ(BuildDirectCommand(12210, {}),
            Script({L(12210, 0, "", {}), L(10, 1, "", {}), L(22210, 0, "", {})}));
  TLcfEventScriptList loop =
      Script({L(12210, 3, "", {}), L(11410, 4, "", {1, 0}), L(12220, 4, "", {}), L(22210, 3, "", {})});
  // Given an existing loop at indent 3, the body lines are kept and everything is rebased so that
  // the opener sits at indent 0.
  EXPECT_EQ(BuildDirectCommand(12210, loop),
            Script({L(12210, 0, "", {}), L(11410, 1, "", {1, 0}), L(12220, 1, "", {}), L(22210, 0, "", {})}));
}

TEST(EvCmdModel, PictureNumberKindTwoReadsAsConstant) {
  EvCmdWorld world;
  // Show picture takes 30 parameters and move picture takes 22, all zero here. Parameter 0 holds
  // the number and parameter 17 its kind, set to 2 for both commands.
  TLcfEventScriptLine show{11110, 0, "Pic", std::vector<int32_t>(30, 0)};
  TLcfEventScriptLine move{11120, 0, "", std::vector<int32_t>(22, 0)};
  for (TLcfEventScriptLine line : {show, move}) {
    line.SetParam(0, 4);
    line.SetParam(17, 2);
    // Kind 2 is read as constant and written back as 0, while the number 4 in parameter 0 is kept.
    TLcfEventScriptLine written = ReadAndWrite(line.code, world.MapContext(), Script({line})).Line(0);
    EXPECT_EQ(written.Param(17), 0) << line.code;
    EXPECT_EQ(written.Param(0), 4) << line.code;
  }
}

TEST(EvCmdModel, ShowAndMovePictureShareTheirExtendedChoices) {
  EvCmdWorld world;
  TEvCmdMemory memory;
  TLcfEventScriptLine show{11110, 0, "Pic", std::vector<int32_t>(30, 0)};
  show.SetParam(0, 9);   // the variable holding the number
  show.SetParam(17, 1);  // number by variable
  show.SetParam(20, 1);  // zoom by variable
  show.SetParam(5, 3);
  ReadAndWrite(11110, world.MapContext(), Script({show}), memory);
  // Move picture starts from no lines, so its state comes from memory and picks up the variable
  // choices for parameters 17 and 20, yet it is still written with its own 22 parameters.
  TLcfEventScriptLine move = ReadAndWrite(11120, world.MapContext(), {}, memory).Line(0);
  EXPECT_EQ(move.Param(17), 1);
  EXPECT_EQ(move.Param(20), 1);
  EXPECT_EQ(move.ParamCount(), 22);
}

TEST(EvCmdModel, ErasePictureBatchIsPutInOrder) {
  EvCmdWorld world;
  // The first and last parameters are swapped so the range runs upward: 40..7 becomes 7..40, and
  // the middle 2 stays as it is.
  EXPECT_EQ(ReadAndWrite(11130, world.MapContext(), Script({L(11130, 0, "", {40, 2, 7})})).Line(0).params,
            (std::vector<int32_t>{7, 2, 40}));
}

TEST(EvCmdModel, ConditionalBranchWithoutElseDropsTheElseBody) {
  EvCmdWorld world;
  for (int32_t code : {12010, 13310}) {
    int32_t elseCode = code == 12010 ? 22010 : 23310;
    int32_t endCode = code == 12010 ? 22011 : 23311;
    TLcfEventScriptList original =
        Script({L(code, 1, "", {0, 5, 1, 0, 0, 1}), L(11410, 2, "", {1, 0}), L(elseCode, 1, "", {}),
                L(11410, 2, "", {2, 0}), L(endCode, 1, "", {})});
    const EvCmdDecl& decl = *FindEvCmdDecl(code);
    TEvCmdMemory memory;
    // The battle branch is read in the troop context, the one its samples use.
    EvCmdState state =
        StartState(decl, memory, code == 12010 ? world.MapContext() : world.TroopContext(), original);
    // Clearing slot 1 writes parameter 5 as 0, drops the else line with its body, and rebases the
    // rest from indent 1 to 0.
    state.Set(1, 0);  // the else option off
    EXPECT_EQ(FinishLines(decl, state, original),
              Script({L(code, 0, "", {0, 5, 1, 0, 0, 0}), L(11410, 1, "", {1, 0}), L(endCode, 0, "", {})}))
        << code;
  }
}

// A route of 200 commands of every kind of operand, encoded by hand.
std::vector<int32_t> LongRouteParams() {
  std::vector<int32_t> bytes;
  for (int i = 0; i < 200; ++i) {
    // i % 4 picks one of four command shapes in turn. Case 0 therefore only sees multiples of 4,
    // so i % 12 writes the codes 0, 4 and 8.
    switch (i % 4) {
      case 0:
        bytes.push_back(i % 12);  // a command without operands
        break;
      case 1:
        bytes.insert(bytes.end(), {32, 7});  // switch 7 ON
        break;
      case 2:
        // The name is written as a count followed by its characters, which is why the 2 comes
        // before 'a' and 'b'.
        bytes.insert(bytes.end(), {34, 2, 'a', 'b', 3});  // graphic "ab", index 3
        break;
      default:
        bytes.insert(bytes.end(), {35, 1, 'c', 100, 100, 50});  // sound "c"
        break;
    }
  }
  return bytes;
}

TEST(EvCmdModel, MoveRouteRoundTripsAndKeepsADamagedTail) {
  std::vector<int32_t> route = LongRouteParams();
  DecodedRoute decoded = DecodeRouteParams(route);
  // The whole route decodes, and command 2 is the first graphic command, so its name is "ab".
  // Encoding the commands must give back the same values.
  EXPECT_TRUE(decoded.complete);
  ASSERT_EQ(decoded.commands.size(), 200u);
  EXPECT_EQ(decoded.commands[2].fileName, "ab");
  EXPECT_EQ(EncodeRouteParams(decoded.commands), route);

  EvCmdWorld world;
  // The route values follow four leading parameters in a move-route line.
  TLcfEventScriptLine line{11330, 0, {}, {10005, 3, 1, 0}};
  line.params.insert(line.params.end(), route.begin(), route.end());
  EXPECT_EQ(ReadAndWrite(11330, world.MapContext(), Script({line})), Script({line}));

  struct Case {
    const char* what;
    std::vector<int32_t> params;
    size_t commands;
  };
  const Case damaged[] = {
      {"string cut short", {0, 1, 34, 9, 'a'}, 2},
      {"value that is not a byte", {0, 300, 1}, 1},
      {"operand missing", {2, 32}, 1},
  };
  for (const Case& c : damaged) {
    DecodedRoute partial = DecodeRouteParams(c.params);
    EXPECT_FALSE(partial.complete) << c.what;
    EXPECT_EQ(partial.commands.size(), c.commands) << c.what;
    TLcfEventScriptLine kept{11330, 0, {}, {10005, 3, 0, 0}};
    kept.params.insert(kept.params.end(), c.params.begin(), c.params.end());
    // A tail that fails to decode is still written back value for value along with the decoded
    // commands.
    EXPECT_EQ(ReadAndWrite(11330, world.MapContext(), Script({kept})), Script({kept})) << c.what;
  }
}

TEST(EvCmdRegistry, EveryCommandOfThePickersHasItsDialog) {
  CommandDialogRegistry registry;
  RegisterBuiltCommandDialogs(registry);
  for (const EventCodeInfo& info : EventCodes()) {
    bool offered = info.InMap() || info.InBattle();
    // A dialog is registered for exactly the codes offered in a map or battle picker, leaving out
    // companion codes.
    EXPECT_EQ(registry.Has(info.code), offered && !info.IsCompanion()) << info.code;
  }
  EvCmdContext context;
  TLcfEventScriptList lines;
  // Running 11340 with no parent window, a default context and no lines reports acceptance and
  // writes the bare command.
  EvCmdResult result = registry.Run(11340, nullptr, context, lines);
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(lines, Script({L(11340, 0, "", {})}));
}

}  // namespace
}  // namespace tessaly
