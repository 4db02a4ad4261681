/*
 * Tests the map unit file: its byte layout, round trips, and strict and tolerant loading. It also
 * tests saving, deleting and shifting a map, and resetting or validating its fields. A fixture
 * gives each file test its own temporary folder. Expected files are built with a small chainable
 * byte builder and compared byte for byte. Damaged inputs are fed to DecodeFile and must throw
 * ReadError while leaving the layers the same size as the map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/maps/LD_Map.h"
#include "core/storage/FileIo.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Builds expected bytes piece by piece.
struct Expect {
  // Each Add, Repeat and Text returns the builder itself, so a whole file can be written as one
  // chain.
  Bytes bytes;
  Expect& Add(std::initializer_list<int> values) {
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Expect& Repeat(std::initializer_list<int> values, int times) {
    for (int i = 0; i < times; ++i) Add(values);
    return *this;
  }
  Expect& Text(const char* s) {
    for (; *s; ++s) bytes.push_back(static_cast<uint8_t>(*s));
    return *this;
  }
};

// The file of a freshly reset map after one save, from the chunk table:
// scroll type, room height 2, the generator arrays, both 20 × 15 layers, an
// empty event catalog and the save count 1.
Bytes FreshUnitFile() {
  // The chunks appear in the same order that the encoder writes them.
  Expect e;
  e.Add({0x0A}).Text("LcfMapUnit");
  e.Add({0x0B, 0x01, 0x00});
  e.Add({0x32, 0x01, 0x02});
  for (int chunk : {0x3C, 0x3D, 0x3E}) e.Add({chunk, 0x24}).Repeat({0x00}, 36);
  e.Add({0x47, 0x84, 0x58}).Repeat({0x00, 0x00}, 300);
  e.Add({0x48, 0x84, 0x58}).Repeat({0x10, 0x27}, 300);
  e.Add({0x51, 0x01, 0x00});
  e.Add({0x5A, 0x01, 0x01});
  e.Add({0x00});
  return e.bytes;
}

class MapUnitFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("tessaly_maps_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// Saving a modified map writes its file, clears the modified flag and raises the save count from 0
// to 1.
TEST_F(MapUnitFiles, AFreshMapIsWrittenExactlyAsTheChunkTableSays) {
  TLcfMap map(3);
  map.SetModified();
  map.SaveToProject(folder_, 3);
  EXPECT_EQ(ReadWholeFile(folder_ / "Map0003.lmu"), FreshUnitFile());
  EXPECT_FALSE(map.Modified());
  EXPECT_EQ(map.saveCount, 1);
}

// Re-encoding the decoded map must reproduce the first encoding, which catches any field that the
// decoder drops. Assign copies every field but keeps the copy's own ID, 9.
TEST_F(MapUnitFiles, EveryFieldSurvivesARoundTrip) {
  TLcfMap map;
  map.SetWidth(3);
  map.SetHeight(2);
  map.SetScrollType(3);
  map.tileSetId = 4;
  map.parallaxEnabled = true;
  map.parallaxName = "sky\x82\xa0";
  map.parallaxSpeedVertical = -8;
  map.reservedC = 77;
  map.generatorRoomHeight = 1;  // the value the old omission rule lost
  map.generatorSurround = false;
  map.SetGeneratorTileId(17, 10143);
  map.SetGeneratorPaletteY(8, 26);
  map.Lower().SetTileAt(2, 1, 4046);
  map.Upper().SetTileAt(0, 0, 10007);
  auto& event = map.events.Obtain(5);
  event.name = "door";
  event.x = 2;
  event.pages.Obtain(1).graphicIndex = 3;

  TLcfMap back;
  back.DecodeFile(map.EncodeFile());
  EXPECT_EQ(back.EncodeFile(), map.EncodeFile());
  EXPECT_EQ(back.Width(), 3);
  EXPECT_EQ(back.generatorRoomHeight, 1);
  EXPECT_EQ(back.Lower().TileAt(2, 1), 4046);
  EXPECT_EQ(back.Upper().TileAt(0, 0), 10007);
  EXPECT_TRUE(back.Lower().LoopHorizontal() && back.Upper().LoopVertical());
  EXPECT_EQ(back.events.FindById(5)->name, "door");
  EXPECT_EQ(back.GeneratorTileId(17), 10143);

  TLcfMap copy(9);
  copy.Assign(map);
  EXPECT_EQ(copy.EncodeFile(), map.EncodeFile());
  EXPECT_EQ(copy.Id(), 9);
  // Scroll type 3 loops both ways, so on a 3 × 2 map (-1, -1) wraps to (2, 1).
  EXPECT_EQ(copy.Lower().TileAt(-1, -1), 4046);  // the copy loops like the original
}

// A layer whose length does not match width × height is left reset, while a good one is used. The
// unknown chunk is kept under its ID, 99.
TEST(MapUnit, ChunksThatCannotBeUsedLeaveTheirFieldsReset) {
  // Width 2, height 1, a lower layer of the wrong length, a good upper layer,
  // an unknown chunk 99; then room height missing (reads as 2).
  Expect e;
  e.Add({0x0A}).Text("LcfMapUnit");
  e.Add({0x02, 0x01, 0x02, 0x03, 0x01, 0x01});
  e.Add({0x47, 0x02, 0x88, 0x13});
  e.Add({0x48, 0x04, 0x11, 0x27, 0x12, 0x27});
  e.Add({0x63, 0x01, 0x7F});
  e.Add({0x00});
  TLcfMap map;
  map.DecodeFile(e.bytes);
  EXPECT_EQ(map.Lower().TileAt(0, 0), 0);
  EXPECT_EQ(map.Lower().TileAt(1, 0), 0);
  EXPECT_EQ(map.Upper().TileAt(1, 0), 10002);
  EXPECT_EQ(map.generatorRoomHeight, 2);
  ASSERT_EQ(map.UnknownChunks().size(), 1u);
  EXPECT_EQ(map.UnknownChunks()[0].id, 99);
}

// Whatever point decoding fails at, the layers are left with the map's width and height.
TEST(MapUnit, DamagedFilesAreReadErrors) {
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"wrong signature", Expect().Add({0x0A}).Text("LcfMapTree").Add({0x00}).bytes},
      {"absurd width",
       Expect().Add({0x0A}).Text("LcfMapUnit").Add({0x02, 0x03, 0x84, 0x80, 0x00, 0x00}).bytes},
      {"negative height",
       Expect().Add({0x0A}).Text("LcfMapUnit").Add({0x03, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x00}).bytes},
      {"chunk longer than the file",
       Expect().Add({0x0A}).Text("LcfMapUnit").Add({0x47, 0x84, 0x58, 0x00}).bytes},
      {"no end mark", Expect().Add({0x0A}).Text("LcfMapUnit").Add({0x01, 0x01, 0x05}).bytes},
  };
  for (const Case& c : cases) {
    TLcfMap map;
    EXPECT_THROW(map.DecodeFile(c.bytes), ReadError) << c.what;
    EXPECT_EQ(map.Lower().Width(), map.Width()) << c.what;  // layers always match the size
    EXPECT_EQ(map.Lower().Height(), map.Height()) << c.what;
  }
}

// LoadFromWork resets the map and takes the given ID. A missing file gives an empty message; a
// damaged one gives a message and keeps the fields read before the break, so the tile set is 7 and
// the width stays at its reset value of 20.
TEST_F(MapUnitFiles, TheEditorsTolerantLoadKeepsWhatWasRead) {
  TLcfMap map;
  // Missing file: reset, no message.
  map.tileSetId = 9;
  EXPECT_EQ(map.LoadFromWork(folder_, 8), "");
  EXPECT_EQ(map.tileSetId, 1);
  EXPECT_EQ(map.Id(), 8);
  // Truncated after the tile set chunk: that field stays, the rest is reset.
  Bytes truncated = Expect().Add({0x0A}).Text("LcfMapUnit").Add({0x01, 0x01, 0x07, 0x02}).bytes;
  WriteFileAtomically(folder_ / "Map0008.lmu", truncated);
  EXPECT_NE(map.LoadFromWork(folder_, 8), "");
  EXPECT_EQ(map.tileSetId, 7);
  EXPECT_EQ(map.Width(), 20);
  // Strict loading reports both.
  EXPECT_THROW(map.LoadFromFile(folder_ / "Map0008.lmu", ReadPolicy::Strict), ReadError);
  EXPECT_THROW(map.LoadFromFile(folder_ / "Map0009.lmu", ReadPolicy::Strict), FileError);
}

// The write into a folder that does not exist fails, which leaves the existing file untouched and
// the modified flag still set.
TEST_F(MapUnitFiles, AFailedSaveKeepsTheOldFile) {
  TLcfMap map;
  map.SaveToProject(folder_, 1);
  Bytes before = ReadWholeFile(folder_ / "Map0001.lmu");
  map.SetModified();
  map.tileSetId = 2;
  EXPECT_THROW(map.SaveToFile(folder_ / "missing-folder" / "Map0001.lmu"), FileError);
  EXPECT_TRUE(map.Modified());
  EXPECT_EQ(ReadWholeFile(folder_ / "Map0001.lmu"), before);
  map.DeleteFromProject(folder_, 1);
  EXPECT_FALSE(fs::exists(folder_ / "Map0001.lmu"));
}

// Shifting by (1, -1) on 3 × 2 wraps both ways: (0, 0) goes to (1, 1) and (2, 1) goes to (0, 0).
// Event 2's y of -7 becomes (-7 - 1) mod 2 = 0.
TEST(MapUnit, ShiftWrapsTilesAndEvents) {
  TLcfMap map;
  map.SetWidth(3);
  map.SetHeight(2);
  map.Lower().SetTileAt(0, 0, 5001);
  map.Upper().SetTileAt(2, 1, 10002);
  map.events.Obtain(1).x = 2;
  map.events.Obtain(2).y = -7;  // a position from a damaged file still lands on the map
  map.Shift(1, -1);
  EXPECT_EQ(map.Lower().TileAt(1, 1), 5001);
  EXPECT_EQ(map.Upper().TileAt(0, 0), 10002);
  EXPECT_EQ(map.events.FindById(1)->x, 0);
  EXPECT_EQ(map.events.FindById(1)->y, 1);
  EXPECT_EQ(map.events.FindById(2)->y, 0);

  map.Clear();  // the no-map state: nothing to shift, nothing to divide by
  map.Shift(3, 3);
  EXPECT_EQ(map.Width(), 0);
  EXPECT_EQ(map.tileSetId, 0);
}

// ValidateTileSet resets a tile set that the predicate rejects to 1, and generator indexes outside
// the table read as 0.
TEST(MapUnit, ResetAndValidation) {
  TLcfMap map;
  map.tileSetId = 12;
  map.ValidateTileSet([](int32_t id) { return id <= 10; });
  EXPECT_EQ(map.tileSetId, 1);
  map.SetGeneratorTileId(18, 5);  // out of range: ignored
  EXPECT_EQ(map.GeneratorTileId(18), 0);
  EXPECT_EQ(map.GeneratorTileId(-1), 0);
  map.SetWidth(100000);
  EXPECT_EQ(map.Width(), kMaxMapSide);
}

}  // namespace
}  // namespace tessaly
