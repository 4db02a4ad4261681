// A small world for the command dialogs (a database with a few records, a map
// with events 1-3, a troop of two) and sample command lines of every dialog,
// written out by hand in their canonical form: the form a dialog writes back.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/database/DataBaseObj.h"
#include "core/maps/LD_Map.h"
#include "editor/evcmd/EvCmdModel.h"

namespace tessaly {

inline TLcfEventScriptLine L(int32_t code, int32_t indent, ByteString text,
                             std::initializer_list<int32_t> params) {
  return TLcfEventScriptLine{code, indent, std::move(text), std::vector<int32_t>(params)};
}

inline TLcfEventScriptList Script(std::initializer_list<TLcfEventScriptLine> lines) {
  TLcfEventScriptList list;
  for (const TLcfEventScriptLine& line : lines) list.Append(line);
  return list;
}

class EvCmdWorld {
 public:
  EvCmdWorld() {
    for (int id = 1; id <= 4; ++id) {
      database.actors.Obtain(id).name = "Actor" + std::to_string(id);
      database.items.Obtain(id).name = "Item" + std::to_string(id);
      database.switches.Obtain(id).name = "Switch" + std::to_string(id);
      database.variables.Obtain(id).name = "Var" + std::to_string(id);
    }
    for (int id = 1; id <= 3; ++id) map.events.Obtain(id).name = "Event" + std::to_string(id);
    troop.members.Obtain(1).enemy = 1;
    troop.members.Obtain(2).enemy = 1;
  }

  EvCmdContext MapContext() {
    EvCmdContext context;
    context.eventId = 1;
    context.map = &map;
    context.database = &database;
    return context;
  }
  EvCmdContext TroopContext() {
    EvCmdContext context;
    context.troop = &troop;
    context.database = &database;
    return context;
  }

  TLcfDataBase database;
  TLcfMap map;
  TLcfMonGroupItem troop;
};

struct EvCmdSample {
  const char* what;
  TLcfEventScriptList lines;
  bool inTroop = false;
};

// Sample lines of every dialog in canonical form.
inline std::vector<EvCmdSample> EvCmdSamples() {
  return {
      {"show text", Script({L(10110, 0, "Hello", {}), L(20110, 0, "World", {})})},
      {"text options", Script({L(10120, 0, "", {1, 0, 1, 1})})},
      {"faceset", Script({L(10130, 0, "Face1", {3, 1, 1})})},
      {"choices with bodies and a cancel branch",
       Script({L(10140, 0, "Yes, No", {5}), L(20140, 0, "Yes", {0}), L(10, 1, "", {}), L(20140, 0, "No", {1}),
               L(11410, 1, "", {5, 0}), L(20140, 0, "", {4}), L(10, 1, "", {}), L(20141, 0, "", {})})},
      {"input number", Script({L(10150, 0, "", {3, 7})})},
      {"switch batch", Script({L(10210, 0, "", {1, 3, 8, 2})})},
      {"variable constant", Script({L(10220, 0, "", {0, 5, 5, 1, 0, -42, 0})})},
      {"variable batch random", Script({L(10220, 0, "", {1, 2, 9, 0, 3, -5, 10})})},
      {"variable by variable, timer 2", Script({L(10220, 0, "", {2, 4, 0, 5, 7, 9, 0})})},
      {"variable event", Script({L(10220, 0, "", {0, 1, 1, 0, 6, 2, 3})})},
      {"variable actor", Script({L(10220, 0, "", {0, 1, 1, 0, 5, 2, 14})})},
      {"variable item", Script({L(10220, 0, "", {0, 1, 1, 0, 4, 2, 1})})},
      {"variable variable", Script({L(10220, 0, "", {0, 1, 1, 0, 1, 6, 0})})},
      {"variable variable ID", Script({L(10220, 0, "", {0, 1, 1, 0, 2, 6, 0})})},
      {"variable troop member", Script({L(10220, 0, "", {0, 3, 3, 2, 8, 1, 7})}), true},
      {"timer set", Script({L(10230, 0, "", {0, 0, 125, 0, 0, 1})})},
      {"timer start keeps the time", Script({L(10230, 0, "", {1, 0, 60, 1, 1, 0})})},
      {"gold", Script({L(10310, 0, "", {1, 1, 12})})},
      {"items fixed", Script({L(10320, 0, "", {0, 0, 2, 0, 5})})},
      {"items variable", Script({L(10320, 0, "", {1, 1, 3, 1, 4})})},
      {"party", Script({L(10330, 0, "", {0, 0, 2})})},
      {"exp", Script({L(10410, 0, "", {1, 2, 0, 0, 500, 1})})},
      {"level", Script({L(10420, 0, "", {2, 4, 1, 1, 6, 0})})},
      {"parameters", Script({L(10430, 0, "", {0, 0, 0, 3, 0, 50})})},
      {"skills", Script({L(10440, 0, "", {1, 2, 0, 1, 9})})},
      {"equip", Script({L(10450, 0, "", {1, 1, 0, 0, 2})})},
      {"unequip", Script({L(10450, 0, "", {1, 1, 1, 4, 0})})},
      {"hp", Script({L(10460, 0, "", {0, 0, 1, 0, 100, 1})})},
      {"mp", Script({L(10470, 0, "", {1, 2, 0, 1, 3})})},
      {"state", Script({L(10480, 0, "", {1, 1, 0, 2})})},
      {"recover", Script({L(10490, 0, "", {2, 6})})},
      {"damage", Script({L(10500, 0, "", {1, 1, 100, 20, 30, 4, 1, 9})})},
      {"actor name", Script({L(10610, 0, "Alex", {2})})},
      {"actor nickname", Script({L(10620, 0, "Hero", {1})})},
      {"actor graphic", Script({L(10630, 0, "Chara1", {2, 3, 1})})},
      {"actor face", Script({L(10640, 0, "Face2", {1, 5})})},
      {"vehicle graphic", Script({L(10650, 0, "Vehicle", {2, 4})})},
      {"system music", Script({L(10660, 0, "Battle2", {3, 500, 80, 120, 40})})},
      {"system sound", Script({L(10670, 0, "Cursor2", {4, 90, 110, 60})})},
      {"system graphic", Script({L(10680, 0, "System2", {1, 1})})},
      {"transition default", Script({L(10690, 0, "", {3, -1})})},
      {"transition instantaneous", Script({L(10690, 0, "", {2, 20})})},
      {"battle with branches", Script({L(10710, 0, "Sky", {0, 1, 1, 2, 1, 1, 3, 5, 2}), L(20710, 0, "", {}),
                                       L(10, 1, "", {}), L(20711, 0, "", {}), L(11410, 1, "", {3, 0}),
                                       L(20712, 0, "", {}), L(10, 1, "", {}), L(20713, 0, "", {})})},
      {"battle alone", Script({L(10710, 0, "", {1, 4, 2, 0, 0, 0, 0, 0, 1})})},
      {"shop with branches",
       Script({L(10720, 0, "", {0, 1, 1, 0, 1, 2}), L(20720, 0, "", {}), L(10, 1, "", {}),
               L(20721, 0, "", {}), L(10, 1, "", {}), L(20722, 0, "", {})})},
      {"shop sell only", Script({L(10720, 0, "", {2, 0, 0, 0})})},
      {"inn", Script({L(10730, 0, "", {1, 50, 0})})},
      {"name input", Script({L(10740, 0, "", {1, 1, 0})})},
      {"transfer", Script({L(10810, 0, "", {2, 10, 12, 3})})},
      {"get location", Script({L(10820, 0, "", {1, 2, 3})})},
      {"move to variable location", Script({L(10830, 0, "", {4, 5, 6})})},
      {"vehicle fixed", Script({L(10850, 0, "", {2, 0, 3, 4, 5, 0})})},
      {"vehicle variable", Script({L(10850, 0, "", {1, 1, 6, 7, 8, 3})})},
      {"event location", Script({L(10860, 0, "", {2, 0, 5, 6, 0})})},
      {"event location by variables", Script({L(10860, 0, "", {10001, 1, 3, 4, 2})})},
      {"swap events", Script({L(10870, 0, "", {10005, 1})})},
      {"terrain id", Script({L(10910, 0, "", {0, 4, 5, 7})})},
      {"event id", Script({L(10920, 0, "", {1, 2, 3, 4})})},
  };
}

}  // namespace tessaly
