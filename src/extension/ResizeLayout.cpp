/*
 * Works out where a resizable dialog's controls go when it grows by (dx, dy). The table names each
 * form's central control, and StretchOf says how a control may grow. LayOutAroundCentral moves or
 * stretches every control relative to the central control's rectangle, then repeats the same rule
 * inside each control for its children.
 */
#include "extension/ResizeLayout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kestrel {

namespace {

// Looked up by exact, case-sensitive form name; the first match is used.
constexpr std::pair<std::string_view, std::string_view> kResizableForms[] = {
    {"FormMaterialBase", "IconListBox2"},
    {"FormProjectOpen", "ListView1"},
    {"FormEDEvent", "ListBox1"},
    {"FormSelSwitch", "DataList"},
    {"FormSelVariable", "DataList"},
    {"FormMapSetPlace", "FormMapPosSetter"},
    {"FormMapPosSetter", "MapFrame"},
    {"FormMapSetArea", "FormAreaMaker"},
    {"FormAreaMaker", "MapFrame"},
    {"FormEDArea", "ListView1"},
    {"FormEDMap", "ListView1"},
    {"FormEDMoveRoute", "ListBox1"},
    {"FormDataBase", "TabControl"},
    {"FormEDPlayer", "ListView1"},
    {"FormEDJob", "ListView1"},
    {"FormEDSkill", "Panel1"},
    {"FormEDItem", "Panel1"},
    {"FormEDMonster", "ListView1"},
    {"FormEDMonGroup", "ListBox1"},
    {"FormEDAttrib", "GroupBox5"},
    {"FormEDStatus", "Panel1"},
    {"FormEDAnimation", "ListView1"},
    {"FormEDCBA", "TabControl"},
    {"FormEDBattle", "FakeGroupBox4"},
    {"FormEDGround", "Panel1"},
    {"FormEDChipSet", "GroupBox3"},
    {"FormEDVocabulary", "TabControl"},
    {"FormEDSystem", "GroupBoxA0"},
    {"FormEDSystem2", "GroupBox2"},
    {"FormEDCommonEvent", "ListBox1"},
    {"FormMaterialBase2", "ScrollFrame1"},
    {"FormEvCmd12410", "FixedMemo1"},
    {"FormEvCmd10110", "FixedMemo1"},
};

constexpr std::array<std::string_view, 14> kStretchBoth = {
    "TListView",    "TFakeGroupBox",   "TGroupBox",      "TSmartListBox", "TScriptListBox",
    "TMarkListBox", "TListBox",        "TIconListBox",   "TPanel",        "TTabControl",
    "TFixedMemo",   "TOpaquePaintBox", "TSmartTreeView", "TFormMapTree",
};
constexpr std::array<std::string_view, 3> kStretchHorizontal = {"TDashBox", "TOverEdit", "TComboBox"};
// Buttons that always follow the right edge.
constexpr std::array<std::string_view, 6> kRightButtons = {"ButtonOk",   "ButtonCancel", "ButtonApply",
                                                           "ButtonHelp", "ButtonZoomIn", "ButtonZoomOut"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<std::string_view> ResizableCentralControl(std::string_view formName) {
  for (const auto& [form, central] : kResizableForms) {
    if (form == formName) return central;
  }
  return std::nullopt;
}

Stretch StretchOf(std::string_view className, std::string_view controlName) {
  if (className == "TScrollFrame") {
    // Scroll frames stretch in both directions, except "AnimationArea" and "PatternArea", which
    // keep their size.
    return controlName == "AnimationArea" || controlName == "PatternArea" ? Stretch::kNone : Stretch::kBoth;
  }
  if (Contains(kStretchBoth, className)) return Stretch::kBoth;
  if (Contains(kStretchHorizontal, className)) return Stretch::kHorizontal;
  return Stretch::kNone;
}

void LayOutAroundCentral(std::vector<LayoutControl>& controls, const Rect& central, int dx, int dy,
                         bool nested) {
  for (LayoutControl& control : controls) {
    const Rect old = control.layout.value_or(control.rect);
    const Stretch stretch = StretchOf(control.className, control.name);
    Rect next = old;
    bool moveH = false, moveV = false;
    // Example with central.right 300 and dx 50: a control whose class does not stretch, at left
    // 310 and right 380, reaches past the central edge and moves whole to 360 and 430. A TListView
    // spanning 0 to 300 only widens to 350.
    if (Contains(kRightButtons, control.name) || old.right >= central.right) {
      next.right += dx;
      moveH = stretch == Stretch::kNone;
    }
    if ((nested && control.name == "DataList") || old.bottom >= central.bottom) {
      next.bottom += dy;
      // A control that is not kBoth slides down instead of growing: a TComboBox whose bottom is at
      // or below central.bottom moves by dy and keeps its height.
      moveV = stretch != Stretch::kBoth;
    }
    if (moveH || old.left >= central.right) next.left += dx;
    if (moveV || old.top >= central.bottom) next.top += dy;
    // "PatternArea" never moves sideways.
    if (control.name == "PatternArea" && next.left != old.left) {
      next.left = old.left;
      next.right = old.right;
    }
    control.rect = next;
    control.layout = next;
    // The central rectangle in this control's client coordinates, taken relative to its old
    // origin.
    const Rect inner{central.left - old.left, central.top - old.top, central.right - old.left,
                     central.bottom - old.top};
    // Children get the growth minus how far their parent moved. A parent that moved right by dx
    // passes 0 horizontally, and one that only widened passes the full dx.
    LayOutAroundCentral(control.children, inner, dx + (old.left - next.left), dy + (old.top - next.top),
                        nested);
  }
}

}  // namespace kestrel
