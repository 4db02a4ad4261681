// The layout of resizable dialogs over plain rectangles.
#include <gtest/gtest.h>

#include "extension/ResizeLayout.h"

namespace kestrel {

// gtest finds this overload by argument-dependent lookup and uses it to print a failing `Rect` as
// {left, top, right, bottom}.
void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// The lookup uses the exact, case-sensitive form name; unknown or lower-case names give an empty
// result.
TEST(ResizeLayout, FormTableNamesTheCentralControlByExactFormName) {
  EXPECT_EQ(ResizableCentralControl("FormSelSwitch"), "DataList");
  EXPECT_EQ(ResizableCentralControl("FormEvCmd10110"), "FixedMemo1");
  EXPECT_EQ(ResizableCentralControl("FormDataBase"), "TabControl");
  EXPECT_FALSE(ResizableCentralControl("formselswitch"));
  EXPECT_FALSE(ResizableCentralControl("__DUMMY__"));
}

// A scroll frame stretches both ways unless it is named PatternArea or AnimationArea. A combo box
// stretches only horizontally, and a button not at all.
TEST(ResizeLayout, StretchClassFollowsTheControlsClass) {
  const struct {
    const char *className, *name;
    Stretch stretch;
  } rows[] = {
      {"TListView", "ListView1", Stretch::kBoth},       {"TScrollFrame", "ScrollFrame1", Stretch::kBoth},
      {"TScrollFrame", "PatternArea", Stretch::kNone},  {"TScrollFrame", "AnimationArea", Stretch::kNone},
      {"TComboBox", "ComboBox1", Stretch::kHorizontal}, {"TButton", "ButtonOk", Stretch::kNone},
  };
  for (const auto& row : rows) EXPECT_EQ(StretchOf(row.className, row.name), row.stretch) << row.className;
}

// A selection dialog: the list in the middle, buttons at the right, a note
// below the list, a box right of the list with a check box inside.
std::vector<LayoutControl> SelectionDialog() {
  // Rects are {left, top, right, bottom}. The check box's rect is kept apart in the group box's
  // children list.
  return {
      {"DataList", "TListBox", {10, 10, 290, 250}, {}, {}},
      {"ButtonOk", "TButton", {300, 10, 380, 35}, {}, {}},
      {"ButtonCancel", "TButton", {300, 40, 380, 65}, {}, {}},
      {"LabelNote", "TLabel", {10, 260, 200, 280}, {}, {}},
      {"LabelTitle", "TLabel", {10, 0, 100, 8}, {}, {}},
      {"GroupBoxSide",
       "TGroupBox",
       {300, 80, 380, 200},
       {},
       {{"CheckBox1", "TCheckBox", {5, 15, 70, 30}, {}, {}}}},
  };
}

// Returns the first control with that name. When none is found, `ADD_FAILURE` records a nonfatal
// failure and an empty `Rect` is returned, so the comparison that follows fails too.
Rect Find(const std::vector<LayoutControl>& controls, std::string_view name) {
  for (const auto& control : controls) {
    if (control.name == name) return control.rect;
  }
  ADD_FAILURE() << name;
  return {};
}

// Growing 100 wide and 40 tall stretches the list from 290 to 390 and from 250 to 290. Controls
// right of its right edge move 100 right, for example ButtonOk from 300 to 400. LabelNote, below
// it, moves 40 down. LabelTitle, above and left, stays put.
TEST(ResizeLayout, GrowthMovesWhatStandsRightOrBelowAndStretchesTheCentralControl) {
  const Rect central{10, 10, 290, 250};
  std::vector<LayoutControl> controls = SelectionDialog();
  LayOutAroundCentral(controls, central, 100, 40, false);
  const struct {
    const char* name;
    Rect expected;
  } rows[] = {
      {"DataList", {10, 10, 390, 290}},     {"ButtonOk", {400, 10, 480, 35}},
      {"ButtonCancel", {400, 40, 480, 65}}, {"LabelNote", {10, 300, 200, 320}},
      {"LabelTitle", {10, 0, 100, 8}},      {"GroupBoxSide", {400, 80, 480, 200}},
  };
  for (const auto& row : rows) EXPECT_EQ(Find(controls, row.name), row.expected) << row.name;
  EXPECT_EQ(controls[5].children[0].rect, (Rect{5, 15, 70, 30}))
      << "children of a moved box keep their place";
}

// The steps add up to zero in each direction (150 - 120 + 40 - 70 and 100 - 30 + 5 - 75), so every
// rect must return to its design.
TEST(ResizeLayout, ShrinkingAndGrowingAgainRestoresTheDesign) {
  const std::vector<LayoutControl> design = SelectionDialog();
  std::vector<LayoutControl> controls = design;
  Rect central{10, 10, 290, 250};
  const struct {
    int dx, dy;
  } steps[] = {{150, 100}, {-120, -30}, {40, 5}, {-70, -75}};  // never below the designed size
  for (const auto& step : steps) {
    LayOutAroundCentral(controls, central, step.dx, step.dy, false);
    // The next step starts from the central control's `layout` value, so each step builds on the
    // result of the one before.
    central = *controls[0].layout;
  }
  for (size_t i = 0; i < design.size(); ++i) EXPECT_EQ(controls[i].rect, design[i].rect) << design[i].name;
}

TEST(ResizeLayout, ChildrenOfAStretchedBoxFollowTheStretchAndSpecialNamesKeepTheirRules) {
  // The central control is a group box with a combo box and a button inside,
  // at its right edge; a pattern area right of it never moves sideways.
  std::vector<LayoutControl> controls = {
      {"GroupBox2",
       "TGroupBox",
       {10, 10, 300, 200},
       {},
       {{"ComboBox1", "TComboBox", {10, 20, 280, 40}, {}, {}},
        {"Button1", "TButton", {200, 50, 280, 75}, {}, {}}}},
      {"PatternArea", "TScrollFrame", {310, 10, 400, 100}, {}, {}},
      {"DataList", "TListBox", {10, 210, 200, 230}, {}, {}},
  };
  // With the last argument true, the central group box grows by 50 by 20. PatternArea keeps its
  // place even though it stands right of the box. DataList, below the box, moves 20 down.
  LayOutAroundCentral(controls, {10, 10, 300, 200}, 50, 20, true);
  EXPECT_EQ(controls[0].rect, (Rect{10, 10, 350, 220}));
  EXPECT_EQ(controls[0].children[0].rect, (Rect{10, 20, 280, 40}))
      << "inside the box, left of its right edge";
  EXPECT_EQ(controls[1].rect, (Rect{310, 10, 400, 100}));
  EXPECT_EQ(controls[2].rect, (Rect{10, 230, 200, 250})) << "below the central control: moved down";

  std::vector<LayoutControl> nested = {{"DataList", "TListBox", {10, 10, 200, 100}, {}, {}}};
  // The central rect passed here differs from the list's own, yet the list gains the 20 in height
  // and keeps its width.
  LayOutAroundCentral(nested, {0, 0, 300, 300}, 0, 20, true);
  EXPECT_EQ(nested[0].rect, (Rect{10, 10, 200, 120})) << "a nested form's list always grows down";
}

}  // namespace
}  // namespace kestrel
