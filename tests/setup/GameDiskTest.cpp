// Installer creation: what lands on the target, what the archive holds (read
// back with lhasa), the floppy loop, and every way a run is interrupted.
#include <gtest/gtest.h>

#include <deque>

#include "SetupFixtures.h"
#include "core/project/GameDisk.h"
#include "core/storage/FileIo.h"
#include "platform/IniFile.h"
#include "setup/install/ArchiverLibrary.h"
#include "setup/install/GameDiskHost.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::WriteText;

// Sorted, so comparisons do not depend on the order in which the directory lists its files.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The texts of the prompter's questions, in the order they were asked.
std::vector<std::string> Texts(const ScriptedPrompter& prompter) {
  std::vector<std::string> texts;
  for (const auto& question : prompter.Asked()) texts.push_back(question.text);
  return texts;
}

// A host whose drive and archiver a test scripts; ini files and folders are real.
class ScriptedHost : public PlatformGameDiskHost {
 public:
  ScriptedHost(Archiver archiver, fs::path workRoot)
      : PlatformGameDiskHost(std::move(archiver), std::move(workRoot)) {}
  // Hands out the scripted answers one at a time. Once they run out, the drive is reported empty.
  bool IsDriveEmpty(const fs::path&) override {
    if (driveEmpty.empty()) return true;
    bool answer = driveEmpty.front();
    driveEmpty.pop_front();
    return answer;
  }
  // Records each destination name with its source's size, one entry per call, then copies for real
  // through CopyFileList. In the floppy loop each call is one disk's batch.
  bool CopyFiles(const std::vector<CopyPair>& pairs) override {
    std::vector<std::pair<std::string, uintmax_t>> copy;
    for (const CopyPair& pair : pairs)
      copy.emplace_back(pair.destination.filename().string(), fs::file_size(pair.source));
    copies.push_back(copy);
    return CopyFileList(pairs);
  }
  std::deque<bool> driveEmpty;
  std::vector<std::vector<std::pair<std::string, uintmax_t>>> copies;
};

// The archive path of a pack command line: the text between its first two quotes.
fs::path ArchiveOf(const std::string& line) {
  // Example: for a "x/y.lzh" b the first quote is at 2 and the second at 10, so seven characters
  // are taken, giving x/y.lzh.
  size_t open = line.find('"');
  return line.substr(open + 1, line.find('"', open + 1) - open - 1);
}

class GameDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(target_);
    // The archiver DLL must load from the fixture's editor folder. Otherwise nothing else in the
    // test can run.
    ASSERT_EQ(archiver_.Load(editor_ / "UNLHA32.DLL"), ArchiverLibrary::LoadResult::kLoaded);
    // Saves the project's ini text so ExpectCleanEnd can confirm that packing never changed it.
    projectIni_ = ReadText(project_ / "HEARTH.ini");
  }

  GameDiskRequest Request(bool includeRtp) const {
    GameDiskRequest request;
    request.projectFolder = project_;
    // An empty path means the run-time package is left out.
    request.rtpFolder = includeRtp ? rtp_ : fs::path();
    request.editorFolder = editor_;
    request.targetFolder = target_;
    request.workFolder = workFolder_;
    request.caption = "Quillon";
    return request;
  }

  PlatformGameDiskHost::Archiver RealArchiver() {
    return [this](const std::string& line) { return archiver_.Run(line); };
  }

  bool Pack(bool includeRtp) {
    PlatformGameDiskHost host(RealArchiver(), workRoot_);
    // Packs with the real platform host and the real archiver, answering prompts with the
    // fixture's prompter.
    return CreateGameDisk(Request(includeRtp), host, prompter_);
  }

  // Extracts the archive with lhasa into a fresh folder and returns its files.
  std::map<std::string, std::string> ExtractedWithLhasa(const fs::path& archive) {
    // Extracts the archive with "lhasa xfq" into scratch/lhasa and returns the files found below
    // that folder.
    fs::path out = scratch_ / "lhasa";
    fs::create_directories(out);
    EXPECT_EQ(test::RunProgram("lhasa", {"xfq", archive.string()}, out), 0);
    return test::FilesBelow(out);
  }

  // Every run, complete or interrupted, must remove the work folder and leave the project's ini as
  // it was.
  void ExpectCleanEnd() {
    EXPECT_FALSE(fs::exists(workFolder_));
    EXPECT_EQ(ReadText(project_ / "HEARTH.ini"), projectIni_) << "the project's own ini must never change";
  }

  test::ScratchFolder scratch_;
  // These initialisers use scratch_, so it must stay declared before them.
  fs::path project_ = test::MakeSmallProject(scratch_ / "games/MyGame");
  fs::path rtp_ = test::MakeSmallRtp(scratch_ / "RTP");
  fs::path editor_ = test::MakeEditorFolder(scratch_ / "editor");
  fs::path target_ = scratch_ / "disk";
  fs::path workRoot_ = scratch_ / "tmp/TARN_TEMP";
  fs::path workFolder_ = workRoot_ / "GameDisk";
  std::string projectIni_;
  ArchiverLibrary archiver_;
  ScriptedPrompter prompter_;
};

TEST_F(GameDiskTest, FixedDiskGetsFiveFilesAndAnArchiveOfTheProjectOverTheRtp) {
  // A fixed disk gets the setup files and one archive. DiskNumber 0 marks a non-floppy target.
  ASSERT_TRUE(Pack(true));
  EXPECT_EQ(Names(target_),
            (std::vector<std::string>{"MyGame.lzh", "Setup.exe", "Setup.ini", "UNLHA32.DLL", "UNLHA32.TXT"}));
  EXPECT_EQ(ReadText(target_ / "Setup.exe"), "setup program stand-in");
  EXPECT_EQ(ReadText(target_ / "UNLHA32.DLL"), ReadText(editor_ / "UNLHA32.DLL"));
  IniFile setupIni(target_ / "Setup.ini");
  EXPECT_EQ(setupIni.ReadString("Setup", "ProjectName", ""), "MyGame");
  EXPECT_EQ(setupIni.ReadString("Setup", "GameTitle", ""), "Crystal Valley");
  EXPECT_EQ(setupIni.ReadString("Setup", "DiskNumber", ""), "0");
  EXPECT_EQ(Texts(prompter_), std::vector<std::string>{"Game disk creation is complete."});
  ExpectCleanEnd();

  // The archive's contents can be checked only where lhasa is installed, so the test skips here
  // after the target checks.
  if (!test::HaveProgram("lhasa")) GTEST_SKIP() << "lhasa is not installed";
  auto files = ExtractedWithLhasa(target_ / "MyGame.lzh");
  // Hero.png carries the project's own text, while Villager.png and Theme.mid come from the
  // run-time package.
  EXPECT_EQ(files["CharSet/Hero.png"], "the project's own hero");
  EXPECT_EQ(files["CharSet/Villager.png"], ReadText(rtp_ / "CharSet/Villager.png"));
  EXPECT_EQ(files["Music/Theme.mid"], ReadText(rtp_ / "Music/Theme.mid"));
  for (const char* name : {"HEARTH.exe", "harrier.dll", "HEARTH.ldb", "HEARTH.lmt", "Map0001.lmu",
                           "Map0002.lmu", "Picture/Sky.png"}) {
    EXPECT_EQ(files[name], ReadText(project_ / name)) << name;
  }
  // Files outside the packed folders and file patterns, such as notes.txt and Readme.txt, are not
  // packed.
  EXPECT_EQ(files.count("notes.txt"), 0u);
  EXPECT_EQ(files.count("Readme.txt"), 0u);
  WriteText(scratch_ / "packed.ini", files["HEARTH.ini"]);
  IniFile packedIni(scratch_ / "packed.ini");
  // The packed ini gains FullPackageFlag=1 when the run-time package is included, though the
  // project's own ini stays unchanged.
  EXPECT_EQ(packedIni.ReadString("HEARTH", "FullPackageFlag", ""), "1");
  EXPECT_EQ(packedIni.ReadString("HEARTH", "GameTitle", ""), "Crystal Valley");
}

TEST_F(GameDiskTest, WithoutTheRtpNothingOfItIsPackedAndTheFlagIsAbsent) {
  IniFile(project_ / "HEARTH.ini").WriteString("HEARTH", "FullPackageFlag", "1");  // left by an old crash
  // Re-read so the clean-end check compares against the ini that already holds the flag.
  projectIni_ = ReadText(project_ / "HEARTH.ini");
  ASSERT_TRUE(Pack(false));
  ExpectCleanEnd();
  if (!test::HaveProgram("lhasa")) GTEST_SKIP() << "lhasa is not installed";
  auto files = ExtractedWithLhasa(target_ / "MyGame.lzh");
  EXPECT_EQ(files.count("CharSet/Villager.png"), 0u);
  EXPECT_EQ(files.count("Music/Theme.mid"), 0u);
  EXPECT_EQ(files["CharSet/Hero.png"], "the project's own hero");
  WriteText(scratch_ / "packed.ini", files["HEARTH.ini"]);
  // Without the run-time package, the packed ini must not carry the flag even when the project's
  // copy does.
  EXPECT_FALSE(IniFile(scratch_ / "packed.ini").ValueExists("HEARTH", "FullPackageFlag"));
}

TEST(ResponseListTest, ListsTheRtpFirstThenTheProjectThenThePackedIni) {
  const std::string folders =
      "Backdrop\r\nBattle\r\nCharSet\r\nChipSet\r\nFaceSet\r\nGameOver\r\nMonster\r\nMovie\r\nMusic\r\nPanora"
      "ma\r\n"
      "Picture\r\nSound\r\nSystem\r\nTitle\r\nBattle2\r\nBattleCharSet\r\nBattleWeapon\r\nFrame\r\nSystem2\r"
      "\n";
  const std::string project = "\"/games/MyGame/\"\r\n" + folders +
                              "harrier.dll\r\nHEARTH.exe\r\nHEARTH.ldb\r\nHEARTH.lmt\r\nMap????.lmu\r\n"
                              "\"/tmp/GameDisk/Packed/\"\r\nHEARTH.ini\r\n";
  // Lines end in CRLF, and folders are quoted with a trailing slash whether or not one was given.
  // The project folder lists its asset folders, then its program and data files, and the packed
  // folder supplies HEARTH.ini.
  EXPECT_EQ(MakeResponseList("/games/MyGame", "", "/tmp/GameDisk/Packed"), project);
  // With a run-time package, its folder and asset folders come first, and the list ends by naming
  // that folder again.
  EXPECT_EQ(MakeResponseList("/games/MyGame/", "/opt/RTP/", "/tmp/GameDisk/Packed/"),
            "\"/opt/RTP/\"\r\n" + folders + project + "\"/opt/RTP/\"\r\n");
}

TEST(SplitFileTest, PiecesMatchHeadTailAndSplit) {
  if (!test::HaveProgram("split")) GTEST_SKIP() << "split is not installed";
  struct Case {
    size_t size;
    std::vector<uintmax_t> pieces;
  };
  // The first piece holds at most 480,000 bytes and each later one at most 1,440,000. For example,
  // 2,000,000 bytes split into 480,000 + 1,440,000 + 80,000, and an empty file gives no pieces.
  const Case cases[] = {{2000000, {480000, 1440000, 80000}},
                        {480000, {480000}},
                        {480001, {480000, 1}},
                        {1920000, {480000, 1440000}},
                        {0, {}}};
  for (const Case& c : cases) {
    test::ScratchFolder folder;
    fs::path archive = folder / "MyGame.lzh";
    WriteText(archive, test::PatternBytes(c.size));
    fs::create_directories(folder / "out");
    int count = SplitFile(archive, folder / "out", kFirstPieceSize, kNextPieceSize);
    ASSERT_EQ(count, static_cast<int>(c.pieces.size())) << c.size;
    // The oracle: the first 480,000 bytes, and the rest cut by split(1) into 1,440,000-byte pieces.
    fs::path oracle = folder / "oracle";
    fs::create_directories(oracle);
    std::string whole = ReadText(archive);
    // The split(1) oracle receives only what follows the first piece, and an empty file when
    // nothing does.
    WriteText(oracle / "rest", whole.size() > kFirstPieceSize ? whole.substr(kFirstPieceSize) : "");
    ASSERT_EQ(test::RunProgram("split", {"-b", "1440000", "-d", "-a", "3", "rest", "piece."}, oracle), 0);
    for (size_t k = 1; k <= c.pieces.size(); ++k) {
      fs::path piece = folder / "out" / PieceFileName("MyGame.lzh", static_cast<int>(k));
      ASSERT_EQ(fs::file_size(piece), c.pieces[k - 1]) << c.size << " piece " << k;
      std::string expected =
          k == 1
              ? whole.substr(0, kFirstPieceSize)
              : ReadText(oracle / ("piece." + std::string(k - 2 < 10 ? "00" : "0") + std::to_string(k - 2)));
      EXPECT_TRUE(ReadText(piece) == expected) << c.size << " piece " << k;
    }
    // No piece may exist past the count that SplitFile returned.
    EXPECT_FALSE(fs::exists(folder / "out" / PieceFileName("MyGame.lzh", count + 1)));
  }
  // A piece replaces the extension with its three-digit number.
  EXPECT_EQ(PieceFileName("MyGame.lzh", 1), "MyGame.001");
  EXPECT_EQ(PieceFileName("MyGame.lzh", 12), "MyGame.012");
}

TEST_F(GameDiskTest, FloppyLoopAsksAgainForADiskThatIsNotEmptyAndWritesOnePiecePerDisk) {
  ScriptedHost host(
      [](const std::string& line) {
        WriteText(ArchiveOf(line), test::PatternBytes(2000000));
        return 0;
      },
      workRoot_);
  // The first drive check finds disk 1 not empty, so the prompt for disk 1 appears twice. After
  // that, disks 1 to 3 are empty.
  host.driveEmpty = {false, true, true, true};
  GameDiskRequest request = Request(false);
  request.targetIsFloppy = true;
  ASSERT_TRUE(CreateGameDisk(request, host, prompter_));
  EXPECT_EQ(Texts(prompter_), (std::vector<std::string>{
                                  "3 1.44MB floppy disks are required.", "Please insert formatted disk 1.",
                                  "Please insert formatted disk 1.", "Please insert formatted disk 2.",
                                  "Please insert formatted disk 3.", "Game disk creation is complete."}));
  ASSERT_EQ(host.copies.size(), 3u);
  // Disk 1 takes five files, with Setup.exe second and the 480,000-byte first piece fifth. Each
  // later disk takes one piece.
  EXPECT_EQ(host.copies[0].size(), 5u);
  EXPECT_EQ(host.copies[0][1].first, "Setup.exe");
  EXPECT_EQ(host.copies[0][4], std::make_pair(std::string("MyGame.001"), uintmax_t(480000)));
  EXPECT_EQ(host.copies[1], (std::vector<std::pair<std::string, uintmax_t>>{{"MyGame.002", 1440000}}));
  EXPECT_EQ(host.copies[2], (std::vector<std::pair<std::string, uintmax_t>>{{"MyGame.003", 80000}}));
  // After the floppy run, Setup.ini records the number of disks used.
  EXPECT_EQ(IniFile(target_ / "Setup.ini").ReadInteger("Setup", "DiskNumber", -1), 3);
  ExpectCleanEnd();
}

TEST_F(GameDiskTest, InterruptedRunsLeaveNoWorkFolderAndSayInterrupted) {
  struct Case {
    const char* name;
    int archiverResult;
    std::deque<int> answers;
  };
  // In the first case the archiver returns a non-zero code. In the second, 700,000 bytes make two
  // disks, and the answers accept the disk count and disk 1, then cancel at disk 2.
  const Case cases[] = {{"archiver fails", 0x8013, {}},
                        {"cancel at disk 2", 0, {msgbox::kIdOk, msgbox::kIdOk, msgbox::kIdCancel}}};
  for (const Case& c : cases) {
    // Each case starts from an empty target.
    fs::remove_all(target_);
    fs::create_directories(target_);
    ScriptedHost host(
        [&](const std::string& line) {
          if (c.archiverResult == 0) WriteText(ArchiveOf(line), test::PatternBytes(700000));
          return c.archiverResult;
        },
        workRoot_);
    ScriptedPrompter prompter(c.answers);
    GameDiskRequest request = Request(true);
    request.targetIsFloppy = true;
    EXPECT_FALSE(CreateGameDisk(request, host, prompter)) << c.name;
    EXPECT_EQ(Texts(prompter).back(), "Game disk creation was interrupted.") << c.name;
    ExpectCleanEnd();
  }
}

TEST_F(GameDiskTest, ACopyThatFailsIsInterruptedNotComplete) {
  // Without the setup program in the editor folder, the copy throws FileError out of
  // CreateGameDisk. The interrupted message and the removed work folder show that clean-up still
  // ran.
  fs::remove(editor_ / "Setup.exe.dat");
  EXPECT_THROW(Pack(false), FileError);
  EXPECT_EQ(Texts(prompter_), std::vector<std::string>{"Game disk creation was interrupted."});
  ExpectCleanEnd();
}

TEST_F(GameDiskTest, RefusesNamesThatCannotNameAGameFolderBeforeWritingAnything) {
  // A path separator, "..", 41 characters and a control character each make the title unusable as
  // a folder name.
  const std::string titles[] = {"Crystal/Valley", "..", std::string(41, 'x'), "Tab\there"};
  for (const std::string& title : titles) {
    // Replaces the ini with one holding only this title, and updates the copy that the clean-end
    // check compares against.
    WriteText(project_ / "HEARTH.ini", "[HEARTH]\r\nGameTitle=" + title + "\r\n");
    projectIni_ = ReadText(project_ / "HEARTH.ini");
    EXPECT_THROW(Pack(true), GameDiskError) << title;
    EXPECT_TRUE(fs::is_empty(target_)) << title;
    ExpectCleanEnd();
  }
}

TEST(SafeNameTest, AcceptsOneComponentOfAtMostFortyCharacters) {
  // Non-ASCII text, spaces and inner dots are accepted, up to 40 characters.
  for (const std::string& name : std::vector<std::string>{"MyGame", "Crystal Valley", "ゲーム",
                                                          std::string(40, 'x'), "Version 1.2", "a.b"}) {
    EXPECT_TRUE(IsSafeNameComponent(name)) << name;
  }
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", "a/b", "a\\b", "..x", "new\nline", std::string(41, 'x'),
                                std::string("\xff\xfe"), std::string("a\x7f")}) {
    EXPECT_FALSE(IsSafeNameComponent(name)) << name;
  }
}

TEST_F(GameDiskTest, LinksLeadingOutOfTheGameAreRefused) {
  WriteText(scratch_ / "secret.txt", "private");
  // A relative link that stays inside the game passes. A link outside the packed folders is not
  // examined at all.
  fs::create_symlink("../Picture/Sky.png", project_ / "CharSet/Alias.png");
  fs::create_symlink(scratch_ / "secret.txt", project_ / "notes-link.txt");  // not packed: not looked at
  EXPECT_TRUE(FindLinksLeadingOut(project_, {"CharSet", "Picture"}).empty());

  fs::create_symlink(scratch_ / "secret.txt", project_ / "Picture/Secret.png");
  fs::create_symlink("missing", project_ / "Map0003.lmu");
  auto links = FindLinksLeadingOut(project_, {"CharSet", "Picture", "Map????.lmu"});
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<fs::path>{project_ / "Map0003.lmu", project_ / "Picture/Secret.png"}));

  // Packing refuses such links before writing anything to the target.
  EXPECT_THROW(Pack(false), GameDiskError);
  EXPECT_TRUE(fs::is_empty(target_));
  ExpectCleanEnd();
}

TEST_F(GameDiskTest, CliPacksTheSameFilesAndReportsBadInputByExitCode) {
  fs::copy_file(TESSALY_CLI_PATH, editor_ / "tessaly-cli");
  const std::string cli = (editor_ / "tessaly-cli").string();
  // With the run-time package, the command line tool writes the same five files as the editor
  // path.
  EXPECT_EQ(
      test::RunProgram(cli, {"pack", "--rtp", rtp_.string(), project_.string(), (scratch_ / "out").string()}),
      0);
  EXPECT_EQ(Names(scratch_ / "out"),
            (std::vector<std::string>{"MyGame.lzh", "Setup.exe", "Setup.ini", "UNLHA32.DLL", "UNLHA32.TXT"}));
  EXPECT_EQ(test::RunProgram(cli, {"pack", "--no-rtp", project_.string(), (scratch_ / "out2").string()}), 0);
  // The archive made without the run-time package is smaller.
  EXPECT_LT(fs::file_size(scratch_ / "out2/MyGame.lzh"), fs::file_size(scratch_ / "out/MyGame.lzh"));
  // Passing the run-time package as the project exits with 1, which marks bad input.
  EXPECT_EQ(test::RunProgram(cli, {"pack", "--no-rtp", rtp_.string(), (scratch_ / "out3").string()}), 1);
  // A missing target, or both --rtp and --no-rtp, exit with 2, which marks misuse.
  EXPECT_EQ(test::RunProgram(cli, {"pack", project_.string()}), 2);
  EXPECT_EQ(test::RunProgram(cli, {"pack", "--rtp", rtp_.string(), "--no-rtp", project_.string(), "x"}), 2);
  EXPECT_EQ(test::RunProgram(cli, {"--help"}), 0);
  EXPECT_EQ(test::RunProgram(cli, {"--version"}), 0);
  // None of the tool runs may change the project's ini.
  EXPECT_EQ(ReadText(project_ / "HEARTH.ini"), projectIni_);
}

}  // namespace
}  // namespace tessaly

namespace tessaly {
namespace {

TEST(GameDiskHostTest, ADriveIsEmptyOnlyWhenItIsMountedAndHoldsNothing) {
  test::ScratchFolder folder;
  const fs::path floppy = folder / "floppy";
  fs::create_directories(floppy);
  PlatformGameDiskHost host([](const std::string&) { return 0; }, folder / "tmp",
                            DriveInfo({{"/dev/fd0", floppy, "vfat"}}));
  EXPECT_TRUE(host.IsDriveEmpty(floppy));
  // A path on no listed drive counts as not ready.
  EXPECT_FALSE(host.IsDriveEmpty(folder / "elsewhere")) << "no drive holds it: not ready";
  fs::create_directories(floppy / ".hidden");
  // A hidden entry is enough to make the drive count as not empty, and a path below the mount
  // point is judged by that drive.
  EXPECT_FALSE(host.IsDriveEmpty(floppy / "sub"));
}

}  // namespace
}  // namespace tessaly
