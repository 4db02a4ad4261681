/*
 * Builds the rows of command dialogs, keeps each dialog's last state, and turns a state into event
 * lines and back. Each row factory ties a block kind to one or more state slots, and When, WhenNot
 * and WhenAny stack enabling rules on a row. StartState takes remembered or default values, lays
 * shared slots over them, reads the command being edited, and lastly fits every shown and enabled
 * row to the map or troop in view. FinishLines puts reversed ranges in order and then writes
 * through the declaration's own writer or a single plain line. The declaration table is built once
 * and looked up by event code.
 */
#include "editor/evcmd/EvCmdModel.h"

#include <algorithm>
#include <utility>

#include "core/database/DataBaseObj.h"
#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"

namespace tessaly {

// ---- rows ----------------------------------------------------------------------

EvRow& EvRow::When(int s, int32_t value) {
  // The earlier rule is captured by value and ANDed with the new test, so rules stack. An empty
  // earlier rule counts as passing.
  EvEnableRule previous = std::move(enabled);
  enabled = [previous, s, value](const EvCmdState& state) {
    return state.At(s) == value && (!previous || previous(state));
  };
  return *this;
}

EvRow& EvRow::WhenNot(int s, int32_t value) {
  EvEnableRule previous = std::move(enabled);
  enabled = [previous, s, value](const EvCmdState& state) {
    return state.At(s) != value && (!previous || previous(state));
  };
  return *this;
}

// Passes when the slot holds any listed value, found by a linear search, and the earlier rule also
// passes.
EvRow& EvRow::WhenAny(int s, std::vector<int32_t> accepted) {
  EvEnableRule previous = std::move(enabled);
  enabled = [previous, s, accepted = std::move(accepted)](const EvCmdState& state) {
    return std::find(accepted.begin(), accepted.end(), state.At(s)) != accepted.end() &&
           (!previous || previous(state));
  };
  return *this;
}

// Any placement other than map-only or troop-only shows in both kinds of page.
bool EvRow::ShownIn(const EvCmdContext& context) const {
  switch (where) {
    case EvWhere::MapOnly:
      return !context.InTroopPage();
    case EvWhere::TroopOnly:
      return context.InTroopPage();
    default:
      return true;
  }
}

// With an explicit values list, an index out of range gives the first value. Otherwise the value
// is firstValue + index, so firstValue 1 and index 3 give 4.
int32_t EvRow::ValueAt(int index) const {
  if (!values.empty())
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : values[0];
  return firstValue + index;
}

// Does the reverse of ValueAt and returns -1 when nothing matches. The subtraction is done in 64
// bits so a value far from firstValue cannot overflow. For example, value 4 with firstValue 1
// gives index 3, as long as there are more than 3 choices.
int EvRow::IndexOf(int32_t value) const {
  if (!values.empty()) {
    auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
  }
  int64_t index = static_cast<int64_t>(value) - firstValue;
  return index >= 0 && index < static_cast<int64_t>(choices.size()) ? static_cast<int>(index) : -1;
}

namespace {

EvRow MakeRow(EvBlock block, std::string name, std::string label, int slot) {
  EvRow row;
  row.block = block;
  row.objectName = std::move(name);
  row.label = std::move(label);
  row.slot = slot;
  return row;
}

// IDs of switches and variables: a picker chooses among the database's, but a
// number typed by hand may name one the database does not have yet.
constexpr int32_t kMaxDataId = 99999;

}  // namespace

EvRow RadioRow(std::string name, std::string label, int slot, std::vector<std::string> choices,
               int32_t first) {
  EvRow row = MakeRow(EvBlock::Radio, std::move(name), std::move(label), slot);
  row.choices = std::move(choices);
  row.firstValue = first;
  return row;
}

EvRow CheckRow(std::string name, std::string caption, int slot) {
  return MakeRow(EvBlock::Check, std::move(name), std::move(caption), slot);
}

// A non-zero mask keeps FitRow from squashing the slot to 1, so the other bits in the slot
// survive.
EvRow BitRow(std::string name, std::string caption, int slot, int32_t mask) {
  EvRow row = CheckRow(std::move(name), std::move(caption), slot);
  row.mask = mask;
  return row;
}

// Keeps NumberRow's bounds, so a slider is clamped the same way as a number.
EvRow SliderRow(std::string name, std::string label, int slot, int32_t min, int32_t max) {
  EvRow row = NumberRow(std::move(name), std::move(label), slot, min, max);
  row.block = EvBlock::Slider;
  return row;
}

EvRow NumberRow(std::string name, std::string label, int slot, int32_t min, int32_t max) {
  EvRow row = MakeRow(EvBlock::Number, std::move(name), std::move(label), slot);
  row.min = min;
  row.max = max;
  return row;
}

// Both ends are clamped to min and max. FinishLines swaps them if the first is larger.
EvRow RangeRow(std::string name, std::string label, int first, int last, int32_t min, int32_t max) {
  EvRow row = NumberRow(std::move(name), std::move(label), first, min, max);
  row.block = EvBlock::Range;
  row.slot2 = last;
  return row;
}

EvRow ComboRow(std::string name, std::string label, int slot, std::vector<std::string> choices,
               int32_t first) {
  EvRow row = RadioRow(std::move(name), std::move(label), slot, std::move(choices), first);
  row.block = EvBlock::Combo;
  return row;
}

EvRow DataListRow(std::string name, std::string label, int slot, EvDbSource source) {
  EvRow row = MakeRow(EvBlock::DataList, std::move(name), std::move(label), slot);
  row.source = source;
  return row;
}

EvRow SwitchRow(std::string name, std::string label, int slot) {
  EvRow row = NumberRow(std::move(name), std::move(label), slot, 1, kMaxDataId);
  row.block = EvBlock::Switch;
  return row;
}

EvRow VariableRow(std::string name, std::string label, int slot) {
  EvRow row = NumberRow(std::move(name), std::move(label), slot, 1, kMaxDataId);
  row.block = EvBlock::Variable;
  return row;
}

EvRow EventRefRow(std::string name, std::string label, int slot) {
  EvRow row = MakeRow(EvBlock::EventRef, std::move(name), std::move(label), slot);
  row.fallback = kFirstFixedEventRef + 4;  // This Event
  return row;
}

// Only with entireTroop does min drop to -1, which lets FitRow accept -1. Any other member that
// does not fit falls back to 0.
EvRow TroopMemberRow(std::string name, std::string label, int slot, bool entireTroop) {
  EvRow row = MakeRow(EvBlock::TroopMember, std::move(name), std::move(label), slot);
  row.min = entireTroop ? -1 : 0;
  row.fallback = 0;
  return row;
}

// The slot holds the text index, not a parameter index.
EvRow TextRow(std::string name, std::string label, int textIndex) {
  return MakeRow(EvBlock::Text, std::move(name), std::move(label), textIndex);
}

EvRow MemoRow(std::string name) {
  return MakeRow(EvBlock::Memo, std::move(name), {}, -1);
}

EvRow MusicRow(std::string name, std::string label, int firstSlot) {
  return MakeRow(EvBlock::Music, std::move(name), std::move(label), firstSlot);
}

EvRow SoundRow(std::string name, std::string label, int firstSlot) {
  return MakeRow(EvBlock::Sound, std::move(name), std::move(label), firstSlot);
}

EvRow FaceRow(std::string name, std::string label, int indexSlot) {
  return MakeRow(EvBlock::Face, std::move(name), std::move(label), indexSlot);
}

EvRow CharacterRow(std::string name, std::string label, int indexSlot) {
  return MakeRow(EvBlock::Character, std::move(name), std::move(label), indexSlot);
}

EvRow MaterialRow(std::string name, std::string label, std::string folder) {
  EvRow row = MakeRow(EvBlock::Material, std::move(name), std::move(label), -1);
  row.folder = std::move(folder);
  return row;
}

// 99 * 60 + 59 is 5999 seconds, which shows as 99:59.
EvRow MinSecRow(std::string name, std::string label, int slot) {
  EvRow row = NumberRow(std::move(name), std::move(label), slot, 0, 99 * 60 + 59);
  row.block = EvBlock::MinSec;
  return row;
}

// A kind slot of -1 or -2 fixes the list to erase or show, as TransitionShows describes. Otherwise
// the slot's parity chooses the list.
EvRow TransitionRow(std::string name, std::string label, int slot, int kindSlot) {
  EvRow row = MakeRow(EvBlock::Transition, std::move(name), std::move(label), slot);
  row.slot2 = kindSlot;
  return row;
}

// Only X and Y get the 0 to 9999 bounds. FitRow never clamps the map slot.
EvRow PositionRow(std::string name, std::string label, int mapSlot, int xSlot, int ySlot) {
  EvRow row = MakeRow(EvBlock::Position, std::move(name), std::move(label), mapSlot);
  row.slot2 = xSlot;
  row.slot3 = ySlot;
  row.min = 0;
  row.max = 9999;
  return row;
}

EvRow ItemListRow(std::string name, std::string label) {
  return MakeRow(EvBlock::ItemList, std::move(name), std::move(label), -1);
}

EvRow RouteRow(std::string name, std::string label) {
  return MakeRow(EvBlock::Route, std::move(name), std::move(label), -1);
}

// ---- move routes in parameters -------------------------------------------------

DecodedRoute DecodeRouteParams(const std::vector<int32_t>& params) {
  // Copying stops at the first value outside 0 to 255, so a later 300 cuts the bytes there and the
  // route is incomplete.
  Bytes bytes;
  for (int32_t value : params) {
    if (value < 0 || value > 255) break;
    bytes.push_back(static_cast<uint8_t>(value));
  }
  DecodedRoute route;
  route.complete = bytes.size() == params.size();
  // The longest prefix that reads as whole commands.
  for (size_t length = bytes.size();; --length) {
    try {
      ByteReader in(std::span<const uint8_t>(bytes.data(), length));
      route.commands = ReadMoveCommands(in);
      route.decodedValues = length;
      break;
    } catch (const std::exception&) {
      route.complete = false;
      if (length == 0) break;
    }
  }
  return route;
}

// Each written byte becomes one parameter, the reverse of DecodeRouteParams for routes that decode
// whole.
std::vector<int32_t> EncodeRouteParams(const std::vector<TLcfMoveRouteItem>& commands) {
  ByteWriter out;
  WriteMoveCommands(out, commands);
  return {out.Buffer().begin(), out.Buffer().end()};
}

// ---- memory --------------------------------------------------------------------

TEvCmdMemory& TEvCmdMemory::Shared() {
  // A function-local static, created once on first use and shared by every dialog.
  static TEvCmdMemory memory;
  return memory;
}

// Returns a pointer into the stored map, or null when nothing was remembered under the key.
const EvCmdState* TEvCmdMemory::Find(int32_t key) const {
  auto found = states_.find(key);
  return found == states_.end() ? nullptr : &found->second;
}

// ---- reading and writing -------------------------------------------------------

bool TransitionShows(const EvRow& row, const EvCmdState& state) {
  if (row.slot2 < 0) return row.slot2 == -2;
  return state.At(row.slot2) % 2 != 0;
}

namespace {

// An unknown code counts as having no fixed parameters.
int32_t ParamCountOf(int32_t code) {
  const EventCodeInfo* info = FindEventCode(code);
  return info ? info->paramCount : 0;
}

// Fixed references always exist. The event being edited counts as existing even when the map's
// list does not find it by ID.
bool EventExists(const EvCmdContext& context, int32_t ref) {
  if (ref >= kFirstFixedEventRef && ref < kFirstFixedEventRef + static_cast<int32_t>(kFixedEventRefs.size()))
    return true;
  if (context.map == nullptr) return false;
  if (ref == context.eventId && context.event != nullptr) return true;
  return context.map->events.FindById(ref) != nullptr;
}

// Repairs one row's slots in place so every value it holds is one the row can show. Negative slots
// are skipped by clampSlot.
void FitRow(const EvRow& row, EvCmdState& state, const EvCmdContext& context) {
  auto clampSlot = [&state](int slot, int32_t lo, int32_t hi) {
    if (slot >= 0) state.Set(slot, std::clamp(state.At(slot), lo, hi));
  };
  switch (row.block) {
    case EvBlock::Radio:
    case EvBlock::Combo:
      // Partial rows keep values that none of their choices match.
      if (!row.partial && row.IndexOf(state.At(row.slot)) < 0) state.Set(row.slot, row.ValueAt(0));
      break;
    case EvBlock::Check:
      if (row.mask == 0 && state.At(row.slot) != 0) state.Set(row.slot, 1);
      break;
    case EvBlock::Number:
    case EvBlock::Slider:
    case EvBlock::MinSec:
    case EvBlock::Switch:
    case EvBlock::Variable:
      clampSlot(row.slot, row.min, row.max);
      break;
    case EvBlock::Range:
      clampSlot(row.slot, row.min, row.max);
      clampSlot(row.slot2, row.min, row.max);
      break;
    case EvBlock::EventRef:
      if (!EventExists(context, state.At(row.slot))) state.Set(row.slot, row.fallback);
      break;
    case EvBlock::TroopMember:
      if (context.troop != nullptr) {
        int32_t value = state.At(row.slot);
        // -1 passes only when the row allows the entire troop. Any other value must be a member
        // index below the troop's count.
        bool fits = (value == -1 && row.min < 0) || (value >= 0 && value < context.troop->members.Count());
        if (!fits) state.Set(row.slot, row.fallback);
      }
      break;
    case EvBlock::Transition: {
      // An even kind clamps to the erase list and an odd kind to the show list, with -1 always
      // allowed as the lowest value.
      int32_t last = state.At(row.slot2) % 2 == 0 ? static_cast<int32_t>(kEraseTransitions.size()) - 1
                                                  : static_cast<int32_t>(kShowTransitions.size()) - 1;
      clampSlot(row.slot, -1, last);
      break;
    }
    case EvBlock::Position:
      clampSlot(row.slot2, row.min, row.max);
      clampSlot(row.slot3, row.min, row.max);
      break;
    default:
      break;
  }
}

}  // namespace

// Only the declaration's shared slots are copied into the existing shared state, so slots that
// other declarations stored there are kept.
void RememberState(const EvCmdDecl& decl, TEvCmdMemory& memory, const EvCmdState& state) {
  memory.Remember(decl.MemoryKey(), state);
  if (decl.sharedKey == 0) return;
  EvCmdState shared = memory.Find(decl.sharedKey) ? *memory.Find(decl.sharedKey) : EvCmdState{};
  for (int slot : decl.sharedSlots) shared.Set(slot, state.At(slot));
  memory.Remember(decl.sharedKey, std::move(shared));
}

// The declaration's own fit runs before the rows. Hidden or disabled rows are not fitted and keep
// whatever they hold.
void FitToContext(const EvCmdDecl& decl, EvCmdState& state, const EvCmdContext& context) {
  if (decl.fit) decl.fit(state, context);
  for (const EvRow& row : decl.rows)
    if (row.ShownIn(context) && row.EnabledIn(state)) FitRow(row, state, context);
}

// The steps overwrite in order: remembered or default values, then shared slots, then the command
// being edited, then fitting. That order lets an edited command's own values beat remembered ones.
EvCmdState StartState(const EvCmdDecl& decl, const TEvCmdMemory& memory, const EvCmdContext& context,
                      const TLcfEventScriptList& lines) {
  EvCmdState state;
  if (const EvCmdState* remembered = memory.Find(decl.MemoryKey())) {
    state = *remembered;
  } else {
    state.v = decl.defaults;
    state.text = decl.defaultText;
    state.texts = decl.defaultTexts;
  }
  if (decl.sharedKey != 0) {
    if (const EvCmdState* shared = memory.Find(decl.sharedKey))
      for (int slot : decl.sharedSlots) state.Set(slot, shared->At(slot));
  }
  // The line is read only when the first line is this same command, so a new insertion keeps the
  // remembered values.
  if (lines.Count() > 0 && lines.Line(0).code == decl.code) {
    if (decl.read)
      decl.read(state, lines, context);
    else
      ReadPlainLine(decl, state, lines.Line(0));
  }
  FitToContext(decl, state, context);
  return state;
}

TLcfEventScriptList FinishLines(const EvCmdDecl& decl, EvCmdState& state,
                                const TLcfEventScriptList& original) {
  // Reversed enabled ranges are swapped in the caller's state itself, so 5..2 becomes 2..5 both in
  // that state and in the written line.
  for (const EvRow& row : decl.rows) {
    if (row.block != EvBlock::Range || !row.EnabledIn(state)) continue;
    if (state.At(row.slot) > state.At(row.slot2)) {
      int32_t first = state.At(row.slot);
      state.Set(row.slot, state.At(row.slot2));
      state.Set(row.slot2, first);
    }
  }
  if (decl.write) return decl.write(state, original);
  TLcfEventScriptList lines;
  lines.Append(PlainLine(decl.code, state));
  return lines;
}

// Reads the fixed parameters into slots 0 up. For codes with variable parameters, the rest go into
// the list, and the std::min keeps a line shorter than the fixed count from starting past its end.
void ReadPlainLine(const EvCmdDecl& decl, EvCmdState& state, const TLcfEventScriptLine& line) {
  int32_t count = ParamCountOf(decl.code);
  for (int i = 0; i < count; ++i) state.Set(i, line.Param(i));
  const EventCodeInfo* info = FindEventCode(decl.code);
  if (info && info->variableParams)
    state.list.assign(line.params.begin() + std::min<ptrdiff_t>(count, line.ParamCount()), line.params.end());
  state.text = line.text;
}

// Writes the reverse of ReadPlainLine: the fixed slots are padded to the code's parameter count,
// then the list is appended for variable-parameter codes.
TLcfEventScriptLine PlainLine(int32_t code, const EvCmdState& state) {
  TLcfEventScriptLine line;
  line.code = code;
  line.text = state.text;
  int32_t count = ParamCountOf(code);
  line.SetParamCount(count);
  for (int i = 0; i < count; ++i) line.SetParam(i, state.At(i));
  const EventCodeInfo* info = FindEventCode(code);
  if (info && info->variableParams)
    line.params.insert(line.params.end(), state.list.begin(), state.list.end());
  return line;
}

// Builds one part per header code the opener asks for. A header of 0 stands for the body right
// after the opener, with no header line. Each part takes the body of the first original branch
// with the same header code, a branch no longer asked for is dropped, and a new one starts empty.
TLcfEventScriptList BlockCarryingBodies(const TLcfEventScriptLine& opener,
                                        const TLcfEventScriptList& original) {
  std::vector<BlockBranch> branches;
  if (original.Count() > 0 && original.Line(0).code == opener.code) branches = SplitBlock(original, 0);
  std::vector<BlockPart> parts;
  for (int32_t header : BranchHeaderCodes(opener)) {
    BlockPart part;
    if (header != 0) part.header = TLcfEventScriptLine{header, 0, {}, {}};
    for (const BlockBranch& branch : branches) {
      int32_t code = branch.headerIndex == 0 ? 0 : original.Line(branch.headerIndex).code;
      if (code == header) {
        part.body = BranchBodyLines(original, branch);
        break;
      }
    }
    parts.push_back(std::move(part));
  }
  return BuildBlock(opener, parts);
}

// ---- direct commands -----------------------------------------------------------

TLcfEventScriptList BuildDirectCommand(int32_t code, const TLcfEventScriptList& original) {
  TLcfEventScriptLine line{code, 0, {}, {}};
  if (code == evcode::kStartLoop) return BlockCarryingBodies(line, original);
  TLcfEventScriptList lines;
  lines.Append(std::move(line));
  return lines;
}

// ---- the declarations ----------------------------------------------------------

const std::map<int32_t, EvCmdDecl>& EvCmdDecls() {
  // Filled once on first use. A code registered by a later Add call replaces an earlier one.
  static const std::map<int32_t, EvCmdDecl> decls = [] {
    std::map<int32_t, EvCmdDecl> all;
    AddMessageAndDataDecls(all);
    AddActorAndSystemDecls(all);
    AddProcessingAndMapDecls(all);
    AddScreenAndSoundDecls(all);
    AddPictureDecls(all);
    AddFlowAndBattleDecls(all);
    return all;
  }();
  return decls;
}

// Returns null for an unregistered code. The pointer stays valid because the table is a static
// const map.
const EvCmdDecl* FindEvCmdDecl(int32_t code) {
  auto found = EvCmdDecls().find(code);
  return found == EvCmdDecls().end() ? nullptr : &found->second;
}

}  // namespace tessaly
