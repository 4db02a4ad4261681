// Start-up refusals of the real program, run as a process from an editor
// folder that lacks one piece: the message it shows and its exit code.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "editor/app/ExtensionBinding.h"
#include "editor/app/StartupChecks.h"
#include "support/TempFolder.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// Points at the folder the build assembles, which holds the editor, its plugin and its archiver.
const fs::path kDist = TESSALY_DIST_DIR;

// Bit flags OR-ed into RefusalCase::pieces; each one adds one item to the scratch editor folder.
// The last two put something other than the real plugin under the plugin's file name.
enum Piece : unsigned {
  kPlugin = 1,
  kArchiver = 2,
  kRtp = 4,
  kForeignLibraryAsPlugin = 8,
  kTextAsPlugin = 16
};

struct RefusalCase {
  const char* name;
  unsigned pieces;
  std::string_view message;
};

class StartupRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StartupRefusalTest, ShowsItsMessageAndEndsWithExitCode1) {
  // Without the built pieces there is nothing to copy, so the case is skipped rather than failed.
  if (!fs::exists(kDist / "Quillon") || !fs::exists(kDist / "libkestrel.so") ||
      !fs::exists(kDist / "UNLHA32.DLL")) {
    GTEST_SKIP() << "the editor folder is not built";
  }
  const RefusalCase& c = GetParam();
  test::ScratchFolder folder;
  const fs::path editor = folder / "editor";
  fs::create_directories(editor);
  fs::copy_file(kDist / "Quillon", editor / "Quillon");
  if (c.pieces & kPlugin) fs::copy_file(kDist / "libkestrel.so", editor / "libkestrel.so");
  if (c.pieces & kForeignLibraryAsPlugin) {
    // A real shared library that lacks the plugin's exports. canonical resolves the versioned link
    // to the actual file before it is copied.
    fs::copy_file(fs::canonical("/lib/x86_64-linux-gnu/libz.so.1"), editor / "libkestrel.so");
  }
  if (c.pieces & kTextAsPlugin) {
    // A plain text file under the plugin's name, which cannot be loaded as a library.
    QFile text(QString::fromStdString((editor / "libkestrel.so").string()));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library");
  }
  if (c.pieces & kArchiver) fs::copy_file(kDist / "UNLHA32.DLL", editor / "UNLHA32.DLL");
  if (c.pieces & kRtp) fs::create_directories(editor / "RTP");

  QProcess editorProcess;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform needs no display, and the settings folder is kept inside the scratch
  // folder.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("TESSALY_UNATTENDED", "1");
  environment.insert("TESSALY_SETTINGS_DIR", QString::fromStdString((folder / "settings").string()));
  editorProcess.setProcessEnvironment(environment);
  editorProcess.start(QString::fromStdString((editor / "Quillon").string()), {});
  // A start-up that passed its checks would not end by itself, so a 20 s timeout counts as a
  // failure to refuse.
  ASSERT_TRUE(editorProcess.waitForFinished(20000)) << "the editor did not refuse to start";
  EXPECT_EQ(editorProcess.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(editorProcess.exitCode(), 1);
  const std::string errors = editorProcess.readAllStandardError().toStdString();
  // The refusal is found in standard error, prefixed with "Tessaly: "; the whole output is printed
  // on failure.
  EXPECT_NE(errors.find("Tessaly: " + std::string(c.message)), std::string::npos) << errors;
}

// Each case leaves out or replaces exactly one piece. A text file under the plugin name counts as
// a missing plugin, while a library without the exports counts as an invalid one.
INSTANTIATE_TEST_SUITE_P(Pieces, StartupRefusalTest,
                         ::testing::Values(RefusalCase{"NoPlugin", kArchiver | kRtp, kExtensionMissingText},
                                           RefusalCase{"TextFileAsPlugin", kTextAsPlugin | kArchiver | kRtp,
                                                       kExtensionMissingText},
                                           RefusalCase{"PluginWithoutTheExports",
                                                       kForeignLibraryAsPlugin | kArchiver | kRtp,
                                                       kExtensionInvalidText},
                                           RefusalCase{"NoRtp", kPlugin | kArchiver, kRtpMissingText},
                                           RefusalCase{"NoArchiver", kPlugin | kRtp, kArchiverMissingText}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DisplayIsSuitable, NeedsHighColourAnd800By600) {
  // The arguments are colour depth, width and height. Each false case misses one limit by one: 15
  // bits, a height of 599 or a width of 799.
  EXPECT_TRUE(DisplayIsSuitable(16, 800, 600));
  EXPECT_FALSE(DisplayIsSuitable(15, 1024, 768));
  EXPECT_FALSE(DisplayIsSuitable(32, 800, 599));
  EXPECT_FALSE(DisplayIsSuitable(32, 799, 600));
}

}  // namespace
}  // namespace tessaly
