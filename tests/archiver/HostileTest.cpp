// Hostile and damaged archives are refused: nothing lands outside the target
// folder, and no half-written file is left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "TestSupport.h"
#include "archiver/UnlhaCommand.h"
#include "archiver/lha/LhaArchive.h"

namespace tessaly::lha::testing {
namespace {

// Names of files below a folder that a refused extraction may have left.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> names;
  // A folder that was never created counts as empty rather than as an error.
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders are listed as well as files, and the names are sorted so the result can be compared
    // to a list.
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int Extract(const fs::path& archive, const fs::path& target) {
  // The trailing separator marks the target as a folder in the extract command.
  return CallUnlha(*MakeExtractCommand(archive.string(), target.string() + "/"));
}

TEST(HostileArchives, ScriptedArchivesAreRefused) {
  TempFolder temp;
  // The script path is a macro set at build time; the script writes its archives into the folder
  // it is given.
  ASSERT_EQ(
      std::system(("python3 '" HOSTILE_ARCHIVE_SCRIPT "' '" + (temp / "archives").string() + "'").c_str()),
      0);
  // Problems visible in the headers stop extraction before anything is
  // written; bad data is found while decoding, after the harmless first entry.
  const std::set<std::string> foundWhileDecoding = {"bad_crc", "stored_sizes_differ"};
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(temp / "archives")) {
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    fs::path sandbox = temp / ("sandbox-" + name);
    fs::path target = sandbox / "game";
    fs::create_directories(sandbox);
    EXPECT_NE(Extract(entry.path(), target), 0);
    std::vector<std::string> expected;
    if (foundWhileDecoding.count(name)) expected = {"game", "game/ok.txt"};
    // Header problems stop extraction before any file is written; the target folder may still have
    // been made, but it must stay empty.
    if (!foundWhileDecoding.count(name) && fs::exists(target)) expected = {"game"};
    EXPECT_EQ(FilesBelow(sandbox), expected);
    ++count;
  }
  // Requiring at least 15 archives keeps the loop from passing with no archives at all.
  EXPECT_GE(count, 15u);
  for (const char* leaked : {"/tmp/unlha-hostile-absolute.txt", "/tmp/evil.txt"})
    EXPECT_FALSE(fs::exists(leaked));
  // A file in the folder above the sandboxes would mean a name escaped through the parent.
  EXPECT_FALSE(fs::exists(temp.Path() / "unlha-hostile-parent.txt"));
}

TEST(HostileArchives, LinkAlreadyInTargetFolderIsNotFollowed) {
  TempFolder temp;
  WriteText(temp / "source" / "Music" / "song.mid", "music");
  WriteArchive(temp / "a.lzh", {{temp / "source" / "Music", "Music"},
                                {temp / "source" / "Music" / "song.mid", "Music/song.mid"}});
  fs::create_directories(temp / "target");
  fs::create_directories(temp / "elsewhere");
  // The archive's Music folder already exists in the target as a link to another folder;
  // extraction must fail rather than write through it.
  fs::create_directory_symlink(temp / "elsewhere", temp / "target" / "Music");
  EXPECT_NE(Extract(temp / "a.lzh", temp / "target"), 0);
  EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));
}

TEST(HostileArchives, TruncatedCompressedDataLeavesNoPartialFile) {
  TempFolder temp;
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "line " + std::to_string(i) + "\n";
  WriteText(temp / "source" / "big.txt", text);
  WriteArchive(temp / "a.lzh", {{temp / "source" / "big.txt", "big.txt"}});
  fs::resize_file(temp / "a.lzh", fs::file_size(temp / "a.lzh") - 200);
  // Keep the header's packed size inside the file: cut the size field too.
  File archive(temp / "a.lzh", File::Mode::Read);
  FileSource source(archive);
  // The directory read throws because the packed size runs past the end of the cut file.
  EXPECT_THROW(ReadArchiveDirectory(source), LhaError);
  EXPECT_NE(Extract(temp / "a.lzh", temp / "target"), 0);
  // Nothing may remain, not even part of big.txt.
  EXPECT_EQ(FilesBelow(temp / "target"), std::vector<std::string>{});
}

TEST(HostileArchives, CorruptedCompressedDataLeavesNoPartialFile) {
  TempFolder temp;
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "line " + std::to_string(i * 13 % 997) + "\n";
  WriteText(temp / "source" / "big.txt", text);
  WriteText(temp / "target" / "big.txt", "previous version");
  WriteArchive(temp / "a.lzh", {{temp / "source" / "big.txt", "big.txt"}});
  {
    std::fstream file(temp / "a.lzh", std::ios::in | std::ios::out | std::ios::binary);
    // Three bytes in the middle are overwritten. The stream closes at the end of the block, before
    // extraction reads the file.
    file.seekp(static_cast<std::streamoff>(fs::file_size(temp / "a.lzh") / 2));
    file.put('\x5A').put('\xA5').put('\x33');
  }
  EXPECT_NE(Extract(temp / "a.lzh", temp / "target"), 0);
  EXPECT_EQ(FilesBelow(temp / "target"), std::vector<std::string>{"big.txt"});
  // The failed extraction leaves the earlier file as it was instead of replacing it.
  EXPECT_EQ(ReadText(temp / "target" / "big.txt"), "previous version");
}

}  // namespace
}  // namespace tessaly::lha::testing
