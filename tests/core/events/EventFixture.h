// A small project for command texts and searches: a database, a map tree, a
// map with events and a troop. ID 99 is missing in every catalog.
#pragma once

#include "core/database/DataBaseObj.h"
#include "core/events/EventScriptConverter.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly::test {

// Every test gets the same catalog names from this constructor. MapContext and TroopContext hand
// out pointers into this object, so the fixture must outlive any converter built from those
// contexts.
struct EventFixture {
  TLcfDataBase database;
  TLcfMapTree mapTree;
  TLcfMap map;
  // MapContext passes this item as the event, while map.events entry 3 keeps the name "OldGuard".
  // Expected texts can therefore show which of the two names was read.
  TLcfEventItem editedEvent{3};  // event 3 of the map, renamed in the editor
  TLcfMonGroupItem troop{1};

  EventFixture() {
    database.actors.Obtain(1).name = "Alex";
    database.actors.Obtain(2).name = "Brian";
    // This name is made only of printf-style markers.
    database.actors.Obtain(3).name = "%s%d";
    database.skills.Obtain(1).name = "Heal";
    database.items.Obtain(1).name = "Potion";
    database.items.Obtain(2).name = "Ether";
    database.states.Obtain(1).name = "Poison";
    database.animations.Obtain(1).name = "Slash";
    database.classes.Obtain(1).name = "Knight";
    database.battle.commands.Obtain(1).name = "Attack";
    database.terrain.Obtain(1).name = "Grass";
    database.tileSets.Obtain(1).name = "World";
    database.commonEvents.Obtain(1).name = "Intro";
    database.troops.Obtain(1).name = "Slimes";
    database.enemies.Obtain(1).name = "Slime";
    database.switches.Obtain(1).name = "Door";
    // Switch 2 and variable 2 exist with empty names. ID 99, by contrast, is absent from every
    // catalog.
    database.switches.Obtain(2).name = "";
    database.variables.Obtain(1).name = "Gold";
    database.variables.Obtain(2).name = "";

    TLcfMapTreeItem& town = mapTree.Obtain(1);
    town.name = "Town";
    town.type = TLcfMapTreeItem::kMap;

    map.events.Obtain(1).name = "Door";
    map.events.Obtain(2).name = "Chest";
    map.events.Obtain(3).name = "OldGuard";
    editedEvent.name = "Guard";

    troop.members.Obtain(1).enemy = 1;
    // Member 2 refers to enemy 99, which the database lacks. The troop therefore holds one known
    // enemy and one unknown one.
    troop.members.Obtain(2).enemy = 99;
  }

  // Context for a map event with ID 3. It sets the edited event, the map, the tree and the
  // database, and leaves the troop unset.
  EventScriptContext MapContext() const {
    EventScriptContext c;
    c.eventId = 3;
    c.event = &editedEvent;
    c.map = &map;
    c.mapTree = &mapTree;
    c.database = &database;
    return c;
  }

  // Context for a troop page. Only the troop and the database are set; every other field stays as
  // EventScriptContext default-constructs it.
  EventScriptContext TroopContext() const {
    EventScriptContext c;
    c.troop = &troop;
    c.database = &database;
    return c;
  }
};

}  // namespace tessaly::test
