// The generated run-time package: every folder, every file readable by our
// loaders in its folder's size, byte-identical output between runs, and a map
// drawn from the generated tile sets without holes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "GeneratorRun.h"
#include "MapPicture.h"
#include "core/graphics/ImageFile.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

using testing::CountKeyColour;
using testing::GeneratePackage;
using testing::TestMap;

// One generated package is shared by every test of this fixture. SetUpTestSuite builds it before
// the first test, each test reads it through Root(), and TearDownTestSuite deletes the folder
// after the last test.
class RtpGenTest : public ::testing::Test {
 protected:
  // The static pointer stays null until this runs, so Root() may only be used between
  // SetUpTestSuite and TearDownTestSuite.
  static void SetUpTestSuite() { root_ = new fs::path(GeneratePackage("a")); }
  static void TearDownTestSuite() {
    // The folder is removed before the pointer is freed, because remove_all still needs the path.
    fs::remove_all(*root_);
    delete root_;
  }
  static const fs::path& Root() { return *root_; }

 private:
  static fs::path* root_;
};
fs::path* RtpGenTest::root_ = nullptr;

// Lists only the regular files directly inside `folder`, without descending into subfolders.
// Directory iteration order is unspecified, so the list is sorted to keep failure reports in a
// stable order between runs.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

using SizeRule = std::function<bool(int width, int height)>;

SizeRule Exactly(int w, int h) {
  return [=](int width, int height) { return width == w && height == h; };
}
// All four bounds are inclusive. For example, Within(16, 200, 16, 240) accepts 16 x 16 and 200 x
// 240 but rejects 201 x 240.
SizeRule Within(int minW, int maxW, int minH, int maxH) {
  return [=](int width, int height) {
    return width >= minW && width <= maxW && height >= minH && height <= maxH;
  };
}

// `minimumFiles` is only a floor (checked with EXPECT_GE), and `rule` is called with the width
// first, then the height.
struct ImageFolder {
  const char* name;
  size_t minimumFiles;
  SizeRule rule;
};

// The import rules of the material manager, and how many files a small game needs.
const ImageFolder kImageFolders[] = {
    {"Backdrop", 4, [](int w, int h) { return w == 320 && h >= 160; }},
    {"Battle", 2, [](int w, int h) { return w <= 480 && h <= 480 && w % 96 == 0 && h % 96 == 0; }},
    {"Battle2", 1, [](int w, int h) { return w <= 960 && h <= 960 && w % 128 == 0 && h % 128 == 0; }},
    {"BattleCharSet", 1, Exactly(144, 384)},
    {"BattleWeapon", 1, Exactly(192, 512)},
    {"CharSet", 12, Exactly(288, 256)},
    {"ChipSet", 2, Exactly(480, 256)},
    {"FaceSet", 2, Exactly(192, 192)},
    {"Frame", 1, Exactly(320, 240)},
    {"GameOver", 1, Exactly(320, 240)},
    {"Monster", 8, Within(16, 200, 16, 240)},
    {"Panorama", 2, Within(80, 640, 80, 480)},
    {"Picture", 1, Within(1, 4096, 1, 4096)},
    {"System", 1, Exactly(160, 80)},
    {"System2", 1, Exactly(80, 96)},
    {"Title", 1, Exactly(320, 240)},
};

// Movie, Music and Sound are image-free folders, so this test is the only check on Movie. Music
// and Sound get their content checked in the audio test.
TEST_F(RtpGenTest, EveryMaterialFolderExists) {
  for (const char* folder : {"Backdrop", "Battle", "Battle2", "BattleCharSet", "BattleWeapon", "CharSet",
                             "ChipSet", "FaceSet", "Frame", "GameOver", "Monster", "Movie", "Music",
                             "Panorama", "Picture", "Sound", "System", "System2", "Title"})
    EXPECT_TRUE(fs::is_directory(Root() / folder)) << folder;
}

// For example, a 192 x 96 Battle picture passes because both sides are at most 480 and divide by
// 96. A 200 x 96 picture fails the rule and is reported with its size.
TEST_F(RtpGenTest, EveryImageIsAn8BitPictureOfItsFoldersSize) {
  for (const ImageFolder& folder : kImageFolders) {
    std::vector<fs::path> files = FilesIn(Root() / folder.name);
    EXPECT_GE(files.size(), folder.minimumFiles) << folder.name;
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.string());
      EXPECT_EQ(file.extension(), ".png");
      ImageBitmap image = LoadImageFile(file);
      EXPECT_EQ(image.BitsPerPixel(), 8);
      EXPECT_TRUE(folder.rule(image.Width(), image.Height())) << image.Width() << " x " << image.Height();
      // Every picture shares the palette whose index 0 is the transparent key colour.
      EXPECT_EQ(image.Colors()[0], (RgbColor{255, 0, 255}));
    }
  }
}

TEST_F(RtpGenTest, MusicAndSoundsAreMidiAndWaveFiles) {
  struct AudioFolder {
    const char* name;
    const char* extension;
    const char* magic;
    size_t minimumFiles;
  };
  for (const AudioFolder& folder :
       {AudioFolder{"Music", ".mid", "MThd", 6}, AudioFolder{"Sound", ".wav", "RIFF", 12}}) {
    std::vector<fs::path> files = FilesIn(Root() / folder.name);
    EXPECT_GE(files.size(), folder.minimumFiles) << folder.name;
    for (const fs::path& file : files) {
      Bytes bytes = ReadWholeFile(file);
      EXPECT_EQ(file.extension(), folder.extension);
      // ASSERT stops the test at the first file shorter than 44 bytes, the size of a canonical PCM
      // WAVE header. The same floor is applied to the MIDI files, and it also keeps the four-byte
      // magic read below in range.
      ASSERT_GE(bytes.size(), 44u) << file;
      EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), folder.magic) << file;
    }
  }
}

// Every pixel of the water, animated-tile and autotile regions is drawn: a
// lower-layer tile built from them never shows the transparent colour.
TEST_F(RtpGenTest, TileSetPiecesHaveNoHoles) {
  // A rectangle in sheet pixels: top-left corner, then width and height.
  struct Region {
    int x, y, w, h;
  };
  for (const char* name : {"World", "Dungeon"}) {
    ImageBitmap sheet = LoadImageFile(Root() / "ChipSet" / (std::string(name) + ".png"));
    // Together the three regions cover the left 192 columns of the sheet over its full 256 rows.
    // The first two split columns 0-95 into rows 0-127 and 128-255, and the third covers columns
    // 96-191.
    for (Region r : {Region{0, 0, 96, 128}, Region{0, 128, 96, 128}, Region{96, 0, 96, 256}}) {
      int holes = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) holes += sheet.Row(y)[x] == 0;
      EXPECT_EQ(holes, 0) << name << " region at " << r.x << ", " << r.y;
    }
    // Upper tile 0 is the empty tile (it sits at 288, 128).
    for (int y = 128; y < 144; ++y)
      for (int x = 288; x < 304; ++x) ASSERT_EQ(sheet.Row(y)[x], 0) << name;
  }
}

// Two different names give two separate output folders. Files are then matched by their path
// relative to each root, so the roots themselves may differ.
TEST(RtpGenDeterminism, TwoRunsWriteIdenticalTrees) {
  fs::path first = GeneratePackage("det1"), second = GeneratePackage("det2");
  std::map<fs::path, Bytes> a, b;
  // Each pair carries a pointer to its map, so the copy made by the loop still fills `a` or `b`.
  for (auto [root, files] : {std::pair{first, &a}, std::pair{second, &b}})
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) (*files)[fs::relative(entry.path(), root)] = ReadWholeFile(entry.path());
  // Requiring more than 60 files keeps the comparison from passing trivially, as it would if both
  // runs produced empty trees.
  EXPECT_GT(a.size(), 60u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    // The sizes already match, so a path of `a` missing from `b` means the two trees name
    // different files. The ASSERT also protects the b.at call below, which throws on a missing
    // key.
    ASSERT_TRUE(b.count(path)) << path;
    EXPECT_TRUE(bytes == b.at(path)) << path;
  }
  fs::remove_all(first);
  fs::remove_all(second);
}

TEST_F(RtpGenTest, MapsDrawWithoutMissingPieces) {
  // Both floors are the same tile id. They differ only in which tile set draws them ("World" or
  // "Dungeon" below).
  constexpr int kGrass = tile::kLower, kStoneFloor = tile::kLower;
  TestMap world(24, 18, kGrass);
  world.Fill(1, 1, 7, 6, tile::kWaterA);  // a lake with a deep middle
  world.Fill(3, 2, 3, 3, tile::kWaterC);
  world.Put(6, 5, tile::kWaterC);
  world.Fill(4, 7, 1, 3, tile::kWaterA);  // a stream leaving it
  world.Blob(9, 1, tile::kWaterB);        // a rocky pond
  world.Put(13, 5, tile::kWaterA);        // a puddle alone
  // Places three animated tiles in a row at ids kAnimated, kAnimated + 50 and kAnimated + 100.
  for (int i = 0; i < 3; ++i) world.Put(14 + i, 1, tile::kAnimated + 50 * i);
  // The twelve autotile blobs sit on a 6 x 2 grid 4 cells apart, at x = 1, 5, ... 21 and y = 10
  // and 14. For example, i = 7 gives x = 5, y = 14 with id kAutotile + 350.
  for (int i = 0; i < 12; ++i) world.Blob(1 + (i % 6) * 4, 10 + (i / 6) * 4, tile::kAutotile + 50 * i);
  world.Object(18, 2, 6, 1, 2);  // trees
  world.Object(20, 2, 10, 2, 2);
  world.Object(16, 5, 32, 2, 2);  // the well
  world.Object(14, 3, 22, 1, 1);  // a sign
  ImageBitmap picture = world.Render(Root(), "World");
  // A count of zero means every pixel of the rendered map was drawn by some tile.
  EXPECT_EQ(CountKeyColour(picture), 0);
  // The picture is written to the temporary folder for a person to look at; nothing reads it back.
  SaveImageFile(picture, fs::temp_directory_path() / "tessaly_rtp_world_map.png");

  TestMap dungeon(16, 12, kStoneFloor);
  // The dungeon grid is 4 x 3, at x = 0, 4, 8, 12 and y = 0, 4, 8.
  for (int i = 0; i < 12; ++i) dungeon.Blob((i % 4) * 4, (i / 4) * 4, tile::kAutotile + 50 * i);
  // Stacks the three water kinds in the last column, each with different neighbours.
  dungeon.Put(15, 0, tile::kWaterA);
  dungeon.Put(15, 1, tile::kWaterC);
  dungeon.Put(15, 2, tile::kWaterB);
  ImageBitmap cave = dungeon.Render(Root(), "Dungeon");
  EXPECT_EQ(CountKeyColour(cave), 0);
  SaveImageFile(cave, fs::temp_directory_path() / "tessaly_rtp_dungeon_map.png");
}

}  // namespace
}  // namespace tessaly
