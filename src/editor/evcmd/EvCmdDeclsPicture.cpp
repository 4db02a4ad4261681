// Show, Move and Erase Picture. Show and Move share their extended choices
// (number kind, variables, replacement, spritesheet, layers, flags) in one
// remembered block.
#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdRows.h"

namespace tessaly {

namespace {

// Show and Move Picture both set this sharedKey, so the slots each lists in sharedSlots are
// remembered in one common block.
constexpr int32_t kSharedPictureKey = 11100;

// Parameters of Show Picture (Move Picture uses the same numbers where it has them).
enum PictureParam : int {
  kNumber = 0,
  kPlaceKind = 1,
  kX = 2,
  kY = 3,
  kScroll = 4,
  kZoom = 5,
  kTransparency = 6,
  kUseTransparentColour = 7,
  // Red is slot 8, and green, blue and saturation follow at 9, 10 and 11.
  kRed = 8,
  kEffect = 12,
  kEffectValue = 13,
  kLowerHalf = 14,
  kTime = 14,  // Move Picture
  kWait = 15,  // Move Picture
  kLowerHalfAgain = 16,
  kNumberKind = 17,
  kReplaceCount = 18,
  kReplaceVariable = 19,
  kZoomByVariable = 20,
  kTransparencyByVariable = 21,
  kSheetAcross = 22,
  kSheetDown = 23,
  kSheetFrameKind = 24,
  kSheetFrame = 25,
  kSheetEnd = 26,
  kMapLayer = 27,
  kBattleLayer = 28,
  kFlags = 29,
  // Choices that live in the dialog only.
  kReplaceOn = 30,
  kSheetOn = 31,
  kMapLayerOn = 32,
  kMapLayerChoice = 33,
  kBattleLayerOn = 34,
  kBattleLayerChoice = 35,
};

// Both the constant and the variable row edit slot 0, so kNumberKind only decides how that one
// value is shown.
EvRows NumberRows() {
  const std::string group = "Picture Number";
  return {
      RadioRow("RadioGroupID", group, kNumberKind, {"Constant", "Variable"})
          .Names({"RadioButtonIDConst", "RadioButtonIDVar"})
          .In(group),
      NumberRow("DialEditID", "Number", kNumber, 1, 1000).In(group).When(kNumberKind, 0),
      VariableRow("DashBoxIDVar", "Variable", kNumber).In(group).When(kNumberKind, 1),
  };
}

// As with the number, the constant and variable rows share slots 2 and 3, and kPlaceKind picks
// which pair is visible.
EvRows PlaceRows() {
  const std::string group = "Display Position";
  return {
      RadioRow("RadioGroupPlace", group, kPlaceKind, {"Constant", "Variables"}).In(group),
      NumberRow("DialEditX", "X :", kX, -640, 960).In(group).When(kPlaceKind, 0),
      NumberRow("DialEditY", "Y :", kY, -480, 720).In(group).When(kPlaceKind, 0),
      VariableRow("DashBoxXVar", "X :", kX).In(group).When(kPlaceKind, 1),
      VariableRow("DashBoxYVar", "Y :", kY).In(group).When(kPlaceKind, 1),
  };
}

EvRows MagnifyRows() {
  const std::string group = "Zoom and Transparency";
  return {
      CheckRow("CheckBoxZoomVar", "Zoom by Variable", kZoomByVariable).In(group),
      NumberRow("DialEditZoom", "Zoom %", kZoom, 0, 2000).In(group).When(kZoomByVariable, 0),
      VariableRow("DashBoxZoomVar", "Zoom", kZoom).In(group).When(kZoomByVariable, 1),
      CheckRow("CheckBoxTransparencyVar", "Transparency by Variable", kTransparencyByVariable).In(group),
      NumberRow("DialEditTransparency", "Transparency %", kTransparency, 0, 100)
          .In(group)
          .When(kTransparencyByVariable, 0),
      VariableRow("DashBoxTransparencyVar", "Transparency", kTransparency)
          .In(group)
          .When(kTransparencyByVariable, 1),
  };
}

EvRows SettingsRows() {
  const std::string group = "Picture Settings";
  return {
      SliderRow("DialEditRed", "Red", kRed, 0, 200).In(group),
      SliderRow("DialEditGreen", "Green", kRed + 1, 0, 200).In(group),
      SliderRow("DialEditBlue", "Blue", kRed + 2, 0, 200).In(group),
      SliderRow("DialEditSaturation", "Saturation", kRed + 3, 0, 200).In(group),
      RadioRow("RadioGroupEffect", "Effect", kEffect, {"None", "Rotation", "Waver"}).In(group),
      NumberRow("DialEditEffect", "Speed / Strength", kEffectValue, 0, 50).In(group).WhenNot(kEffect, 0),
  };
}

// The lower-half transparency follows the top half.
void WriteLowerHalf(TLcfEventScriptLine& line, int lowerHalf) {
  // The top-half transparency is copied into the given lower-half parameter and into parameter 16,
  // so the one dialog value sets both.
  line.SetParam(lowerHalf, line.Param(kTransparency));
  line.SetParam(kLowerHalfAgain, line.Param(kTransparency));
}

EvCmdDecl ShowPicture() {
  EvRows rows = {MaterialRow("MaterialBox", "Picture Graphic", "Picture")};
  AddRows(rows, NumberRows());
  AddRows(rows, PlaceRows());
  rows.push_back(CheckRow("CheckBoxScroll", "Scroll Picture with Map", kScroll));
  AddRows(rows, MagnifyRows());
  rows.push_back(
      RadioRow("RadioGroupTransparentColor", "Use Transparent Color", kUseTransparentColour, {"Yes", "No"})
          .Values({1, 0}));
  AddRows(rows, SettingsRows());
  // The picture's own settings on the first page, the extended ones on the
  // second, so that the dialog fits a small screen.
  for (EvRow& row : rows) row.OnTab("Picture");
  // Every row added before this index is on the "Picture" tab. The loop at the end tags only the
  // rows added after it.
  const size_t extendedFrom = rows.size();
  const std::string display = "Display Settings";
  AddRows(rows,
          {
              CheckRow("CheckBoxDispMap", "On Map", kMapLayerOn).In(display),
              ComboRow("ComboBoxDispMap", "Map Layer", kMapLayerChoice,
                       {"0: Above parallax background", "1: Above lower tiles",
                        "2: Above events below the player", "3: Above the player", "4: Above upper tiles",
                        "5: Above events above the player", "6: Above weather effects",
                        "7: Above screen effects", "8: Above windows", "9: Above timers (highest priority)"})
                  .In(display)
                  .When(kMapLayerOn, 1),
              CheckRow("CheckBoxDispBattle", "During Battle", kBattleLayerOn).In(display),
              ComboRow("ComboBoxDispBattle", "Battle Layer", kBattleLayerChoice,
                       {"0: Above background", "3: Above battlers and animations", "6: Above weather effects",
                        "8: Above windows and actor status", "9: Above timers (highest priority)"})
                  .Values({0, 3, 6, 8, 9})
                  .In(display)
                  .When(kBattleLayerOn, 1),
              BitRow("CheckBoxEraseOnMapChange", "Erase on Map Change", kFlags, 1).In(display),
              BitRow("CheckBoxEraseOnBattleEnd", "Erase on Battle End", kFlags, 2).In(display),
              BitRow("CheckBoxAffectedByTint", "Affected by Tint", kFlags, 16).In(display),
              BitRow("CheckBoxAffectedByFlash", "Affected by Flash", kFlags, 32).In(display),
              BitRow("CheckBoxAffectedByShake", "Affected by Shake", kFlags, 64).In(display),
          });

  const std::string replace = "Name Replacement";
  AddRows(rows,
          {
              CheckRow("CheckBoxReplName", "Replace last", kReplaceOn).In(replace),
              NumberRow("DialEditReplName", "chars", kReplaceCount, 1, 7).In(replace).When(kReplaceOn, 1),
              VariableRow("DashBoxReplName", "with value of variable", kReplaceVariable)
                  .In(replace)
                  .When(kReplaceOn, 1),
          });
  const std::string sheet = "Spritesheet";
  AddRows(rows,
          {
              CheckRow("CheckBoxSheet", "Spritesheet", kSheetOn).In(sheet, "GroupBoxSheet"),
              NumberRow("DashBoxSheet", "Sprites Across", kSheetAcross, 1, 100)
                  .In(sheet, "GroupBoxSheet")
                  .When(kSheetOn, 1),
              NumberRow("DialEditSheetDown", "Sprites Down", kSheetDown, 1, 100)
                  .In(sheet, "GroupBoxSheet")
                  .When(kSheetOn, 1),
              RadioRow("RadioGroupSheetFrame", "Frame", kSheetFrameKind, {"Constant", "Variable", "Animated"})
                  .In(sheet, "GroupBoxSheet")
                  .When(kSheetOn, 1),
              NumberRow("DialEditSheetFrame", "Frame / Interval", kSheetFrame, 0, 9999)
                  .In(sheet, "GroupBoxSheet")
                  .When(kSheetOn, 1)
                  .WhenNot(kSheetFrameKind, 1),
              VariableRow("DashBoxSheetFrameVar", "Frame Variable", kSheetFrame)
                  .In(sheet, "GroupBoxSheet")
                  .When(kSheetOn, 1)
                  .When(kSheetFrameKind, 1),
              RadioRow("RadioGroupSheetEnd", "After the Last Frame", kSheetEnd, {"Loop", "Erase"})
                  .In(sheet, "GroupBoxSheet")
                  .When(kSheetOn, 1)
                  .When(kSheetFrameKind, 2),
          });
  for (size_t i = extendedFrom; i < rows.size(); ++i) rows[i].OnTab("Extended Settings");

  // The 36 slots cover parameters 0 to 29 and the dialog-only choices 30 to 35.
  std::vector<int32_t> defaults(36, 0);
  defaults[kNumber] = 1;
  defaults[kZoom] = 100;
  defaults[kUseTransparentColour] = 1;
  // Red, green, blue and saturation all default to 100, the middle of their 0 to 200 range.
  for (int i = 0; i < 4; ++i) defaults[static_cast<size_t>(kRed + i)] = 100;
  defaults[kReplaceCount] = 1;
  defaults[kSheetAcross] = 1;
  defaults[kSheetDown] = 1;
  EvCmdDecl decl = MakeDecl(evcode::kShowPicture, "Show Picture", std::move(rows), std::move(defaults));
  decl.columns = 2;
  decl.sharedKey = kSharedPictureKey;
  // Move Picture shares only three of these slots. The remaining slots in the block are read and
  // written only by Show Picture.
  decl.sharedSlots = {
      kNumberKind,  kReplaceCount,   kReplaceVariable, kZoomByVariable,   kTransparencyByVariable,
      kSheetAcross, kSheetDown,      kSheetFrameKind,  kSheetFrame,       kSheetEnd,
      kMapLayer,    kBattleLayer,    kFlags,           kReplaceOn,        kSheetOn,
      kMapLayerOn,  kMapLayerChoice, kBattleLayerOn,   kBattleLayerChoice};
  decl.read = [](EvCmdState& state, const TLcfEventScriptList& lines, const EvCmdContext&) {
    const TLcfEventScriptLine& line = lines.Line(0);
    // Parameters 0 to 29 are copied as they are, and the on/off choices are then derived from
    // them.
    for (int i = 0; i < 30; ++i) state.Set(i, line.Param(i));
    state.text = line.text;
    // Name replacement counts as on when a variable is set, and the spritesheet when the across
    // count is non-zero.
    state.Set(kReplaceOn, line.Param(kReplaceVariable) != 0 ? 1 : 0);
    state.Set(kSheetOn, line.Param(kSheetAcross) != 0 ? 1 : 0);
    state.Set(kMapLayerOn, line.Param(kMapLayer) != 0 ? 1 : 0);
    // The choice is set only for a non-zero layer, so an unused layer keeps the default choice.
    // Parameter 27 = 4 gives choice 3, "3: Above the player".
    if (line.Param(kMapLayer) != 0) state.Set(kMapLayerChoice, line.Param(kMapLayer) - 1);
    state.Set(kBattleLayerOn, line.Param(kBattleLayer) != 0 ? 1 : 0);
    if (line.Param(kBattleLayer) != 0) state.Set(kBattleLayerChoice, line.Param(kBattleLayer) - 1);
  };
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList&) {
    TLcfEventScriptLine line = PlainLine(evcode::kShowPicture, state);
    WriteLowerHalf(line, kLowerHalf);
    // Turning an option off zeroes the parameter its read-back checks. The replace count and the
    // other sheet parameters are still written unchanged.
    if (state.At(kReplaceOn) == 0) line.SetParam(kReplaceVariable, 0);
    if (state.At(kSheetOn) == 0) line.SetParam(kSheetAcross, 0);
    // Map layer on with choice 0 writes 1, battle choice 6 writes 7, and off writes 0.
    line.SetParam(kMapLayer, state.At(kMapLayerOn) != 0 ? state.At(kMapLayerChoice) + 1 : 0);
    line.SetParam(kBattleLayer, state.At(kBattleLayerOn) != 0 ? state.At(kBattleLayerChoice) + 1 : 0);
    TLcfEventScriptList lines;
    lines.Append(std::move(line));
    return lines;
  };
  return decl;
}

EvCmdDecl MovePicture() {
  EvRows rows = NumberRows();
  AddRows(rows, PlaceRows());
  AddRows(rows, MagnifyRows());
  rows.push_back(
      RadioRow("RadioGroupTransparentColor", "Use Transparent Color", kUseTransparentColour, {"Yes", "No"})
          .Values({1, 0}));
  AddRows(rows, SettingsRows());
  rows.push_back(NumberRow("DialEditTime", "Time (x0.1 seconds)", kTime, 0, 100));
  rows.push_back(CheckRow("CheckBoxWait", "Wait for Completion", kWait));
  // The 22 slots cover parameters 0 to 21; Move uses no dialog-only choices.
  std::vector<int32_t> defaults(22, 0);
  defaults[kNumber] = 1;
  defaults[kZoom] = 100;
  defaults[kUseTransparentColour] = 1;
  for (int i = 0; i < 4; ++i) defaults[static_cast<size_t>(kRed + i)] = 100;
  // In tenths of a second, so the default of 10 means 1 second.
  defaults[kTime] = 10;
  EvCmdDecl decl = MakeDecl(evcode::kMovePicture, "Move Picture", std::move(rows), std::move(defaults));
  decl.columns = 2;
  decl.sharedKey = kSharedPictureKey;
  decl.sharedSlots = {kNumberKind, kZoomByVariable, kTransparencyByVariable};
  decl.write = [](const EvCmdState& state, const TLcfEventScriptList&) {
    TLcfEventScriptLine line = PlainLine(evcode::kMovePicture, state);
    // Only parameter 16 follows the transparency here, because parameter 14 holds the time in Move
    // Picture.
    line.SetParam(kLowerHalfAgain, line.Param(kTransparency));
    TLcfEventScriptList lines;
    lines.Append(std::move(line));
    return lines;
  };
  return decl;
}

EvCmdDecl ErasePicture() {
  const std::string group = "Picture Number";
  // Slot 1 is the kind (Single, Variable, Batch). Slot 0 holds the number, the variable or the
  // batch start, and slot 2 the batch end. The defaults select Single, number 1 and end 1.
  return MakeDecl(evcode::kErasePicture, "Erase Picture",
                  {
                      RadioRow("RadioGroupID", group, 1, {"Single", "Variable", "Batch"})
                          .Names({"RadioButtonIDConst", "RadioButtonIDVar", "RadioButtonIDRange"})
                          .In(group),
                      NumberRow("DialEditID", "Number", 0, 1, 1000).In(group).When(1, 0),
                      VariableRow("DashBoxIDVar", "Variable", 0).In(group).When(1, 1),
                      RangeRow("DialEditIDRange", "Batch", 0, 2, 1, 1000).In(group).When(1, 2),
                  },
                  {1, 0, 1});
}

}  // namespace

void AddPictureDecls(std::map<int32_t, EvCmdDecl>& decls) {
  // Each assignment replaces any declaration already stored for that code.
  decls[evcode::kShowPicture] = ShowPicture();
  decls[evcode::kMovePicture] = MovePicture();
  decls[evcode::kErasePicture] = ErasePicture();
}

}  // namespace tessaly
