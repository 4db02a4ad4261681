// A project folder named on the editor's command line is the one start-up opens.
#include <QWidget>

#include "../app/EditorFolderFixture.h"
#include "editor/app/ProjCommandLine.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class ProjCommandLineTest : public test::EditorFolderFixture {};

TEST_F(ProjCommandLineTest, AProjectFolderBecomesTheProjectToOpen) {
  // A folder counts as a project when it holds HEARTH.exe. The argument ends in a separator; the
  // setting keeps only the folder name, and the base path becomes the parent with a trailing
  // separator.
  const fs::path games = root_ / "Games";
  fs::create_directories(games / "MyGame");
  test::WriteFile(games / "MyGame/HEARTH.exe", "runtime");
  ASSERT_TRUE(
      ApplyProjectArgument({"tessaly", QString::fromStdString((games / "MyGame/").string())}, *data_));
  EXPECT_EQ(Setting("OpenedProjectFolder"), "MyGame");
  EXPECT_EQ(data_->ProjectBasePath(), games / "");
}

TEST_F(ProjCommandLineTest, AnythingElseIsReportedAndChangesNothing) {
  fs::create_directories(root_ / "NotAGame");
  const std::string before = Setting("OpenedProjectFolder");
  // A folder without the runtime, a missing path and the root each return false with the same
  // message. The setting and the base path stay as the fixture left them, and a command line with
  // no argument also returns false.
  for (const fs::path& path : {root_ / "NotAGame", root_ / "missing", fs::path("/")}) {
    EXPECT_FALSE(ApplyProjectArgument({"tessaly", QString::fromStdString(path.string())}, *data_));
    EXPECT_TRUE(Asked("The folder " + path.string() + " is not a project folder.")) << path;
  }
  EXPECT_EQ(Setting("OpenedProjectFolder"), before);
  EXPECT_EQ(data_->ProjectBasePath(), base_ / "");
  EXPECT_FALSE(ApplyProjectArgument({"tessaly"}, *data_));
}

}  // namespace
}  // namespace tessaly
