/*
 * Tests how TLcfDataBase turns into and out of a byte image and a file. An image is a signature
 * followed by top-level chunks, each a compressed-int ID, a compressed-int length and that many
 * payload bytes. TopLevelChunks splits an image that way so tests can inspect sections 11 to 32
 * and any unknown ones. Decode replaces only the sections it finds and changes nothing if any
 * section fails. LoadFile, LoadFileRecovering and SaveFile add file identity, damage recovery and
 * save counting, and SaveDataBase converts an older-generation project after asking through a
 * ScriptedPrompter.
 */
#include <gtest/gtest.h>

#include "TestBytes.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/database/DataBaseObj.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

using test::B;
using test::Cat;

namespace fs = std::filesystem;

const Bytes kSignature = Cat({B({0x0B}), Bytes{'L', 'c', 'f', 'D', 'a', 't', 'a', 'B', 'a', 's', 'e'}});
// Section 23 (switches): one switch, ID 1, named Door.
const Bytes kDoorSwitches = B({0x17, 0x09, 0x01, 0x01, 0x01, 0x04, 'D', 'o', 'o', 'r', 0x00});

struct Chunk {
  uint32_t id;
  Bytes payload;
};

// The top-level chunks of a file image.
std::vector<Chunk> TopLevelChunks(const Bytes& image) {
  ByteReader in(image);
  ExpectSignature(in, kDataBaseSignature);
  std::vector<Chunk> chunks;
  while (!in.AtEnd()) {
    uint32_t id = ReadCompressedInt(in);
    auto payload = in.Take(ReadCompressedInt(in));
    chunks.push_back({id, Bytes(payload.begin(), payload.end())});
  }
  return chunks;
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tessaly-db-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears a folder left by a run that stopped before TearDown, since the name depends only on
    // the test name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path File(const char* name) const { return folder_ / name; }
  void Write(const fs::path& path, const Bytes& bytes) { WriteFileAtomically(path, bytes); }

  fs::path folder_;
};

TEST(DataBaseImage, SectionsElevenToThirtyTwoInOrderWithTheUnusedOnesEmpty) {
  TLcfDataBase database;
  auto chunks = TopLevelChunks(database.Encode());
  // Sections 11 through 32 inclusive make 22 chunks, and chunks[i] has ID 11 + i, so section n
  // sits at index n - 11.
  ASSERT_EQ(chunks.size(), 22u);
  for (size_t i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i].id, 11 + i);
    // Only sections 26, 27, 28 and 31 are written with an empty payload, even in a fresh database.
    bool unused = chunks[i].id == 26 || chunks[i].id == 27 || chunks[i].id == 28 || chunks[i].id == 31;
    EXPECT_EQ(chunks[i].payload.empty(), unused) << "section " << chunks[i].id;
  }
  // A fresh switch catalog: one switch, ID 1, written as a lone terminator.
  EXPECT_EQ(chunks[23 - 11].payload, B({0x01, 0x01, 0x00}));
  EXPECT_EQ(chunks[20 - 11].payload, B({0x01, 0x01, 0x00}));  // a fresh tile set is the single byte 00
}

TEST(DataBaseImage, ReadsWhatItWritesAndLeavesAbsentSectionsAlone) {
  TLcfDataBase database;
  database.switches.Obtain(1).name = "Stale";
  database.variables.Obtain(4).name = "Gold";
  // Decode replaces the switches section as a whole, so Stale is gone and only Door remains.
  // Variables are absent from this image, so Gold is kept.
  database.Decode(Cat({kSignature, kDoorSwitches}));
  EXPECT_EQ(database.switches.Count(), 1);
  EXPECT_EQ(database.switches.FindById(1)->name, "Door");
  EXPECT_EQ(database.variables.FindById(4)->name, "Gold");  // absent from the image: kept

  Bytes image = database.Encode();
  TLcfDataBase copy;
  copy.Decode(image);
  // Encoding a decoded copy reproduces the bytes exactly, which is the round-trip guarantee.
  EXPECT_EQ(copy.Encode(), image);
}

TEST(DataBaseImage, UnknownAndUnusedSectionsSurviveARewrite) {
  Bytes image = Cat(
      {kSignature, B({0x05, 0x01, 0x09}), kDoorSwitches, B({0x1A, 0x02, 0xAA, 0xBB}), B({0x28, 0x01, 0x07})});
  TLcfDataBase database;
  database.Decode(image);
  auto chunks = TopLevelChunks(database.Encode());
  // The 22 known sections plus unknown sections 5 and 40 give 24 chunks. Section 5 stays first, so
  // each known index shifts by one (1 + n - 11), and 40 stays last.
  ASSERT_EQ(chunks.size(), 24u);
  EXPECT_EQ(chunks.front().id, 5u);
  EXPECT_EQ(chunks.front().payload, B({0x09}));
  // Section 26's payload from the image is kept, while 27, absent from the image, is still written
  // empty.
  EXPECT_EQ(chunks[1 + 26 - 11].payload, B({0xAA, 0xBB}));
  EXPECT_EQ(chunks[1 + 27 - 11].payload, Bytes{});
  EXPECT_EQ(chunks.back().id, 40u);
  EXPECT_EQ(chunks.back().payload, B({0x07}));
}

TEST(DataBaseImage, ADamagedImageChangesNothingAndNamesSectionAndOffset) {
  struct Case {
    const char* what;
    Bytes image;
    const char* mention;
  };
  const Case cases[] = {
      {"wrong signature", Cat({B({0x0A}), Bytes{'L', 'c', 'f', 'M', 'a', 'p', 'T', 'r', 'e', 'e'}}),
       "Invalid signature."},
      {"section longer than the file", Cat({kSignature, B({0x17, 0x40, 0x01})}),
       "section 23 claims 64 bytes"},
      // Switches read fine, then the variables break: nothing of either is taken.
      {"second section cut short", Cat({kSignature, kDoorSwitches, B({0x18, 0x03, 0x01, 0x01, 0x01})}),
       "section 24 (variables)"},
      {"huge catalog count", Cat({kSignature, B({0x19, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})}),
       "section 25 (commonEvents)"},
  };
  // Each case starts from a database with a named switch. A failed Decode must leave the encoded
  // image byte for byte as before, and the error must name the section and an offset.
  for (const Case& c : cases) {
    TLcfDataBase database;
    database.switches.Obtain(1).name = "Mine";
    Bytes before = database.Encode();
    try {
      database.Decode(c.image);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("at offset"), std::string::npos) << e.what();
    }
    EXPECT_EQ(database.Encode(), before) << c.what;
  }
}

TEST(DataBaseImage, ResetLeavesOneRecordPerCatalog) {
  TLcfDataBase database;
  database.actors.Resize(5);
  database.switches.Obtain(9);
  database.system.saveGeneration = 2003;
  // Reset brings every catalog listed in DataBaseSections back to a single record with ID 1,
  // restores save generation 2000 and forgets the last known file size.
  database.Reset();
  for (const DataBaseSection& section : DataBaseSections()) {
    SectionRef ref = section.of(database);
    if (ref.catalog) {
      EXPECT_EQ(ref.catalog->Count(), 1) << section.name;
      EXPECT_EQ(ref.catalog->ItemAt(0)->Id(), 1) << section.name;
    }
  }
  EXPECT_EQ(database.system.saveGeneration, 2000);
  EXPECT_EQ(database.LastKnownSize(), 0u);
}

using DataBaseFile = TempFolder;

TEST_F(DataBaseFile, AnotherFileResetsWhatItLacksTheSameFileDoesNot) {
  fs::path path = File("HEARTH.ldb");
  Write(path, kSignature);
  TLcfDataBase database;
  database.switches.Obtain(1).name = "Edited";
  // A fresh database knows no file, so this load counts as another file and resets before decoding
  // an image that holds only a signature.
  database.LoadFile(path);
  EXPECT_EQ(database.switches.FindById(1)->name, "");  // another file: reset first
  EXPECT_EQ(database.LastKnownSize(), kSignature.size());

  database.switches.Obtain(1).name = "Edited";
  database.LoadFile(path);  // the same size and time: sections the file lacks stay
  EXPECT_EQ(database.switches.FindById(1)->name, "Edited");
}

TEST_F(DataBaseFile, AFailedLoadNamesTheFileAndKeepsEverything) {
  fs::path path = File("HEARTH.ldb");
  Write(path, Cat({kSignature, kDoorSwitches, B({0x18, 0x03, 0x01, 0x01, 0x01})}));
  TLcfDataBase database;
  database.switches.Obtain(1).name = "Mine";
  try {
    database.LoadFile(path);
    ADD_FAILURE() << "no error";
  } catch (const ReadError& e) {
    EXPECT_NE(e.Context().find(path.string()), std::string::npos) << e.what();
    EXPECT_NE(e.Context().find("section 24"), std::string::npos) << e.what();
  }
  // Nothing from the failed file is taken and LastKnownSize stays 0. A file that cannot be opened
  // throws FileError rather than ReadError.
  EXPECT_EQ(database.switches.FindById(1)->name, "Mine");
  EXPECT_EQ(database.LastKnownSize(), 0u);
  EXPECT_THROW(database.LoadFile(File("missing.ldb")), FileError);
}

TEST_F(DataBaseFile, RecoveryKeepsTheSectionsBeforeTheDamageAndResetsTheRest) {
  fs::path path = File("HEARTH.ldb");
  // Switches read fine, the variables are cut short, the common events after them are never reached.
  const Bytes damaged =
      Cat({kSignature, kDoorSwitches, B({0x18, 0x03, 0x01, 0x01, 0x01}), B({0x19, 0x01, 0x00})});
  Write(path, damaged);
  TLcfDataBase database;
  database.switches.Obtain(2).name = "Old";
  database.variables.Obtain(1).name = "Old";
  // Unlike LoadFile, recovery keeps the sections decoded before the damage and resets the damaged
  // one and every later one. It returns the damage message instead of throwing.
  const std::optional<std::string> damage = database.LoadFileRecovering(path);
  ASSERT_TRUE(damage.has_value());
  EXPECT_NE(damage->find("section 24 (variables)"), std::string::npos) << *damage;
  EXPECT_NE(damage->find(path.string()), std::string::npos) << *damage;
  EXPECT_EQ(database.switches.Count(), 1);
  EXPECT_EQ(database.switches.FindById(1)->name, "Door");
  EXPECT_EQ(database.variables.Count(), 1);  // reset: one record with its initial values
  EXPECT_EQ(database.variables.FindById(1)->name, "");
  EXPECT_TRUE(database.KeptDamagedCopy() == std::nullopt);

  // The first save keeps the damaged file beside the new one; a kept copy is
  // never overwritten, the next one is numbered.
  Write(File("HEARTH.ldb.damaged"), B({0x01}));
  // HEARTH.ldb.damaged already exists, so the save keeps the damaged bytes under the next free
  // name, damaged2, and writes the repaired database at path.
  database.SaveFile(path);
  ASSERT_TRUE(database.KeptDamagedCopy().has_value());
  EXPECT_EQ(*database.KeptDamagedCopy(), File("HEARTH.ldb.damaged2"));
  EXPECT_EQ(ReadWholeFile(File("HEARTH.ldb.damaged2")), damaged);
  EXPECT_EQ(ReadWholeFile(File("HEARTH.ldb.damaged")), B({0x01}));
  TLcfDataBase reread;
  reread.LoadFile(path);
  EXPECT_EQ(reread.switches.FindById(1)->name, "Door");
  // Later saves write as usual.
  database.SaveFile(path);
  EXPECT_FALSE(fs::exists(File("HEARTH.ldb.damaged3")));

  // A whole file reports nothing; a file that is no database is still refused.
  TLcfDataBase whole;
  EXPECT_EQ(whole.LoadFileRecovering(path), std::nullopt);
  Write(path, Cat({B({0x0A}), Bytes{'L', 'c', 'f', 'M', 'a', 'p', 'T', 'r', 'e', 'e'}}));
  // A wrong signature is not recoverable damage, so LoadFileRecovering throws like LoadFile.
  EXPECT_THROW(whole.LoadFileRecovering(path), ReadError);
}

TEST_F(DataBaseFile, SavingCountsTheSaveAndRemembersTheFile) {
  fs::path path = File("HEARTH.ldb");
  TLcfDataBase database;
  database.SaveFile(path);
  // saveCount rises by one on each save and is written into the file, since the reload reads 2.
  EXPECT_EQ(database.system.saveCount, 1);
  database.SaveFile(path);
  EXPECT_EQ(database.system.saveCount, 2);
  EXPECT_EQ(database.LastKnownSize(), fs::file_size(path));
  TLcfDataBase back;
  back.LoadFile(path);
  EXPECT_EQ(back.system.saveCount, 2);
  EXPECT_EQ(back.Encode(), ReadWholeFile(path));
}

TEST_F(DataBaseFile, AFailedWriteLeavesTheFileAndTheCount) {
  fs::path path = File("HEARTH.ldb");
  fs::create_directory(path);  // a folder where the file should be: the rename fails
  TLcfDataBase database;
  EXPECT_THROW(database.SaveFile(path), FileError);
  // A save that fails to write leaves saveCount at 0, so the count only reflects saves that
  // reached the disk.
  EXPECT_EQ(database.system.saveCount, 0);
  EXPECT_TRUE(fs::is_directory(path));
}

class Conversion : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    project_ = folder_ / "project";
    editor_ = folder_ / "editor";
    fs::create_directories(project_);
    fs::create_directories(editor_);
    // The editor folder holds templates with a .dat suffix that conversion copies into the project
    // without it. The project starts with a three-byte placeholder database, so tests can see
    // whether it was rewritten.
    Write(editor_ / "HEARTH.exe.dat", B({'e', 'x', 'e'}));
    Write(editor_ / "harrier.dll.dat", B({'d', 'l', 'l'}));
    Write(project_ / "HEARTH.ldb", B({'o', 'l', 'd'}));
  }
  Bytes ProjectFile() const { return ReadWholeFile(project_ / "HEARTH.ldb"); }

  fs::path project_, editor_;
  TLcfDataBase database_;  // save generation 2000: the older edition
};

TEST_F(Conversion, YesCreatesFoldersCopiesTemplatesAndAsksOnlyOnce) {
  ScriptedPrompter prompter({msgbox::kIdYes});
  fs::create_directory(project_ / "Frame");
  // Frame already exists, to show that an existing folder is accepted.
  EXPECT_TRUE(database_.SaveDataBase(project_, editor_, prompter));
  ASSERT_EQ(prompter.Asked().size(), 1u);
  EXPECT_EQ(prompter.Asked()[0].text,
            "The game will be converted from Orlin format to Tessaly format.\r"
            "Converted games will not be usable in Orlin again.\rAre you sure?");
  EXPECT_EQ(prompter.Asked()[0].flags, 0x34u);
  for (const char* name : {"Battle2", "BattleCharSet", "BattleWeapon", "Frame", "System2"}) {
    EXPECT_TRUE(fs::is_directory(project_ / name)) << name;
  }
  EXPECT_EQ(ReadWholeFile(project_ / "HEARTH.exe"), B({'e', 'x', 'e'}));
  EXPECT_EQ(ReadWholeFile(project_ / "harrier.dll"), B({'d', 'l', 'l'}));
  TLcfDataBase saved;
  saved.LoadFile(project_ / "HEARTH.ldb");
  // The conversion saves with generation 2003, the newer edition.
  EXPECT_EQ(saved.system.saveGeneration, 2003);

  // database_ is now generation 2003, so a second save does not ask again.
  EXPECT_TRUE(database_.SaveDataBase(project_, editor_, prompter));
  EXPECT_EQ(prompter.Asked().size(), 1u);
}

TEST_F(Conversion, NoOrAFolderThatCannotBeMadeWritesNothing) {
  ScriptedPrompter refuse({msgbox::kIdNo});
  EXPECT_FALSE(database_.SaveDataBase(project_, editor_, refuse));
  // Refusing leads to a second prompt with the error message, and nothing is written or changed.
  ASSERT_EQ(refuse.Asked().size(), 2u);
  EXPECT_EQ(refuse.Asked()[1].text, "Failed to create data.");
  EXPECT_EQ(refuse.Asked()[1].flags, msgbox::kIconError | msgbox::kOk);
  EXPECT_EQ(ProjectFile(), B({'o', 'l', 'd'}));
  EXPECT_EQ(database_.system.saveGeneration, 2000);

  Write(project_ / "BattleCharSet", B({'x'}));  // a file in the way of a folder
  ScriptedPrompter agree({msgbox::kIdYes});
  EXPECT_FALSE(database_.SaveDataBase(project_, editor_, agree));
  // Folders are made one by one and the work stops at the first that fails: Battle2 comes before
  // the blocked one, BattleWeapon after it.
  EXPECT_TRUE(fs::is_directory(project_ / "Battle2"));
  EXPECT_FALSE(fs::exists(project_ / "BattleWeapon"));  // no folder after the first failure
  EXPECT_EQ(ProjectFile(), B({'o', 'l', 'd'}));
}

TEST_F(Conversion, MissingTemplatesDoNotStopTheSave) {
  fs::remove(editor_ / "HEARTH.exe.dat");
  ScriptedPrompter prompter({msgbox::kIdYes});
  EXPECT_TRUE(database_.SaveDataBase(project_, editor_, prompter));
  // A missing template is skipped, while the other template and the database are still written.
  EXPECT_FALSE(fs::exists(project_ / "HEARTH.exe"));
  EXPECT_TRUE(fs::exists(project_ / "harrier.dll"));
  EXPECT_NE(ProjectFile(), B({'o', 'l', 'd'}));
}

}  // namespace
}  // namespace tessaly
