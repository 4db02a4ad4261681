#include <gtest/gtest.h>

#include <set>

#include "core/events/EventCode.h"

namespace tessaly {
namespace {

TEST(EventCodeTable, CodesAndNamesAreUnique) {
  std::set<int32_t> codes;
  std::set<std::string_view> names;
  for (const EventCodeInfo& info : EventCodes()) {
    // set::insert returns false in .second for a value already present, which flags the duplicate
    // code or name.
    EXPECT_TRUE(codes.insert(info.code).second) << info.code;
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
  }
  EXPECT_EQ(EventCodeName(99999), "Unknown");
  EXPECT_EQ(FindEventCode(99999), nullptr);
  EXPECT_EQ(EventCodeName(10220), "ChangeVariable");
}

// Three map tabs of 30 codes and a fourth of 7, 97 in all. MapPickerCode counts positions across
// tabs, so 30 is the first of tab 1, and 92 = 3 x 30 + 2 is the third of tab 3.
TEST(EventCodeTable, MapPickerTabsHoldTheCommandsInOrder) {
  const std::vector<std::vector<int32_t>> expected = {
      {10110, 10120, 10130, 10140, 10150, 10210, 10220, 10230, 10310, 10320,
       10330, 10410, 10420, 10430, 10440, 10450, 10460, 10470, 10480, 10490,
       10500, 10610, 10620, 10630, 10640, 10650, 10660, 10670, 10680, 10690},
      {10710, 10720, 10730, 10740, 10810, 10820, 10830, 10840, 10850, 10860,
       10870, 10910, 10920, 11010, 11020, 11030, 11040, 11050, 11060, 11070,
       11110, 11120, 11130, 11210, 11310, 11320, 11330, 11340, 11350, 11410},
      {11510, 11520, 11530, 11540, 11550, 11560, 11610, 11710, 11720, 11740,
       11750, 11810, 11820, 11830, 11840, 11910, 11930, 11950, 11960, 12010,
       12110, 12120, 12210, 12220, 12310, 12320, 12330, 12410, 12420, 12510},
      {1008, 1009, 5001, 5002, 5003, 5004, 5005},
  };
  for (int tab = 0; tab < kMapPickerTabs; ++tab) {
    auto codes = MapPickerTab(tab);
    EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.end()), expected[static_cast<size_t>(tab)]) << tab;
  }
  EXPECT_EQ(MapPickerCode(0), 10110);
  EXPECT_EQ(MapPickerCode(30), 10710);
  EXPECT_EQ(MapPickerCode(92), 5001);
  EXPECT_EQ(MapPickerCode(97), std::nullopt);
  // 12010 is entry 19 of tab 2, so its map button is 2 x 30 + 19 = 79. 13310 appears in no map tab
  // and gives -1.
  EXPECT_EQ(FindEventCode(12010)->MapButton(), 79);
  EXPECT_EQ(FindEventCode(13310)->MapButton(), -1);
}

TEST(EventCodeTable, BattlePickerHoldsItsFortyCommandsInOrder) {
  const std::vector<int32_t> expected = {
      10110, 10130, 10140, 10150, 10210, 10220, 10310, 10320, 10330, 10420, 10440, 10450, 10460, 10470,
      10480, 10490, 13110, 13120, 13130, 13150, 13210, 11030, 11040, 11050, 11110, 11120, 11130, 13260,
      1007,  1006,  11410, 11510, 11520, 11550, 13310, 12310, 1005,  12410, 12420, 13410};
  auto codes = BattlePickerCodes();
  EXPECT_EQ(std::vector<int32_t>(codes.begin(), codes.end()), expected);
  // InBattle must agree with battlePosition being non-negative for every table entry, not just the
  // 40 listed.
  for (const EventCodeInfo& info : EventCodes())
    EXPECT_EQ(info.InBattle(), info.battlePosition >= 0) << info.code;
}

TEST(EventCodeTable, EveryOfferedCommandHasOneDialogKindAndCompanionsNone) {
  const std::set<int32_t> direct = {10840, 11340, 11350, 11530, 11540, 11910, 11950, 12210, 12220, 12310,
                                    12320, 12420, 12510, 13410, 5001,  5002,  5003,  5004,  5005};
  std::set<std::string> dialogClasses;
  for (const EventCodeInfo& info : EventCodes()) {
    bool offered = info.InMap() || info.InBattle();
    // A command is offered exactly when it is neither a companion nor code 0 or 10. Unoffered
    // entries must have no dialog kind and an empty caption.
    EXPECT_NE(offered, info.IsCompanion() || info.code == 0 || info.code == 10) << info.code;
    if (!offered) {
      EXPECT_EQ(info.Dialog(), DialogKind::None) << info.code;
      EXPECT_TRUE(info.caption.empty()) << info.code;
      continue;
    }
    EXPECT_EQ(info.Dialog(), direct.contains(info.code) ? DialogKind::Direct : DialogKind::Dialog)
        << info.code;
    if (info.Dialog() == DialogKind::Direct) {
      // Direct commands open no dialog and must carry no parameters.
      EXPECT_EQ(info.paramCount, 0) << info.code;
    }
    EXPECT_TRUE(dialogClasses.insert(DialogClassName(info.code)).second);
  }
  // The dialog class name zero-pads the code to five digits, so 1005 becomes 01005.
  EXPECT_EQ(DialogClassName(1005), "TFormEvCmd01005");
  EXPECT_EQ(DialogClassName(10220), "TFormEvCmd10220");
}

TEST(EventCodeTable, CompanionsNameAnOpenerWithABlockShape) {
  for (const EventCodeInfo& info : EventCodes()) {
    if (!info.IsCompanion()) continue;
    const EventCodeInfo* opener = FindEventCode(info.opener);
    ASSERT_NE(opener, nullptr) << info.code;
    EXPECT_NE(opener->shape, BlockShape::None) << info.code;
  }
}

TEST(ChoiceLists, OtherValuesConvertBetweenListAndStoredOrder) {
  for (int32_t position = 0; position < 10; ++position) {
    int32_t value = OtherValueFromListPosition(position);
    // Stored value and list position are different orders of the same 10 choices. Position 2 holds
    // stored value 9, and converting back must give the position again.
    EXPECT_EQ(kOtherValues[static_cast<size_t>(value)], kOtherValuesListed[static_cast<size_t>(position)]);
    EXPECT_EQ(OtherListPositionFromValue(value), position);
  }
  EXPECT_EQ(OtherValueFromListPosition(2), 9);
  // ChoiceAt gives an empty string for indexes outside the list, here 3 and -1.
  EXPECT_EQ(ChoiceAt(kVehicles, 3), "");
  EXPECT_EQ(ChoiceAt(kVehicles, -1), "");
}

// ---- blocks -----------------------------------------------------------------

TLcfEventScriptLine L(int32_t code, int32_t indent, std::vector<int32_t> params = {}, ByteString text = {}) {
  // The line's fields run code, indent, text, params, while L takes params before text so that
  // most calls can leave text out.
  return TLcfEventScriptLine{code, indent, std::move(text), std::move(params)};
}

TLcfEventScriptList Script(std::vector<TLcfEventScriptLine> lines) {
  TLcfEventScriptList list;
  for (auto& line : lines) list.Append(std::move(line));
  return list;
}

std::vector<int32_t> Codes(const TLcfEventScriptList& list) {
  std::vector<int32_t> codes;
  for (const auto& line : list) codes.push_back(line.code);
  return codes;
}

std::vector<int32_t> Indents(const TLcfEventScriptList& list) {
  std::vector<int32_t> indents;
  for (const auto& line : list) indents.push_back(line.indent);
  return indents;
}

// A conditional branch with else, holding a nested loop, inside a script.
TLcfEventScriptList BranchScript() {
  return Script({
      L(10110, 0, {}, "Hi"),            // 0
      L(20110, 0, {}, "there"),         // 1
      L(12010, 0, {0, 1, 0, 0, 0, 1}),  // 2
      L(12210, 1),                      // 3
      L(10, 2),                         // 4
      L(22210, 1),                      // 5
      L(22010, 0),                      // 6
      L(10, 1),                         // 7
      L(22011, 0),                      // 8
      L(10720, 0, {0, 0, 0, 0}),        // 9: shop without branches
      L(20720, 0),                      // 10: stray header, not part of the shop
      L(0, 0),                          // 11
  });
}

TEST(Blocks, ExtentRunsToTheCloserAtTheOpenersIndent) {
  TLcfEventScriptList script = BranchScript();
  struct Case {
    int index;
    LineRange extent;
  } cases[] = {
      {0, {0, 2}},  {1, {1, 2}},    {2, {2, 9}},    {3, {3, 6}},
      {9, {9, 10}}, {11, {11, 12}}, {12, {12, 12}}, {-1, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtentOfBlock(script, c.index), c.extent) << c.index;
}

TEST(Blocks, AMissingCloserEndsTheBlockBeforeALowerIndentOrTheEndLine) {
  TLcfEventScriptList script = Script({L(12010, 1, {0, 1, 0, 0, 0, 0}), L(10, 2), L(10, 0), L(0, 0)});
  EXPECT_EQ(ExtentOfBlock(script, 0), (LineRange{0, 2}));
  TLcfEventScriptList atZero = Script({L(12210, 0), L(10, 1), L(0, 0)});
  EXPECT_EQ(ExtentOfBlock(atZero, 0), (LineRange{0, 2}));
}

TEST(Blocks, BattleWithoutBranchesStandsAlone) {
  // These battle params yield no branch headers, so the opener is a one-line block and SplitBlock
  // returns nothing.
  TLcfEventScriptList alone = Script({L(10710, 0, {0, 1, 0, 1, 0, 0, 0, 0, 0}), L(0, 0)});
  EXPECT_EQ(ExtentOfBlock(alone, 0), (LineRange{0, 1}));
  EXPECT_TRUE(SplitBlock(alone, 0).empty());
  EXPECT_TRUE(BranchHeaderCodes(alone.Line(0)).empty());
}

TEST(Blocks, SplitGivesEachBranchWithItsBody) {
  TLcfEventScriptList script = BranchScript();
  auto branches = SplitBlock(script, 2);
  ASSERT_EQ(branches.size(), 2u);
  // Each BlockBranch is a header line plus a body range. The first branch's header is the opener
  // itself, at 2, with body 3 to 5 (three lines). The else header at 6 has body 7.
  EXPECT_EQ(branches[0], (BlockBranch{2, {3, 6}}));
  EXPECT_EQ(branches[1], (BlockBranch{6, {7, 8}}));
  EXPECT_EQ(BranchBodyLines(script, branches[0]).size(), 3u);

  // Each 20140 line is a case header. The first case's body is empty because the next header
  // follows at once, and the last case's body stops at the 20141 closer.
  TLcfEventScriptList choices = Script({L(10140, 0, {5}, "Yes, No"), L(20140, 0, {0}, "Yes"),
                                        L(20140, 0, {1}, "No"), L(10, 1), L(20140, 0, {4}), L(20141, 0)});
  auto cases = SplitBlock(choices, 0);
  ASSERT_EQ(cases.size(), 3u);
  EXPECT_EQ(cases[0], (BlockBranch{1, {2, 2}}));  // an empty body
  EXPECT_EQ(cases[1], (BlockBranch{2, {3, 4}}));
  EXPECT_EQ(cases[2], (BlockBranch{4, {5, 5}}));
}

TEST(Blocks, BuildPutsOpenerAndHeadersAtZeroAndReBasesBodies) {
  // A battle with escape and defeat branches; the won branch carries a
  // nested block from indent 3.
  TLcfEventScriptLine opener = L(10710, 4, {0, 1, 0, 2, 1, 0, 0, 0, 0});
  std::vector<int32_t> headers = BranchHeaderCodes(opener);
  // These opener params add headers 20711 and 20712 after 20710.
  EXPECT_EQ(headers, (std::vector<int32_t>{20710, 20711, 20712}));
  std::vector<BlockPart> parts;
  for (int32_t header : headers) parts.push_back({L(header, 7), {}});
  parts[0].body = {L(12210, 3), L(10, 4), L(22210, 3)};
  TLcfEventScriptList block = BuildBlock(opener, parts);
  EXPECT_EQ(Codes(block),
            (std::vector<int32_t>{10710, 20710, 12210, 10, 22210, 20711, 10, 20712, 10, 20713}));
  EXPECT_EQ(Indents(block), (std::vector<int32_t>{0, 0, 1, 2, 1, 0, 1, 0, 1, 0}));

  // The built block reads back as the same branches.
  EXPECT_EQ(ExtentOfBlock(block, 0), (LineRange{0, 10}));
  EXPECT_EQ(SplitBlock(block, 0).size(), 3u);
}

TEST(Blocks, BuildGivesBranchAndLoopTheirBodyAndCloserEvenWithoutParts) {
  EXPECT_EQ(Codes(BuildBlock(L(12210, 0), {})), (std::vector<int32_t>{12210, 10, 22210}));
  // With no parts, the branch still gets a body line and closer 22210, and the loop gets closer
  // 23311. The shop with no branches stays a single line.
  EXPECT_EQ(Codes(BuildBlock(L(13310, 0, {0, 1, 0, 0, 0, 0}), {})), (std::vector<int32_t>{13310, 10, 23311}));
  EXPECT_EQ(Codes(BuildBlock(L(10720, 0, {0, 0, 0, 0}), {})), (std::vector<int32_t>{10720}));
}

TEST(Blocks, HugeIndentsAreClampedWhenReBased) {
  TLcfEventScriptList block = BuildBlock(L(12210, 0), {{std::nullopt, {L(10, INT32_MIN), L(10, INT32_MAX)}}});
  // Re-basing moves the INT32_MIN line to 1. The INT32_MAX line, shifted by the same amount, is
  // clamped to kMaxIndent.
  EXPECT_EQ(Indents(block), (std::vector<int32_t>{0, 1, kMaxIndent, 0}));
}

TEST(Blocks, TextBlocksTakeOneContinuationPerFurtherLine) {
  const ByteString lines[] = {"one", "two", "three"};
  TLcfEventScriptList block = BuildTextBlock(12410, lines);
  // The first text goes on opener 12410 and each further text on its own 22410 line, so the extent
  // covers all three.
  EXPECT_EQ(Codes(block), (std::vector<int32_t>{12410, 22410, 22410}));
  EXPECT_EQ(block.Line(2).text, "three");
  EXPECT_EQ(ExtentOfBlock(block, 0), (LineRange{0, 3}));
}

}  // namespace
}  // namespace tessaly
