// The event command set: one table row per command code stating its name,
// picker caption, where it may be used, its parameter count, its place in the
// two command pickers and the block it opens or belongs to. Every other module
// reads these facts from here. Also the shared choice lists of the commands
// (transitions, stats, vehicles, ...) and the generic block helpers: the
// extent of a block, its branches, and building one from opener and bodies.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/LD_Event.h"

namespace tessaly {

// Command codes by name, for code that builds or inspects particular lines.
namespace evcode {
inline constexpr int32_t kEndOfScript = 0;
inline constexpr int32_t kFreeLine = 10;
inline constexpr int32_t kShowMessage = 10110;
inline constexpr int32_t kMessageOptions = 10120;
inline constexpr int32_t kSelectFace = 10130;
inline constexpr int32_t kShowChoice = 10140;
inline constexpr int32_t kInputNumber = 10150;
inline constexpr int32_t kChangeSwitch = 10210;
inline constexpr int32_t kChangeVariable = 10220;
inline constexpr int32_t kChangeTimer = 10230;
inline constexpr int32_t kStartCombat = 10710;
inline constexpr int32_t kCallShop = 10720;
inline constexpr int32_t kCallInn = 10730;
inline constexpr int32_t kShowPicture = 11110;
inline constexpr int32_t kMovePicture = 11120;
inline constexpr int32_t kErasePicture = 11130;
inline constexpr int32_t kMoveEvent = 11330;
inline constexpr int32_t kFork = 12010;
inline constexpr int32_t kStartLoop = 12210;
inline constexpr int32_t kComment = 12410;
inline constexpr int32_t kForkInBattle = 13310;
// Companion lines.
inline constexpr int32_t kAddLineToMessage = 20110;
inline constexpr int32_t kChoiceCase = 20140;
inline constexpr int32_t kChoiceEnd = 20141;
inline constexpr int32_t kBattleVictory = 20710;
inline constexpr int32_t kBattleEscape = 20711;
inline constexpr int32_t kBattleDefeat = 20712;
inline constexpr int32_t kBattleEnd = 20713;
inline constexpr int32_t kShopTransaction = 20720;
inline constexpr int32_t kShopCancel = 20721;
inline constexpr int32_t kShopEnd = 20722;
inline constexpr int32_t kInnRest = 20730;
inline constexpr int32_t kInnCancel = 20731;
inline constexpr int32_t kInnEnd = 20732;
inline constexpr int32_t kForkElseCase = 22010;
inline constexpr int32_t kForkEnd = 22011;
inline constexpr int32_t kEndLoop = 22210;
inline constexpr int32_t kAddLineToComment = 22410;
inline constexpr int32_t kForkInBattleElseCase = 23310;
inline constexpr int32_t kForkInBattleEnd = 23311;
}  // namespace evcode

// Where a command may be used. Companion lines are made only by their
// opener's dialog; direct commands are made without a dialog.
enum EventCodeAvail : uint8_t {
  kAvailMap = 1,        // offered by the map and common event picker
  kAvailBattle = 2,     // offered by the troop page picker
  kAvailCompanion = 4,  // a line of a block, never offered by a picker
  kAvailDirect = 8,     // created without a dialog
};

// The block a command opens. Companion lines name their opener.
enum class BlockShape : uint8_t {
  None,       // a single line
  TextLines,  // the opener followed by continuation lines (Show Text, Comment)
  Choices,    // one headed branch per choice, optionally a cancel branch
  Branch,     // a body, optionally an else branch (both conditional branches)
  Loop,       // a body
  Battle,     // won / escaped / defeated branches when escape or defeat branch
  Shop,       // transaction / no transaction when P2 = 1
  Inn,        // stay / leave when P2 = 1
};

enum class DialogKind : uint8_t {
  None,    // companion and special lines: not edited on their own
  Dialog,  // edited in the dialog TFormEvCmdNNNNN
  Direct,  // created without a dialog
};

struct EventCodeInfo {
  int32_t code;
  std::string_view name;     // identifier of the colour theme and copy-as-text ("ShowMessage")
  std::string_view caption;  // what the picker shows ("Show Text..."); empty for companions
  uint8_t avail;             // EventCodeAvail bits
  int16_t paramCount;        // the count, or the least count when variableParams
  bool variableParams;       // "4 + n" commands: the fixed part, then a list
  int8_t mapTab;             // 0-3 in the map picker, -1 when not offered there
  int8_t mapPosition;        // button position within the tab
  int8_t battlePosition;     // 0-39 in the battle picker, -1 when not offered there
  BlockShape shape;          // the block the command opens
  int32_t opener;            // for companions: the code of the block's opener

  bool InMap() const { return (avail & kAvailMap) != 0; }
  bool InBattle() const { return (avail & kAvailBattle) != 0; }
  bool IsCompanion() const { return (avail & kAvailCompanion) != 0; }
  // Button index of the map picker: tab × 30 + position; -1 when not there.
  int MapButton() const { return mapTab < 0 ? -1 : mapTab * kMapPickerTabSize + mapPosition; }
  DialogKind Dialog() const;

  static constexpr int kMapPickerTabSize = 30;
};

inline constexpr int kMapPickerTabs = 4;
inline constexpr int kBattlePickerSize = 40;

// Every command, companion and special line (0 and 10), in table order.
std::span<const EventCodeInfo> EventCodes();
// The row of a code, or null for a code the table does not know.
const EventCodeInfo* FindEventCode(int32_t code);
// The command name; "Unknown" for a code the table does not know.
std::string_view EventCodeName(int32_t code);
// The dialog class of a code: "TFormEvCmd" and the code with five digits.
std::string DialogClassName(int32_t code);

// The codes of one map picker tab in button order (tab 0-3).
std::span<const int32_t> MapPickerTab(int tab);
// The code of a map picker button index, or nullopt.
std::optional<int32_t> MapPickerCode(int buttonIndex);
// The battle picker's codes in button order.
std::span<const int32_t> BattlePickerCodes();

// ---- indents -------------------------------------------------------------------

// Indents come from files; where one becomes a prefix or a re-base it is
// clamped to 0..kMaxIndent.
inline constexpr int32_t kMaxIndent = 1000;
int32_t ClampIndent(int64_t indent);

// ---- blocks --------------------------------------------------------------------

// The lines [first, end) of a script.
struct LineRange {
  int first = 0;
  int end = 0;
  int Count() const { return end - first; }
  bool operator==(const LineRange&) const = default;
};

// The lines a block starting at `index` takes: for a text opener the directly
// following continuation lines; for a block with branches up to its closer at
// the opener's indent; a single line otherwise. A closer that is missing ends
// the block before the first line of lower indent or the end-of-script line.
// An index outside the script gives an empty range.
LineRange ExtentOfBlock(const TLcfEventScriptList& script, int index);

// One branch of a block: its header line (the opener itself for the body that
// directly follows the opener of a conditional branch or loop) and its body.
struct BlockBranch {
  int headerIndex = 0;
  LineRange body;
  bool operator==(const BlockBranch&) const = default;
};

// The branches of the block opened at `index`, in order; empty for shapes
// without branches and for blocks that stand alone.
std::vector<BlockBranch> SplitBlock(const TLcfEventScriptList& script, int index);

// The body lines of a branch as a list, indents unchanged.
std::vector<TLcfEventScriptLine> BranchBodyLines(const TLcfEventScriptList& script,
                                                 const BlockBranch& branch);

// One part of a block to build: a header line (none for the body that follows
// the opener directly) and the body lines, which keep their relative indents.
struct BlockPart {
  std::optional<TLcfEventScriptLine> header;
  std::vector<TLcfEventScriptLine> body;  // empty: a free line stands in
};

// The block as a small script: the opener at indent 0, headers and the closer
// at 0, bodies re-based to indent 1 (an empty body becomes one free line). The
// closer is the opener's shape's; it is added when the shape has branches and
// at least one part is given (conditional branch and loop always have one).
TLcfEventScriptList BuildBlock(const TLcfEventScriptLine& opener, const std::vector<BlockPart>& parts);

// Show Text or Comment from its text lines: the opener with the first line,
// one continuation line per further line.
TLcfEventScriptList BuildTextBlock(int32_t openerCode, std::span<const ByteString> lines);

// The header codes a block needs for its opener's parameters, in order, with
// 0 for the body that follows the opener directly. Choice blocks are not
// covered: their cases come from the choice texts.
std::vector<int32_t> BranchHeaderCodes(const TLcfEventScriptLine& opener);

// The closer of an opener's block, or 0.
int32_t CloserOf(int32_t openerCode);
// The continuation code of a text opener (20110, 22410), or 0.
int32_t ContinuationOf(int32_t openerCode);

// ---- shared choice lists -------------------------------------------------------

using ChoiceList = std::span<const std::string_view>;

// Screen transitions by effect value (erase for hiding, show for showing);
// -1 is the system default.
inline constexpr std::array<std::string_view, 21> kEraseTransitions = {"Fadeout ",
                                                                       "Random blocks across screen",
                                                                       "Random block from above",
                                                                       "Random Blocks from below",
                                                                       "Close blinds",
                                                                       "Horizontal Blinds",
                                                                       "Vertical Blinds",
                                                                       "Inwards",
                                                                       "Outwards",
                                                                       "Scroll Up",
                                                                       "Scroll Down",
                                                                       "Scroll Left",
                                                                       "Scroll Right",
                                                                       "Horizontal Split",
                                                                       "Vertical Split",
                                                                       "Quadrisection",
                                                                       "Zoom In",
                                                                       "Mosaic",
                                                                       "Raster Scroll",
                                                                       "Cut Out",
                                                                       "Instantaneous"};
inline constexpr std::array<std::string_view, 20> kShowTransitions = {"Fade In",
                                                                      "Random blocks across screen",
                                                                      "Random block from above",
                                                                      "Random Blocks from below",
                                                                      "Open Blinds",
                                                                      "Horizontal Blinds",
                                                                      "Vertical Blinds",
                                                                      "Inwards",
                                                                      "Outwards",
                                                                      "Scroll Down",
                                                                      "Scroll Up",
                                                                      "Scroll Right",
                                                                      "Scroll Left",
                                                                      "Join Horizontally",
                                                                      "Join Vertically",
                                                                      "Omnidirectional",
                                                                      "Zoom Out",
                                                                      "Mosaic",
                                                                      "Raster Scroll",
                                                                      "Cut In"};
inline constexpr std::string_view kDefaultTransition = "Default";
// The six transition slots of Change Screen Transition (even slots hide).
inline constexpr std::array<std::string_view, 6> kTransitionSlots = {
    "Transfer (Hide)",     "Transfer (Show)",   "Start Battle (Hide)",
    "Start Battle (Show)", "End Battle (Hide)", "End Battle (Show)"};

// Change Parameters stats (10430 P3).
inline constexpr std::array<std::string_view, 6> kActorStats = {"MHP", "MMP", "ATK", "DEF", "MND", "AGI"};
// Actor attributes read by Control Variables (10220 P6 for operand 5).
inline constexpr std::array<std::string_view, 15> kActorAttributes = {
    "Level", "EXP", "HP",        "MP",        "MHP",     "MMP",     "ATK",         "DEF",
    "MND",   "AGI", "Weapon ID", "Shield ID", "Body ID", "Helm ID", "Accessory ID"};
// Event attributes read by Control Variables (operand 6).
inline constexpr std::array<std::string_view, 6> kEventAttributes = {
    "Map ID", "X Coordinate", "Y Coordinate", "Direction", "Screen X", "Screen Y"};
// Troop member attributes read by Control Variables (operand 8), as the text
// shows them and as the troop page dialog lists them.
inline constexpr std::array<std::string_view, 8> kEnemyAttributes = {"HP",  "MP",  "MHP", "MMP",
                                                                     "ATK", "DEF", "MND", "AGI"};
inline constexpr std::array<std::string_view, 8> kEnemyAttributeCaptions = {
    "HP", "MP", "Maximum HP", "Maximum MP", "Attack", "Defense", "Mind", "Agility"};

// "Other" values of Control Variables (operand 7) in stored order; the dialog
// lists them in another order (timer 2 right after timer 1).
inline constexpr std::array<std::string_view, 10> kOtherValues = {"Money",
                                                                  "Timer 1 Remaining Time",
                                                                  "Party Size",
                                                                  "Save Count",
                                                                  "Battle Count",
                                                                  "Win Count",
                                                                  "Loss Count",
                                                                  "Escape Count",
                                                                  "MIDI Play Location (Tick)",
                                                                  "Timer 2 Remaining Time"};
inline constexpr std::array<std::string_view, 10> kOtherValuesListed = {"Money",
                                                                        "Timer 1 Remaining Time",
                                                                        "Timer 2 Remaining Time",
                                                                        "Party Size",
                                                                        "Save Count",
                                                                        "Battle Count",
                                                                        "Win Count",
                                                                        "Loss Count",
                                                                        "Escape Count",
                                                                        "MIDI Play Location (Tick)"};
// Between the dialog's list position and the stored value; other values pass.
int32_t OtherValueFromListPosition(int32_t position);
int32_t OtherListPositionFromValue(int32_t value);

inline constexpr std::array<std::string_view, 3> kVehicles = {"Boat", "Ship", "Airship"};
inline constexpr std::array<std::string_view, 7> kSystemMusicSlots = {
    "Battle", "Battle End", "Inn", "Boat", "Ship", "Airship", "Game Over"};
inline constexpr std::array<std::string_view, 12> kSystemSoundSlots = {
    "Cursor",       "Select",       "Cancel",      "Buzzer",  "Battle Start",   "Escape",
    "Enemy Attack", "Enemy Damage", "Ally Damage", "Evasion", "Enemy Collapse", "Use Item"};
inline constexpr std::array<std::string_view, 4> kDirections = {"Up", "Right", "Down", "Left"};
// Transfer Player facing (10810 P3).
inline constexpr std::array<std::string_view, 5> kFacings = {"Retain", "Up", "Right", "Down", "Left"};
inline constexpr std::array<std::string_view, 5> kFormations = {"Normal", "Back Attack", "Surprise Attack",
                                                                "Preemptive Attack", "Pincer Attack"};
// Fixed event references 10001-10005.
inline constexpr int32_t kFirstFixedEventRef = 10001;
inline constexpr std::array<std::string_view, 5> kFixedEventRefs = {"Player", "Boat", "Ship", "Airship",
                                                                    "This Event"};
inline constexpr std::array<std::string_view, 6> kVariableOperators = {"=", "+=", "-=", "*=", "/=", "%="};
inline constexpr std::array<std::string_view, 6> kComparisons = {"==", ">=", "<=", ">", "<", " !="};
inline constexpr std::array<std::string_view, 6> kEquipmentSlots = {"Weapon", "Shield",    "Body",
                                                                    "Head",   "Accessory", "All"};
inline constexpr std::array<std::string_view, 5> kWeathers = {"None", "Rain", "Snow", "Fog", "Sandstorm"};
inline constexpr std::array<std::string_view, 3> kWeatherStrengths = {"Weak", "Medium", "Strong"};

// The entry of a list, or empty for a value outside it.
std::string_view ChoiceAt(ChoiceList list, int64_t value);

}  // namespace tessaly
