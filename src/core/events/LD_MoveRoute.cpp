/*
 * Encodes, sizes, decodes and names the move commands of a route. Each command is its code as a
 * compressed integer, followed by operands only for switch ON/OFF, change graphic and play SE;
 * every other code carries nothing. WriteMoveCommands, MoveCommandsSize and ReadMoveCommands share
 * the same per-code switch, so a code that gains operands must be added to all three, or the
 * derived size and the written bytes disagree. The TLcfMoveRoute schema binds size chunk 11 and
 * bytes chunk 12 to the same command vector, so the size is computed from the commands on writing
 * rather than kept apart.
 */
#include "core/events/LD_MoveRoute.h"

#include <array>

namespace tessaly {

namespace {

// Indexed by move code, with one entry for each code 0..kLast, so the order must follow the code
// values: entry 32 is "Switch ON", matching movecode::kSwitchOn.
constexpr std::array<std::string_view, movecode::kLast + 1> kMoveCommandNames = {
    "Move Up",
    "Move Right",
    "Move Down",
    "Move Left",
    "Move Upper Right",
    "Move Bottom Right",
    "Move Bottom Left",
    "Move Upper Left",
    "Move Randomly",
    "Approach Player",
    "Away from Player",
    "1 Step Forward",
    "Turn Up",
    "Turn Right",
    "Turn Down",
    "Turn Left",
    "Turn 90\xB0 Right",
    "Turn 90\xB0 Left",
    "Turn 180\xB0",
    "Turn 90\xB0 Left or Right",
    "Turn at Random",
    "Turn toward Player",
    "Turn away from Player",
    "Wait",
    "Jump ",
    "Land ",
    "Direction Fix ON",
    "Direction Fix OFF",
    "Speed Up",
    "Speed Down",
    "Increase Frequency",
    "Decrease Frequency",
    "Switch ON",
    "Switch OFF",
    "Change Graphic...",
    "Play SE...",
    "Through ON",
    "Through OFF",
    "Animation OFF",
    "Animation ON",
    "Decrease Opacity",
    "Increase Opacity",
};

// Writes the value's unsigned bit pattern; ReadMoveCommands reads it back with
// ReadCompressedSigned.
void WriteInt(ByteWriter& out, int32_t value) {
  WriteCompressedInt(out, static_cast<uint32_t>(value));
}

// Must measure exactly what WriteInt writes, or the derived size chunk disagrees with the bytes
// chunk.
size_t IntSize(int32_t value) {
  return static_cast<size_t>(CompressedIntSize(static_cast<uint32_t>(value)));
}

// A string counts as its compressed length followed by its bytes. MoveCommandsSize relies on this
// matching what WriteLcfString writes.
size_t StringSize(const ByteString& s) {
  return IntSize(static_cast<int32_t>(s.size())) + s.size();
}

// The route as a field: the size chunk and the bytes chunk both look at the
// command list; the size is never stored on its own.
const std::vector<TLcfMoveRouteItem>& CommandsOf(const void* field) {
  // The field pointer is the one CommandsAddress yields, the address of a route's command vector.
  return *static_cast<const std::vector<TLcfMoveRouteItem>*>(field);
}

// Gives the size chunk its value from the command list through MoveCommandsSize, so editing
// commands updates it without extra bookkeeping.
const FieldOps& RouteSizeOps() {
  return field_ops::DerivedCountOps<std::vector<TLcfMoveRouteItem>, &MoveCommandsSize>();
}

}  // namespace

// Resetting clears the list, writing emits the commands, and reading replaces the whole list with
// what ReadMoveCommands decodes from the chunk's reader.
const FieldOps& MoveRouteBytesOps() {
  static const FieldOps ops{
      [](void* f, const FieldDef&) { static_cast<std::vector<TLcfMoveRouteItem>*>(f)->clear(); },
      [](const void*, const FieldDef&) { return false; },
      [](const void* f, ByteWriter& out) { WriteMoveCommands(out, CommandsOf(f)); },
      [](void* f, ByteReader& in, const FieldDef&) {
        *static_cast<std::vector<TLcfMoveRouteItem>*>(f) = ReadMoveCommands(in);
      },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  return ops;
}

namespace {

// Both route chunks use this address, so the size and the bytes describe the same vector.
void* CommandsAddress(TCatalogBaseItem* record) {
  return &static_cast<TLcfMoveRoute*>(record)->commands;
}

}  // namespace

// Codes below 0 or above kLast, such as -1 or 42, give an empty view instead of indexing past the
// table.
std::string_view MoveCommandName(int32_t code) {
  if (code < 0 || code > movecode::kLast) return {};
  return kMoveCommandNames[static_cast<size_t>(code)];
}

// Example: a play SE command writes code 35, then the file name, volume, tempo and balance. A
// "Wait" command writes its code alone.
void WriteMoveCommands(ByteWriter& out, const std::vector<TLcfMoveRouteItem>& commands) {
  for (const TLcfMoveRouteItem& c : commands) {
    WriteInt(out, c.code);
    switch (c.code) {
      case movecode::kSwitchOn:
      case movecode::kSwitchOff:
        WriteInt(out, c.switchId);
        break;
      case movecode::kChangeGraphic:
        WriteLcfString(out, c.fileName);
        WriteInt(out, c.index);
        break;
      case movecode::kPlaySe:
        WriteLcfString(out, c.fileName);
        WriteInt(out, c.volume);
        WriteInt(out, c.tempo);
        WriteInt(out, c.balance);
        break;
      default:
        break;
    }
  }
}

// Walks the same cases as WriteMoveCommands and adds up the size of each written integer and
// string.
size_t MoveCommandsSize(const std::vector<TLcfMoveRouteItem>& commands) {
  size_t size = 0;
  for (const TLcfMoveRouteItem& c : commands) {
    size += IntSize(c.code);
    switch (c.code) {
      case movecode::kSwitchOn:
      case movecode::kSwitchOff:
        size += IntSize(c.switchId);
        break;
      case movecode::kChangeGraphic:
        size += StringSize(c.fileName) + IntSize(c.index);
        break;
      case movecode::kPlaySe:
        size += StringSize(c.fileName) + IntSize(c.volume) + IntSize(c.tempo) + IntSize(c.balance);
        break;
      default:
        break;
    }
  }
  return size;
}

// There is no command count. The loop ends only when the reader is exhausted, so `in` must be
// bounded to the route chunk.
std::vector<TLcfMoveRouteItem> ReadMoveCommands(ByteReader& in) {
  std::vector<TLcfMoveRouteItem> commands;
  while (!in.AtEnd()) {
    TLcfMoveRouteItem c;
    c.code = ReadCompressedSigned(in);
    // Codes outside the four operand cases consume nothing more, so the next integer is read as
    // the next command's code.
    switch (c.code) {
      case movecode::kSwitchOn:
      case movecode::kSwitchOff:
        c.switchId = ReadCompressedSigned(in);
        break;
      case movecode::kChangeGraphic:
        c.fileName = ReadLcfString(in);
        c.index = ReadCompressedSigned(in);
        break;
      case movecode::kPlaySe:
        c.fileName = ReadLcfString(in);
        c.volume = ReadCompressedSigned(in);
        c.tempo = ReadCompressedSigned(in);
        c.balance = ReadCompressedSigned(in);
        break;
      default:
        break;
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

const RecordSchema& TLcfMoveRoute::Schema() const {
  using F = Fields<TLcfMoveRoute>;
  using X = Fields<TLcfMoveRoute>;
  // Built once on first use and shared by every route. Chunks 21 and 22 default to true and false,
  // matching the member initialisers.
  static const RecordSchema schema(
      "TLcfMoveRoute",
      {
          X::Row(11, FieldKind::IntegerField, "routeSize", &CommandsAddress, &RouteSizeOps()),
          X::Row(12, FieldKind::DynamicBlock, "route", &CommandsAddress, &MoveRouteBytesOps()),
          F::Bool<&TLcfMoveRoute::repeat>(21, "repeat", true),
          F::Bool<&TLcfMoveRoute::skipIfBlocked>(22, "skipIfBlocked", false),
      });
  return schema;
}

}  // namespace tessaly
