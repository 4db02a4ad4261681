// A database window context over a database of 5,000 records in each list,
// for the benchmarks of the database window and its pages.
#pragma once

#include <string>

#include "core/database/DataBaseObj.h"
#include "core/services/Prompter.h"
#include "core/storage/Clipboard.h"
#include "editor/dbedit/DataBaseBase.h"

namespace tessaly::bench {

// The count of records given to each list filled below; every list gets this same number.
inline constexpr int kRecords = 5000;

// Resizes each listed catalog to kRecords and names its records by stem and one-based number, so
// actor index 0 is named "Actor 1" and index 4999 "Actor 5000"; no other field of a record is set
// here.
inline void FillLargeDataBase(TLcfDataBase& db) {
  auto name = [](TCatalog& catalog, const char* stem) {
    catalog.Resize(kRecords);
    for (int i = 0; i < kRecords; ++i) catalog.ItemAt(i)->name = stem + std::to_string(i + 1);
  };
  name(db.actors, "Actor ");
  name(db.classes, "Class ");
  name(db.skills, "Skill ");
  name(db.items, "Item ");
  name(db.enemies, "Enemy ");
  name(db.troops, "Troop ");
  name(db.states, "State ");
  name(db.attributes, "Element ");
  name(db.animations, "Animation ");
  name(db.battlerAnimations, "Battler ");
  name(db.terrain, "Terrain ");
  name(db.tileSets, "Tileset ");
  name(db.commonEvents, "Common ");
  name(db.switches, "Switch ");
  name(db.battle.commands, "Command ");
}

struct LargeProject {
  // The constructor body runs only after every member, context included, is initialized, so the
  // database is filled after context has been built over it.
  LargeProject() { FillLargeDataBase(database); }
  TLcfDataBase database;
  ScriptedPrompter prompter;
  MemoryClipboard clipboard;
  TDataBaseContext context{database, prompter, clipboard, CodePage::Cp932, {}, {}};
};

}  // namespace tessaly::bench
