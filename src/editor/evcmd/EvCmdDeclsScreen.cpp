// Screen effects, animations, the player's visibility, flashes, waits, music
// and sounds, movies, key input, the map's tiles and background, encounters,
// teleport and escape targets and the access switches: the dialogs 11010 to
// 11960 other than the pictures and the move route.
#include "core/events/EventCode.h"
#include "editor/evcmd/EvCmdRows.h"

namespace tessaly {

namespace {

// Copies a choice list into owned strings for a combo or radio row.
std::vector<std::string> Strings(ChoiceList list) {
  return {list.begin(), list.end()};
}

// The limit of 100 tenths caps the time at 10 seconds.
EvRow TimeRow(int slot) {
  return NumberRow("DialEditTime", "Time (x0.1 seconds)", slot, 0, 100);
}
EvRow WaitRow(int slot) {
  return CheckRow("CheckBoxWait", "Wait for Completion", slot);
}

// Red, green and blue from `first`, then the fourth value (saturation or strength).
EvRows ColourRows(int first, int32_t max, const std::string& fourth, int32_t fourthMax) {
  return {
      SliderRow("DialEditRed", "Red", first, 0, max).In("Color"),
      SliderRow("DialEditGreen", "Green", first + 1, 0, max).In("Color"),
      SliderRow("DialEditBlue", "Blue", first + 2, 0, max).In("Color"),
      SliderRow("DialEditStrength", fourth, first + 3, 0, fourthMax).In("Color"),
  };
}

EvRow OnOffRow(int slot) {
  return RadioRow("RadioGroupAccess", "Access", slot, {"Disable", "Enable"});
}

// Slots 0 to 3 take 0 to 200, slot 4 holds the time and slot 5 the wait flag. The defaults are 100
// for each colour value and a time of 10, which is one second.
EvCmdDecl TintScreen() {
  EvRows rows = ColourRows(0, 200, "Saturation", 200);
  AddRows(rows, {TimeRow(4), WaitRow(5)});
  return MakeDecl(11030, "Tint Screen", std::move(rows), {100, 100, 100, 100, 10, 0});
}

// The mode sits in slot 6, after the time and wait in slots 4 and 5. The time is hidden when the
// mode is 2, and the wait shows only when the mode is 0. The default time of 5 is half a second.
EvCmdDecl FlashScreen() {
  EvRows rows = ColourRows(0, 31, "Strength", 31);
  AddRows(rows, {
                    RadioRow("RadioGroupMode", "Mode", 6, {"Once", "Start", "Stop"}),
                    TimeRow(4).WhenNot(6, 2),
                    WaitRow(5).When(6, 0),
                });
  return MakeDecl(11040, "Flash Screen", std::move(rows), {31, 31, 31, 31, 5, 0, 0});
}

// Strength and speed in slots 0 and 1 run from 1 to 9. The time, wait and mode are in slots 2, 3
// and 4, with the same hiding rules as the flash. The defaults are 3, 3 and a time of 10.
EvCmdDecl ShakeScreen() {
  return MakeDecl(11050, "Shake Screen",
                  {
                      SliderRow("DialEditStrength", "Strength", 0, 1, 9),
                      SliderRow("DialEditSpeed", "Speed", 1, 1, 9),
                      RadioRow("RadioGroupMode", "Mode", 4, {"Once", "Start", "Stop"}),
                      TimeRow(2).WhenNot(4, 2),
                      WaitRow(3).When(4, 0),
                  },
                  {3, 3, 10, 0, 0});
}

// Direction and distance apply only to operation 2, while speed and wait apply to operations 2 and
// 3. The speed combo starts at 1, so its choices store 1 to 6 and the default 4 maps to choice
// index 3.
EvCmdDecl ScrollMap() {
  return MakeDecl(
      11060, "Scroll Map",
      {
          RadioRow("RadioGroupOperation", "Operation", 0,
                   {"Lock Position", "Unlock Position", "Scroll", "Return to Origin"}),
          ComboRow("ComboBoxDirection", "Direction", 1, Strings(kDirections)).When(0, 2),
          NumberRow("DialEditDistance", "Distance", 2, 1, 500).When(0, 2),
          ComboRow("ComboBoxSpeed", "Speed", 3, {"1", "2", "3", "4", "5", "6"}, 1).WhenAny(0, {2, 3}),
          WaitRow(4).WhenAny(0, {2, 3}),
      },
      {0, 0, 1, 4, 0});
}

// The event is in slot 0, colour and strength in slots 1 to 4, the time in 5 and the wait in 6.
// The event defaults to the This Event reference that EventRefRow also falls back to.
EvCmdDecl FlashEvent() {
  EvRows rows = {EventRefRow("ComboBoxEvent", "Event", 0)};
  AddRows(rows, ColourRows(1, 31, "Strength", 31));
  AddRows(rows, {TimeRow(5), WaitRow(6)});
  return MakeDecl(11320, "Flash Event", std::move(rows), {kFirstFixedEventRef + 4, 31, 31, 31, 31, 5, 0});
}

// The fixed and variable rows share slots 1 and 2. Only enabled rows are fitted, so a variable ID
// is clamped to the variable range and a fixed X to -640 through 640. The default size is 320 by
// 240.
EvCmdDecl PlayMovie() {
  EvRows rows = {MaterialRow("MaterialBox", "Movie", "Movie")};
  AddRows(rows, {
                    RadioRow("RadioGroupPlace", "Position", 0, {"Fixed", "Variable"}).In("Position"),
                    NumberRow("DialEditX", "X", 1, -640, 640).In("Position").When(0, 0),
                    NumberRow("DialEditY", "Y", 2, -480, 480).In("Position").When(0, 0),
                    VariableRow("DashBoxXVar", "X", 1).In("Position").When(0, 1),
                    VariableRow("DashBoxYVar", "Y", 2).In("Position").When(0, 1),
                    NumberRow("DialEditWidth", "Width", 3, 0, 640).In("Size"),
                    NumberRow("DialEditHeight", "Height", 4, 0, 480).In("Size"),
                });
  return MakeDecl(11560, "Play Movie", std::move(rows), {0, 0, 0, 320, 240});
}

EvCmdDecl KeyInput() {
  EvRows rows = {
      VariableRow("DashBoxVariable", "Store Key Code in", 0),
      CheckRow("CheckBoxWait", "Wait Until Key Pressed", 1),
  };
  // The loop bound of 12 must match the number of names here, or keys[i] reads past the array.
  const char* keys[] = {"Down",  "Left",    "Right",      "Up",         "Decision",    "Cancel",
                        "Shift", "Numbers", "Arithmetic", "Mouse Left", "Mouse Right", "Mouse Middle"};
  // Key i goes in slot 2 + i, so the twelve keys fill slots 2 to 13.
  for (int i = 0; i < 12; ++i)
    rows.push_back(CheckRow("CheckBoxKey" + std::to_string(i + 1), keys[i], 2 + i).In("Keys to Accept"));
  // The defaults set slots 0 to 7 to 1: variable 1, waiting on, and the first six keys accepted.
  return MakeDecl(11610, "Key Input Processing", std::move(rows), {1, 1, 1, 1, 1, 1, 1, 1});
}

// Loop flags sit in slots 0 and 1, auto-scroll in 2 and 4, and speeds in 3 and 5. The chained When
// calls AND together, so a speed is enabled only while both its loop and auto-scroll boxes hold 1.
EvCmdDecl ChangeParallax() {
  return MakeDecl(11720, "Change Parallax Back",
                  {
                      MaterialRow("MaterialBox", "Parallax Background", "Panorama"),
                      CheckRow("CheckBoxLoopH", "Horizontal Loop", 0).In("Horizontal"),
                      CheckRow("CheckBoxScrollH", "Auto Scroll", 2).In("Horizontal").When(0, 1),
                      NumberRow("DialEditSpeedH", "Speed", 3, -8, 8).In("Horizontal").When(0, 1).When(2, 1),
                      CheckRow("CheckBoxLoopV", "Vertical Loop", 1).In("Vertical"),
                      CheckRow("CheckBoxScrollV", "Auto Scroll", 4).In("Vertical").When(1, 1),
                      NumberRow("DialEditSpeedV", "Speed", 5, -8, 8).In("Vertical").When(1, 1).When(4, 1),
                  });
}

// A map position and an optional switch turned ON there.
EvRows TargetWithSwitch(int mapSlot, int checkSlot) {
  return {
      PositionRow("PositionBox", "Position", mapSlot, mapSlot + 1, mapSlot + 2),
      CheckRow("CheckBoxSwitch", "Turn Switch ON", checkSlot),
      SwitchRow("DashBoxSwitch", "Switch", checkSlot + 1).When(checkSlot, 1),
  };
}

// Every target row is enabled only for operation 0. Map, X and Y are in slots 1 to 3, the flag in
// 4 and the switch in 5. The defaults give map 1 and switch 1.
EvCmdDecl TeleportTarget() {
  EvRows rows = {RadioRow("RadioGroupOperation", "Operation", 0, {"Add", "Remove"})};
  // When returns a reference to the row, so the move hands over the row with its added rule.
  for (EvRow& row : TargetWithSwitch(1, 4)) rows.push_back(std::move(row.When(0, 0)));
  return MakeDecl(11810, "Set Teleportation Point", std::move(rows), {0, 1, 0, 0, 0, 1});
}

}  // namespace

void AddScreenAndSoundDecls(std::map<int32_t, EvCmdDecl>& decls) {
  for (EvCmdDecl decl : {
           // A negative kind slot fixes the transition list: -1 means the erase list and -2 the
           // show list, as TransitionShows reads them. The default of -1 is the lowest value
           // FitRow allows.
           MakeDecl(11010, "Hide Screen", {TransitionRow("ComboBoxEffect", "Transition", 0, -1)}, {-1}),
           MakeDecl(11020, "Show Screen", {TransitionRow("ComboBoxEffect", "Transition", 0, -2)}, {-1}),
           TintScreen(),
           FlashScreen(),
           ShakeScreen(),
           ScrollMap(),
           MakeDecl(
               11070, "Set Weather Effects",
               {RadioRow("RadioGroupWeather", "Weather", 0, Strings(kWeathers)),
                RadioRow("RadioGroupStrength", "Strength", 1, Strings(kWeatherStrengths)).WhenNot(0, 0)}),
           MakeDecl(11210, "Show Animation",
                    {DataListRow("ComboBoxAnimation", "Animation", 0, EvDbSource::Animations),
                     EventRefRow("ComboBoxEvent", "Target", 1), WaitRow(2),
                     CheckRow("CheckBoxEntireMap", "Entire Map", 3)},
                    {1, kFirstFixedEventRef}),
           MakeDecl(11310, "Show/Hide Player",
                    {RadioRow("RadioGroupVisibility", "Player", 0, {"Hide", "Show"})}),
           FlashEvent(),
           MakeDecl(11410, "Wait",
                    {NumberRow("DialEditTime", "Time (x0.1 seconds)", 0, 0, 9999).When(1, 0),
                     CheckRow("CheckBoxKey", "Wait Until Key Pressed", 1)},
                    {10}),
           MakeDecl(11510, "Play BGM", MusicRows(0), {0, 100, 100, 50}),
           MakeDecl(11520, "Fadeout BGM", {NumberRow("DialEditTime", "Time (milliseconds)", 0, 0, 10000)},
                    {1000}),
           MakeDecl(11550, "Play SE", SoundRows(0), {100, 100, 50}),
           PlayMovie(),
           KeyInput(),
           MakeDecl(11710, "Change Tileset",
                    {DataListRow("ComboBoxTileSet", "Tileset", 0, EvDbSource::TileSets)}, {1}),
           ChangeParallax(),
           MakeDecl(11740, "Set Encounter Rate", {NumberRow("DialEditSteps", "Steps", 0, 0, 9999)}, {25}),
           MakeDecl(11750, "Change Tile",
                    {RadioRow("RadioGroupLayer", "Layer", 0, {"Lower Layer", "Upper Layer"}),
                     NumberRow("DialEditFrom", "Tile to Replace", 1, 0, 9999),
                     NumberRow("DialEditTo", "Replacement Tile", 2, 0, 9999)}),
           TeleportTarget(),
           MakeDecl(11820, "Teleportation On/Off", {OnOffRow(0)}),
           MakeDecl(11830, "Set Escape Location", TargetWithSwitch(0, 3), {1, 0, 0, 0, 1}),
           MakeDecl(11840, "Change Escape Access", {OnOffRow(0)}),
           MakeDecl(11930, "Change Save Access", {OnOffRow(0)}),
           MakeDecl(11960, "Change Menu Access", {OnOffRow(0)}),
       })
    decls[decl.code] = std::move(decl);
}

}  // namespace tessaly
