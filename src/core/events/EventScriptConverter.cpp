/*
 * Turns one event-script line (a command code, integer parameters, a text and an indent) into one
 * line of readable text. ConvertEventLine writes the indent, then builds a LineText over the
 * shared context and the line; LineText::Build switches on the command code and puts the text
 * together from small formatting helpers. Those helpers look names up in the database, map tree,
 * current map, current event and troop held by the context, and print "?" wherever a source is
 * absent or has no match. Set Move Route lines decode their packed parameters through RouteCursor,
 * and picture commands go to the context's pictureText callback when it is set, otherwise to
 * PlainPictureText. An exception thrown while building the text is caught and replaced by a fixed
 * corrupted-line text, while CommandText returns the bare text with no indent and no catch.
 */
#include "core/events/EventScriptConverter.h"

#include <cstdlib>

#include "core/database/DataBaseObj.h"
#include "core/events/EventCode.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly {

namespace {

// Placeholder for every lookup that finds no catalog, map, node or entry, so a dangling id still
// yields readable text.
constexpr std::string_view kMissing = "?";
// Set Move Route lists move commands until its text has this many bytes.
constexpr size_t kMoveRouteTextLimit = 120;

// ---- number formatting (no format strings: names and texts are never formats)

void AppendNumber(ByteString& out, int64_t value, int minDigits = 1) {
  // Twenty digits cover the largest 64-bit magnitude, and the padding callers in this file ask for
  // at most four.
  char digits[24];
  int n = 0;
  // Negating in unsigned arithmetic keeps the most negative value in range: 0 - 2^63 wraps to
  // 2^63, which prints correctly.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // A do-while writes at least one digit, so zero prints as "0". Digits are collected least
  // significant first and reversed by the output loop.
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (n < minDigits) digits[n++] = '0';
  // The sign goes before the zero padding, so -5 with three digits prints as "-005".
  if (value < 0) out += '-';
  while (n > 0) out += digits[--n];
}

ByteString Number(int64_t value, int minDigits = 1) {
  ByteString out;
  AppendNumber(out, value, minDigits);
  return out;
}

// Whole and tenth part of a signed count: 25 is "2.5", -5 is "-0.5".
ByteString Decimal(int64_t whole, int64_t tenth, bool negative) {
  // The sign comes from the flag because the whole part alone cannot carry it when it is zero, as
  // in -0.5. The tenth is appended unpadded, so callers pass a single digit 0..9.
  ByteString out = negative ? "-" : "";
  AppendNumber(out, whole);
  out += '.';
  AppendNumber(out, tenth);
  return out;
}

// Splits the magnitude into whole and tenths and restores the sign: -25 gives whole 2, tenth 5 and
// negative, so "-2.5".
ByteString Tenths(int64_t tenths) {
  int64_t magnitude = std::llabs(tenths);
  return Decimal(magnitude / 10, magnitude % 10, tenths < 0);
}

// Milliseconds as seconds with one decimal: 1500 is "1.5".
ByteString MillisecondsAsSeconds(int64_t ms) {
  // Keeps only the hundreds digit of the millisecond remainder, so it truncates rather than
  // rounds: 1999 gives whole 1 and 999 / 100 = 9, so "1.9".
  int64_t magnitude = std::llabs(ms);
  return Decimal(magnitude / 1000, magnitude % 1000 / 100, ms < 0);
}

// Seconds are padded to two digits and minutes are not: 125 gives "2 minutes 05 seconds", and -65
// gives "-1 minutes 05 seconds".
ByteString MinutesAndSeconds(int64_t seconds) {
  int64_t magnitude = std::llabs(seconds);
  ByteString out = seconds < 0 ? "-" : "";
  AppendNumber(out, magnitude / 60);
  out += " minutes ";
  AppendNumber(out, magnitude % 60, 2);
  out += " seconds";
  return out;
}

// Four-digit zero-padded id, as 7 to "0007"; wider ids print in full.
ByteString Id4(int64_t id) {
  return Number(id, 4);
}

ByteString Bracketed(std::string_view text) {
  ByteString out = "[";
  out += text;
  out += ']';
  return out;
}

ByteString Quoted(std::string_view text) {
  ByteString out = "'";
  out += text;
  out += '\'';
  return out;
}

// Music and sound files: "(OFF)" stands without quotes.
ByteString QuotedSound(std::string_view file) {
  return file == "(OFF)" ? ByteString(file) : Quoted(file);
}

// A variable by number, as 12 to "Variable [0012]".
ByteString VariableRef(int64_t id) {
  return "Variable [" + Id4(id) + "]";
}

ByteString TwoVariables(int64_t a, int64_t b) {
  return "Variable [" + Id4(a) + "][" + Id4(b) + "]";
}

// Three ids side by side, as 1, 2, 3 to "Variable [0001][0002][0003]".
ByteString ThreeVariables(int64_t a, int64_t b, int64_t c) {
  return TwoVariables(a, b) + "[" + Id4(c) + "]";
}

// "(%.3d,%.3d)"
ByteString Coordinates(int64_t x, int64_t y, std::string_view separator = ",") {
  // Each axis is padded to three digits, with the sign before the zeros: (5, -12) gives
  // "(005,-012)". Callers may pass another separator between the two values.
  return "(" + Number(x, 3) + ByteString(separator) + Number(y, 3) + ")";
}

// Unpadded pair, as (3, 40) to "(3,40)".
ByteString Pair(int64_t a, int64_t b) {
  return "(" + Number(a) + "," + Number(b) + ")";
}

// Four consecutive parameters starting at first, comma-separated: with first 1 it reads parameters
// 1 to 4 and gives "(a,b,c,d)".
ByteString Colour(const TLcfEventScriptLine& line, int first) {
  ByteString out = "(";
  for (int i = 0; i < 4; ++i) {
    if (i) out += ',';
    AppendNumber(out, line.Param(first + i));
  }
  return out + ")";
}

std::string_view Pick(ChoiceList list, int64_t value) {
  return ChoiceAt(list, value);
}

std::string_view Sign(int32_t operation) {
  // Operation 0 is "+" and 1 is "-"; any other value gives an empty sign.
  return operation == 0 ? "+" : operation == 1 ? "-" : "";
}

// ---- the conversion of one line ----------------------------------------------

class LineText {
 public:
  // Holds references to the context and the line, so it must not outlive them; each caller builds
  // one and calls Build within the same expression.
  LineText(const EventScriptContext& context, const TLcfEventScriptLine& line) : c_(context), l_(line) {}

  ByteString Build() const;

 private:
  // Shorthand for parameter i of the line, through Param.
  int32_t P(int i) const { return l_.Param(i); }
  const ByteString& S() const { return l_.text; }
  const TLcfDataBase* Db() const { return c_.database; }

  template <class Catalog>
  static std::string_view NameIn(const Catalog* catalog, int32_t id) {
    // Reports "?" both when there is no catalog (no database loaded) and when the id is not in it.
    if (!catalog) return kMissing;
    const auto* item = catalog->FindById(id);
    return item ? std::string_view(item->name) : kMissing;
  }
  template <class Catalog>
  static ByteString LabelIn(const Catalog* catalog, int32_t id) {
    // Found entries are formatted by FormatIdLabel with their id; a miss gives a bare "?" with no
    // id.
    if (!catalog) return ByteString(kMissing);
    const auto* item = catalog->FindById(id);
    return item ? FormatIdLabel(id, item->name) : ByteString(kMissing);
  }

  // Each of these looks the id up in the matching database catalog and brackets the name; without
  // a database every one of them prints "[?]".
  ByteString Actor(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->actors : nullptr, id)); }
  ByteString Skill(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->skills : nullptr, id)); }
  ByteString Item(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->items : nullptr, id)); }
  ByteString State(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->states : nullptr, id)); }
  ByteString Animation(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->animations : nullptr, id)); }
  ByteString Class(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->classes : nullptr, id)); }
  ByteString Troop(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->troops : nullptr, id)); }
  ByteString Terrain(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->terrain : nullptr, id)); }
  ByteString TileSet(int32_t id) const { return Bracketed(NameIn(Db() ? &Db()->tileSets : nullptr, id)); }
  ByteString CommonEvent(int32_t id) const {
    return Bracketed(NameIn(Db() ? &Db()->commonEvents : nullptr, id));
  }
  ByteString BattleCommand(int32_t id) const {
    return Bracketed(NameIn(Db() ? &Db()->battle.commands : nullptr, id));
  }
  // Switch and variable labels come back without brackets; callers add them where the text needs
  // them.
  ByteString SwitchLabel(int32_t id) const { return LabelIn(Db() ? &Db()->switches : nullptr, id); }
  ByteString VariableLabel(int32_t id) const { return LabelIn(Db() ? &Db()->variables : nullptr, id); }

  std::string_view MapName(int32_t id) const {
    // Ids of zero or below, or a missing map tree, short-cut to "?" without any lookup.
    if (id <= 0 || !c_.mapTree) return kMissing;
    const TLcfMapTreeItem* node = c_.mapTree->FindItem(id);
    return node ? std::string_view(node->name) : kMissing;
  }
  // "[%.4d:%s]" of a map.
  ByteString MapLabel(int32_t id) const { return "[" + Id4(id) + ":" + ByteString(MapName(id)) + "]"; }

  // The five fixed references plain, real events by name in brackets.
  ByteString Event(int32_t ref) const {
    // References in the fixed range [kFirstFixedEventRef, kFirstFixedEventRef + size) print their
    // fixed texts unbracketed. A reference just past the range falls through to the event lookups
    // below.
    if (ref >= kFirstFixedEventRef &&
        ref < kFirstFixedEventRef + static_cast<int32_t>(kFixedEventRefs.size()))
      return ByteString(kFixedEventRefs[static_cast<size_t>(ref - kFirstFixedEventRef)]);
    // The converting event's own name is taken from the context before the map's event list is
    // searched.
    if (c_.event && ref == c_.eventId) return Bracketed(c_.event->name);
    return Bracketed(NameIn(c_.map ? &c_.map->events : nullptr, ref));
  }

  ByteString Member(int32_t index) const {
    // A negative index means the whole troop. Otherwise the member prints 1-based: index 0 gives
    // "[1:" plus the enemy name and "]", or "[1:?]" when there is no troop or no such member.
    if (index < 0) return "Entire Monster Troop";
    ByteString out = "[";
    AppendNumber(out, static_cast<int64_t>(index) + 1);
    out += ':';
    const TLcfMonGroupMonsterItem* member =
        c_.troop && index < c_.troop->members.Count() ? c_.troop->members.ItemAt(index) : nullptr;
    out += member ? NameIn(Db() ? &Db()->enemies : nullptr, member->enemy) : kMissing;
    return out + "]";
  }

  // A negative actor id stands for the whole party.
  ByteString ActorOrParty(int32_t id) const { return id < 0 ? ByteString("Entire Party") : Actor(id); }

  // The actor target of P0, P1.
  ByteString Who() const {
    // Parameter 0 picks the target kind: 0 is the whole party, 1 is the actor in parameter 1, and
    // 2 is the variable in parameter 1 holding an actor id. Any other kind gives empty text.
    switch (P(0)) {
      case 0:
        return "Entire Party";
      case 1:
        return Actor(P(1));
      case 2:
        return VariableRef(P(1));
      default:
        return {};
    }
  }

  // A constant or a variable by the operand kind.
  static ByteString Amount(int32_t operand, int32_t value) {
    // Operand 0 prints the value itself and 1 prints it as a variable reference; any other operand
    // gives empty text.
    if (operand == 0) return Number(value);
    if (operand == 1) return VariableRef(value);
    return {};
  }

  // The fixed text is built by the caller before this choice, so its database lookup runs even
  // when the variable form is chosen.
  ByteString FixedOrVariable(int32_t kind, const ByteString& fixed, int32_t variable) const {
    if (kind == 0) return fixed;
    if (kind == 1) return VariableRef(variable);
    return {};
  }

  ByteString Effect(int32_t slot, int32_t effect) const {
    // Effect -1 is the default transition. Even slots read the erase list and odd slots the show
    // list, which is why Hide Screen passes slot 0 and Show Screen slot 1.
    if (effect == -1) return ByteString(kDefaultTransition);
    return ByteString(slot % 2 == 0 ? Pick(kEraseTransitions, effect) : Pick(kShowTransitions, effect));
  }

  // Control Switches and Control Variables: the target of P0-P2.
  ByteString Target(bool switches) const {
    // Parameter 0 picks the target form: 0 is the one label in parameter 1, 1 is the range from
    // parameter 1 to parameter 2 as "[0001..0005]", and 2 is the variable in parameter 1. Each
    // form ends with a space so the operator can follow directly.
    switch (P(0)) {
      case 0:
        return Bracketed(switches ? SwitchLabel(P(1)) : VariableLabel(P(1))) + " ";
      case 1:
        return "[" + Id4(P(1)) + ".." + Id4(P(2)) + "] ";
      case 2:
        return VariableRef(P(1)) + " ";
      default:
        return {};
    }
  }

  ByteString VariableOperand() const;
  ByteString Condition() const;
  ByteString BattleCondition() const;
  ByteString MoveRoute() const;
  ByteString Shop() const;
  ByteString ActorClass() const;
  ByteString Parallax() const;
  ByteString Picture() const;

  const EventScriptContext& c_;
  const TLcfEventScriptLine& l_;
};

// Parameter 4 picks the operand kind and parameters 5 and 6 are its arguments. Kind 3 gives
// "Random No. (1...6)" for 1 and 6. Only the constant form ends with a space.
ByteString LineText::VariableOperand() const {
  switch (P(4)) {
    case 0:
      return Number(P(5)) + " ";
    case 1:
      return VariableRef(P(5));
    case 2:
      return "Variable ID [V[" + Id4(P(5)) + "]]";
    case 3:
      return "Random No. (" + Number(P(5)) + "..." + Number(P(6)) + ")";
    case 4:
      return Item(P(5)) + (P(6) == 0 ? " in Inventory" : P(6) == 1 ? " equipped" : "");
    case 5:
      return Actor(P(5)) + "'s " + ByteString(Pick(kActorAttributes, P(6)));
    case 6:
      return Event(P(5)) + "'s " + ByteString(Pick(kEventAttributes, P(6)));
    case 7:
      return ByteString(Pick(kOtherValues, P(5)));
    case 8:
      return Member(P(5)) + "'s " + ByteString(Pick(kEnemyAttributes, P(6)));
    default:
      return {};
  }
}

// Parameter 0 picks the condition kind, and the meaning of parameters 1 to 4 depends on it.
ByteString LineText::Condition() const {
  static constexpr std::string_view kMoreOrLess[] = {" or more", " or less"};
  static constexpr std::string_view kOnOff[] = {"ON", "OFF"};
  static constexpr std::string_view kRuntimeStates[] = {"Savestate is available", "Playtest mode is active",
                                                        "ATB mode is \"Wait ON\"",
                                                        "Fullscreen mode is active"};
  switch (P(0)) {
    case 0:
      return "Switch [" + SwitchLabel(P(1)) + "] is " + ByteString(Pick(kOnOff, P(2)));
    case 1: {
      // Parameter 4 picks the comparison. Parameter 2 then says whether parameter 3 is a constant
      // (0) or another variable (1); any other value leaves the comparison with nothing after it.
      ByteString out = "Variable [" + VariableLabel(P(1)) + "] " + ByteString(Pick(kComparisons, P(4))) + " ";
      if (P(2) == 0) return out + Number(P(3));
      if (P(2) == 1) return out + "Variable [" + VariableLabel(P(3)) + "]";
      return out;
    }
    case 2:
    // Both timers share one format, with parameter 1 in seconds: kind 2 with 90 gives "Timer 1 is
    // 1 minutes 30 seconds" followed by the picked or-more/or-less text.
    case 10:
      return (P(0) == 2 ? "Timer 1 is " : "Timer 2 is ") + MinutesAndSeconds(P(1)) +
             ByteString(Pick(kMoreOrLess, P(2)));
    case 3:
      return "Money is " + Number(P(1)) + ByteString(Pick(kMoreOrLess, P(2)));
    case 4:
      return Item(P(1)) + (P(2) == 0 ? " in Inventory" : P(2) == 1 ? " not in Inventory" : "");
    case 5: {
      // Parameter 2 picks which property of the actor in parameter 1 is tested, and parameter 3
      // (or the line text, for the name test) gives the value; unknown kinds print just the actor.
      ByteString actor = Actor(P(1));
      switch (P(2)) {
        case 0:
          return actor + " is in the party";
        case 1:
          return actor + "'s name is " + Quoted(S());
        case 2:
          return actor + "'s level " + Number(P(3)) + " or more";
        case 3:
          return actor + "'s HP " + Number(P(3)) + " or more";
        case 4:
          return actor + " has " + Skill(P(3)) + " learned";
        case 5:
          return actor + " has " + Item(P(3)) + " equipped";
        case 6:
          return actor + " has " + State(P(3)) + " inflicted";
        default:
          return actor;
      }
    }
    case 6:
      return Event(P(1)) + " is facing " + ByteString(Pick(kDirections, P(2)));
    case 7:
      return ByteString(Pick(kVehicles, P(1))) + " is Driven";
    case 8:
      return "Event was triggered by decision key";
    case 9:
      return "Current BGM has completed a loop";
    case 11:
      return ByteString(Pick(kRuntimeStates, P(1)));
    default:
      return {};
  }
}

ByteString LineText::BattleCondition() const {
  // Kinds 0 and 1 read the same parameters as a map condition, so they reuse Condition. The
  // remaining kinds test actors, troop members and battle commands.
  switch (P(0)) {
    case 0:
    case 1:
      return Condition();
    case 2:
      return Actor(P(1)) + " can move";
    case 3:
      return Member(P(1)) + " can move";
    case 4:
      return Member(P(1)) + " is the target";
    case 5:
      return Actor(P(1)) + " chooses " + BattleCommand(P(2));
    default:
      return {};
  }
}

// Reads the route of a Set Move Route line from its parameters (one byte a
// parameter), one command at a time. A parameter that is not a byte, or a
// command cut short, ends the route.
class RouteCursor {
 public:
  // The route starts at parameter 4, after the parameters MoveRoute reads as the target and the
  // repeat and skip flags.
  explicit RouteCursor(const TLcfEventScriptLine& line) : line_(line), at_(4) {}

  // The next command's code, or nullopt at the end of what decodes.
  std::optional<int64_t> Next() {
    // The start is kept so a command cut short can rewind. The cursor then stays on that command,
    // so any further call also ends the route.
    size_t start = at_;
    auto code = ReadInt();
    if (!code) return std::nullopt;
    bool complete = true;
    switch (*code) {
      // Switch commands carry one integer, change-graphic a string and one integer, and play-SE a
      // string and three integers. Every other code carries no operands here.
      case movecode::kSwitchOn:
      case movecode::kSwitchOff:
        complete = Skip(1);
        break;
      case movecode::kChangeGraphic:
        complete = SkipString() && Skip(1);
        break;
      case movecode::kPlaySe:
        complete = SkipString() && Skip(3);
        break;
      default:
        break;
    }
    if (!complete) {
      at_ = start;
      return std::nullopt;
    }
    return code;
  }

 private:
  // Stops, without advancing, at the end of the parameters or at a value outside 0..255.
  std::optional<uint8_t> Byte() {
    if (at_ >= line_.params.size()) return std::nullopt;
    int32_t value = line_.params[at_];
    if (value < 0 || value > 0xFF) return std::nullopt;
    ++at_;
    return static_cast<uint8_t>(value);
  }
  // A compressed integer: seven bits a byte, at most five bytes.
  std::optional<int64_t> ReadInt() {
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
      auto b = Byte();
      if (!b) return std::nullopt;
      value = (value << 7) | (*b & 0x7F);
      // Only the low 32 bits are kept and read as signed, so 0x8F 0xFF 0xFF 0xFF 0x7F gives
      // 0xFFFFFFFF, which is -1.
      if ((*b & 0x80) == 0) return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
    // A fifth byte that still has its high bit set fails. Bytes already consumed are not put back,
    // and Next rewinds instead.
    return std::nullopt;
  }
  bool Skip(int integers) {
    for (int i = 0; i < integers; ++i)
      if (!ReadInt()) return false;
    return true;
  }
  bool SkipString() {
    auto length = ReadInt();
    // The length is checked against the parameters that remain before any byte is read, so a
    // negative or oversized length fails at once. The subtraction cannot wrap, because Byte only
    // advances at_ while it is below the size.
    if (!length || *length < 0 || static_cast<uint64_t>(*length) > line_.params.size() - at_) return false;
    for (int64_t i = 0; i < *length; ++i)
      if (!Byte()) return false;
    return true;
  }

  const TLcfEventScriptLine& line_;
  size_t at_;
};

ByteString LineText::MoveRoute() const {
  // Index from the two flags: parameter 2 alone gives 1 (Repeat), parameter 3 alone gives 2
  // (Skip), and both give 3.
  static constexpr std::string_view kFlags[] = {"", " (Repeat)", " (Skip)", " (Repeat, Skip)"};
  ByteString out = "@> Set Move Route: " + Event(P(0)) + ByteString(kFlags[(P(2) != 0) + 2 * (P(3) != 0)]);
  RouteCursor route(l_);
  // The limit is checked before each command, so the last name appended may carry the text past
  // 120 bytes. At 118 bytes one more ", " plus a name is added, and the loop then ends.
  while (out.size() < kMoveRouteTextLimit) {
    auto code = route.Next();
    if (!code) break;
    // Codes outside 0..movecode::kLast, and codes whose name is empty, print as "?".
    std::string_view name = *code >= 0 && *code <= movecode::kLast
                                ? MoveCommandName(static_cast<int32_t>(*code))
                                : std::string_view();
    out += ", ";
    out += name.empty() ? kMissing : name;
  }
  return out;
}

ByteString LineText::Shop() const {
  // Parameter 0: 0 buys and sells, 1 is buy only, 2 is sell only. Kinds 2 and up list no goods;
  // otherwise the items are parameter 4 through the last, comma-separated.
  static constexpr std::string_view kKinds[] = {"", "(Buy Only) ", "(Sell Only) "};
  ByteString out = "@> Shop Processing: " + ByteString(Pick(kKinds, P(0)));
  if (P(0) >= 2) return out;
  for (int i = 4; i < l_.ParamCount(); ++i) {
    if (i > 4) out += ", ";
    out += Item(P(i));
  }
  return out;
}

ByteString LineText::ActorClass() const {
  static constexpr std::string_view kLevels[] = {"Lv: No change", "Lv: Change to 1"};
  static constexpr std::string_view kSkills[] = {" Skills: None", " Skills: Based on Level",
                                                 " Skills: Learn..."};
  static constexpr std::string_view kStats[] = {" Stats: Default", " Stats: Halved", " Stats: From Level 1",
                                                " Stats: By level"};
  // The actor comes from parameter 1. Parameters 2 to 5 are the class (0 for none), the level,
  // skill and stat choices, each picked from the tables above.
  ByteString out = "@> Change Actor Class: " + Actor(P(1)) + ", ";
  out += P(2) == 0 ? ByteString("to classless") : Class(P(2)) + " with ";
  out += Pick(kLevels, P(3));
  out += Pick(kSkills, P(4));
  out += Pick(kStats, P(5));
  return out;
}

ByteString LineText::Parallax() const {
  // An axis shows only when its loop flag is exactly 1. Its speed is shown, with an explicit sign,
  // only when the scroll flag is also 1: speed -3 gives " (-3)". Horizontal reads parameters 0, 2
  // and 3, and vertical reads 1, 4 and 5.
  auto loop = [this](std::string_view name, int loopFlag, int scrollFlag, int speed) -> ByteString {
    if (P(loopFlag) != 1) return {};
    ByteString out = ", " + ByteString(name);
    if (P(scrollFlag) == 1) {
      out += P(speed) < 0 ? " (-" : " (+";
      AppendNumber(out, std::llabs(static_cast<int64_t>(P(speed))));
      out += ')';
    }
    return out;
  };
  return "@> Change Parallax Back: " + Quoted(S()) + loop("Horizontal Loop", 0, 2, 3) +
         loop("Vertical Loop", 1, 4, 5);
}

ByteString LineText::Build() const {
  static constexpr std::string_view kOnOffAccess[] = {"Disable", "Enable"};
  // Command codes in the 20000s give branch and continuation lines beginning with " :", which
  // follow the command that opens the block.
  switch (l_.code) {
    case 0:
    case 10:
      // Codes 0 and 10 both give the bare marker.
      return "@>";
    case 10110:
      return "@> Text: " + S();
    case 20110:
      return " :         : " + S();
    case 10120: {
      static constexpr std::string_view kWindow[] = {"Normal, ", "Transparent, "};
      static constexpr std::string_view kPosition[] = {"Top, ", "Middle, ", "Bottom, "};
      static constexpr std::string_view kPlacement[] = {"Fixed, ", "Automatic, "};
      static constexpr std::string_view kMovement[] = {"Stop Event Movement", "Allow Event Movement"};
      return "@> Display Text Options: " + ByteString(Pick(kWindow, P(0))) +
             ByteString(Pick(kPosition, P(1))) + ByteString(Pick(kPlacement, P(2))) +
             ByteString(Pick(kMovement, P(3)));
    }
    case 10130: {
      // An empty file name means the faceset is removed. Otherwise the index in parameter 0 shows
      // 1-based, so 0 prints "1".
      if (S().empty()) return "@> Change Faceset: Remove";
      static constexpr std::string_view kSide[] = {"Left, ", "Right, "};
      static constexpr std::string_view kFlip[] = {"No Flip", "Flip"};
      return "@> Change Faceset: " + Quoted(S()) + ", " + Number(static_cast<int64_t>(P(0)) + 1) + ", " +
             ByteString(Pick(kSide, P(1))) + ByteString(Pick(kFlip, P(2)));
    }
    case 10140:
      return "@> Show Choices: " + S();
    case 20140:
      // Choice branch 4 is the cancel case; other branches print the choice text in brackets.
      return P(0) == 4 ? ByteString(" : When Cancel") : " : When " + Bracketed(S());
    // These codes close different kinds of blocks but all print the same end line.
    case 20141:
    case 20713:
    case 20722:
    case 20732:
    case 22011:
    case 23311:
      return " : Branch End";
    case 10150:
      // Parameter 1 is the variable that receives the number and parameter 0 the digit count.
      return "@> Input Number: " + Bracketed(VariableLabel(P(1))) + ", " + Number(P(0)) + " Digit(s)";
    case 10210: {
      static constexpr std::string_view kValues[] = {"= ON", "= OFF", "= Toggle ON/OFF"};
      return "@> Control Switches: " + Target(true) + ByteString(Pick(kValues, P(3)));
    }
    case 10220: {
      // The operator comes from parameter 3; an empty operator adds no trailing space.
      std::string_view op = Pick(kVariableOperators, P(3));
      return "@> Control Variables: " + Target(false) + (op.empty() ? ByteString() : ByteString(op) + " ") +
             VariableOperand();
    }
    case 10230: {
      static constexpr std::string_view kTimers[] = {"@> Timer 1 Operation: ", "@> Timer 2 Operation: "};
      // Parameter 5 picks the timer. Mode 0 sets the time: a constant in parameter 2 shows as
      // minutes and seconds, a variable as a reference. Modes 1 and 2 start and stop it.
      ByteString out(Pick(kTimers, P(5)));
      if (P(0) == 0)
        return out + "Set Time, " + (P(1) == 0 ? MinutesAndSeconds(P(2)) : FixedOrVariable(P(1), {}, P(2)));
      return out + (P(0) == 1 ? "Start" : P(0) == 2 ? "Stop" : "");
    }
    case 10310:
      return "@> Change Gold: " + ByteString(Sign(P(0))) + " " + Amount(P(1), P(2));
    case 10320:
      // Parameter 1 says whether parameter 2 is an item id or a variable; parameter 0 is the
      // operation, and parameters 3 and 4 are the amount.
      return "@> Change Items: " + FixedOrVariable(P(1), Item(P(2)), P(2)) + ", " + ByteString(Sign(P(0))) +
             " " + Amount(P(3), P(4));
    case 10330:
      return "@> Change Party Member: " +
             ByteString(P(0) == 0   ? "Add"
                        : P(0) == 1 ? "Remove"
                                    : "") +
             " " + FixedOrVariable(P(1), Actor(P(2)), P(2));
    case 10410:
      // Actor commands share Who over parameters 0 and 1, with parameter 2 as the operation and
      // the amount after it.
      return "@> Change EXP: " + Who() + ", " + ByteString(Sign(P(2))) + " " + Amount(P(3), P(4));
    case 10420:
      return "@> Change Level: " + Who() + ", " + ByteString(Sign(P(2))) + " " + Amount(P(3), P(4));
    case 10430:
      return "@> Change Parameters: " + Who() + ", " + ByteString(Pick(kActorStats, P(3))) + " " +
             ByteString(Sign(P(2))) + " " + Amount(P(4), P(5));
    case 10440:
      return "@> Change Skills: " + Who() + ", " + ByteString(Sign(P(2))) + " " +
             FixedOrVariable(P(3), Skill(P(4)), P(4));
    case 10450:
      // Parameter 2 set to 1 unequips the slot in parameter 3; any other value equips the item
      // given by parameters 3 and 4.
      if (P(2) == 1)
        return "@> Change Equipment: " + Who() + ", Unequip " + ByteString(Pick(kEquipmentSlots, P(3)));
      return "@> Change Equipment: " + Who() + ", Equip " + FixedOrVariable(P(3), Item(P(4)), P(4));
    case 10460:
      return "@> Change HP: " + Who() + ", " + ByteString(Sign(P(2))) + " " + Amount(P(3), P(4));
    case 10470:
      return "@> Change MP: " + Who() + ", " + ByteString(Sign(P(2))) + " " + Amount(P(3), P(4));
    case 10480:
      return "@> Change State: " + Who() + ", " + ByteString(Sign(P(2))) + " " + State(P(3));
    case 10490:
      return "@> Recover All: " + Who();
    case 10500:
      return "@> Damage Processing: " + Who() + ", Enemy's ATK = " + Number(P(2));
    case 10610:
      return "@> Change Actor Name: " + Actor(P(0)) + ", " + Quoted(S());
    case 10620:
      return "@> Change Actor Nickname: " + Actor(P(0)) + ", " + Quoted(S());
    case 10630:
      // The graphic index shows 1-based; widening to 64 bits keeps the + 1 in range even at the
      // largest 32-bit value.
      return "@> Change Actor Graphic: " + Actor(P(0)) + ", " + Quoted(S()) + ", " +
             Number(int64_t{P(1)} + 1);
    case 10640:
      return "@> Change Actor Faceset: " + Actor(P(0)) + ", " + Quoted(S()) + ", " +
             Number(int64_t{P(1)} + 1);
    case 10650:
      return "@> Change Vehicle Graphic: " + ByteString(Pick(kVehicles, P(0))) + ", " + Quoted(S()) + ", " +
             Number(int64_t{P(1)} + 1);
    case 10660:
      return "@> Change System BGM: " + ByteString(Pick(kSystemMusicSlots, P(0))) + ", " + QuotedSound(S());
    case 10670:
      return "@> Change System SE: " + ByteString(Pick(kSystemSoundSlots, P(0))) + ", " + QuotedSound(S());
    case 10680:
      return "@> Change System Graphic: " + Quoted(S());
    case 10690:
      // Parameter 0 is the transition slot, and its parity picks the effect list inside Effect.
      return "@> Change Screen Transition: " + ByteString(Pick(kTransitionSlots, P(0))) + ", " +
             Effect(P(0), P(1));
    case 10710: {
      // Parameter 6 is the formation. Parameter 0 gives the troop as an id (0) or a variable (1).
      // Parameter 2 is the background: 0 is none, 1 is the file in the text and 2 is the terrain
      // in parameter 8, and only the last two add a separator. The preemptive note needs parameter
      // 5 set to 1 and formation 0.
      static constexpr std::string_view kBackgrounds[] = {"", ", ", ", "};
      ByteString out = "@> Battle Processing: " + ByteString(Pick(kFormations, P(6)));
      if (P(0) == 0) out += ", " + Troop(P(1));
      if (P(0) == 1) out += ", " + VariableRef(P(1));
      out += Pick(kBackgrounds, P(2));
      if (P(2) == 1) out += Quoted(S());
      if (P(2) == 2) out += Terrain(P(8));
      if (P(5) == 1 && P(6) == 0) out += ", Preemptive Attack";
      return out;
    }
    case 20710:
      return " : If Won";
    case 20711:
      return " : If Escaped";
    case 20712:
      return " : If Defeated";
    case 10720:
      return Shop();
    case 20720:
      return " : Transaction";
    case 20721:
      return " : No Transaction";
    case 10730:
      return "@> Inn Processing: Inn Cost: " + Number(P(1));
    case 20730:
      return " : Stay";
    case 20731:
      return " : Leave";
    case 10740:
      return "@> Name Input Processing: " + Actor(P(0));
    case 10810:
      // Parameter 0 is the map, parameters 1 and 2 are the padded coordinates, and parameter 3 is
      // the facing.
      return "@> Transfer Player: " + MapLabel(P(0)) + " " + Coordinates(P(1), P(2)) + ", " +
             ByteString(Pick(kFacings, P(3)));
    case 10820:
      return "@> Get Player Location: " + ThreeVariables(P(0), P(1), P(2));
    case 10830:
      return "@> Move to Variable Location: " + ThreeVariables(P(0), P(1), P(2));
    case 10840:
      return "@> Get On/Off Vehicle";
    case 10850: {
      ByteString out = "@> Set Vehicle Location: " + ByteString(Pick(kVehicles, P(0))) + ", ";
      // Parameter 1 picks fixed placement (map and coordinates) or three variables; any other
      // value ends the text after the vehicle.
      if (P(1) == 0) return out + MapLabel(P(2)) + " " + Coordinates(P(3), P(4));
      if (P(1) == 1) return out + ThreeVariables(P(2), P(3), P(4));
      return out;
    }
    case 10860: {
      ByteString out = "@> Set Event Location: " + Event(P(0)) + ", ";
      if (P(1) == 0) return out + Coordinates(P(2), P(3));
      if (P(1) == 1) return out + TwoVariables(P(2), P(3));
      return out;
    }
    case 10870:
      return "@> Swap Event Location: " + Event(P(0)) + ", " + Event(P(1));
    case 10910:
    case 10920: {
      // Terrain ID and Event ID share one layout: parameter 3 receives the result, and parameter 0
      // says whether the position is fixed or read from two variables.
      ByteString out = (l_.code == 10910 ? "@> Get Terrain ID: " : "@> Get Event ID: ") +
                       Bracketed(VariableLabel(P(3))) + ", ";
      if (P(0) == 0) return out + Coordinates(P(1), P(2));
      if (P(0) == 1) return out + TwoVariables(P(1), P(2));
      return out;
    }
    case 11010:
      // Slot 0 and slot 1 select the erase and show effect lists.
      return "@> Hide Screen: " + Effect(0, P(0));
    case 11020:
      return "@> Show Screen: " + Effect(1, P(0));
    case 11030:
      // Parameters 0 to 3 are the colour, parameter 4 is the duration in tenths and parameter 5
      // the wait flag: a duration of 15 prints "@1.5s".
      return "@> Tint Screen: " + Colour(l_, 0) + ", @" + Tenths(P(4)) + "s" + (P(5) ? ", Wait" : "");
    case 11040: {
      static constexpr std::string_view kModes[] = {"Once, ", "Start, ", "Stop"};
      // Mode 2 stops the flash and prints nothing more. Wait is shown only in mode 0, because mode
      // 1 starts a flash that keeps running.
      ByteString out = "@> Flash Screen: " + ByteString(Pick(kModes, P(6)));
      if (P(6) == 2) return out;
      return out + Colour(l_, 0) + ", @" + Tenths(P(4)) + "s" + (P(5) && P(6) != 1 ? ", Wait" : "");
    }
    case 11050: {
      static constexpr std::string_view kModes[] = {"Once, ", "Start, ", "Stop"};
      // Same mode rules as the flash, with the two strengths in parameters 0 and 1 and the
      // duration in parameter 2.
      ByteString out = "@> Shake Screen: " + ByteString(Pick(kModes, P(4)));
      if (P(4) == 2) return out;
      return out + Number(P(0)) + ", " + Number(P(1)) + ", @" + Tenths(P(2)) + "s" +
             (P(3) && P(4) != 1 ? ", Wait" : "");
    }
    case 11060: {
      ByteString out = "@> Scroll Map: ";
      // Modes 0 and 1 return at once. Mode 2 adds the direction and distance, and mode 3 the
      // return to origin; both then add the speed in parameter 3 and the wait flag in parameter 4.
      switch (P(0)) {
        case 0:
          return out + "Fixed ON";
        case 1:
          return out + "Fixed OFF";
        case 2:
          out += ByteString(Pick(kDirections, P(1))) + ", " + Number(P(2));
          break;
        case 3:
          out += "Return to Origin";
          break;
        default:
          return out;
      }
      return out + ", " + Number(P(3)) + (P(4) == 1 ? ", Wait" : "");
    }
    case 11070: {
      ByteString out = "@> Weather Effect Settings: " + ByteString(Pick(kWeathers, P(0)));
      std::string_view strength = Pick(kWeatherStrengths, P(1));
      // The strength is added only for a weather kind of 1 or more and a non-empty strength text.
      if (P(0) >= 1 && !strength.empty()) out += ", " + ByteString(strength);
      return out;
    }
    case 11110:
    case 11120:
    case 11130:
      // The callback receives the whole context and line, so it can format pictures differently.
      return c_.pictureText ? c_.pictureText(c_, l_) : TEventScriptConverter::PlainPictureText(l_);
    case 11210:
      // Parameter 1 is the target event and parameter 0 the animation.
      return "@> Show Animation: " + Event(P(1)) + ", " + Animation(P(0)) + (P(2) ? ", Wait" : "") +
             (P(3) ? ", Entire Map" : "");
    case 11310:
      return "@> Show/Hide Player: " + ByteString(P(0) == 0   ? "Transparent ON"
                                                  : P(0) == 1 ? "Transparent OFF"
                                                              : "");
    case 11320:
      return "@> Flash Event: " + Event(P(0)) + ", " + Colour(l_, 1) + ", @" + Tenths(P(5)) + "s" +
             (P(6) ? ", Wait" : "");
    case 11330:
      return MoveRoute();
    case 11340:
      return "@> Wait for All Movement";
    case 11350:
      return "@> Stop All Movement";
    case 11410:
      // Mode 0 waits for the time in tenths, so 5 gives "0.5 seconds". Mode 1 waits for a key, and
      // other modes give the bare prefix.
      if (P(1) == 0) return "@> Wait: " + Tenths(P(0)) + " seconds";
      return P(1) == 1 ? "@> Wait: Wait for Key Input" : "@> Wait: ";
    case 11510:
      // Parameters 1 to 3 print as plain numbers. The fade in parameter 0, in milliseconds, is
      // left out when it is zero: 1500 adds ", @1.5s".
      return "@> Play BGM: " + QuotedSound(S()) + ", " + Number(P(1)) + ", " + Number(P(2)) + ", " +
             Number(P(3)) + (P(0) != 0 ? ", @" + MillisecondsAsSeconds(P(0)) + "s" : "");
    case 11520:
      // Integer division drops the fraction: 2500 ms prints "2 seconds".
      return "@> Fadeout BGM: " + Number(P(0) / 1000) + " seconds";
    case 11530:
      return "@> Memorize Current BGM";
    case 11540:
      return "@> Play Memorized BGM";
    case 11550:
      return "@> Play SE: " + QuotedSound(S()) + ", " + Number(P(0)) + ", " + Number(P(1)) + ", " +
             Number(P(2));
    case 11560: {
      ByteString out = "@> Play Movie: " + Quoted(S()) + ", ";
      // Parameter 0 picks a fixed position or two variables for the first pair; any other value
      // leaves it empty. Parameters 3 and 4 always print as a second pair.
      if (P(0) == 0) out += Pair(P(1), P(2));
      if (P(0) == 1) out += TwoVariables(P(1), P(2));
      return out + ", " + Pair(P(3), P(4));
    }
    case 11610:
      return "@> Key Input Processing: " + Bracketed(VariableLabel(P(0))) + (P(1) ? ", Wait" : "");
    case 11710:
      return "@> Change Tileset: " + TileSet(P(0));
    case 11720:
      return Parallax();
    case 11740:
      return "@> Set Encounter Rate: " + Number(P(0)) + " step(s)";
    case 11750:
      // Tile numbers show 1-based with three digits: parameter 1 of 0 prints "#001".
      return "@> Change Tile: " +
             ByteString(P(0) == 0   ? "Lower Tile"
                        : P(0) == 1 ? "Upper Tile"
                                    : "") +
             " #" + Number(int64_t{P(1)} + 1, 3) + " to Tile #" + Number(int64_t{P(2)} + 1, 3);
    case 11810:
      // Mode 0 adds a point with its map and coordinates, mode 1 removes a map's point, and other
      // modes give the bare prefix.
      if (P(0) == 0)
        return "@> Set Teleportation Point: Add, " + MapLabel(P(1)) + " " + Coordinates(P(2), P(3));
      if (P(0) == 1) return "@> Set Teleportation Point: Remove, " + MapLabel(P(1));
      return "@> Set Teleportation Point: ";
    case 11820:
      return "@> Teleportation On/Off: " + ByteString(Pick(kOnOffAccess, P(0)));
    case 11830:
      // The map is printed without brackets, and the coordinates are separated by ", ".
      return "@> Set Escape Location: " + Id4(P(0)) + ":" + ByteString(MapName(P(0))) + " " +
             Coordinates(P(1), P(2), ", ") + " ";
    case 11840:
      return "@> Change Escape Access: " + ByteString(Pick(kOnOffAccess, P(0)));
    case 11910:
      return "@> Open Save Menu";
    case 11930:
      return "@> Change Save Access: " + ByteString(Pick(kOnOffAccess, P(0)));
    case 11950:
      return "@> Open Menu Screen";
    case 11960:
      return "@> Change Menu Access: " + ByteString(Pick(kOnOffAccess, P(0)));
    case 12010:
      return "@> Conditional Branch: " + Condition();
    case 22010:
    case 23310:
      return " : Else";
    case 12110:
      return "@> Label: " + Number(P(0));
    case 12120:
      return "@> Jump to Label: " + Number(P(0));
    case 12210:
      return "@> Loop";
    case 22210:
      return " : Repeat Above";
    case 12220:
      return "@> Break Loop";
    case 12310:
      return "@> End Event Processing";
    case 12320:
      return "@> Erase Event ";
    case 12330:
      // Mode 0 calls the common event in parameter 1, mode 1 calls page parameter 2 of the map
      // event in parameter 1, and mode 2 reads both from variables.
      switch (P(0)) {
        case 0:
          return "@> Call Event: " + CommonEvent(P(1));
        case 1:
          return "@> Call Event: " + Event(P(1)) + "[" + Number(P(2)) + "]";
        case 2:
          return "@> Call Event: " + TwoVariables(P(1), P(2));
        default:
          return "@> Call Event: ";
      }
    case 12410:
      return "@> Comment: " + S();
    case 22410:
      return " :               : " + S();
    case 12420:
      return "@> Game Over";
    case 12510:
      return "@> Return to Title Screen";
    case 1005:
      return "@> Call Common Event: " + CommonEvent(P(0));
    case 1006:
      // Modes 0 and 1 name a whole side, and mode 2 names the troop member in parameter 1.
      switch (P(0)) {
        case 0:
          return "@> Force Escape: Entire Party";
        case 1:
          return "@> Force Escape: All Enemies";
        case 2:
          return "@> Force Escape: " + Member(P(1));
        default:
          return "@> Force Escape: ";
      }
    case 1007:
      return "@> Action Times +: " + Actor(P(0)) + "'s " + BattleCommand(P(1)) + " command repeats " +
             Number(P(2)) + " times";
    case 1008:
      return ActorClass();
    case 1009:
      return "@> Change Battle Commands: " + Actor(P(1)) + ", " +
             ByteString(P(3) == 0   ? "-"
                        : P(3) == 1 ? "+"
                                    : "") +
             " " + (P(2) < 1 ? ByteString("All") : BattleCommand(P(2)));
    case 5001:
      return "@> Open Load Menu";
    case 5002:
      return "@> Exit Game";
    case 5003:
      return "@> Toggle ATB Wait Mode";
    case 5004:
      return "@> Toggle Fullscreen Mode";
    case 5005:
      return "@> Open Video Options";
    case 13110: {
      // Parameter 2 picks the amount form: a constant, a variable, or a percentage of the constant
      // in parameter 3.
      ByteString out = "@> Change Enemy HP: " + Member(P(0)) + ", " + ByteString(Sign(P(1))) + " ";
      if (P(2) == 0) return out + Number(P(3));
      if (P(2) == 1) return out + VariableRef(P(3));
      if (P(2) == 2) return out + Number(P(3)) + "%";
      return out;
    }
    case 13120:
      return "@> Change Enemy MP: " + Member(P(0)) + ", " + ByteString(Sign(P(1))) + " " + Amount(P(2), P(3));
    case 13130:
      return "@> Change Enemy State: " + Member(P(0)) + ", " + ByteString(Sign(P(1))) + " " + State(P(2));
    case 13150:
      return "@> Enemy Encounter: " + Member(P(0));
    case 13210:
      return "@> Change Battle Background: " + Quoted(S());
    case 13260:
      // A nonzero parameter 3 targets the actor in parameter 1, where a negative id is the whole
      // party; otherwise parameter 1 is a troop member index.
      return "@> Show Animation: " + Animation(P(0)) + ", " + (P(3) ? ActorOrParty(P(1)) : Member(P(1))) +
             (P(2) ? ", Wait" : "");
    case 13310:
      return "@> Conditional Branch: " + BattleCondition();
    case 13410:
      return "@> Abort Battle";
    default:
      // Codes not handled above all share one fixed text.
      return ByteString(kUnknownCommandText);
  }
}

}  // namespace

// Two spaces for each level that ClampIndent returns.
ByteString IndentPrefix(int32_t indent) {
  return ByteString(static_cast<size_t>(ClampIndent(indent)) * 2, ' ');
}

ByteString TEventScriptConverter::CommandText(const TLcfEventScriptLine& line) const {
  // Bare command text: no indent, and exceptions are not caught.
  return LineText(context_, line).Build();
}

ByteString TEventScriptConverter::Convert(const TLcfEventScriptLine& line) const {
  return ConvertEventLine(context_, line);
}

ByteString TEventScriptConverter::PlainPictureText(const TLcfEventScriptLine& line) {
  // Parameter 17 set to 1 reads the picture number from the variable in parameter 0. Parameter 1
  // places the picture at the constants in parameters 2 and 3 (0), or at the variables they name
  // (1).
  auto number = [&line] { return line.Param(17) == 1 ? VariableRef(line.Param(0)) : Number(line.Param(0)); };
  auto position = [&line] {
    if (line.Param(1) == 0) return Pair(line.Param(2), line.Param(3));
    if (line.Param(1) == 1) return TwoVariables(line.Param(2), line.Param(3));
    return ByteString();
  };
  switch (line.code) {
    case 11110:
      return "@> Show Picture: " + number() + ", " + Quoted(line.text) + ", " + position();
    case 11120:
      // Parameter 14 is the duration in tenths and parameter 15 the wait flag.
      return "@> Move Picture: " + number() + ", " + position() + ", @" + Tenths(line.Param(14)) + "s" +
             (line.Param(15) ? ", Wait" : "");
    default:
      // Every code other than 11110 and 11120 is treated as Erase Picture. Parameter 1 picks a
      // single number, a variable, or the range from parameter 0 to parameter 2.
      switch (line.Param(1)) {
        case 0:
          return "@> Erase Picture: " + Number(line.Param(0));
        case 1:
          return "@> Erase Picture: " + VariableRef(line.Param(0));
        case 2:
          return "@> Erase Picture: " + Number(line.Param(0)) + ".." + Number(line.Param(2));
        default:
          return "@> Erase Picture: ";
      }
  }
}

ByteString ConvertEventLine(const EventScriptContext& context, const TLcfEventScriptLine& line) {
  // The indent is written before the try, so a corrupted line keeps its indentation.
  ByteString out = IndentPrefix(line.indent);
  try {
    out += LineText(context, line).Build();
  } catch (...) {
    out += kCorruptedLineText;
  }
  return out;
}

}  // namespace tessaly
