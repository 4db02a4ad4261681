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

// Builds one script line from its code, indent, text and parameters, so that samples can be
// written inline. The text is taken by value and moved into the line.
inline TLcfEventScriptLine L(int32_t code, int32_t indent, ByteString text,
                             std::initializer_list<int32_t> params) {
  // The parameters are copied from the initializer list into the line's vector.
  return TLcfEventScriptLine{code, indent, std::move(text), std::vector<int32_t>(params)};
}

// Appends the lines in the order given, so a sample's first line is the one whose code the model
// tests use to pick the dialog.
inline TLcfEventScriptList Script(std::initializer_list<TLcfEventScriptLine> lines) {
  TLcfEventScriptList list;
  for (const TLcfEventScriptLine& line : lines) list.Append(line);
  return list;
}

// Owns the records the dialogs look up. MapContext and TroopContext hand out pointers to its
// members, so those contexts stay valid only while this object lives in place.
class EvCmdWorld {
 public:
  EvCmdWorld() {
    // Actors, items, switches and variables with IDs 1 to 4 get names built from the ID, such as
    // Actor1 to Actor4.
    for (int id = 1; id <= 4; ++id) {
      database.actors.Obtain(id).name = "Actor" + std::to_string(id);
      database.items.Obtain(id).name = "Item" + std::to_string(id);
      database.switches.Obtain(id).name = "Switch" + std::to_string(id);
      database.variables.Obtain(id).name = "Var" + std::to_string(id);
    }
    // The map has only events 1 to 3, so an event ID of 3 in the model tests finds an event while
    // 44 does not.
    for (int id = 1; id <= 3; ++id) map.events.Obtain(id).name = "Event" + std::to_string(id);
    // The troop has two members, both of enemy 1, so a member index of 5 lies beyond it.
    troop.members.Obtain(1).enemy = 1;
    troop.members.Obtain(2).enemy = 1;
  }

  EvCmdContext MapContext() {
    EvCmdContext context;
    // Only the event ID, the map and the database are set here; the troop is not.
    context.eventId = 1;
    context.map = &map;
    context.database = &database;
    return context;
  }
  // Sets only the troop and the database, with no map and no event ID. The model tests use this
  // context for troop-page commands and to check that map-only operands are refit.
  EvCmdContext TroopContext() {
    EvCmdContext context;
    context.troop = &troop;
    context.database = &database;
    return context;
  }

  // Both contexts reach the database through a pointer to this member.
  TLcfDataBase database;
  // Holds events 1 to 3 and is reached only through MapContext.
  TLcfMap map;
  // The two-member troop, reached only through TroopContext.
  TLcfMonGroupItem troop;
};

// One sample holds a label for failure messages, the lines in the form a dialog writes back, and
// whether the sample belongs to a troop page.
struct EvCmdSample {
  const char* what;
  TLcfEventScriptList lines;
  // False by default, so only the entries that pass true are read in the troop context.
  bool inTroop = false;
};

// Sample lines of every dialog in canonical form.
inline std::vector<EvCmdSample> EvCmdSamples() {
  // Each entry's opener carries the code that the model test looks up. Continuation lines of text
  // and comments sit at indent 0. Branch bodies sit at indent 1, with a code-10 line that has no
  // text or parameters where nothing else fills them. The damaged move route keeps its cut-off
  // values, because a written line must match them exactly.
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
      {"hide screen", Script({L(11010, 0, "", {5})})},
      {"hide screen by default", Script({L(11010, 0, "", {-1})})},
      {"show screen", Script({L(11020, 0, "", {19})})},
      {"tint", Script({L(11030, 0, "", {50, 100, 150, 200, 20, 1})})},
      {"flash once", Script({L(11040, 0, "", {31, 0, 15, 20, 10, 1, 0})})},
      {"flash stop keeps the rest", Script({L(11040, 0, "", {1, 2, 3, 4, 10, 0, 2})})},
      {"shake", Script({L(11050, 0, "", {5, 3, 20, 1, 0})})},
      {"scroll", Script({L(11060, 0, "", {2, 1, 10, 4, 1})})},
      {"lock scrolling", Script({L(11060, 0, "", {0, 0, 0, 0, 0})})},
      {"weather", Script({L(11070, 0, "", {1, 2})})},
      {"show picture",
       Script({L(11110, 0, "Pic1", {5, 0,  160, 120, 1, 100, 30, 1, 100, 90, 80, 70, 1, 10, 30,
                                    0, 30, 0,   2,   4, 0,   0,  4, 2,   2,  5,  1,  3, 4,  145})})},
      {"show picture by variables",
       Script({L(11110, 0, "Pic2", {7, 1, 2, 3, 0, 4, 5, 0, 100, 100, 100, 100, 0, 0, 5,
                                    0, 5, 1, 0, 0, 1, 1, 0, 0,   0,   0,   0,   0, 0, 0})})},
      {"move picture", Script({L(11120, 0, "", {3,   0, 10, 20, 0, 150, 40, 1, 100, 100, 100,
                                                100, 2, 5,  30, 1, 40,  0,  0, 0,   0,   0})})},
      {"erase picture", Script({L(11130, 0, "", {3, 0, 0})})},
      {"erase pictures", Script({L(11130, 0, "", {2, 2, 9})})},
      {"erase picture by variable", Script({L(11130, 0, "", {6, 1, 0})})},
      {"show animation", Script({L(11210, 0, "", {1, 2, 1, 0})})},
      {"show player", Script({L(11310, 0, "", {1})})},
      {"flash event", Script({L(11320, 0, "", {10005, 31, 20, 10, 25, 5, 1})})},
      {"move route", Script({L(11330, 0, "", {10005, 3, 1, 0, 0, 1, 32, 5, 34, 3, 97, 98, 99, 2})})},
      {"damaged move route", Script({L(11330, 0, "", {10005, 3, 0, 1, 0, 1, 34, 9, 97})})},
      {"wait", Script({L(11410, 0, "", {15, 0})})},
      {"wait for a key", Script({L(11410, 0, "", {0, 1})})},
      {"play music", Script({L(11510, 0, "Song", {500, 90, 110, 40})})},
      {"fade out music", Script({L(11520, 0, "", {3000})})},
      {"play sound", Script({L(11550, 0, "Blip", {80, 120, 30})})},
      {"movie", Script({L(11560, 0, "Intro", {0, 10, 20, 320, 240})})},
      {"movie by variables", Script({L(11560, 0, "Intro", {1, 3, 4, 640, 480})})},
      {"key input", Script({L(11610, 0, "", {5, 1, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0})})},
      {"tileset", Script({L(11710, 0, "", {2})})},
      {"parallax", Script({L(11720, 0, "Sky", {1, 1, 1, -3, 0, 0})})},
      {"encounter rate", Script({L(11740, 0, "", {30})})},
      {"change tile", Script({L(11750, 0, "", {1, 5, 12})})},
      {"teleport target", Script({L(11810, 0, "", {0, 3, 4, 5, 1, 6})})},
      {"teleport target removed", Script({L(11810, 0, "", {1, 3, 4, 5, 0, 0})})},
      {"teleport access", Script({L(11820, 0, "", {1})})},
      {"escape location", Script({L(11830, 0, "", {3, 4, 5, 1, 2})})},
      {"escape access", Script({L(11840, 0, "", {0})})},
      {"save access", Script({L(11930, 0, "", {1})})},
      {"menu access", Script({L(11960, 0, "", {1})})},
      {"branch on a switch with else", Script({L(12010, 0, "", {0, 5, 1, 0, 0, 1}), L(11410, 1, "", {1, 0}),
                                               L(22010, 0, "", {}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on variables",
       Script({L(12010, 0, "", {1, 2, 1, 3, 5, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on a constant",
       Script({L(12010, 0, "", {1, 2, 0, -500, 1, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on timer 1",
       Script({L(12010, 0, "", {2, 125, 1, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on gold",
       Script({L(12010, 0, "", {3, 5000, 0, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on an item",
       Script({L(12010, 0, "", {4, 2, 1, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on a name",
       Script({L(12010, 0, "Alex", {5, 1, 1, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on a level",
       Script({L(12010, 0, "", {5, 2, 2, 10, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on a state",
       Script({L(12010, 0, "", {5, 3, 6, 2, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on facing",
       Script({L(12010, 0, "", {6, 10005, 3, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on a vehicle",
       Script({L(12010, 0, "", {7, 2, 0, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on the decision key",
       Script({L(12010, 0, "", {8, 0, 0, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on the music",
       Script({L(12010, 0, "", {9, 0, 0, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on timer 2",
       Script({L(12010, 0, "", {10, 90, 0, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"branch on full screen",
       Script({L(12010, 0, "", {11, 3, 0, 0, 0, 0}), L(10, 1, "", {}), L(22011, 0, "", {})})},
      {"label", Script({L(12110, 0, "", {5})})},
      {"jump to label", Script({L(12120, 0, "", {5})})},
      {"call common event", Script({L(12330, 0, "", {0, 2, 0})})},
      {"call map event", Script({L(12330, 0, "", {1, 3, 2})})},
      {"call event by variables", Script({L(12330, 0, "", {2, 4, 5})})},
      {"comment", Script({L(12410, 0, "Note", {}), L(22410, 0, "more", {})})},
      {"change class", Script({L(1008, 0, "", {7, 2, 3, 1, 2, 3, 9})})},
      {"change battle commands", Script({L(1009, 0, "", {4, 1, 2, 1})})},
      {"enemy hp", Script({L(13110, 0, "", {1, 0, 2, 50, 1})}), true},
      {"entire troop hp by variable", Script({L(13110, 0, "", {-1, 1, 1, 3, 0})}), true},
      {"enemy mp", Script({L(13120, 0, "", {0, 1, 0, 20})}), true},
      {"enemy state", Script({L(13130, 0, "", {-1, 0, 2})}), true},
      {"enemy encounter", Script({L(13150, 0, "", {1})}), true},
      {"battleback", Script({L(13210, 0, "Field", {})}), true},
      {"battle animation on the troop", Script({L(13260, 0, "", {1, -1, 1, 0, 0})}), true},
      {"battle animation on a hero", Script({L(13260, 0, "", {2, 3, 0, 1, 4})}), true},
      {"action times", Script({L(1007, 0, "", {1, 2, 3})}), true},
      {"force escape of one enemy", Script({L(1006, 0, "", {2, 1, 0})}), true},
      {"force escape of the party", Script({L(1006, 0, "", {0, 0, 5})}), true},
      {"battle branch with else",
       Script({L(13310, 0, "", {3, 1, 0, 0, 0, 1}), L(10, 1, "", {}), L(23310, 0, "", {}), L(10, 1, "", {}),
               L(23311, 0, "", {})}),
       true},
      {"battle branch on variables",
       Script({L(13310, 0, "", {1, 2, 0, 7, 3, 0}), L(10, 1, "", {}), L(23311, 0, "", {})}), true},
      {"battle branch on a command",
       Script({L(13310, 0, "", {5, 1, 2, 0, 0, 0}), L(10, 1, "", {}), L(23311, 0, "", {})}), true},
      {"call common event in battle", Script({L(1005, 0, "", {3})}), true},
  };
}

}  // namespace tessaly
