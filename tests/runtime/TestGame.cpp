/*
 * Builds a throwaway game for runtime tests in a unique temporary folder, with a sibling folder
 * standing for the run-time package. The constructor writes the database, map tree, map, ini file
 * and single-colour pictures. The destructor removes the parent folder that holds both. Each Write
 * method can be called again with a callback that changes the data before it is saved over the
 * earlier file.
 */
#include "TestGame.h"

#include <unistd.h>
#include <atomic>

#include "core/graphics/ImageFile.h"
#include "platform/IniFile.h"

namespace tessaly::runtime::testing {

namespace fs = std::filesystem;

namespace {

// Each palette index listed in colour:: gets the RGB value the header records for it. All other
// entries start value-initialised.
Palette TestPalette() {
  Palette palette{};
  palette[colour::kTiles] = {0, 200, 0};
  palette[colour::kHero] = {248, 0, 0};
  palette[colour::kTitle] = {0, 0, 248};
  palette[colour::kEnemy] = {248, 248, 0};
  palette[colour::kBackdrop] = {128, 128, 128};
  return palette;
}

// The process ID keeps parallel test processes apart, and the atomic counter keeps several
// TestGame objects within one process apart.
fs::path UniqueFolder() {
  static std::atomic<int> counter{0};
  return fs::temp_directory_path() /
         ("tessaly_runtime_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
}

}  // namespace

// rtp_ is built from folder_, which works because folder_ is declared first in the class and so is
// initialised first.
TestGame::TestGame() : folder_(UniqueFolder() / "Game"), rtp_(folder_.parent_path() / "RTP") {
  fs::create_directories(folder_);
  fs::create_directories(rtp_);
  WriteDatabase();
  WriteMapTree();
  WriteMap();
  WriteIni("GameTitle", "Test Game");
  // The tile set lies in the run-time package, everything else in the game.
  WritePicture(rtp_, "ChipSet", "Tiles", 480, 256, colour::kTiles);
  WritePicture(folder_, "CharSet", "Hero", 288, 256, colour::kHero);
  WritePicture(folder_, "Title", "Opening", 320, 240, colour::kTitle);
  WritePicture(folder_, "Monster", "Slime", 40, 30, colour::kEnemy);
  WritePicture(folder_, "Backdrop", "Field", 320, 240, colour::kBackdrop);
}

TestGame::~TestGame() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(folder_.parent_path(), ec);
}

void TestGame::WriteDatabase(const std::function<void(TLcfDataBase&)>& change) {
  TLcfDataBase database;
  database.tileSets.Obtain(1).graphic = "Tiles";
  // Maps the wall tile to its passability slot: 5001 - 5000 + 18 = 19. Setting it to 0 makes the
  // wall impassable.
  database.tileSets.Obtain(1).SetLowerPassability(kWall - 5000 + 18, 0);
  database.actors.Obtain(1).name = "Aldo";
  database.actors.Obtain(1).characterFile = "Hero";
  database.system.SetPartySize(1);
  database.system.SetPartyMember(0, 1);
  database.system.titleGraphic = "Opening";
  database.system.testParty.Obtain(1).level = 7;
  database.enemies.Obtain(1).battlerGraphic = "Slime";
  database.terrain.Obtain(1).battleBackground = "Field";
  TLcfMonGroupItem& troop = database.troops.Obtain(1);
  troop.name = "Slime";
  TLcfMonGroupMonsterItem& member = troop.members.Obtain(1);
  member.enemy = 1;
  member.x = 160;
  member.y = 100;
  // The callback runs after the defaults are set, so it can override any of them before the file
  // is saved.
  if (change) change(database);
  database.SaveFile(folder_ / kDataBaseFileName);
}

void TestGame::WriteMapTree(const std::function<void(TLcfMapTree&)>& change) {
  TLcfMapTree tree;
  tree.AddNode(0, 0).name = "Test Game";
  TLcfMapTreeItem& map = tree.AddNode(0, 1);
  map.type = TLcfMapTreeItem::kMap;
  map.name = "Field";
  tree.startPositions.Set(TLcfMapStartPosition::kPlayer, 1, kStartX, kStartY);
  if (change) change(tree);
  SaveMapTreeFile(folder_ / kMapTreeFileName, tree);
}

void TestGame::WriteMap(const std::function<void(TLcfMap&)>& change) {
  TLcfMap map(1);
  map.tileSetId = 1;
  for (int y = 0; y < map.Height(); ++y) {
    // Only column kWallX (4) is wall. Every other cell of the map, at its default size, is floor.
    for (int x = 0; x < map.Width(); ++x) map.Lower().SetTileAt(x, y, x == kWallX ? kWall : kFloor);
  }
  if (change) change(map);
  map.SaveToFile(folder_ / MapUnitFileName(1));
}

void TestGame::WriteIni(const std::string& key, const std::string& value) {
  IniFile(folder_ / "HEARTH.ini").WriteString("HEARTH", key, value);
}

void TestGame::WritePicture(const fs::path& root, const std::string& folder, const std::string& name,
                            int width, int height, uint8_t index) {
  // Every pixel of the 8-bit picture holds the one palette index.
  ImageBitmap picture(width, height, 8);
  picture.Colors() = TestPalette();
  std::fill(picture.Pixels().begin(), picture.Pixels().end(), index);
  fs::create_directories(root / folder);
  SaveImageFile(picture, root / folder / (name + ".png"));
}

}  // namespace tessaly::runtime::testing
