/*
 * Tests the material folder rules through their public functions: size and colour-depth checks on
 * import, material name checks, file lookup in the project and then the RTP folder, the palette
 * swap that makes a picked index transparent, the blink marker colour, copying imported files over
 * old ones, export by extension, and deletion limited to plain files directly in the project
 * folder. Tests that touch files build their inputs in their own ScratchFolder. Pictures are
 * written with SaveImageFile, so the loaders read the same format the editor writes.
 */
#include "editor/materials/MaterialFolders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/graphics/ImageFile.h"
#include "core/storage/FileIo.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;

// Binary mode keeps the bytes exact, with no newline translation, and an existing file is
// truncated first.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, because
// the iterator starts at end.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An input picture for an import: `bits` deep, w × h, written as BMP.
fs::path WritePicture(const fs::path& path, int width, int height, int bits = 8) {
  // Palette and pixels keep their constructed values, since the import tests only look at size and
  // depth.
  ImageBitmap image(width, height, bits);
  SaveImageFile(image, path);
  return path;
}

// One probe of a folder's size rule; `accepted` says whether LoadImportImage must return the image
// or throw.
struct SizeCase {
  std::string_view folder;
  int width, height;
  bool accepted;
};

TEST(MaterialImport, EachFolderChecksItsSizeRuleAtTheBoundaries) {
  // Each case sits on a limit or one past it. For example, Backdrop accepts 320×160 and 320×480
  // but refuses 319×160 and 320×159, and Monster accepts widths 16 to 200 and heights 16 to 240.
  const SizeCase cases[] = {
      {"Backdrop", 320, 160, true},      {"Backdrop", 320, 480, true},       {"Backdrop", 319, 160, false},
      {"Backdrop", 320, 159, false},     {"Battle", 480, 480, true},         {"Battle", 481, 10, false},
      {"Battle", 10, 481, false},        {"Battle2", 960, 960, true},        {"Battle2", 961, 1, false},
      {"BattleCharSet", 144, 384, true}, {"BattleCharSet", 145, 384, false}, {"BattleWeapon", 192, 512, true},
      {"BattleWeapon", 192, 511, false}, {"CharSet", 288, 256, true},        {"CharSet", 288, 257, false},
      {"ChipSet", 480, 256, true},       {"ChipSet", 479, 256, false},       {"FaceSet", 192, 192, true},
      {"FaceSet", 191, 192, false},      {"Frame", 320, 240, true},          {"Frame", 320, 241, false},
      {"GameOver", 320, 240, true},      {"GameOver", 321, 240, false},      {"Monster", 16, 16, true},
      {"Monster", 200, 240, true},       {"Monster", 15, 16, false},         {"Monster", 16, 241, false},
      {"Monster", 201, 100, false},      {"Panorama", 80, 80, true},         {"Panorama", 640, 480, true},
      {"Panorama", 79, 80, false},       {"Panorama", 640, 481, false},      {"Picture", 1, 1, true},
      {"Picture", 1000, 700, true},      {"System", 160, 80, true},          {"System", 160, 81, false},
      {"System2", 80, 96, true},         {"System2", 80, 95, false},         {"Title", 320, 240, true},
      {"Title", 320, 480, false},
  };
  // One scratch folder serves all cases, and each case overwrites Import.bmp, so each load sees
  // only that case's picture.
  ScratchFolder scratch;
  for (const SizeCase& c : cases) {
    // Puts the folder and size, such as "Battle 481x10", into any failure message for this case.
    SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    const MaterialFolder* folder = FindMaterialFolder(c.folder);
    // ASSERT stops here when a folder name is unknown, because the checks below dereference the
    // pointer.
    ASSERT_NE(folder, nullptr);
    const fs::path source = WritePicture(scratch / "Import.bmp", c.width, c.height);
    if (c.accepted) {
      // An accepted picture must come back with its width intact.
      EXPECT_EQ(LoadImportImage(source, *folder).Width(), c.width);
    } else {
      // A refusal must be a MaterialError with exactly this text. Any other exception type escapes
      // the catch and fails the test, and ADD_FAILURE runs only when nothing was thrown.
      try {
        LoadImportImage(source, *folder);
        ADD_FAILURE() << "accepted";
      } catch (const MaterialError& error) {
        EXPECT_STREQ(error.what(), "Image size is invalid.");
      }
    }
  }
}

TEST(MaterialImport, OnlyEightBitPaletteImagesAreImported) {
  ScratchFolder scratch;
  const MaterialFolder& picture = *FindMaterialFolder("Picture");
  // Picture accepts any size in the cases above, so a 32×32 input can only be refused for its
  // 24-bit depth.
  const fs::path source = WritePicture(scratch / "Deep.bmp", 32, 32, 24);
  try {
    LoadImportImage(source, picture);
    ADD_FAILURE() << "24 bits accepted";
  } catch (const MaterialError& error) {
    EXPECT_STREQ(error.what(), "The image is not 256 Colors.");
  }
}

TEST(MaterialImport, SourcesThatAreNotPlainFilesOrPlainNamesAreRefused) {
  ScratchFolder scratch;
  const MaterialFolder& picture = *FindMaterialFolder("Picture");
  // The four sources are a folder with a picture extension, a missing file, a file named like the
  // "(OFF)" list line, and a name holding a backslash. Both the loader and the copier must refuse
  // each of them.
  fs::create_directory(scratch / "Folder.bmp");
  WritePicture(scratch / "(OFF).bmp", 8, 8);
  WritePicture(scratch / "Back\\slash.bmp", 8, 8);
  for (const char* name : {"Folder.bmp", "Missing.bmp", "(OFF).bmp", "Back\\slash.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(LoadImportImage(scratch / name, picture), MaterialError);
    EXPECT_THROW(ImportFileCopy(scratch / name, scratch.Path()), MaterialError);
  }
}

TEST(MaterialNames, NamesThatLeaveTheFolderOrMimicListMarksAreRefused) {
  // The refused names are the empty name, dot entries, names with path separators or a drive
  // prefix, names with a tab or a DEL byte, the "(OFF)" line and a name ending in " <RTP>".
  for (const char* bad : {"", ".", "..", "../Secret", "a/b", "a\\b", "C:Hero", "tab\there", "bell\x7f",
                          "(OFF)", "Castle <RTP>"}) {
    EXPECT_TRUE(MaterialNameProblem(bad).has_value()) << bad;
  }
  // Leading dots without a separator, parentheses, a bare "<RTP>" and multibyte text all pass. So
  // only the exact "(OFF)" line and the " <RTP>" suffix count as list marks.
  for (const char* good : {"Slime2", "Hero (old)", "..Hero", "<RTP>", "\xe6\x9d\x91"}) {
    EXPECT_FALSE(MaterialNameProblem(good).has_value()) << good;
  }
}

TEST(MaterialNames, SafeLookupFindsOnlyRegularFilesInsideTheFolders) {
  ScratchFolder scratch;
  const fs::path project = scratch / "Project";
  const fs::path rtp = scratch / "RTP";
  fs::create_directories(project / "Music");
  fs::create_directories(rtp / "Music");
  WriteBytes(scratch / "Secret.wav", "secret");
  WriteBytes(rtp / "Music" / "Theme.mid", "MThd");
  fs::create_directory(project / "Music" / "Folder.mid");
  // Theme.mid exists only under the RTP folder, so the lookup falls through the project folder and
  // returns the RTP path, with the extension it found in kMusicExtensionList.
  EXPECT_EQ(FindMaterialFileSafely("Theme", "Music", kMusicExtensionList, project, rtp),
            rtp / "Music" / "Theme.mid");
  // An empty path means not found. A name that climbs out of the folders gets one even though
  // Secret.wav exists, and so does a folder named Folder.mid.
  EXPECT_EQ(FindMaterialFileSafely("../../Secret", "Music", kMusicExtensionList, project, rtp), fs::path());
  EXPECT_EQ(FindMaterialFileSafely("Missing", "Music", kMusicExtensionList, project, rtp), fs::path());
  EXPECT_EQ(FindMaterialFileSafely("Folder", "Music", kMusicExtensionList, project, rtp), fs::path());
}

TEST(TransparentColour, PickedIndexAndIndexZeroChangePlacesInPaletteAndPixels) {
  // A 4×1 picture whose palette has red at 0, blue at 3 and green at 5, with pixels {0, 5, 3, 5}.
  ImageBitmap image(4, 1, 8);
  image.Colors()[0] = {255, 0, 0};
  image.Colors()[3] = {0, 0, 255};
  image.Colors()[5] = {0, 255, 0};
  const uint8_t pixels[] = {0, 5, 3, 5};
  std::copy(std::begin(pixels), std::end(pixels), image.Pixels().begin());
  const ImageBitmap before = image;

  // Swaps palette entries 0 and 5 and the pixel indices 0 and 5, so the pixels become {5, 0, 3, 0}
  // while every pixel keeps its colour, as the loop below checks.
  MakeIndexTransparent(image, 5);

  EXPECT_EQ(image.Colors()[0], (RgbColor{0, 255, 0}));
  EXPECT_EQ(image.Colors()[5], (RgbColor{255, 0, 0}));
  EXPECT_EQ(image.Pixels(), (Bytes{5, 0, 3, 0}));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(image.ColorAt(x, 0), before.ColorAt(x, 0)) << x;
  // Index 0 is already the transparent entry, so nothing changes.
  MakeIndexTransparent(image, 0);
  EXPECT_EQ(image.Pixels(), (Bytes{5, 0, 3, 0}));
}

TEST(TransparentColour, MarkerColourLowersEachChannelByOneHundredAndAddsEighty) {
  // Each channel becomes max(c − 100, 0) + 80: 0 and 100 both give 80, 255 gives 235, and 101
  // gives 81.
  EXPECT_EQ(BlinkMarkerColor({0, 100, 255}), (RgbColor{80, 80, 235}));
  EXPECT_EQ(BlinkMarkerColor({150, 99, 101}), (RgbColor{130, 80, 81}));
}

TEST(MaterialCopy, ImportedSoundsReplaceAnOldReadOnlyCopyAndAreWritable) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "Sound");
  WriteBytes(scratch / "Door.wav", "new sound");
  WriteBytes(scratch / "Sound" / "Door.wav", "old sound");
  // The old copy is made read-only for the owner, so the import must replace the file and cannot
  // just write into it.
  fs::permissions(scratch / "Sound" / "Door.wav", fs::perms::owner_read);

  const fs::path copy = ImportFileCopy(scratch / "Door.wav", scratch / "Sound");

  EXPECT_EQ(ReadBytes(copy), "new sound");
  EXPECT_TRUE((fs::status(copy).permissions() & fs::perms::owner_write) != fs::perms::none);
  // Exactly one entry is left in Sound, so no temporary file remains beside the copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "Sound"), {}), 1);

  // A copy that cannot be put in place is an error, and leaves no partial file.
  fs::create_directories(scratch / "Sound" / "Bell.wav" / "inside");
  WriteBytes(scratch / "Bell.wav", "bell");
  EXPECT_THROW(ImportFileCopy(scratch / "Bell.wav", scratch / "Sound"), MaterialError);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "Sound"), {}), 2);
}

TEST(MaterialExport, PicturesAreWrittenInTheFormatOfTheChosenExtension) {
  ScratchFolder scratch;
  // In a 3-pixel-wide picture, pixel 4 is (1, 1), so ColorAt(1, 1) must read palette entry 7 after
  // each export.
  ImageBitmap image(3, 2, 8);
  image.Colors()[7] = {10, 20, 30};
  image.Pixels()[4] = 7;
  SaveImageFile(image, scratch / "Hero.xyz");
  // The source is saved as .xyz. The exports show that out.XYZ gets the same format, so extension
  // case does not matter, and the unknown .dat extension falls back to BMP.
  const struct {
    const char* name;
    std::string_view magic;
  } targets[] = {{"out.png", "\x89PNG"}, {"out.XYZ", "XYZ1"}, {"out.bmp", "BM"}, {"out.dat", "BM"}};
  for (const auto& target : targets) {
    SCOPED_TRACE(target.name);
    ExportMaterial(scratch / "Hero.xyz", MaterialKind::kImage, scratch / target.name);
    EXPECT_TRUE(ReadBytes(scratch / target.name).starts_with(target.magic));
    const ImageBitmap back = LoadImageFile(scratch / target.name);
    EXPECT_EQ(back.ColorAt(1, 1), (RgbColor{10, 20, 30}));
  }
  // Music is copied byte for byte; the 8-byte string keeps its embedded zeros.
  WriteBytes(scratch / "Song.mid", std::string("MThd\0\0\0\6", 8));
  ExportMaterial(scratch / "Song.mid", MaterialKind::kMusic, scratch / "Copy.mid");
  EXPECT_EQ(ReadBytes(scratch / "Copy.mid"), std::string("MThd\0\0\0\6", 8));
}

TEST(MaterialDelete, OnlyPlainFilesDirectlyInsideTheProjectFolderAreDeleted) {
  ScratchFolder scratch;
  const fs::path folder = scratch / "Project" / "Picture";
  fs::create_directories(folder);
  fs::create_directories(scratch / "RTP" / "Picture");
  fs::create_directories(scratch / "Elsewhere");
  WriteBytes(folder / "Own.png", "x");
  WriteBytes(scratch / "RTP" / "Picture" / "Shared.png", "x");
  WriteBytes(scratch / "Elsewhere" / "Target.png", "x");
  // Two symlinks: a file link inside the project picture folder, and a folder link under Project
  // that points outside.
  fs::create_symlink(scratch / "Elsewhere" / "Target.png", folder / "Link.png");
  fs::create_directory_symlink(scratch / "Elsewhere", scratch / "Project" / "Linked");

  const struct {
    fs::path file;
    fs::path folder;
    bool deleted;
  } cases[] = {
      {scratch / "RTP" / "Picture" / "Shared.png", folder, false},
      {folder / ".." / ".." / "Elsewhere" / "Target.png", folder, false},
      {folder / "Link.png", folder, false},
      {scratch / "Project" / "Linked" / "Target.png", scratch / "Project" / "Linked", false},
      {folder / "Missing.png", folder, false},
      {folder / "Own.png", folder, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    EXPECT_EQ(DeleteMaterialFile(c.file, c.folder), c.deleted);
  }
  // The refusals leave every other target in place, including the link itself.
  EXPECT_FALSE(fs::exists(folder / "Own.png"));
  EXPECT_TRUE(fs::exists(scratch / "Elsewhere" / "Target.png"));
  EXPECT_TRUE(fs::exists(scratch / "RTP" / "Picture" / "Shared.png"));
  EXPECT_TRUE(fs::is_symlink(folder / "Link.png"));
}

}  // namespace
}  // namespace tessaly
