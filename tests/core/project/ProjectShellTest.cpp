// Material lists and lookup, project folders and the test-play command.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "core/project/MaterialLookup.h"
#include "core/project/ProjectFiles.h"
#include "core/project/TestPlayCommand.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Each instance owns a fresh temp directory, made unique by the process id and a static counter.
// Stale leftovers are removed first, and the whole tree is removed on destruction. Touch creates
// parent folders and writes one byte.
class Folder {
 public:
  Folder() {
    static int count = 0;
    path_ = fs::temp_directory_path() /
            ("tessaly-project-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }
  void Touch(const fs::path& relative) const {
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative) << "x";
  }

 private:
  fs::path path_;
};

// Trailing digits are padded to ten by value (a0010 becomes a + 0000000010), and a name without
// them gets ten zeros. An all-digit name such as 007 is kept whole. Comparison ignores case, so
// Hero2 sorts before Hero10 and hero1 before Hero2.
TEST(MaterialSortKey, OrdersByTrailingNumberValue) {
  EXPECT_EQ(MaterialSortKey("Hero2"), "Hero0000000002");
  EXPECT_EQ(MaterialSortKey("Hero"), "Hero0000000000");
  EXPECT_EQ(MaterialSortKey("007"), "0070000000000");
  EXPECT_EQ(MaterialSortKey("a0010"), "a0000000010");
  EXPECT_TRUE(MaterialNameLess("Hero2", "Hero10"));
  EXPECT_TRUE(MaterialNameLess("hero1", "Hero2"));
  EXPECT_FALSE(MaterialNameLess("Hero10", "hero2"));
}

// Only a mark at the very end, preceded by a space, counts.
TEST(RtpMark, OnlyAtTheEnd) {
  EXPECT_TRUE(HasRtpMark("Castle <RTP>"));
  EXPECT_EQ(StripRtpMark("Castle <RTP>"), "Castle");
  EXPECT_EQ(StripRtpMark("Cas <RTP>tle"), "Cas <RTP>tle");
  EXPECT_EQ(StripRtpMark("Castle<RTP>"), "Castle<RTP>");
}

// Project names come first, in key order and ignoring case, and extensions match in any case.
// Hidden files, directories and unlisted extensions are skipped. RTP names the project already has
// are dropped, and the rest get the mark. An empty RTP path and a missing folder give an empty
// list.
TEST(ListMaterials, ProjectFirstThenMarkedRtpNames) {
  Folder project, rtp;
  for (const char* name : {"CharSet/Hero1.png", "CharSet/Hero10.png", "CharSet/Hero2.bmp", "CharSet/Town.png",
                           "CharSet/a.PNG", "CharSet/b.jpg", "CharSet/.hidden.png"}) {
    project.Touch(name);
  }
  fs::create_directories(project.Path() / "CharSet" / "Folder.png");
  for (const char* name : {"CharSet/Town.bmp", "CharSet/Castle.png", "CharSet/HERO1.xyz"}) rtp.Touch(name);
  EXPECT_EQ(ListMaterials(project.Path(), rtp.Path(), "CharSet", kPictureExtensionList),
            (std::vector<std::string>{"a", "Hero1", "Hero2", "Hero10", "Town", "Castle <RTP>"}));
  EXPECT_EQ(ListMaterials(project.Path(), {}, "Music", kMusicExtensionList), std::vector<std::string>{});
}

// The project folder wins over RTP, and inside one folder the list order decides, with .bmp found
// before .png. An unknown name comes back bare, and an empty name comes back empty.
TEST(FindMaterialFile, ProjectBeforeRtpAndExtensionsInListOrder) {
  Folder project, rtp;
  rtp.Touch("Picture/Town.bmp");
  project.Touch("Picture/Town.png");
  rtp.Touch("Picture/Castle.png");
  EXPECT_EQ(FindMaterialFile("Town", "Picture", kPictureExtensionList, project.Path(), rtp.Path()),
            project.Path() / "Picture" / "Town.png");
  project.Touch("Picture/Town.bmp");
  EXPECT_EQ(FindMaterialFile("Town", "Picture", kPictureExtensionList, project.Path(), rtp.Path()),
            project.Path() / "Picture" / "Town.bmp");
  EXPECT_EQ(FindMaterialFile("Castle", "Picture", kPictureExtensionList, project.Path(), rtp.Path()),
            rtp.Path() / "Picture" / "Castle.png");
  EXPECT_EQ(FindMaterialFile("Gone", "Picture", kPictureExtensionList, project.Path(), rtp.Path()), "Gone");
  EXPECT_EQ(FindMaterialFile("", "Picture", kPictureExtensionList, project.Path(), rtp.Path()), "");
}

// A folder counts when it holds HEARTH.exe in any letter case; hidden folders are left out, and
// the list is sorted by name. The proposal skips Project1 and Project2 because both exist.
TEST(ProjectFolders, ListedWhenTheyHoldTheRuntime) {
  Folder base;
  base.Touch("Beta/HEARTH.exe");
  base.Touch("Alpha/hearth.EXE");
  base.Touch(".Hidden/HEARTH.exe");
  base.Touch("Empty/HEARTH.ldb");
  base.Touch("Project1/x");
  EXPECT_EQ(ListProjectFolders(base.Path()), (std::vector<std::string>{"Alpha", "Beta"}));
  fs::create_directories(base.Path() / "Project2");
  EXPECT_EQ(ProposeProjectFolderName(base.Path()), "Project3");
}

TEST(ProjectFolders, InvalidNameCharacters) {
  for (const char* bad : {"a?", "a/b", "a\\b", "c:", "*", "<", ">", "|", "\""}) {
    EXPECT_TRUE(HasInvalidFolderNameChars(bad)) << bad;
  }
  EXPECT_FALSE(HasInvalidFolderNameChars("My Game 2"));
  // Empty, dot and dot-dot names, names with separators and names with a drive colon are not
  // single folders, while other dotted names are.
  for (const char* notOne : {"", ".", "..", "a/b", "../x", "c:"})
    EXPECT_FALSE(IsSingleFolderName(notOne)) << notOne;
  for (const char* one : {"My Game 2", "...", ".hidden", "Project1"})
    EXPECT_TRUE(IsSingleFolderName(one)) << one;
}

TEST(ProjectFolders, UsualNamesAreAdoptedUnlessBothSpellingsExist) {
  Folder project;
  for (const char* name : {"hearth.LDB", "Hearth.lmt", "MAP0001.LMU", "charset/x.png", "HEARTH.ini",
                           "hearth.ini", "notes.txt"}) {
    project.Touch(name);
  }
  // Odd spellings are renamed to the usual ones and the new names are returned, sorted here before
  // comparing. Because both HEARTH.ini and hearth.ini exist, neither is renamed, and unknown files
  // stay as they are.
  std::vector<std::string> renamed = AdoptUsualFileNames(project.Path());
  std::sort(renamed.begin(), renamed.end());
  EXPECT_EQ(renamed, (std::vector<std::string>{"CharSet", "HEARTH.ldb", "HEARTH.lmt", "Map0001.lmu"}));
  EXPECT_TRUE(fs::exists(project.Path() / "hearth.ini"));
  EXPECT_TRUE(fs::exists(project.Path() / "notes.txt"));
}

TEST(CreateProjectFiles, StopsAtTheFirstMissingTemplate) {
  Folder editor, project;
  editor.Touch("HEARTH.exe.dat");
  editor.Touch("harrier.dll.dat");
  // The exe and dll templates exist, so the database template is the one reported missing. Once it
  // exists, a fresh project gets System2 and HEARTH.ldb, and the result is empty.
  EXPECT_EQ(CreateProjectFiles(editor.Path(), project.Path()), "HEARTH.ldb.dat");
  editor.Touch("HEARTH.ldb.dat");
  Folder fresh;
  EXPECT_EQ(CreateProjectFiles(editor.Path(), fresh.Path()), "");
  EXPECT_TRUE(fs::is_directory(fresh.Path() / "System2"));
  EXPECT_TRUE(fs::is_regular_file(fresh.Path() / "HEARTH.ldb"));
}

// The words are always TestPlay, then the title flag, then the screen flag; the command line
// quotes the runtime path joined onto the folder.
TEST(TestPlayCommand, WordsFollowTheFlags) {
  EXPECT_EQ(TestPlayArguments({.fullScreen = false, .showTitle = true}),
            (std::vector<std::string>{"TestPlay", "ShowTitle", "Window"}));
  EXPECT_EQ(TestPlayArguments({.fullScreen = true, .showTitle = false}),
            (std::vector<std::string>{"TestPlay", "HideTitle", "FullScreen"}));
  EXPECT_EQ(TestPlayCommandLine("/games/Quest/", {.fullScreen = false, .showTitle = false}),
            "\"/games/Quest/HEARTH.exe\" TestPlay HideTitle Window");
}

}  // namespace
}  // namespace tessaly
