/*
 * Tests event search in two layers. The SearchRules tests call LineRefersToSwitch,
 * LineRefersToVariable and SameEventName on single lines; each RuleCase gives a line, the ID
 * sought and the expected answer. The SearchProject fixture writes a small project into a
 * temporary folder before each test: a map tree, map files, an edited map in the work folder, a
 * damaged map file and common events. The runner tests then call RunEventSearch through Run and
 * compare the result lines and problems for each keyword and range.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/database/LD_CommonEvent.h"
#include "core/events/EventSearch.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Indent 0 and empty text, so only the code and the parameters matter to the rules.
TLcfEventScriptLine Line(int32_t code, std::vector<int32_t> params) {
  return TLcfEventScriptLine{code, 0, {}, std::move(params)};
}

// `what` names the case in failure output. `found` is the expected answer for `id`.
struct RuleCase {
  const char* what;
  TLcfEventScriptLine line;
  int32_t id;
  bool found;
};

// For 10210, P0 selects the target: 0 means switch P1; 1 means the range P1..P2 in either order; 2
// means a variable, which is not a switch reference. Branch 12010 matches only when P0 is 0. A
// short line reads as zeros, so an empty 10210 line matches switch 0.
TEST(SearchRules, SwitchReferences) {
  const RuleCase cases[] = {
      {"single switch", Line(10210, {0, 7, 7, 0}), 7, true},
      {"single, other switch", Line(10210, {0, 7, 7, 0}), 8, false},
      {"range start", Line(10210, {1, 3, 10, 0}), 3, true},
      {"range end", Line(10210, {1, 3, 10, 0}), 10, true},
      {"inside the range", Line(10210, {1, 3, 10, 0}), 5, true},
      {"range given backwards", Line(10210, {1, 10, 3, 0}), 5, true},
      {"after the range", Line(10210, {1, 3, 10, 0}), 11, false},
      {"before the range", Line(10210, {1, 3, 10, 0}), 2, false},
      {"switch by variable: a variable", Line(10210, {2, 4, 0, 0}), 4, false},
      {"branch on a switch", Line(12010, {0, 6, 0, 0, 0, 0}), 6, true},
      {"branch on a variable", Line(12010, {1, 6, 0, 0, 0, 0}), 6, false},
      {"short line reads as zeros", Line(10210, {}), 0, true},
      {"other command", Line(10220, {0, 6, 6, 0, 0, 0, 0}), 6, false},
  };
  for (const RuleCase& c : cases) EXPECT_EQ(LineRefersToSwitch(c.line, c.id), c.found) << c.what;
}

// The same value 9 counts only in slots a mode parameter marks as variable IDs, not as constants,
// positions or stats. For key input, the extra variable in P7 counts only when the low byte of P1
// is nonzero, so 0x101 matches and 0x100 does not.
TEST(SearchRules, VariableReferences) {
  const RuleCase cases[] = {
      {"input number", Line(10150, {3, 9}), 9, true},
      {"switch by variable", Line(10210, {2, 9, 0, 0}), 9, true},
      {"control single variable", Line(10220, {0, 9, 9, 0, 0, 1, 0}), 9, true},
      {"control by variable", Line(10220, {2, 9, 0, 0, 0, 1, 0}), 9, true},
      {"control a range of variables", Line(10220, {1, 3, 10, 0, 0, 1, 0}), 5, true},
      {"control after the range", Line(10220, {1, 3, 10, 0, 0, 1, 0}), 11, false},
      {"operand variable", Line(10220, {0, 1, 1, 0, 1, 9, 0}), 9, true},
      {"operand variable ID", Line(10220, {0, 1, 1, 0, 2, 9, 0}), 9, true},
      {"operand constant 9", Line(10220, {0, 1, 1, 0, 0, 9, 0}), 9, false},
      {"timer set by variable", Line(10230, {0, 1, 9, 0, 0, 0}), 9, true},
      {"timer start", Line(10230, {1, 1, 9, 0, 0, 0}), 9, false},
      {"gold by variable", Line(10310, {0, 1, 9}), 9, true},
      {"items: item in variable", Line(10320, {0, 1, 9, 0, 1}), 9, true},
      {"items: amount in variable", Line(10320, {0, 0, 1, 1, 9}), 9, true},
      {"party member by variable", Line(10330, {0, 1, 9}), 9, true},
      {"HP: actor by variable", Line(10460, {2, 9, 0, 0, 1, 0}), 9, true},
      {"HP: amount by variable", Line(10460, {0, 0, 0, 1, 9, 0}), 9, true},
      {"parameters: amount by variable", Line(10430, {0, 0, 0, 2, 1, 9}), 9, true},
      {"parameters: P3 is the stat", Line(10430, {0, 0, 0, 1, 9, 0}), 9, false},
      {"recover all by variable", Line(10490, {2, 9}), 9, true},
      {"battle: troop in variable", Line(10710, {1, 9, 0, 0, 0, 0, 0, 0, 0}), 9, true},
      {"player location", Line(10820, {1, 2, 9}), 9, true},
      {"vehicle fixed", Line(10850, {0, 0, 9, 9, 9, 0}), 9, false},
      {"vehicle by variables", Line(10850, {0, 1, 1, 2, 9, 0}), 9, true},
      {"event location by variables", Line(10860, {1, 1, 5, 9, 0}), 9, true},
      {"terrain ID receiver", Line(10910, {0, 9, 9, 4}), 4, true},
      {"terrain ID fixed position", Line(10910, {0, 9, 9, 4}), 9, false},
      {"picture position by variables", Line(11120, {1, 1, 2, 9}), 9, true},
      {"movie position by variables", Line(11560, {1, 9, 2, 0, 0}), 9, true},
      {"key input receiver", Line(11610, {9, 0}), 9, true},
      {"key input extra variable", Line(11610, {1, 0x101, 0, 0, 0, 0, 0, 9, 0x201}), 9, true},
      {"key input extra, low byte 0", Line(11610, {1, 0x100, 0, 0, 0, 0, 0, 9, 1}), 9, false},
      {"branch compares with it", Line(12010, {1, 9, 0, 3, 0, 0}), 9, true},
      {"branch compares against it", Line(12010, {1, 1, 1, 9, 0, 0}), 9, true},
      {"branch with constant 9", Line(12010, {1, 1, 0, 9, 0, 0}), 9, false},
      {"call event by variables", Line(12330, {2, 3, 9}), 9, true},
      {"call common event 9", Line(12330, {0, 9, 0}), 9, false},
      {"other command", Line(11410, {9, 9}), 9, false},
  };
  for (const RuleCase& c : cases) EXPECT_EQ(LineRefersToVariable(c.line, c.id), c.found) << c.what;
}

// The whole name must match, ignoring letter case, and an empty name does not match "door".
TEST(SearchRules, EventNamesMatchWholeAndWithoutLetterCase) {
  EXPECT_TRUE(SameEventName("Door", "door", CodePage::Cp932));
  EXPECT_TRUE(SameEventName("DOOR", "door", CodePage::Cp932));
  EXPECT_FALSE(SameEventName("Door2", "door", CodePage::Cp932));
  EXPECT_FALSE(SameEventName("", "door", CodePage::Cp932));
  // The trail bytes of double-byte characters are not letters: 0x83 0x41
  // ("ア") and 0x83 0x61 ("ツ") differ although 'A' and 'a' would not.
  EXPECT_FALSE(SameEventName("\x83\x41", "\x83\x61", CodePage::Cp932));
  EXPECT_TRUE(SameEventName("\x83\x41x", "\x83\x41X", CodePage::Cp932));
}

// ---- the runner over a project -------------------------------------------------

class SearchProject : public ::testing::Test {
 protected:
  // Each test gets a folder named after itself. The folder is cleared first, so files from an
  // earlier run cannot leak in.
  void SetUp() override {
    root_ =
        fs::temp_directory_path() /
        ("tessaly_search_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    project_ = root_ / "project";
    // Map 2 is flagged as modified below, and the search is expected to read such maps from this
    // work folder instead of the project.
    work_ = root_ / "TARN_TEMP";
    fs::create_directories(project_);
    fs::create_directories(work_);

    // Two readable maps, an area, a map whose file is never written, and a map whose file is
    // damaged.
    AddNode(1, "Town", TLcfMapTreeItem::kMap);
    AddNode(2, "Cave", TLcfMapTreeItem::kMap).modified = true;
    AddNode(3, "Cave Area", TLcfMapTreeItem::kArea);
    AddNode(4, "Lost", TLcfMapTreeItem::kMap);  // no file
    AddNode(5, "Broken", TLcfMapTreeItem::kMap);

    // Town: switch 5 set twice on page 2 of event 1 (a range covers it once).
    TLcfMap town;
    TLcfEventItem& door = town.events.Obtain(1);
    door.name = "Door";
    door.x = 4;
    door.y = 12;
    TLcfEventPageItem& page2 = door.pages.Obtain(2);
    // Both inserts go to index 0, so the range line ends up first. Each line covers switch 5,
    // which gives two hits on page 2.
    page2.script.Insert(0, Line(10210, {0, 5, 5, 0}));
    page2.script.Insert(0, Line(10210, {1, 3, 10, 0}));
    town.events.Obtain(2).name = "DOOR";
    // The map ID passed here chooses the file name.
    town.SaveToProject(project_, 1);

    // Cave: the project copy refers to switch 5, the edited work copy does not.
    TLcfMap caveSaved;
    caveSaved.events.Obtain(1).name = "Cave door";
    caveSaved.events.Obtain(1).pages.Obtain(1).script.Insert(0, Line(12010, {0, 5, 0, 0, 0, 0}));
    caveSaved.SaveToProject(project_, 2);
    TLcfMap caveEdited;
    // Named in lower case and placed at x 100, so the name search can be seen to read the work
    // copy.
    caveEdited.events.Obtain(7).name = "door";
    caveEdited.events.Obtain(7).x = 100;
    caveEdited.SaveToWork(work_, 2);

    // A few bytes that do not form a whole map, so reading map 5 fails.
    std::ofstream(project_ / MapUnitFileName(5), std::ios::binary) << "\x0ALcfMapUnit\x01\x7F";

    TLcfCommonEventItem& common = commonEvents_.Obtain(1);
    common.name = "Intro";
    // Common event 1 sets switch 5, so it matches a switch search. Common event 2 uses code 10220,
    // which the rules above count for variables only.
    common.script.Insert(0, Line(10210, {0, 5, 5, 1}));
    commonEvents_.Obtain(2).script.Insert(0, Line(10220, {0, 5, 5, 0, 0, 0, 0}));
  }
  void TearDown() override { fs::remove_all(root_); }

  TLcfMapTreeItem& AddNode(int32_t id, const char* name, uint8_t type) {
    TLcfMapTreeItem& node = tree_.Obtain(id);
    node.name = name;
    node.type = type;
    return node;
  }

  // By default, searches ID 5 with no event name. The tree and the common events go in by pointer,
  // the folders by value.
  SearchResult Run(SearchKeyword keyword, SearchRange range, int32_t id = 5, ByteString name = {}) {
    SearchQuery query;
    query.keyword = keyword;
    query.range = range;
    query.id = id;
    query.eventName = std::move(name);
    return RunEventSearch(query, SearchSources{&tree_, &commonEvents_, project_, work_});
  }

  fs::path root_, project_, work_;
  TLcfMapTree tree_;
  TLcfCommonEvent commonEvents_;
};

TEST_F(SearchProject, SelectedMapGivesOneLinePerMatchingCommand) {
  // activeId selects the map for SelectedMap. Results for one map leave out the map name and the
  // ID label.
  tree_.activeId = 1;
  EXPECT_EQ(Run(SearchKeyword::Switch, SearchRange::SelectedMap).lines,
            (std::vector<ByteString>{"Event Name: Door Page: 2", "Event Name: Door Page: 2"}));
  tree_.activeId = 3;  // an area has no map of its own
  EXPECT_EQ(Run(SearchKeyword::Switch, SearchRange::SelectedMap).lines,
            (std::vector<ByteString>{" not found."}));
}

TEST_F(SearchProject, AllMapsReadsModifiedMapsFromTheWorkFolderAndAddsCommonEvents) {
  // Town's two hits come first, then common event 1. The Cave work copy has no switch reference,
  // so the project copy's branch on switch 5 is not reported.
  SearchResult result = Run(SearchKeyword::Switch, SearchRange::AllMaps);
  EXPECT_EQ(result.lines, (std::vector<ByteString>{"Map Name: Town Event Name: 0001:Door Page: 2",
                                                   "Map Name: Town Event Name: 0001:Door Page: 2",
                                                   "Common Event Name: 0001:Intro"}));
  // The missing map is searched as empty without a word; the damaged one is named.
  ASSERT_EQ(result.problems.size(), 1u);
  // rfind at position 0 checks that the problem text starts with the file name and a colon.
  EXPECT_EQ(result.problems[0].rfind("Map0005.lmu: ", 0), 0u) << result.problems[0];
}

// Only common event 2 refers to variable 5. It has no name, so its label is the bare ID. Nothing
// refers to variable 6.
TEST_F(SearchProject, CommonEventsOnlyAndVariables) {
  EXPECT_EQ(Run(SearchKeyword::Variable, SearchRange::CommonEvents).lines,
            (std::vector<ByteString>{"Common Event Name: 0002"}));
  EXPECT_EQ(Run(SearchKeyword::Variable, SearchRange::CommonEvents, 6).lines,
            (std::vector<ByteString>{" not found."}));
}

// "Door", "DOOR" and "door" match, but "Cave door" does not. Coordinates are printed as (x, y),
// each padded to three characters.
TEST_F(SearchProject, EventNamesWithCoordinates) {
  tree_.activeId = 1;
  EXPECT_EQ(Run(SearchKeyword::EventName, SearchRange::SelectedMap, 0, "door").lines,
            (std::vector<ByteString>{"Coordinates: (  4,  12)", "Coordinates: (  0,   0)"}));
  EXPECT_EQ(Run(SearchKeyword::EventName, SearchRange::AllMaps, 0, "door").lines,
            (std::vector<ByteString>{"Map Name: Town Coordinates: (  4,  12)",
                                     "Map Name: Town Coordinates: (  0,   0)",
                                     "Map Name: Cave Coordinates: (100,   0)"}));
  // No common event is reported by an event-name search, so this range gives only " not found.".
  EXPECT_EQ(Run(SearchKeyword::EventName, SearchRange::CommonEvents, 0, "door").lines,
            (std::vector<ByteString>{" not found."}));
}

}  // namespace
}  // namespace tessaly
