// The command dialogs as declarations: each dialog kind states its caption and
// its binding rows (block kind, object name, label, state slots, range, enable
// rule), and one generic reader/writer turns command lines into the dialog's
// state and back. Nothing here needs a window, so the whole family can be
// exercised without one; TFormEvCmdBase builds the controls from the same rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/events/LD_Event.h"
#include "core/events/LD_MoveRoute.h"
#include "core/text/CodePage.h"
#include "editor/events/CommandDialogRegistry.h"

class QWidget;

namespace tessaly {

// The dialog's working values: integer slots (for plain dialogs slot i is
// parameter Pi), the string parameter, text lists (message lines, choices) and
// the list part of "4 + n" commands.
struct EvCmdState {
  std::vector<int32_t> v;
  ByteString text;
  std::vector<ByteString> texts;
  std::vector<int32_t> list;

  int32_t At(int slot) const { return slot >= 0 && slot < static_cast<int>(v.size()) ? v[slot] : 0; }
  void Set(int slot, int32_t value) {
    if (slot < 0) return;
    if (slot >= static_cast<int>(v.size())) v.resize(static_cast<size_t>(slot) + 1);
    v[static_cast<size_t>(slot)] = value;
  }
  ByteString TextAt(int i) const {
    return i >= 0 && i < static_cast<int>(texts.size()) ? texts[i] : ByteString();
  }
  bool operator==(const EvCmdState&) const = default;
};

// The building blocks a dialog is composed of.
enum class EvBlock : uint8_t {
  Radio,        // one radio button per choice; value = firstValue + index
  Check,        // 1 when ticked; with a mask, that bit of the slot
  Slider,       // a colour or strength in [min, max] on a slider with its number
  Number,       // a number in [min, max]
  Range,        // two numbers (slot "~" slot2), put in order on OK
  Combo,        // a fixed choice list; value = firstValue + index
  DataList,     // records of a database section, value = record ID
  Switch,       // a switch ID with the switch picker
  Variable,     // a variable ID with the variable picker
  EventRef,     // Player, Boat, Ship, Airship, This Event and the map's events
  TroopMember,  // the troop's members by 0-based position (-1 entire troop when min < 0)
  Text,         // the string parameter, or texts[slot] when slot >= 0
  Memo,         // the text lines (texts)
  Music,        // S and fade, volume, tempo, balance at slot..slot+3
  Sound,        // S and volume, tempo, balance at slot..slot+2
  Face,         // S and the face index at slot
  Character,    // S and the character index at slot
  Material,     // S, a file of `folder`
  MinSec,       // seconds shown as minutes 0-99 and seconds 0-59
  Transition,   // an effect (-1 default) of the erase list, or of the show list when slot2 is odd
                // (slot2 -1: always erase, -2: always show)
  Position,     // map (slot, -1 for the current map), X (slot2), Y (slot3)
  ItemList,     // the list part: item IDs with add and delete
  Route,        // the list part: move route bytes, one per parameter
};

enum class EvDbSource : uint8_t {
  Actors,
  Items,
  Skills,
  States,
  Troops,
  Terrain,
  Classes,
  CommonEvents,
  Animations,
  TileSets,
  BattleCommands
};

// Where a row is shown.
enum class EvWhere : uint8_t { Always, MapOnly, TroopOnly };

using EvEnableRule = std::function<bool(const EvCmdState&)>;

struct EvRow {
  EvBlock block = EvBlock::Number;
  std::string objectName;
  std::string label;
  int slot = -1;
  int slot2 = -1;
  int slot3 = -1;
  int32_t min = 0;
  int32_t max = 0;
  std::vector<std::string> choices;
  std::vector<int32_t> values;           // Radio, Combo: the value of each choice; empty: firstValue + index
  std::vector<std::string> choiceNames;  // Radio: the buttons' object names; empty: objectName + index
  bool partial = false;                  // Radio: other rows offer the slot's other values, so no fit here
  int32_t mask = 0;                      // Check: the bit it sets
  bool withNone = false;                 // DataList: "(None)" for 0 heads the list
  std::string tab;                       // rows with a tab title go on that page of the dialog's tabs
  std::string groupObject;               // the group box's object name
  int32_t firstValue = 0;
  EvDbSource source = EvDbSource::Actors;
  std::string folder;    // Material: the material folder
  int32_t fallback = 0;  // EventRef, TroopMember: the value that replaces one that does not fit
  std::string group;     // rows with the same group title share a group box
  bool across = false;   // the row's group stands across the dialog's columns
  EvWhere where = EvWhere::Always;
  EvEnableRule enabled;  // empty: always enabled

  // Builders, so that a declaration reads as one line per row.
  EvRow& When(int s, int32_t value);
  EvRow& WhenNot(int s, int32_t value);
  EvRow& WhenAny(int s, std::vector<int32_t> values);
  EvRow& In(std::string groupTitle, std::string groupObjectName = {}) {
    group = std::move(groupTitle);
    groupObject = std::move(groupObjectName);
    return *this;
  }
  EvRow& Across() {
    across = true;
    return *this;
  }
  EvRow& OnTab(std::string title) {
    tab = std::move(title);
    return *this;
  }
  EvRow& Names(std::vector<std::string> names) {
    choiceNames = std::move(names);
    return *this;
  }
  EvRow& Partial() {
    partial = true;
    return *this;
  }
  EvRow& WithNone() {
    withNone = true;
    return *this;
  }
  EvRow& Only(EvWhere w) {
    where = w;
    return *this;
  }
  EvRow& Values(std::vector<int32_t> choiceValues) {
    values = std::move(choiceValues);
    return *this;
  }
  bool ShownIn(const EvCmdContext& context) const;
  // Radio, Combo: the value of choice `index`, and the choice of a value (-1: none).
  int32_t ValueAt(int index) const;
  int IndexOf(int32_t value) const;
  bool EnabledIn(const EvCmdState& state) const { return !enabled || enabled(state); }
};

EvRow RadioRow(std::string name, std::string label, int slot, std::vector<std::string> choices,
               int32_t first = 0);
EvRow CheckRow(std::string name, std::string caption, int slot);
EvRow BitRow(std::string name, std::string caption, int slot, int32_t mask);
EvRow SliderRow(std::string name, std::string label, int slot, int32_t min, int32_t max);
EvRow NumberRow(std::string name, std::string label, int slot, int32_t min, int32_t max);
EvRow RangeRow(std::string name, std::string label, int first, int last, int32_t min, int32_t max);
EvRow ComboRow(std::string name, std::string label, int slot, std::vector<std::string> choices,
               int32_t first = 0);
EvRow DataListRow(std::string name, std::string label, int slot, EvDbSource source);
EvRow SwitchRow(std::string name, std::string label, int slot);
EvRow VariableRow(std::string name, std::string label, int slot);
EvRow EventRefRow(std::string name, std::string label, int slot);
EvRow TroopMemberRow(std::string name, std::string label, int slot, bool entireTroop);
EvRow TextRow(std::string name, std::string label, int textIndex = -1);
EvRow MemoRow(std::string name);
EvRow MusicRow(std::string name, std::string label, int firstSlot);
EvRow SoundRow(std::string name, std::string label, int firstSlot);
EvRow FaceRow(std::string name, std::string label, int indexSlot);
EvRow CharacterRow(std::string name, std::string label, int indexSlot);
EvRow MaterialRow(std::string name, std::string label, std::string folder);
EvRow MinSecRow(std::string name, std::string label, int slot);
EvRow TransitionRow(std::string name, std::string label, int slot, int kindSlot);
EvRow PositionRow(std::string name, std::string label, int mapSlot, int xSlot, int ySlot);
EvRow ItemListRow(std::string name, std::string label);
EvRow RouteRow(std::string name, std::string label);

// A move route kept as one byte value per parameter. Decoding stops before the
// first command that does not read whole (or a value that is not a byte); the
// rest stays in the parameters untouched.
struct DecodedRoute {
  std::vector<TLcfMoveRouteItem> commands;
  size_t decodedValues = 0;
  bool complete = true;
};
DecodedRoute DecodeRouteParams(const std::vector<int32_t>& params);
std::vector<int32_t> EncodeRouteParams(const std::vector<TLcfMoveRouteItem>& commands);

// One dialog kind.
struct EvCmdDecl {
  int32_t code = 0;
  std::string caption;
  std::vector<EvRow> rows;
  std::vector<int32_t> defaults;  // the slots before the first confirmed run
  ByteString defaultText;
  std::vector<ByteString> defaultTexts;
  int columns = 1;        // the groups laid out in this many columns (groups marked across stand alone)
  int32_t memoryKey = 0;  // 0: the code
  // Slots remembered in a block that several dialog kinds share.
  int32_t sharedKey = 0;
  std::vector<int> sharedSlots;

  // Hand code where a dialog joins fields. Empty: slot i <-> parameter Pi.
  std::function<void(EvCmdState&, const TLcfEventScriptList& lines, const EvCmdContext&)> read;
  std::function<TLcfEventScriptList(const EvCmdState&, const TLcfEventScriptList& original)> write;
  // After the rows' own fit: values that do not fit the context.
  std::function<void(EvCmdState&, const EvCmdContext&)> fit;

  int32_t MemoryKey() const { return memoryKey != 0 ? memoryKey : code; }
};

// The remembered state of every dialog kind for the run of the editor.
class TEvCmdMemory {
 public:
  static TEvCmdMemory& Shared();
  const EvCmdState* Find(int32_t key) const;
  void Remember(int32_t key, EvCmdState state) { states_[key] = std::move(state); }
  void Reset() { states_.clear(); }

 private:
  std::map<int32_t, EvCmdState> states_;
};

class TRuntimeData;

// What the dialogs need beyond the shared pickers. The main window sets
// `runtime`: the position boxes then open the map viewer's position picker and
// texts follow the open project's code page.
struct EvCmdServices {
  TRuntimeData* runtime = nullptr;
  // Replaces the map viewer's picker (tests). mapId < 0: a cell of the current
  // map. True when the user chose.
  std::function<bool(QWidget*, const EvCmdContext&, int32_t& mapId, int32_t& x, int32_t& y)> pickPosition;
  // Without a runtime: the code page of texts.
  CodePage codePage = CodePage::Cp932;

  static EvCmdServices& Shared() {
    static EvCmdServices services;
    return services;
  }
};

// The run protocol without a window. Start: the remembered state (or the
// defaults), then the edited lines when there are any, then fitted to the
// context. Finish: ranges in order, then the lines.
EvCmdState StartState(const EvCmdDecl& decl, const TEvCmdMemory& memory, const EvCmdContext& context,
                      const TLcfEventScriptList& lines);
void FitToContext(const EvCmdDecl& decl, EvCmdState& state, const EvCmdContext& context);
// OK: the state becomes the remembered state of its kind (and of its shared block).
void RememberState(const EvCmdDecl& decl, TEvCmdMemory& memory, const EvCmdState& state);
TLcfEventScriptList FinishLines(const EvCmdDecl& decl, EvCmdState& state,
                                const TLcfEventScriptList& original);

// Slot i from parameter Pi over the command's parameter count, S into text.
void ReadPlainLine(const EvCmdDecl& decl, EvCmdState& state, const TLcfEventScriptLine& line);
// The opener with exactly the command's parameter count from slots 0..n-1.
TLcfEventScriptLine PlainLine(int32_t code, const EvCmdState& state);
// The opener followed by the branches its parameters ask for; each branch
// keeps the body it had in `original` (matched by header code).
TLcfEventScriptList BlockCarryingBodies(const TLcfEventScriptLine& opener,
                                        const TLcfEventScriptList& original);

// Whether a Transition row lists the show effects (else the erase effects).
bool TransitionShows(const EvRow& row, const EvCmdState& state);

// Every declared dialog, by code.
const std::map<int32_t, EvCmdDecl>& EvCmdDecls();
const EvCmdDecl* FindEvCmdDecl(int32_t code);
// Adds the declarations of one group of dialogs.
void AddMessageAndDataDecls(std::map<int32_t, EvCmdDecl>& decls);
void AddActorAndSystemDecls(std::map<int32_t, EvCmdDecl>& decls);
void AddProcessingAndMapDecls(std::map<int32_t, EvCmdDecl>& decls);
void AddScreenAndSoundDecls(std::map<int32_t, EvCmdDecl>& decls);
void AddPictureDecls(std::map<int32_t, EvCmdDecl>& decls);
void AddFlowAndBattleDecls(std::map<int32_t, EvCmdDecl>& decls);

// The commands that build their line without a window: the line, or the loop
// with its body kept.
TLcfEventScriptList BuildDirectCommand(int32_t code, const TLcfEventScriptList& original);

}  // namespace tessaly
