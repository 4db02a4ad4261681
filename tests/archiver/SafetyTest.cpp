// Extraction and packing stay where they are told to: no link (already there,
// swapped in meanwhile or packed) leads them elsewhere, the target is taken
// as given, and messages name the archive entry and the reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "TestSupport.h"
#include "archiver/UnlhaCommand.h"
#include "archiver/lha/LhaArchive.h"
#include "archiver/lha/ResponseList.h"

namespace tessaly::lha::testing {
namespace {

std::string CallForMessage(const std::string& line) {
  char output[512];
  std::memset(output, 'X', sizeof output);
  EXPECT_NE(CallUnlha(line, output, sizeof output), 0) << line;
  return output;
}

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Another local user who can write inside the target swaps the folder being
// filled for a link to elsewhere, again and again. Neither files nor folder
// modes may land outside the target.
TEST(ExtractionSafety, AFolderSwappedForALinkMeanwhileIsNeverFollowed) {
  TempFolder temp;
  std::vector<PackItem> items = {{temp / "source" / "Music", "Music"}};
  for (int i = 0; i < 40; ++i) {
    std::string name = "song" + std::to_string(i) + ".mid";
    WriteText(temp / "source" / "Music" / name, "music " + std::to_string(i));
    items.push_back({temp / "source" / "Music" / name, "Music/" + name});
  }
  fs::permissions(temp / "source" / "Music",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  WriteArchive(temp / "a.lzh", items);
  fs::create_directories(temp / "elsewhere");
  fs::permissions(temp / "elsewhere", fs::perms::owner_all);
  const fs::path target = temp / "target";
  const fs::path music = target / "Music";
  const fs::path parked = target / "Music-parked";

  for (int round = 0; round < 30; ++round) {
    fs::remove_all(target);
    fs::create_directories(music);
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
      while (!stop) {
        if (rename(music.c_str(), parked.c_str()) != 0) continue;
        symlink((temp / "elsewhere").c_str(), music.c_str());
        unlink(music.c_str());
        rename(parked.c_str(), music.c_str());
      }
    });
    try {
      ExtractArchive(temp / "a.lzh", target);
    } catch (const LhaError&) {
      // refusing is fine; writing elsewhere is not
    }
    stop = true;
    swapper.join();
    ASSERT_TRUE(fs::is_empty(temp / "elsewhere")) << "round " << round;
    ASSERT_EQ(ModeOf(temp / "elsewhere"), 0700u) << "round " << round;
  }
}

TEST(ExtractionSafety, TargetWithABackslashIsTakenAsGiven) {
  TempFolder temp;
  WriteText(temp / "source" / "a.txt", "a");
  WriteArchive(temp / "a.lzh", {{temp / "source" / "a.txt", "a.txt"}});
  const std::string target = (temp / "games").string() + "\\My Game";
  EXPECT_EQ(CallUnlha(*MakeExtractCommand((temp / "a.lzh").string(), target)), 0);
  EXPECT_EQ(ReadText(fs::path(target) / "a.txt"), "a");
  EXPECT_FALSE(fs::exists(temp / "games"));
}

TEST(ExtractionSafety, MessagesNameTheEntryAndTheReason) {
  TempFolder temp;
  // A zero byte inside an entry name must not cut the message short.
  EntryHeader header;
  header.method = "-lh0-";
  header.path = std::string("Music/bad\0name.mid", 18);
  std::vector<uint8_t> bytes = WriteLevel2Header(header);
  bytes.push_back(0);
  {
    std::ofstream out(temp / "zero.lzh", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(CallForMessage(*MakeExtractCommand((temp / "zero.lzh").string(), (temp / "out").string())),
            "refused entry \"Music/bad\\x00name.mid\": name holds a zero byte");

  // A write that fails (here: over the file size limit, as a full disk would)
  // names the entry being written, never a temporary file.
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
  WriteText(temp / "source" / "big.txt", text);
  WriteArchive(temp / "big.lzh", {{temp / "source", "Data"}, {temp / "source" / "big.txt", "Data/big.txt"}});
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto savedHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string message =
      CallForMessage(*MakeExtractCommand((temp / "big.lzh").string(), (temp / "out").string()));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedHandler);
  EXPECT_EQ(message, "Cannot write Data/big.txt: File too large");
  EXPECT_FALSE(fs::exists(temp / "out" / "Data" / "big.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(temp / "out" / "Data"), fs::directory_iterator()), 0);
}

TEST(PackingSafety, LinksAreNeverPackedNorFollowed) {
  TempFolder temp;
  const fs::path project = temp / "project";
  WriteText(project / "HEARTH.ldb", "database");
  WriteText(project / "Music" / "song.mid", "music");
  WriteText(temp / "secret" / "id_rsa", "private key");
  fs::create_symlink(temp / "secret" / "id_rsa", project / "Music" / "linked.mid");
  fs::create_symlink(temp / "secret" / "id_rsa", project / "HEARTH.lmt");
  fs::create_directory_symlink(temp / "secret", project / "Picture");
  fs::create_directory_symlink(temp / "secret", project / "Sound");
  WriteText(temp / "list.lst", "\"" + project.string() +
                                   "\"\r\nHEARTH.ldb\r\nHEARTH.lmt\r\nMusic\r\nPicture\r\n"
                                   "Sound/id_rsa\r\n");
  ASSERT_EQ(CallUnlha(*MakePackCommand((temp / "a.lzh").string(), (temp / "list.lst").string())), 0);
  ASSERT_EQ(CallUnlha(*MakeExtractCommand((temp / "a.lzh").string(), (temp / "out").string())), 0);
  EXPECT_EQ(Snapshot(temp / "out", false),
            (std::map<std::string, std::string>{
                {"Music/", ""}, {"Music/song.mid", "music"}, {"HEARTH.ldb", "database"}}));
}

}  // namespace
}  // namespace tessaly::lha::testing
