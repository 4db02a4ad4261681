// The default database of a new project: it reads back through our database
// code, names only materials the run-time package has, keeps the vocabulary
// within the lengths the terms page allows, and its first tile set draws a new
// map without holes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "GeneratorRun.h"
#include "MapPicture.h"
#include "core/database/DataBaseObj.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using testing::GenerateDataBase;
using testing::GeneratePackage;

// The package and database are generated once per suite. SetUp loads the database into this test's
// own database_, so changes made by one test cannot reach another.
class DefaultDataBaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rtp_ = new fs::path(GeneratePackage("db_rtp"));
    file_ = new fs::path(GenerateDataBase("db"));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*rtp_);
    fs::remove(*file_);
    delete rtp_;
    delete file_;
  }
  void SetUp() override { database_.LoadFile(*file_); }

  static fs::path* rtp_;
  static fs::path* file_;
  TLcfDataBase database_;
};
fs::path* DefaultDataBaseTest::rtp_ = nullptr;
fs::path* DefaultDataBaseTest::file_ = nullptr;

using Reference = std::pair<std::string, ByteString>;  // folder, material name

// Every material name the database holds, with the folder it is looked up in.
std::set<Reference> MaterialReferences(const TLcfDataBase& db) {
  // The set drops duplicates; add skips empty names and kSoundOff, which name no file.
  std::set<Reference> refs;
  auto add = [&](const char* folder, const ByteString& name) {
    if (!name.empty() && name != kSoundOff) refs.insert({folder, name});
  };
  for (const auto& actor : db.actors) add("CharSet", actor.characterFile), add("FaceSet", actor.faceFile);
  for (const auto& skill : db.skills) add("Sound", skill.sound.fileName);
  for (const auto& enemy : db.enemies) add("Monster", enemy.battlerGraphic);
  for (const auto& ground : db.terrain) {
    add("Backdrop", ground.battleBackground);
    add("Sound", ground.footstepSound.fileName);
    add("Panorama", ground.backGraphic);
    add("Panorama", ground.frontGraphic);
  }
  for (const auto& animation : db.animations) {
    // Large animations are looked up in Battle2, the others in Battle.
    add(animation.largeGraphic ? "Battle2" : "Battle", animation.graphic);
    for (const auto& timing : animation.timings) add("Sound", timing.sound.fileName);
  }
  for (const auto& battler : db.battlerAnimations) {
    for (const auto& pose : battler.poses) add("BattleCharSet", pose.graphic);
    for (const auto& weapon : battler.weapons) add("BattleWeapon", weapon.graphic);
  }
  for (const auto& set : db.tileSets) add("ChipSet", set.graphic);
  const TLcfSystem& sys = db.system;
  for (const ByteString* vehicle : {&sys.boatGraphic, &sys.shipGraphic, &sys.airshipGraphic})
    add("CharSet", *vehicle);
  add("Title", sys.titleGraphic);
  add("GameOver", sys.gameOverGraphic);
  add("System", sys.windowGraphic);
  add("System2", sys.battleSkinGraphic);
  add("Frame", sys.screenFrameGraphic);
  add("Backdrop", sys.troopPreviewBackdrop);
  for (const TLcfMusic& music : sys.music) add("Music", music.fileName);
  for (const TLcfSound& sound : sys.sounds) add("Sound", sound.fileName);
  return refs;
}

// Tries each extension in turn: a reference (Sound, name) is found as RTP/Sound/name.png, .bmp,
// .xyz, .mid or .wav.
bool MaterialExists(const fs::path& rtp, const Reference& ref) {
  for (const char* extension : {".png", ".bmp", ".xyz", ".mid", ".wav"})
    if (fs::exists(rtp / ref.first / (ref.second + extension))) return true;
  return false;
}

TEST_F(DefaultDataBaseTest, EveryNamedMaterialIsInTheRuntimePackage) {
  std::set<Reference> refs = MaterialReferences(database_);
  // More than 40 distinct references shows the walk above actually reached the records.
  EXPECT_GT(refs.size(), 40u);
  for (const Reference& ref : refs) EXPECT_TRUE(MaterialExists(*rtp_, ref)) << ref.first << "/" << ref.second;
  // Every system music and sound slot is filled.
  for (const TLcfMusic& music : database_.system.music) EXPECT_NE(music.fileName, kSoundOff);
  for (const TLcfSound& sound : database_.system.sounds) EXPECT_NE(sound.fileName, kSoundOff);
}

TEST_F(DefaultDataBaseTest, HoldsAStarterGame) {
  EXPECT_EQ(database_.system.saveGeneration, savegeneration::kCurrent);
  EXPECT_GE(database_.actors.Count(), 4);
  EXPECT_GE(database_.classes.Count(), 4);
  EXPECT_GE(database_.skills.Count(), 6);
  EXPECT_GE(database_.items.Count(), 10);
  EXPECT_GE(database_.enemies.Count(), 8);
  EXPECT_GE(database_.troops.Count(), 5);
  EXPECT_GE(database_.terrain.Count(), 6);
  EXPECT_GE(database_.attributes.Count(), 6);
  EXPECT_GE(database_.states.Count(), 6);
  EXPECT_GE(database_.animations.Count(), 10);
  EXPECT_EQ(database_.tileSets.Count(), 2);
  // Every reference between records points at a record that exists.
  for (const auto& actor : database_.actors) {
    EXPECT_NE(database_.classes.FindById(actor.classId), nullptr) << actor.name;
    EXPECT_NE(database_.battlerAnimations.FindById(actor.battlerAnimation), nullptr) << actor.name;
    for (int slot = 0; slot < TLcfPlayerItem::kEquipmentSlots; ++slot)
      if (int id = actor.Equipment(slot)) {
        EXPECT_NE(database_.items.FindById(id), nullptr) << actor.name;
      }
    // The maximum HP at level 99 must exceed that at level 1, so the growth curve rises.
    EXPECT_GT(actor.Parameter(kMaxHp, 99), actor.Parameter(kMaxHp, 1)) << actor.name;
  }
  for (const auto& skill : database_.skills)
    EXPECT_NE(database_.animations.FindById(skill.battleAnimation), nullptr);
  for (const auto& troop : database_.troops)
    for (const auto& member : troop.members)
      EXPECT_NE(database_.enemies.FindById(member.enemy), nullptr) << troop.name;
  for (const auto& set : database_.tileSets)
    for (int i = 0; i < TLcfChipSetItem::kLowerTiles; ++i)
      EXPECT_NE(database_.terrain.FindById(set.Terrain(i)), nullptr) << set.name << " tile " << i;
  for (int i = 0; i < database_.system.partySize; ++i)
    EXPECT_NE(database_.actors.FindById(database_.system.PartyMember(i)), nullptr);
}

TEST_F(DefaultDataBaseTest, VocabularyIsCompleteAndFitsTheTermsPage) {
  for (const VocabularyTerm& term : VocabularyTerms()) {
    if (term.maxLength == 0) continue;  // not shown on the page
    const ByteString& text = database_.vocabulary.Text(term.chunkId);
    EXPECT_FALSE(text.empty()) << term.name;
    // The size is cast to int for comparison with the signed maxLength.
    EXPECT_LE(int(text.size()), term.maxLength) << term.name;
  }
}

TEST_F(DefaultDataBaseTest, FirstTileSetDrawsANewMapWithoutHoles) {
  const TLcfChipSetItem* first = database_.tileSets.FindById(1);
  ASSERT_NE(first, nullptr);
  // A new project's first map is 100 × 100 cells of lower tile ID 0 (water)
  // under empty upper tiles, on tile set 1.
  testing::TestMap fresh(100, 100, tile::kLowerFill);
  // CountKeyColour counts pure magenta (255, 0, 255) pixels; the test treats each one as a hole.
  EXPECT_EQ(testing::CountKeyColour(fresh.Render(*rtp_, first->graphic)), 0);
  // And the ground a person paints first: grass, a path and trees.
  testing::TestMap drawn(20, 15, tile::kLower);
  // Blob lays a 3 × 2 block plus four cells below it, covering autotile corners, an arm and a
  // diagonal touch.
  drawn.Blob(3, 3, tile::kAutotile);
  // A 1 × 2 object starting at upper tile 6: its rows take IDs kUpper + 6 and kUpper + 12, since
  // each row of the sheet holds six tiles.
  drawn.Object(10, 4, 6, 1, 2);
  EXPECT_EQ(testing::CountKeyColour(drawn.Render(*rtp_, first->graphic)), 0);
}

TEST(DefaultDataBaseFile, TwoRunsWriteTheSameBytes) {
  fs::path a = GenerateDataBase("same1"), b = GenerateDataBase("same2");
  // The generator must write the same bytes on every run.
  EXPECT_TRUE(ReadWholeFile(a) == ReadWholeFile(b));
  fs::remove(a);
  fs::remove(b);
}

}  // namespace
}  // namespace tessaly
