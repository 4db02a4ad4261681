// A small game written with our own database, map tree and map writers: one
// 20 × 15 map with a wall, a hero, a troop with one enemy, and single-colour
// pictures whose colours the tests look for on the screen.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/database/DataBaseObj.h"
#include "core/graphics/ImageBitmap.h"
#include "core/maps/LD_Map.h"
#include "core/maps/LD_MapTree.h"

namespace tessaly::runtime::testing {

// Palette indices of the pictures and their colours as the 5-6-5 screen shows them.
namespace colour {
inline constexpr uint8_t kTiles = 1;     // (0, 200, 0)
inline constexpr uint8_t kHero = 2;      // (248, 0, 0)
inline constexpr uint8_t kTitle = 3;     // (0, 0, 248)
inline constexpr uint8_t kEnemy = 4;     // (248, 248, 0)
inline constexpr uint8_t kBackdrop = 5;  // (128, 128, 128)
inline constexpr uint16_t kTiles565 = 50 << 5;
inline constexpr uint16_t kHero565 = 31 << 11;
inline constexpr uint16_t kTitle565 = 31;
inline constexpr uint16_t kEnemy565 = 31 << 11 | 62 << 5;
inline constexpr uint16_t kBackdrop565 = 16 << 11 | 32 << 5 | 16;
}  // namespace colour

// Tile IDs of the test map.
inline constexpr int kFloor = 5000;  // lower tile 0 (group 18): passable every way
inline constexpr int kWall = 5001;   // lower tile 1 (group 19): impassable
inline constexpr int kStartX = 2, kStartY = 3;
inline constexpr int kWallX = 4;  // a wall column at x = 4, rows 0 to 14

class TestGame {
 public:
  TestGame();
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // A second folder standing for the run-time package.
  const std::filesystem::path& Rtp() const { return rtp_; }

  // Rewrites a file after changing what the test game holds.
  void WriteDatabase(const std::function<void(TLcfDataBase&)>& change = {});
  void WriteMapTree(const std::function<void(TLcfMapTree&)>& change = {});
  void WriteMap(const std::function<void(TLcfMap&)>& change = {});
  void WriteIni(const std::string& key, const std::string& value);
  // A single-colour 8-bit picture in folder/name.png below `root`.
  static void WritePicture(const std::filesystem::path& root, const std::string& folder,
                           const std::string& name, int width, int height, uint8_t index);

 private:
  std::filesystem::path folder_;
  std::filesystem::path rtp_;
};

}  // namespace tessaly::runtime::testing
