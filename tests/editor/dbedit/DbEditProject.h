// A project folder holding a small database, and the database window's context
// over it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/database/DataBaseObj.h"
#include "editor/dbedit/DataBaseBase.h"
#include "editor/dbedit/DataBaseMemory.h"
#include "support/TempFolder.h"

namespace tessaly::test {

inline Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Three actors, two classes, four items (a one-handed and a two-handed sword, a
// shield, a helmet), three skills, two states and two elements, five battle
// commands.
inline void FillSmallDataBase(TLcfDataBase& db) {
  db.Reset();
  db.system.saveGeneration = savegeneration::kCurrent;
  db.actors.Resize(3);
  db.actors.FindById(1)->name = "Alex";
  db.actors.FindById(2)->name = "Brina";
  db.actors.FindById(3)->name = "Cato";
  db.classes.Resize(2);
  db.classes.FindById(1)->name = "Knight";
  db.classes.FindById(2)->name = "Mage";
  db.items.Resize(4);
  auto item = [&db](int32_t id, const char* name, TLcfItemItem::Type type, bool twoHanded) {
    TLcfItemItem& entry = *db.items.FindById(id);
    entry.name = name;
    entry.type = type;
    entry.wield = twoHanded ? TLcfItemItem::kTwoHanded : TLcfItemItem::kOneHanded;
  };
  item(1, "Sword", TLcfItemItem::kWeapon, false);
  item(2, "Claymore", TLcfItemItem::kWeapon, true);
  item(3, "Buckler", TLcfItemItem::kShield, false);
  item(4, "Cap", TLcfItemItem::kHead, false);
  db.skills.Resize(3);
  db.skills.FindById(1)->name = "Heal";
  db.skills.FindById(2)->name = "Fire";
  db.skills.FindById(3)->name = "Ice";
  db.states.Resize(2);
  db.attributes.Resize(2);
  db.animations.Resize(2);
  db.battlerAnimations.Resize(2);
  db.battle.commands.Resize(5);
  for (int id = 1; id <= 5; ++id) db.battle.commands.FindById(id)->name = "Command " + std::to_string(id);
}

// A project folder with HEARTH.ldb written from FillSmallDataBase, the database
// read from it, and the window context.
class DbEditProject : public ::testing::Test {
 protected:
  DbEditProject() {
    TDataBaseMemory::Shared().Reset();
    TLcfDataBase written;
    FillSmallDataBase(written);
    written.SaveFile(FilePath());
    database_.LoadDataBase(folder_.Path());
  }
  std::filesystem::path FilePath() const { return folder_ / kDataBaseFileName; }
  // The database as the file holds it now.
  std::unique_ptr<TLcfDataBase> FromDisk() const {
    auto db = std::make_unique<TLcfDataBase>();
    db->LoadDataBase(folder_.Path());
    return db;
  }

  ScratchFolder folder_;
  TLcfDataBase database_;
  ScriptedPrompter prompter_;
  MemoryClipboard clipboard_;
  TDataBaseContext context_{database_,       prompter_,      clipboard_,
                            CodePage::Cp932, folder_.Path(), folder_.Path()};
};

// A project folder holding the database a new project starts with (the editor
// folder's template, made by the build), and the window's context over it.
// Skips the test when the build made no template.
class StarterProject : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path starter = std::filesystem::path(TESSALY_DIST_DIR) / "HEARTH.ldb.dat";
    if (!std::filesystem::exists(starter)) GTEST_SKIP() << "no starter database in " << TESSALY_DIST_DIR;
    TDataBaseMemory::Shared().Reset();
    std::filesystem::copy_file(starter, project_ / kDataBaseFileName);
    database_.LoadDataBase(project_.Path());
  }

  ScratchFolder project_;
  TLcfDataBase database_;
  ScriptedPrompter prompter_;
  MemoryClipboard clipboard_;
  TDataBaseContext context_{database_,       prompter_,       clipboard_,
                            CodePage::Cp932, project_.Path(), project_.Path()};
};

}  // namespace tessaly::test
